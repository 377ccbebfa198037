#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tidvex {

// The desktop's home Trash (freedesktop) as Trash Bins sees it: "<home>/.local/share/Trash",
// whose "files" folder holds the trashed entries and whose "info" folder holds one
// "<name>.trashinfo" per entry. Removing an entry also removes its info file and drops the
// entry's line from the "directorysizes" cache; nothing else of the folder is touched.
class HomeTrash {
public:
    // home + "/.local/share/Trash"
    static std::string folder(const std::string& home);
    static std::string filesFolder(const std::string& home);

    struct Entry {
        std::string trashFolder;  // the home form it was found under
        std::string name;         // the entry's name in "files"
        std::string infoFile() const;
    };
    // The entry when `path` lies directly in the "files" folder of one of the home forms.
    static std::optional<Entry> entryOf(const std::string& path, const std::vector<std::string>& homes);

    // Rewrites "<trash>/directorysizes" without the lines for `name` (atomically, through a
    // new file renamed over it). No cache, or no such line: nothing is written. No link is
    // followed: the Trash folder is reached from "/" and held (HeldFolder), and a link met on
    // the way is an error (ELOOP, ENOTDIR).
    // A cache that is not a regular file (a FIFO, a device, a folder) is an error, read or
    // written never.
    static std::error_code dropDirectorySize(const std::string& trashFolder, const std::string& name);

    // The cache's text without the lines for `name`; absent when it has none.
    static std::optional<std::string> withoutLinesFor(const std::string& contents, const std::string& name);
};

}  // namespace tidvex
