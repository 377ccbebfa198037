/*
 * Reaches the folder of an entry from "/" without following links, keeps it open and acts on the
 * entry relative to that descriptor. holdEntry splits the path, opens the folder through
 * openNoFollow and records one stat of the entry. openNoFollow tries openat2 first and walks
 * component by component when that is not offered. confirm judges by the recorded stat, while
 * confirmNow asks the file system again, and unlinkFile acts only after confirmNow has passed. The
 * object owns its descriptor: a move hands it over and the destructor closes it.
 */
#include "Removal/HeldFolder.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include "Paths/Paths.h"

namespace tidvex {
namespace {

std::error_code errnoCode(int value) { return std::error_code(value, std::generic_category()); }

class RemovalErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "removal"; }
    std::string message(int value) const override
    {
        switch (RemovalError(value)) {
        case RemovalError::changedSinceChecked:
            return "changed since it was checked";
        case RemovalError::foreignEntriesKept:
            return "holds another user's entries, which were kept";
        case RemovalError::protectedPlace:
            return "protected from the Trash";
        case RemovalError::resolutionChanged:
            return "path resolution changed";
        }
        return "removal error";
    }
};

// The components of an absolute path; absent when one is "." or "..", which a physical
// path never holds.
std::optional<std::vector<std::string>> componentsOf(const std::string& absolutePath)
{
    std::vector<std::string> out;
    for (auto c : paths::components(absolutePath)) {
        // The root is not a name to open below "/", so it is left out; holdEntry takes an empty
        // list to mean that the path names no entry.
        if (c == "/")
            continue;
        if (c == "." || c == "..")
            return std::nullopt;
        out.emplace_back(c);
    }
    return out;
}

// Shared by the whole process and read at each open, so a change applies from the next call on.
std::atomic<bool> walkOnly{false};

// openat2 from "/" refusing every link; -2 when the kernel (or a filter in front of it)
// does not offer it, so the caller walks instead.
int openWithoutLinks(const std::string& relative)
{
#if defined(SYS_openat2) && defined(RESOLVE_NO_SYMLINKS)
    // Once the call is found missing, later opens in this process go straight to the walk.
    static std::atomic<bool> unavailable{false};
    if (unavailable || walkOnly)
        return -2;
    const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return -1;
    struct open_how how {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    // RESOLVE_BENEATH rejects an absolute path, which is why the path comes in relative to the
    // root descriptor, with "." for the root itself.
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_BENEATH;
    const int fd = int(::syscall(SYS_openat2, root, relative.empty() ? "." : relative.c_str(), &how, sizeof how));
    // close may overwrite errno, and openNoFollow reads it after a -1.
    const int saved = errno;
    ::close(root);
    // Only these two mean "not offered". Others, such as ELOOP for a link on the way, are real
    // answers and must not lead to a second try by walking.
    if (fd < 0 && (saved == ENOSYS || saved == EPERM)) {
        unavailable = true;
        return -2;
    }
    errno = saved;
    return fd;
#else
    (void)relative;
    return -2;
#endif
}

// The path the kernel gives an open descriptor ("" when it does not say).
std::string kernelPath(int fd)
{
    char buffer[PATH_MAX + 1];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    // readlink cuts a long result without an error, so a full buffer counts as unknown. It adds no
    // NUL either, hence the explicit length below.
    if (n <= 0 || size_t(n) >= sizeof buffer || buffer[0] != '/')
        return {};
    return std::string(buffer, size_t(n));
}

}  // namespace

const std::error_category& removalErrorCategory()
{
    // Error categories compare by address, so there must be just one instance.
    static const RemovalErrorCategory category;
    return category;
}

std::error_code makeRemovalError(RemovalError value) { return std::error_code(int(value), removalErrorCategory()); }

void HeldFolder::setWalkOnly(bool only) { walkOnly = only; }

int HeldFolder::openNoFollow(const std::string& absolutePath, std::error_code& error)
{
    error.clear();
    if (absolutePath.empty() || absolutePath[0] != '/') {
        error = errnoCode(EINVAL);
        return -1;
    }
    const auto parts = componentsOf(absolutePath);
    if (!parts) {
        error = errnoCode(EINVAL);
        return -1;
    }
    std::string relative;
    for (const auto& part : *parts)
        relative += (relative.empty() ? "" : "/") + part;
    const int direct = openWithoutLinks(relative);
    if (direct >= 0)
        return direct;
    if (direct == -1) {
        error = errnoCode(errno);
        return -1;
    }
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errnoCode(errno);
        return -1;
    }
    for (const auto& part : *parts) {
        // With O_PATH, O_NOFOLLOW alone would open the link itself; O_DIRECTORY is what makes a
        // link fail here.
        const int next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Saved before the parent is closed. Closing it at each step leaves one descriptor open
        // however deep the path is.
        const int saved = errno;
        ::close(fd);
        if (next < 0) {
            error = errnoCode(saved);
            return -1;
        }
        fd = next;
    }
    return fd;
}

