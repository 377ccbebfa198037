#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace tidvex::test {

// Sets an environment variable (or unsets it, given nullopt) for one scope and puts the
// old value back when the scope ends, also when a check failed in between: a failure must
// not leak into the cases after it.
class EnvironmentGuard {
public:
    EnvironmentGuard(std::string name, std::optional<std::string> value);
    ~EnvironmentGuard();
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    // Another value for the rest of the scope; the one from before the guard still comes back.
    void set(std::optional<std::string> value) const;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Installs a test seam for one scope and puts the one it replaced back when the scope
// ends. `install` takes the new value and returns the one it replaced, as the
// set...ForTesting functions do.
class SeamGuard {
public:
    template <typename Value, typename Install>
    SeamGuard(Install install, Value value)
        : m_restore([install, previous = install(std::move(value))]() mutable { install(std::move(previous)); })
    {
    }
    ~SeamGuard() { m_restore(); }
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

private:
    std::function<void()> m_restore;
};

// The system root (paths::system) for one scope; the one before comes back after.
class SystemRootGuard {
public:
    explicit SystemRootGuard(std::string root);
    ~SystemRootGuard();
    SystemRootGuard(const SystemRootGuard&) = delete;
    SystemRootGuard& operator=(const SystemRootGuard&) = delete;

private:
    std::string m_old;
};

// The home the uninstaller's and orphan search's locations use (overrideHome) for one
// scope; the real one comes back after.
class HomeGuard {
public:
    explicit HomeGuard(std::string home);
    ~HomeGuard();
    HomeGuard(const HomeGuard&) = delete;
    HomeGuard& operator=(const HomeGuard&) = delete;
};

}  // namespace tidvex::test
