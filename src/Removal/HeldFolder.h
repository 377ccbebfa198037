#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>

#include "Removal/EntryIdentity.h"

namespace tidvex {

// Why a removal left something, beside the errno values of the calls that failed.
enum class RemovalError {
    changedSinceChecked = 1,  // "changed since it was checked"
    foreignEntriesKept,  // "holds another user's entries, which were kept"
    protectedPlace,  // "protected from the Trash"
    resolutionChanged,  // "path resolution changed"
};
const std::error_category& removalErrorCategory();
std::error_code makeRemovalError(RemovalError value);

// The folder of an entry that is about to be removed or moved, reached from "/" without
// following any link (openat2 with RESOLVE_NO_SYMLINKS where the kernel has it, else one
// O_NOFOLLOW component at a time) and held by a descriptor. The removal then acts relative
// to that descriptor, so a folder on the way swapped for a link makes the hold fail, and a
// swap after the hold changes nothing: the operation stays on the folder that was checked.
class HeldFolder {
public:
    // Holds the folder part of `physicalPath` (absolute, no "..", no link in the folder
    // part) and looks at the entry itself. Fails with ELOOP or ENOTDIR when a link is met on
    // the way, with RemovalError::changedSinceChecked when the folder held is no longer where
    // `physicalPath` says.
    static std::optional<HeldFolder> holdEntry(const std::string& physicalPath, std::error_code& error);

    // Opens a folder without following any link (an O_PATH descriptor, usable as the folder
    // of *at calls); -1 with `error` set on failure.
    static int openNoFollow(const std::string& absolutePath, std::error_code& error);
    // Tests walk one component at a time even where the kernel has openat2.
    static void setWalkOnly(bool walkOnly);

    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

    int descriptor() const { return m_fd; }
    // Where the held folder is, as the kernel names it when it was held.
    const std::string& folder() const { return m_folder; }
    const std::string& name() const { return m_name; }
    // folder() + "/" + name()
    std::string path() const;
    // The entry as it was looked at (links not followed); absent when nothing was there.
    const std::optional<struct stat>& entry() const { return m_entry; }
    // The entry is there and, when `expected` is given, is that very entry: ENOENT when
    // nothing is there, RemovalError::changedSinceChecked when another entry is.
    std::error_code confirm(const std::optional<EntryIdentity>& expected) const;
    // The same, looked at again now; for a folder held since a check that came a while
    // before the act. Fails with RemovalError::changedSinceChecked as well when the folder
    // held is no longer where it was held (renamed, or its name now leads elsewhere).
    std::error_code confirmNow(const std::optional<EntryIdentity>& expected) const;
    // Unlinks the entry, a file or link (never a folder), out of the folder held, once
    // confirmNow(expected) has passed.
    std::error_code unlinkFile(const std::optional<EntryIdentity>& expected) const;

    // Where an entry really is: its folder with every link resolved, its own name kept (a
    // link stays a link). The path as given when its folder cannot be resolved.
    static std::string entryPlace(const std::string& path);

private:
    HeldFolder(int fd, std::string folder, std::string name);

    int m_fd = -1;
    std::string m_folder;
    std::string m_name;
    std::optional<struct stat> m_entry;
};

}  // namespace tidvex
