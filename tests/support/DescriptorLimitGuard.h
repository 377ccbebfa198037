#pragma once

#include <filesystem>
#include <sys/resource.h>

namespace tidvex::test {

// Lowers the process's descriptor limit for one scope, to `headroom` more descriptors than are
// open now, as a desktop session's limit runs out under a deep walk; the old limit comes back
// when the scope ends, also when a check failed in between.
class DescriptorLimitGuard {
public:
    explicit DescriptorLimitGuard(rlim_t headroom)
    {
        if (::getrlimit(RLIMIT_NOFILE, &m_old) != 0)
            return;
        rlim_t open = 0;
        std::error_code ec;
        for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec))
            ++open;
        if (ec)
            return;
        struct rlimit lowered = m_old;
        lowered.rlim_cur = open + headroom;
        m_lowered = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~DescriptorLimitGuard()
    {
        if (m_lowered)
            ::setrlimit(RLIMIT_NOFILE, &m_old);
    }
    DescriptorLimitGuard(const DescriptorLimitGuard&) = delete;
    DescriptorLimitGuard& operator=(const DescriptorLimitGuard&) = delete;

    bool lowered() const { return m_lowered; }

private:
    struct rlimit m_old {};
    bool m_lowered = false;
};

}  // namespace tidvex::test
