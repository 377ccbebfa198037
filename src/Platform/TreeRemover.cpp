#include "Platform/TreeRemover.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Platform/Paths.h"

namespace tidvex {
namespace {

std::error_code errnoCode(int value) { return std::error_code(value, std::generic_category()); }

class RemovalWalk {
public:
    RemovalWalk(bool oneFileSystem, dev_t device) : m_oneFileSystem(oneFileSystem), m_device(device) {}

    // Removes `name` inside the folder `dirFd`; `st` is its lstat.
    void removeEntry(int dirFd, const std::string& name, const struct stat& st)
    {
        if (!S_ISDIR(st.st_mode)) {
            if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT)
                note(errno);
            return;
        }
        if (m_oneFileSystem && st.st_dev != m_device) {
            note(EXDEV);
            return;
        }
        int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT)
                note(errno);
            return;
        }
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
            // Replaced between the lstat and the open: leave it alone.
            ::close(fd);
            note(EAGAIN);
            return;
        }
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            note(errno);
            ::close(fd);
            return;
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
        for (const auto& child : names) {
            struct stat cst;
            if (::fstatat(fd, child.c_str(), &cst, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT)
                    note(errno);
                continue;
            }
            removeEntry(fd, child, cst);
        }
        ::closedir(dir);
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
    std::error_code m_first;
};

}  // namespace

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
    if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errnoCode(errno);
        ::close(parentFd);
        return error;
    }
    RemovalWalk walk(oneFileSystem, parentStat.st_dev);
    walk.removeEntry(parentFd, name, st);
    ::close(parentFd);
    return walk.firstError();
}

}  // namespace tidvex
