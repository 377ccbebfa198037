/*
 * Deletes a file or a whole directory tree without following symbolic links. removeTree() opens
 * the parent folder one component at a time, then hands the last component to RemovalWalk, which
 * empties folders depth first, working from open descriptors instead of full paths. A failure does
 * not stop the walk: it goes on with the remaining entries, and the first error is what the caller
 * gets.
 */
#include "Platform/TreeRemover.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Platform/Paths.h"

namespace tidvex {
namespace {

std::error_code errnoCode(int value) { return std::error_code(value, std::generic_category()); }

// The mount an open descriptor lies on; absent where the kernel does not say.
std::optional<uint64_t> mountIdOf(int fd)
{
    struct statx sx;
    // The call can succeed without filling in the mount id, so the returned mask is checked too.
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
    RemovalWalk(bool oneFileSystem, dev_t device, std::optional<uint64_t> mountId)
        : m_oneFileSystem(oneFileSystem), m_device(device), m_mountId(mountId)
    {
    }

    // Removes `name` inside the folder `dirFd`; `st` is its lstat.
    void removeEntry(int dirFd, const std::string& name, const struct stat& st, int depth = 0)
    {
        // A symbolic link is no directory in an lstat, so the link itself is unlinked and its
        // target stays. An entry already gone counts as removed.
        if (!S_ISDIR(st.st_mode)) {
            if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT)
                note(errno);
            return;
        }
        if (m_oneFileSystem && st.st_dev != m_device) {
            note(EXDEV);
            return;
        }
        if (depth >= maximumDepth) {
            note(ENAMETOOLONG);
            return;
        }
        int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT)
                note(errno);
            return;
        }
        struct stat opened;
        // Device and inode together identify the folder, so this proves that the opened one is the
        // one examined.
        if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
            // Replaced between the lstat and the open: leave it alone.
            ::close(fd);
            note(EAGAIN);
            return;
        }
        // A bind mount keeps the device number of what it shows: only the mount tells.
        if (m_oneFileSystem && m_mountId) {
            // Where the kernel gives no mount id, the device check above stands alone.
            if (auto id = mountIdOf(fd); id && *id != *m_mountId) {
                ::close(fd);
                note(EXDEV);
                return;
            }
        }
        // On success the stream owns the descriptor and closedir() closes it; only on failure is
        // it closed by hand.
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            note(errno);
            ::close(fd);
            return;
        }
        // Names are collected before anything is deleted, because removing entries while reading
        // can make readdir() skip some.
        std::vector<std::string> names;
        // readdir() returns null both at the end and on failure; only errno tells them apart.
        errno = 0;
        while (dirent* e = ::readdir(dir)) {
            std::string child = e->d_name;
            if (child != "." && child != "..")
                names.push_back(std::move(child));
        }
        if (errno != 0)
            note(errno);
        for (const auto& child : names) {
            struct stat cst;
            if (::fstatat(fd, child.c_str(), &cst, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT)
                    note(errno);
                continue;
            }
            removeEntry(fd, child, cst, depth + 1);
        }
        ::closedir(dir);
        // Fails with ENOTEMPTY if a child was left behind, but note() keeps the earlier error that
        // explains why.
        if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            note(errno);
    }

    std::error_code firstError() const { return m_first; }

private:
    void note(int value)
    {
        if (!m_first)
            m_first = errnoCode(value);
    }

    bool m_oneFileSystem;
    dev_t m_device;
    std::optional<uint64_t> m_mountId;
    std::error_code m_first;
};

}  // namespace

// Returns a descriptor the caller must close, or -1 with `error` set. For "/a/b" it opens "/",
// then "a" from there, then "b" from "a"; a link at any step fails, where O_NOFOLLOW on the whole
// path would guard only the last.
int TreeRemover::openDirectoryNoFollow(const std::string& absolutePath, std::error_code& error)
{
    error.clear();
    if (absolutePath.empty() || absolutePath[0] != '/') {
        error = errnoCode(EINVAL);
        return -1;
    }
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errnoCode(errno);
        return -1;
    }
    for (auto component : paths::components(absolutePath)) {
        if (component == "/" || component == ".")
            continue;
        if (component == "..") {
            ::close(fd);
            error = errnoCode(EINVAL);
            return -1;
        }
        std::string name(component);
        int next = ::openat(fd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Saved because close() may overwrite errno.
        int saved = errno;
        ::close(fd);
        if (next < 0) {
            error = errnoCode(saved);
            return -1;
        }
        fd = next;
    }
    return fd;
}

std::error_code TreeRemover::removeTree(const std::string& absolutePath, bool oneFileSystem)
{
    std::string path = absolutePath;
    // "/x/y//" becomes "/x/y", so the last component is a real name; a lone "/" is kept for the
    // check below.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty() || path[0] != '/')
        return errnoCode(EINVAL);
    if (path == "/")
        return errnoCode(EBUSY);
    const std::string name = paths::lastComponent(path);
    if (name == "." || name == "..")
        return errnoCode(EINVAL);

    std::error_code error;
    int parentFd = openDirectoryNoFollow(paths::parent(path), error);
    if (parentFd < 0)
        return error;
    struct stat parentStat, st;
    if (::fstat(parentFd, &parentStat) != 0) {
        error = errnoCode(errno);
        ::close(parentFd);
        return error;
    }
    // A missing target is reported as ENOENT here, while entries that vanish during the walk are
    // ignored.
    if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errnoCode(errno);
        ::close(parentFd);
        return error;
    }
    // The parent sets the boundary, so with oneFileSystem a target that is itself a mount point on
    // another device is refused with EXDEV.
    RemovalWalk walk(oneFileSystem, parentStat.st_dev, mountIdOf(parentFd));
    walk.removeEntry(parentFd, name, st);
    ::close(parentFd);
    return walk.firstError();
}

}  // namespace tidvex
