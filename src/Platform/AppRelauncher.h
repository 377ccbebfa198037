#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace tidvex {

// Starts a new instance of the program and ends this one, so a new interface language
// applies. Without a program file to start (it cannot be told, or it has been replaced on
// disk) the program only ends. When the start fails it logs
// "Failed to relaunch Tidvex: " with the error and keeps running.
class AppRelauncher {
public:
    struct Environment {
        // Empty: this process's executable ("/proc/self/exe").
        std::string programPath;
        // Starts `program` without waiting; answers the error's description on failure.
        std::function<std::optional<QString>(const std::string& program)> startDetached;
        // Asks the application to quit.
        std::function<void()> terminate;
        // Whether `program` is a file that can be started; by default an executable file.
        std::function<bool(const std::string& program)> isLaunchable;
    };

    AppRelauncher();
    explicit AppRelauncher(Environment environment);

    // True when the program ends (started a new instance, or had nothing to start).
    bool relaunchApp() const;

private:
    Environment m_environment;
};

}  // namespace tidvex
