/*
 * Has a helper program work through a file of listed paths under pkexec and sorts the ending into
 * an outcome. The helper is located first, then the call blocks until the run ends or its time
 * bound passes. Callers reach the runner through one shared pointer, which tests can redirect.
 */
#include "Platform/AdminRunner.h"

#include <climits>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Platform/ProcessRunner.h"

namespace tidvex {
namespace {

// Returned by reference so that setSharedForTesting() can assign through it.
AdminRunner*& sharedPointer()
{
    static AdminRunner defaultRunner;
    static AdminRunner* current = &defaultRunner;
    return current;
}

// pkexec's own exit statuses: the dialog was dismissed, or authorisation failed.
constexpr int pkexecDismissed = 126;
constexpr int pkexecNotAuthorized = 127;

}  // namespace

std::string AdminRunner::helperPath() { return paths::companionProgram("tidvex-admin-helper"); }

AdminRunner::Result AdminRunner::removeListedPaths(const std::string& listPath)
{
    Result result;
    const std::string helper = helperPath();
    if (helper.empty()) {
        result.outcome = Result::Outcome::couldNotStart;
        result.errorText = "tidvex-admin-helper: not found in";
        const char* separator = " ";
        for (const auto& folder : paths::companionFolders()) {
            result.errorText += separator + folder;
            separator = ", ";
        }
        return result;
    }
    ProcessOptions options;
    // The password prompt waits for the user; the bound only stops a helper that hangs.
    options.timeout = std::chrono::hours(6);
    ProcessResult run =
        ProcessRunner::shared().run(paths::system("/usr/bin/pkexec"), {helper, "--list", listPath}, options);
    if (!run.started) {
        result.outcome = Result::Outcome::couldNotStart;
        result.errorText = "pkexec: " + run.startError;
        return result;
    }
    // Copied before the status is judged, so a cancelled or refused run carries them too. A status
    // other than 126 and 127 keeps the default outcome: a helper ending with 1 gives ran with
    // exitStatus 1.
    result.exitStatus = run.exitStatus;
    result.report = run.standardOutput;
    if (run.exitStatus == pkexecDismissed) {
        result.outcome = Result::Outcome::cancelled;
    } else if (run.exitStatus == pkexecNotAuthorized) {
        result.outcome = Result::Outcome::notAuthorized;
        result.errorText = "pkexec: not authorized (status 127)";
        if (!run.standardError.empty())
            result.errorText += ": " + run.standardError.substr(0, 400);
    }
    return result;
}

AdminRunner& AdminRunner::shared() { return *sharedPointer(); }

// The runner is not owned here: it must stay alive while installed. Passing the returned pointer
// back restores the earlier one.
AdminRunner* AdminRunner::setSharedForTesting(AdminRunner* runner)
{
    AdminRunner* previous = sharedPointer();
    if (runner)
        sharedPointer() = runner;
    return previous;
}

}  // namespace tidvex
