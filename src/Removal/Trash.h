#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <system_error>

#include "Removal/EntryIdentity.h"

namespace tidvex {

class HeldFolder;

// The freedesktop Trash: an entry goes into the trash of its own volume by a rename, so it
// is never copied and a symbolic link moves as a link. The home trash is
// $XDG_DATA_HOME/Trash; an entry on another file system goes to that volume's
// "$topdir/.Trash/$uid" (when an administrator prepared a sticky ".Trash" and "$uid" is the
// user's own) or "$topdir/.Trash-$uid". Each entry gets "files/<name>" and
// "info/<name>.trashinfo"; a name the Trash already holds gets ".2" ... ".9" before its
// extension, then a random suffix, so a move takes a few tries however full the Trash is.
class Trash {
public:
    struct Owner {
        std::string dataHome;  // $XDG_DATA_HOME, or home + "/.local/share"
        uid_t uid = 0;
    };

    // Moves the entry at an absolute path (trailing "/" ignored, the last component never
    // followed) to the Trash. On failure nothing is left behind and the error of the step
    // that failed is returned (ENOENT, EACCES, EXDEV, ...). `trashedAs`, when given, receives
    // the entry's new path.
    static std::error_code moveToTrash(const std::string& path, const Owner& owner,
                                       std::string* trashedAs = nullptr);
    // The same for an entry whose folder part is already resolved: no link is followed on
    // the way (one met there fails the move with ELOOP or ENOTDIR), the folder is held by a
    // descriptor and the entry renamed out of it (HeldFolder). With `expected`, only that
    // very entry moves: another one there fails the move (RemovalError::changedSinceChecked),
    // and one exchanged for it during the rename itself is put back.
    static std::error_code moveEntryToTrash(const std::string& physicalPath, const Owner& owner,
                                            std::string* trashedAs = nullptr,
                                            const std::optional<EntryIdentity>& expected = std::nullopt);
    // The same for the entry of a folder held since it was judged: the move acts in that
    // folder only, and refuses (RemovalError::changedSinceChecked) when it is no longer
    // where it was held or holds another entry under the name.
    static std::error_code moveHeldEntryToTrash(const HeldFolder& held, const Owner& owner,
                                                std::string* trashedAs = nullptr,
                                                const std::optional<EntryIdentity>& expected = std::nullopt);

    // The folder of the trash that `path` would go to (created when missing), and the
    // "Path=" value its info file would carry.
    static std::error_code trashFolderFor(const std::string& physicalPath, const Owner& owner,
                                          std::string& trashFolder, std::string& infoPath);

    // The top folder of the file system holding the folder `physicalFolder` (no links in it).
    static std::string topDirectory(const std::string& physicalFolder);

    // Percent-encoding of a path for the "Path=" key: bytes outside the unreserved set and
    // "/" become %XX, so any name (spaces, newlines, invalid UTF-8) survives.
    static std::string encodePath(const std::string& path);
};

}  // namespace tidvex
