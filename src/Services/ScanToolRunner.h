#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Logger.h"
#include "Platform/ProcessRunner.h"

namespace tidvex {

// Asks a command-line tool (npm, yarn, pnpm, brew, docker, ...) a question during a scan:
// directly, never through a shell, within a time limit, and quietly: its logging, update
// checks, telemetry and hints are switched off in its environment, so that asking leaves
// nothing behind in the folders the scan measures.
class ScanToolRunner {
public:
    struct Request {
        std::string executable;
        std::vector<std::string> arguments;
        // A start failure is logged as "<failureText>: <error>".
        std::string failureText;
        LogLevel failureLevel = LogLevel::warning;
        std::string source;
        // Variables of the user's environment whose names begin so are not passed on.
        std::vector<std::string> withheldPrefixes;
    };

    explicit ScanToolRunner(std::chrono::milliseconds timeout) : m_timeout(timeout) {}

    // The finished run, whatever its exit status; absent when the tool could not be started
    // or was stopped at the time limit (both logged).
    std::optional<ProcessResult> run(const Request& request) const;

    // The variables that keep the tools quiet, NAME and value.
    static const std::vector<std::pair<std::string, std::string>>& quietSettings();
    // `environment` (NAME=value strings) without the withheld variables and without any
    // spelling of a quiet setting's name (npm reads its variables in any case), then the
    // quiet settings.
    static std::vector<std::string> quietEnvironment(const std::vector<std::string>& environment,
                                                     const std::vector<std::string>& withheldPrefixes = {});

    // A moment that file times can be told apart from: everything stamped before the call
    // is at or before it, everything stamped after the call is later. (File systems stamp
    // from a clock that moves in ticks; this waits for the next tick, a few ms at most.)
    static struct timespec markFileTime();
    // Undoes a tool's creation of an empty folder: removes `folder`, then each parent in
    // turn, while it is an empty folder (not a link) whose status changed after `since`
    // (from markFileTime); never the home folder or the root. Some tools create their cache
    // folder just by being asked where it is.
    static void removeFoldersCreatedSince(const std::string& folder, const struct timespec& since,
                                          const std::string& home);

    std::string describeTimeout(const std::string& executable, const std::vector<std::string>& args) const;

private:
    std::chrono::milliseconds m_timeout;
};

}  // namespace tidvex
