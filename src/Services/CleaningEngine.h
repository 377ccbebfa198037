#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Models/CleanableItem.h"

namespace tidvex {

class AdminRunner;
class FileOperations;
class ProcessRunner;
class RemovalRules;

// The only component that permanently deletes scanned junk, moves chosen entries to the
// Trash, runs the administrator pass and purges purgeable space. A serialised worker: its
// operations take the engine's mutex, may be called from any worker thread, never throw
// and never touch GUI objects. Every problem becomes a line in the result (plus one log
// entry), a deferral to the administrator pass, or is silent (an item already gone).
class CleaningEngine {
public:
    struct CleaningResult {
        int64_t freedSpace = 0;            // recorded sizes of the removed items (+ a purge's gain)
        int itemsCleaned = 0;
        std::vector<std::string> errors;   // one line per refused, aborted or failed item, in order
        std::set<std::string> cleanedPaths;  // the items' own paths, as given
        // The entries that went, for the other lists: a link's target, not the link (which
        // stays), and the item's own path when that no longer names anything.
        std::set<std::string> removedEntries;
        std::vector<CleanableItem> permissionDeniedItems;  // refused for lack of permission, whole
    };

    struct TrashResult {
        int64_t trashedBytes = 0;
        int trashedCount = 0;
        std::set<std::string> trashedPaths;  // as passed in
        std::vector<std::string> errors;
    };

    // What the engine works through; any left null uses the process-wide default.
    struct Dependencies {
        FileOperations* fileOperations = nullptr;
        AdminRunner* adminRunner = nullptr;
        ProcessRunner* processRunner = nullptr;
    };

    CleaningEngine();
    explicit CleaningEngine(Dependencies dependencies);

    // Deletes each item whose fully resolved path is allowed, checking the resolution again
    // right before the removal. `progressHandler` gets (i + 1) / n before item i is examined;
    // it may run on the calling worker thread.
    CleaningResult cleanItems(const std::vector<CleanableItem>& items, std::function<void(double)> progressHandler);

    // One administrator run for the whole batch: the accepted paths go NUL-separated into a
    // private list file that the helper, started once through pkexec, checks and removes.
    CleaningResult cleanWithAdminPrivileges(const std::vector<CleanableItem>& items);

    // The free-space gain of a purge of the start-up volume (0 or more).
    int64_t purgePurgeableSpace();

    // Moves each (path, size) entry itself, a link as a link, to the Trash. Besides the
    // deny-list, an entry that was one of the protected folders when the engine was made
    // (Space Lens's own is made with its model, before any scan) is refused, whatever its
    // name now.
    TrashResult trashItems(const std::vector<std::pair<std::string, int64_t>>& items);

private:
    FileOperations& files() const;
    // The removal rules for the current home folder (asked anew on every call).
    RemovalRules rules() const;
    // Another user's entry in a shared temporary folder, as the file operations see owners.
    bool isOtherUsersTemporaryEntry(const std::string& resolvedPath, const RemovalRules& rules) const;
    // After an entry of the home Trash's "files" folder has gone, its info file goes too and
    // its line of the folder-size cache is dropped, so the Trash keeps no ghost of it.
    // A line for the clean's errors when the info file could not be judged safe to remove.
    std::optional<std::string> forgetTrashEntry(const std::string& removedPath, const RemovalRules& rules);
    int64_t purgeLocked();
    std::optional<int64_t> getCurrentFreeSpace();

    Dependencies m_dependencies;
    // The protected folders' identities from before any entry could be chosen: a protected
    // folder exchanged with a chosen entry since is still refused.
    std::vector<EntryIdentity> m_protectedAtStart;
    std::mutex m_mutex;
};

}  // namespace tidvex
