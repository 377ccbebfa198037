#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "Removal/AdminReport.h"

namespace tidvex {

class AdminRunner;
class FileOperations;

// The orphan finder's own removal path: permanent deletion of what the orphan safety policy
// accepts, asked again right before each item is touched, and one administrator run for the
// items refused for lack of permission. Nothing goes to the Trash. Synchronous; the caller
// decides the thread. Never throws.
class OrphanRemover {
public:
    enum class OrphanRemoveOutcome {
        removed,     // deleted
        needsAdmin,  // refused for lack of permission: goes to the administrator pass
        failed,      // any other failure, a missing item included
    };

    // What the remover works through; any left empty uses the real one.
    struct Dependencies {
        FileOperations* fileOperations = nullptr;
        AdminRunner* adminRunner = nullptr;
        std::function<bool(const std::string& path)> isSafeCandidate;  // OrphanSafetyPolicy::isSafeCandidate
    };

    // The outcome of one removal run over several paths.
    struct RunResult {
        std::set<std::string> removed;
        std::vector<std::string> failures;  // one line per item not removed, in the order met
    };

    static constexpr const char* blockedSuffix = " (blocked by safety policy)";

    OrphanRemover();
    explicit OrphanRemover(Dependencies dependencies);

    // Every path once, in order: the policy first, on the entry itself where it is (a
    // refusal is a failure line with the blocked ending and the item is not touched), then
    // the direct deletion of that very entry, then one administrator pass for everything
    // refused for lack of permission. A path in `listed` (the entries the search found)
    // whose entry is another one now is a failure and is not touched.
    RunResult removeAll(const std::vector<std::string>& paths, const std::map<std::string, EntryIdentity>& listed = {});

    // One administrator run for all of `paths`: true when it ran and ended successfully
    // (an empty list is true at once). Any path the policy now rejects stops it before
    // anything runs. The entries are listed NUL-separated in a private file read by our
    // helper through pkexec; the helper checks each one again itself.
    bool removeWithAdminPrivileges(const std::vector<std::string>& paths);

    // The failure alert's text: the count, " item(s) failed to delete.", a blank line, the
    // first three lines, and a line with "…" when there are more. Absent for no failures.
    static std::optional<std::string> failureMessage(const std::vector<std::string>& failures);

    // The entry a path names, reached without links: its parent folder resolved, its own
    // name kept, so a link there stays a link.
    std::string entryPath(const std::string& path) const;

private:
    // Deletes the judged entry at `place` for good (a folder with its contents), without
    // following any link: a link is removed as itself. Nothing is touched when the path's
    // resolution differs from `resolvedAtCheck`, or when the entry at the place is no longer
    // the one identified.
    OrphanRemoveOutcome removeEntry(const std::string& path, const std::string& place,
                                    const std::string& resolvedAtCheck, const EntryIdentity& identity);
    bool removePlacesWithAdminPrivileges(const std::vector<AdminListEntry>& places);
    FileOperations& files() const;
    AdminRunner& runner() const;
    bool isSafe(const std::string& path) const;

    Dependencies m_dependencies;
};

}  // namespace tidvex
