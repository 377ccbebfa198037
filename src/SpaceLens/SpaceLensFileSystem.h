#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tidvex {

// What the Space Lens scan needs of the file system, behind one seam so tests can fake what
// root cannot (unreadable entries, unlistable folders, exact sizes, mount tables, the clock).
// Folders are opened relative to an open parent and never through a symbolic link. Every
// call may come from any thread at once.
class SpaceLensFileSystem {
public:
    enum class EntryType : uint8_t { unknown, directory, symlink, regular, other };

    // One shallow listing: names back to back (each NUL-terminated), with the type the
    // listing gives for free (unknown when it gives none).
    struct Listing {
        struct Item {
            uint32_t offset = 0;
            uint32_t length = 0;
            EntryType type = EntryType::unknown;
        };
        std::string names;
        std::vector<Item> items;

        void clear()
        {
            names.clear();
            items.clear();
        }
        void add(std::string_view name, EntryType type)
        {
            items.push_back({uint32_t(names.size()), uint32_t(name.size()), type});
            names.append(name);
            names.push_back('\0');
        }
        const char* name(const Item& item) const { return names.data() + item.offset; }
        std::string_view nameView(const Item& item) const { return {names.data() + item.offset, item.length}; }
    };

    // The values of one entry, links not followed.
    struct Values {
        EntryType type = EntryType::unknown;
        bool hasAllocatedSize = false;
        int64_t allocatedSize = 0;
        uint64_t linkCount = 1;
        bool hasIdentifier = false;  // device and inode below are valid
        uint64_t device = 0;
        uint64_t inode = 0;
    };

    struct MountPoint {
        std::string path;  // absolute, as the mount table gives it
        std::string type;  // file-system type ("proc", "ext4", ...)
    };

    using Handle = intptr_t;
    static constexpr Handle invalidHandle = -1;

    virtual ~SpaceLensFileSystem() = default;

    // Opens the folder to scan (a link as the root itself is followed, as a chosen folder).
    virtual Handle openFolder(const std::string& path) = 0;
    // Opens the subfolder `name` of an open folder; fails on a symbolic link.
    virtual Handle openChild(Handle parent, const char* name) = 0;
    virtual void close(Handle handle) = 0;
    // Lists every entry but "." and "..", hidden ones included. False when the listing fails.
    virtual bool list(Handle folder, Listing& out) = 0;
    // Values of the entry `name` of an open folder. False when they cannot be read.
    virtual bool values(Handle folder, const char* name, Values& out) = 0;
    // The mounted file systems.
    virtual std::vector<MountPoint> mountPoints() = 0;
    // The path with every link resolved; the path itself when it cannot be resolved.
    virtual std::string canonicalPath(const std::string& path) = 0;
    // A monotonic clock.
    virtual int64_t nowNanoseconds();

    // The real file system (openat, getdents64, statx, /proc/self/mountinfo).
    static std::shared_ptr<SpaceLensFileSystem> posix();
};

}  // namespace tidvex
