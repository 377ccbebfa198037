#pragma once

#include <string>
#include <system_error>

namespace tidvex {

// Deletes without ever following a symbolic link: every folder on the way is opened one
// component at a time with O_NOFOLLOW, a tree is emptied through directory descriptors
// (openat, unlinkat), and a link is removed as itself. A link swapped into the path after
// the caller's checks makes the removal fail instead of reaching somewhere else.
class TreeRemover {
public:
    // Opens the folder at an absolute path, refusing a symbolic link in any component
    // (ELOOP or ENOTDIR). The descriptor is an O_PATH one, usable as the folder of *at calls.
    // Returns -1 and sets `error` on failure.
    static int openDirectoryNoFollow(const std::string& absolutePath, std::error_code& error);

    // Removes the entry at an absolute path: a file or link is unlinked, a folder is emptied
    // depth-first and removed. With `oneFileSystem`, no folder on another file system or
    // another mount (a bind mount too) than the entry's parent is entered (that part fails
    // with EXDEV). Keeps going past a failed entry and returns the first error; entries that
    // vanish meanwhile are not errors.
    static std::error_code removeTree(const std::string& absolutePath, bool oneFileSystem = true);
};

}  // namespace tidvex
