#pragma once

#include <string>

namespace tidvex {

// Runs the administrator helper ("tidvex-admin-helper --list <file>") once through pkexec,
// with an argument list and no shell, and waits for it. The helper reads the NUL-separated
// list itself, checks every path again and reports each one on its standard output.
// Tests install a fake: the real one would delete as root.
class AdminRunner {
public:
    struct Result {
        enum class Outcome {
            ran,            // the helper ran (whatever its exit status) or was stopped at the deadline
            cancelled,      // the user dismissed the authentication dialog
            notAuthorized,  // authorisation refused or impossible
            couldNotStart,  // pkexec could not be started
        };
        Outcome outcome = Outcome::ran;
        int exitStatus = -1;
        std::string errorText;  // for notAuthorized and couldNotStart
        std::string report;     // the helper's standard output
    };

    virtual ~AdminRunner() = default;
    virtual Result removeListedPaths(const std::string& listPath);

    // The installed helper (the path the polkit action names), else the one beside the
    // running executable; "" when there is none.
    static std::string helperPath();

    static AdminRunner& shared();
    // Installs a runner for tests (nullptr keeps the current one); returns the previous one.
    static AdminRunner* setSharedForTesting(AdminRunner* runner);
};

}  // namespace tidvex
