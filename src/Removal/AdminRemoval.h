#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "Removal/AdminReport.h"

namespace tidvex {

// The work of the privileged helper, kept apart from its entry so tests can run it on a
// fixture. The helper trusts nothing it is given: it reads the NUL-separated list the
// engine staged, and for each path holds its folder without following any link (so the path
// must be its own resolved form), compares the entry it finds there with the identity the
// engine took when it judged the entry, checks for the invoking user that it lies in an
// allowed place and is not another user's entry in a shared temporary folder; then it deletes
// relative to the held folder without following links, without crossing into another file
// system and, in a shared temporary folder, keeping every other user's entry below it; and
// it reports each path.
class AdminRemoval {
public:
    struct Invoker {
        uid_t uid = 0;
        std::string home;
    };

    struct Setup {
        Invoker invoker;
        std::string systemRoot;     // root prefix of the fixed system folders ("" for real)
        bool testOverride = false;  // the test variables below were honoured
        std::string note;           // why an override was ignored, for standard error
    };

    enum class Status { removed, missing, refused, failed };
    struct Outcome {
        std::string path;
        Status status = Status::failed;
        std::string reason;
    };

    // Test-only stand-ins for the invoking user and the system root. They are honoured
    // only in a plain root run: real and effective user id 0 and no PKEXEC_UID. Under
    // pkexec (which also clears the environment) or with any raised rights they are ignored.
    static constexpr const char* testHomeVariable = "TIDVEX_ADMIN_HELPER_TEST_HOME";
    static constexpr const char* testUidVariable = "TIDVEX_ADMIN_HELPER_TEST_UID";
    static constexpr const char* testSystemRootVariable = "TIDVEX_ADMIN_HELPER_TEST_SYSTEM_ROOT";

    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    // Account lookup: the home folder of a user id.
    using HomeLookup = std::function<std::optional<std::string>(uid_t uid)>;

    // Who the helper works for: under pkexec the user of PKEXEC_UID, else the real user.
    static std::optional<Setup> determineSetup(uid_t realUid, uid_t effectiveUid, const Environment& environment,
                                               const HomeLookup& homeOf, std::string& error);

    // Reads the list (AdminList): a regular file (not a link) owned by `owner`, writable by
    // nobody else, at most 64 MiB; empty entries are dropped.
    static std::optional<std::vector<AdminListEntry>> readList(const std::string& listPath, uid_t owner,
                                                               std::string& error);

    // An entry without an identity, or whose entry is no longer the one identified, is refused.
    static Outcome removeOne(const AdminListEntry& entry, const Invoker& invoker);

    // One report record: "status<TAB>reason<TAB>path<NUL>".
    static std::string reportRecord(const Outcome& outcome);

    // The whole helper: "--list <file>". Exit status 0 when every path was removed or was
    // already gone, 1 when any was refused or failed, 2 for a usage, user or list error
    // (never 126 or 127, which pkexec uses for a dismissed or refused authorisation).
    static int run(const std::vector<std::string>& arguments, uid_t realUid, uid_t effectiveUid,
                   const Environment& environment, std::string& out, std::string& err);

    static std::optional<std::string> passwordDatabaseHome(uid_t uid);
};

}  // namespace tidvex
