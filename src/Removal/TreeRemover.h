#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>

#include "Removal/EntryIdentity.h"

namespace tidvex {

class HeldFolder;

// Deletes without ever following a symbolic link: the entry's folder is held first
// (HeldFolder: reached from "/" with no link on the way, and still where the path says),
// a tree is emptied through directory descriptors (openat, unlinkat), and a link is removed
// as itself. A link swapped into the path after the caller's checks makes the removal fail
// instead of reaching somewhere else.
class TreeRemover {
public:
    struct Options {
        // No folder on another file system or another mount (a bind mount too) than the
        // entry's folder is entered (that part fails with EXDEV).
        bool oneFileSystem = true;
        // Only entries of this user are removed: any other's entry met on the way is kept
        // whole and the removal ends with RemovalError::foreignEntriesKept. Used in the
        // shared temporary folders.
        std::optional<uid_t> onlyOwner;
        // The entry must still be the one judged when it is removed.
        std::optional<EntryIdentity> expected;
    };

    // Removes the entry at an absolute path whose folder part holds no link: a file or link
    // is unlinked, a folder is emptied depth-first and removed. Keeps going past a failed
    // entry and returns the first error; entries that vanish meanwhile are not errors.
    static std::error_code removeTree(const std::string& physicalPath, const Options& options);
    static std::error_code removeTree(const std::string& physicalPath) { return removeTree(physicalPath, Options{}); }
    // The same for the entry of a folder already held (and checked).
    static std::error_code removeEntry(const HeldFolder& held, const Options& options);

    // Some entry at or below the path (links not followed) belongs to another user than
    // `uid`. Folders that cannot be read are passed over.
    static bool holdsOtherUsersEntry(const std::string& physicalPath, uid_t uid);
};

}  // namespace tidvex