std::optional<HeldFolder> HeldFolder::holdEntry(const std::string& physicalPath, std::error_code& error)
{
    error.clear();
    const auto parts = physicalPath.empty() || physicalPath[0] != '/' ? std::nullopt : componentsOf(physicalPath);
    if (!parts || parts->empty()) {
        // "/" has no folder and name to split into and gives EBUSY; a relative path or one with
        // dot components gives EINVAL.
        error = errnoCode(parts ? EBUSY : EINVAL);
        return std::nullopt;
    }
    // "/a/b/c" gives the folder "/a/b" and the name "c"; "/c" gives the folder "/".
    const std::string folder = "/" + paths::joined(std::span(*parts).first(parts->size() - 1), "/");
    const int fd = openNoFollow(folder, error);
    if (fd < 0)
        return std::nullopt;
    // From here on held owns fd, so the early returns below close it.
    HeldFolder held(fd, folder, parts->back());
    // Moved after the walk (a folder on the way renamed): not the folder that was checked.
    const std::string now = kernelPath(fd);
    // An empty name means the kernel gave no usable answer, and that alone does not fail the hold.
    if (!now.empty() && now != folder) {
        error = makeRemovalError(RemovalError::changedSinceChecked);
        return std::nullopt;
    }
    struct stat st;
    // ENOENT still yields a hold, with m_entry left absent, so callers must check entry() or
    // confirm before they rely on the entry.
    if (::fstatat(fd, held.m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        held.m_entry = st;
    else if (errno != ENOENT) {
        error = errnoCode(errno);
        return std::nullopt;
    }
    return held;
}

std::string HeldFolder::entryPlace(const std::string& path)
{
    const std::string standardized = paths::standardize(path);
    const std::string name = paths::lastComponent(standardized);
    // These have no name of their own to keep, so the standardized path is returned without
    // resolving anything.
    if (name.empty() || name == "/" || name == "." || name == "..")
        return standardized;
    const auto folder = paths::resolved(paths::parent(standardized));
    return folder ? paths::append(*folder, name) : standardized;
}

HeldFolder::HeldFolder(int fd, std::string folder, std::string name)
    : m_fd(fd), m_folder(std::move(folder)), m_name(std::move(name))
{
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : m_fd(other.m_fd), m_folder(std::move(other.m_folder)), m_name(std::move(other.m_name)), m_entry(other.m_entry)
{
    // The moved-from object must not close the descriptor that now belongs to this one.
    other.m_fd = -1;
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept
{
    // Without this test a self-assignment would close the descriptor it is about to keep.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        m_folder = std::move(other.m_folder);
        m_name = std::move(other.m_name);
        m_entry = other.m_entry;
        other.m_fd = -1;
    }
    return *this;
}

HeldFolder::~HeldFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::error_code HeldFolder::confirm(const std::optional<EntryIdentity>& expected) const
{
    // Makes no system call: the answer is as old as the hold. Without an expected identity,
    // presence is enough.
    if (!m_entry)
        return errnoCode(ENOENT);
    if (expected && !expected->matches(*m_entry))
        return makeRemovalError(RemovalError::changedSinceChecked);
    return {};
}

std::error_code HeldFolder::confirmNow(const std::optional<EntryIdentity>& expected) const
{
    // Still where it was held: the kernel names it so, and that name reaches this folder.
    struct stat held, named;
    const std::string now = kernelPath(m_fd);
    // The order matters: both stat calls must succeed before their results are compared. The
    // device and inode comparison still works when kernelPath is empty, and the directory test
    // refuses a link put in the folder's place. A failed stat is reported as a change too.
    if ((!now.empty() && now != m_folder) || ::fstat(m_fd, &held) != 0 || ::lstat(m_folder.c_str(), &named) != 0 ||
        !S_ISDIR(named.st_mode) || !EntryIdentity::of(held).matches(named))
        return makeRemovalError(RemovalError::changedSinceChecked);
    struct stat st;
    if (::fstatat(m_fd, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errnoCode(errno);
    if (expected && !expected->matches(st))
        return makeRemovalError(RemovalError::changedSinceChecked);
    return {};
}

std::error_code HeldFolder::unlinkFile(const std::optional<EntryIdentity>& expected) const
{
    if (const std::error_code error = confirmNow(expected))
        return error;
    // With flags 0 instead of AT_REMOVEDIR the kernel refuses to remove a folder.
    return ::unlinkat(m_fd, m_name.c_str(), 0) == 0 ? std::error_code{} : errnoCode(errno);
}

std::string HeldFolder::path() const { return paths::append(m_folder, m_name); }

}  // namespace tidvex
