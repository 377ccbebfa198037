#include "Removal/TreeRemover.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Paths/Paths.h"
#include "Removal/HeldFolder.h"

namespace tidvex {
namespace {

std::error_code errnoCode(int value) { return std::error_code(value, std::generic_category()); }

// The mount an open descriptor lies on; absent where the kernel does not say.
std::optional<uint64_t> mountIdOf(int fd)
{
    struct statx sx;
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &sx) != 0 || !(sx.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    return sx.stx_mnt_id;
}

// Deeper than any path can name (every level takes at least two of the PATH_MAX bytes). The
// walk spends a stack frame and a descriptor per level, so it stops there instead of
// running out of stack.
constexpr int maximumDepth = PATH_MAX / 2;

class RemovalWalk {
public:
    RemovalWalk(const TreeRemover::Options& options, dev_t device, std::optional<uint64_t> mountId)
        : m_oneFileSystem(options.oneFileSystem), m_onlyOwner(options.onlyOwner), m_device(device), m_mountId(mountId)
    {
    }

    // Removes `name` inside the folder `dirFd`; `st` is its lstat. True when another user's
    // entry was kept there (so a folder holding it stays too).
    bool removeEntry(int dirFd, const std::string& name, const struct stat& st, int depth = 0)
    {
        // Another user's entry is theirs, with everything below it: kept whole, before
        // anything of it is touched.
        if (m_onlyOwner && st.st_uid != *m_onlyOwner) {
            m_foreignKept = true;
            return true;
        }
        if (!S_ISDIR(st.st_mode)) {
            if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT)
                note(errno);
            return false;
        }
        if (m_oneFileSystem && st.st_dev != m_device) {
            note(EXDEV);
            return false;
        }
        if (depth >= maximumDepth) {
            note(ENAMETOOLONG);
            return false;
        }
        int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT)
                note(errno);
            return false;
        }
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
            // Replaced between the lstat and the open: leave it alone.
            ::close(fd);
            note(EAGAIN);
            return false;
        }
        // A bind mount keeps the device number of what it shows: only the mount tells.
        if (m_oneFileSystem && m_mountId) {
            if (auto id = mountIdOf(fd); id && *id != *m_mountId) {
                ::close(fd);
                note(EXDEV);
                return false;
            }
        }
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            note(errno);
            ::close(fd);
            return false;
        }
        std::vector<std::string> names;
        errno = 0;
        while (dirent* e = ::readdir(dir)) {
            std::string child = e->d_name;
            if (child != "." && child != "..")
                names.push_back(std::move(child));
        }
        if (errno != 0)
            note(errno);
        bool keptBelow = false;
        for (const auto& child : names) {
            struct stat cst;
            if (::fstatat(fd, child.c_str(), &cst, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT)
                    note(errno);
                continue;
            }
            keptBelow = removeEntry(fd, child, cst, depth + 1) || keptBelow;
        }
        ::closedir(dir);
        if (keptBelow)
            return true;  // the folder still holds them
        if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            note(errno);
        return false;
    }

    std::error_code firstError() const
    {
        return m_first ? m_first : m_foreignKept ? makeRemovalError(RemovalError::foreignEntriesKept) : m_first;
    }

private:
    void note(int value)
    {
        if (!m_first)
            m_first = errnoCode(value);
    }

    bool m_oneFileSystem;
    std::optional<uid_t> m_onlyOwner;
    bool m_foreignKept = false;
    dev_t m_device;
    std::optional<uint64_t> m_mountId;
    std::error_code m_first;
};

}  // namespace

std::error_code TreeRemover::removeTree(const std::string& physicalPath, const Options& options)
{
    std::error_code error;
    auto held = HeldFolder::holdEntry(physicalPath, error);
    if (!held)
        return error;
    return removeEntry(*held, options);
}

std::error_code TreeRemover::removeEntry(const HeldFolder& held, const Options& options)
{
    if (const std::error_code error = held.confirm(options.expected))
        return error;
    const struct stat& st = *held.entry();
    struct stat folderStat;
    if (::fstat(held.descriptor(), &folderStat) != 0)
        return errnoCode(errno);
    RemovalWalk walk(options, folderStat.st_dev, mountIdOf(held.descriptor()));
    walk.removeEntry(held.descriptor(), held.name(), st);
    return walk.firstError();
}

namespace {

bool holdsOtherUsersEntryBelow(int dirFd, const std::string& name, const struct stat& st, uid_t uid, int depth)
{
    if (st.st_uid != uid)
        return true;
    if (!S_ISDIR(st.st_mode) || depth >= maximumDepth)
        return false;
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool found = false;
    while (!found) {
        dirent* e = ::readdir(dir);
        if (!e)
            break;
        const std::string child = e->d_name;
        if (child == "." || child == "..")
            continue;
        struct stat cst;
        if (::fstatat(fd, child.c_str(), &cst, AT_SYMLINK_NOFOLLOW) == 0)
            found = holdsOtherUsersEntryBelow(fd, child, cst, uid, depth + 1);
    }
    ::closedir(dir);
    return found;
}

}  // namespace

bool TreeRemover::holdsOtherUsersEntry(const std::string& physicalPath, uid_t uid)
{
    std::error_code error;
    auto held = HeldFolder::holdEntry(physicalPath, error);
    if (!held || !held->entry())
        return false;
    return holdsOtherUsersEntryBelow(held->descriptor(), held->name(), *held->entry(), uid, 0);
}

}  // namespace tidvex
