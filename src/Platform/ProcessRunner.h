#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tidvex {

// Starts a child directly (argument list, never a shell), reads its standard output into
// memory, drains and discards standard error (an undrained pipe can hang the child), and
// waits a bounded time: a child still running at the deadline is killed.
struct ProcessOptions {
    std::chrono::milliseconds timeout{30000};
    // When set, the child's whole environment; otherwise the parent's is inherited.
    std::optional<std::vector<std::string>> environment;
    std::optional<std::string> workingDirectory;
    // Standard input fed to the child, then closed; without it the child reads /dev/null.
    std::optional<std::string> standardInput;
};

struct ProcessResult {
    bool started = false;
    std::string startError;  // strerror text when the child could not be started
    bool timedOut = false;   // killed at the deadline
    int exitStatus = -1;     // exit code; -1 when killed by a signal or not started
    std::string standardOutput;
    std::string standardError;  // kept only up to 64 KiB, for diagnostics
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual ProcessResult run(const std::string& executable, const std::vector<std::string>& arguments,
                              const ProcessOptions& options = {});

    // Default process-wide runner; tests may install a fake and restore the previous one.
    static ProcessRunner& shared();
    static ProcessRunner* setSharedForTesting(ProcessRunner* runner);
};

// The current process environment as NAME=value strings.
std::vector<std::string> currentEnvironment();

// True when `text` is valid UTF-8.
bool isValidUtf8(const std::string& text);

}  // namespace tidvex
