#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <sys/types.h>

#include "Removal/TreeRemover.h"

namespace tidvex {

class HeldFolder;

// The file-system calls of the removal engine and the access probe, behind one interface:
// tests derive from it to make one call fail on purpose (a permission error while running
// as root, a resolution that changes between two checks) instead of relying on file modes.
// Errors are errno values in the generic category; message() is the strerror text.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // The user the operations act for: home folder (asked anew on every call), id,
    // temporary folder ($TMPDIR when absolute, else "/tmp") and data folder of the Trash
    // ($XDG_DATA_HOME when absolute, else home + "/.local/share").
    virtual std::string homeDirectory() const;
    virtual uid_t userId() const;
    virtual std::string temporaryDirectory() const;
    virtual std::string dataHome() const;

    // Something exists at the path, a final symbolic link followed (a dangling link does not count).
    virtual bool fileExists(const std::string& path) const;
    // Something is there, links not followed.
    virtual bool entryExists(const std::string& path) const;
    // A folder, a final link followed.
    virtual bool isDirectory(const std::string& path) const;
    // A regular file at the path itself (links not followed).
    virtual bool isRegularFile(const std::string& path) const;
    // Every symbolic link of every component resolved; where the path (or its end) does not
    // exist, the existing part is resolved and the rest appended. A relative path is taken
    // from the working folder.
    virtual std::string resolvingSymlinks(const std::string& path) const;
    // Owner of the entry itself (links not followed).
    virtual std::optional<uid_t> ownerOf(const std::string& path) const;
    // Some entry at or below the path (links not followed) belongs to another user than `uid`.
    virtual bool holdsOtherUsersEntry(const std::string& physicalPath, uid_t uid) const;

    // Removes a file, link or whole folder at a path whose folder part holds no link, without
    // following links and without entering another file system (TreeRemover: the folder is
    // held first, a link met on the way fails the removal).
    virtual std::error_code removeItem(const std::string& physicalPath, const TreeRemover::Options& options = {});
    // Moves the entry of a folder held since it was judged into the freedesktop Trash of its
    // volume (Trash::moveHeldEntryToTrash). With `expected`, only the entry judged moves.
    virtual std::error_code trashHeldEntry(const HeldFolder& held, const std::optional<EntryIdentity>& expected);
    // Free bytes of the file system holding `path`.
    virtual std::optional<int64_t> freeSpace(const std::string& path, std::error_code& error) const;
    // Writes a new file, mode 0600, failing when anything (also a link) is already there.
    virtual std::error_code createExclusive(const std::string& path, const std::string& bytes);
    // Removes one file or link.
    virtual std::error_code removeFile(const std::string& path);
    // Removes one file or link out of a folder held since it was checked, only while that
    // folder is still where it was held (HeldFolder::unlinkFile).
    virtual std::error_code removeHeldFile(const HeldFolder& held, const std::optional<EntryIdentity>& expected);
    // Lists a folder / reads at most one byte of a file (an empty file reads fine).
    virtual std::error_code listDirectory(const std::string& path) const;
    virtual std::error_code readFirstByte(const std::string& path) const;

    // The process-wide operations on the real file system.
    static FileOperations& standard();
};

}  // namespace tidvex
