/*
 * Implements the overridable file-system operations with POSIX calls, handing tree removal,
 * trashing and held-file removal to the Removal classes. Calls that can fail report the errno as
 * an error code, saved before any clean-up call could overwrite it. Where the user's folders come
 * from the environment, a value that is not absolute counts as unset. Operations differ in whether
 * they follow a final link: stat() does, lstat() does not.
 */
#include "Platform/FileOperations.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "Paths/BoundedFile.h"
#include "Paths/Paths.h"
#include "Removal/HeldFolder.h"
#include "Removal/Trash.h"
#include "Removal/TreeRemover.h"

namespace tidvex {
namespace {

std::error_code errnoCode(int value) { return std::error_code(value, std::generic_category()); }

std::string absoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// Strips components off the end until the rest resolves, then puts them back one by one on the way
// out. If "/link" points to "/real" and "x" does not exist there, "/link/x/y" gives "/real/x/y".
std::string resolveLeniently(const std::string& path, int depth)
{
    if (auto real = paths::resolved(path))
        return *real;
    const std::string up = paths::parent(path);
    const std::string name = paths::lastComponent(path);
    // The root is its own parent, so the recursion must end there; the depth limit bounds the
    // stack for paths with very many components.
    if (up == path || depth > 4096 || name == "/")
        return path;
    std::string base = resolveLeniently(up, depth + 1);
    if (name == ".")
        return base;
    // Applied to the resolved base, so ".." leaves the link's target and not the folder the link
    // sits in.
    if (name == "..")
        return paths::parent(base);
    return paths::append(base, name);
}

}  // namespace

std::string FileOperations::homeDirectory() const { return paths::homeDirectory(); }

uid_t FileOperations::userId() const { return ::getuid(); }

std::string FileOperations::temporaryDirectory() const
{
    std::string tmp = absoluteEnv("TMPDIR");
    return tmp.empty() ? std::string("/tmp") : tmp;
}

std::string FileOperations::dataHome() const
{
    std::string data = absoluteEnv("XDG_DATA_HOME");
    return data.empty() ? paths::append(homeDirectory(), ".local/share") : data;
}

bool FileOperations::fileExists(const std::string& path) const
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool FileOperations::entryExists(const std::string& path) const
{
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool FileOperations::isDirectory(const std::string& path) const
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileOperations::resolvingSymlinks(const std::string& path) const
{
    if (path.empty())
        return path;
    std::string absolute = path;
    if (path[0] != '/') {
        char cwd[4096];
        // If the working folder cannot be read, the path stays relative and is resolved as it is.
        if (::getcwd(cwd, sizeof cwd))
            absolute = paths::append(cwd, path);
    }
    return resolveLeniently(absolute, 0);
}

std::optional<uid_t> FileOperations::ownerOf(const std::string& path) const
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st.st_uid;
}

bool FileOperations::holdsOtherUsersEntry(const std::string& physicalPath, uid_t uid) const
{
    return TreeRemover::holdsOtherUsersEntry(physicalPath, uid);
}

std::error_code FileOperations::removeItem(const std::string& physicalPath, const TreeRemover::Options& options)
{
    return TreeRemover::removeTree(physicalPath, options);
}

std::error_code FileOperations::trashHeldEntry(const HeldFolder& held, const std::optional<EntryIdentity>& expected)
{
    return Trash::moveHeldEntryToTrash(held, Trash::Owner{dataHome(), userId()}, nullptr, expected);
}

std::optional<int64_t> FileOperations::freeSpace(const std::string& path, std::error_code& error) const
{
    struct statvfs vfs;
    if (::statvfs(path.c_str(), &vfs) != 0) {
        error = errnoCode(errno);
        return std::nullopt;
    }
    error.clear();
    // Counts the blocks open to unprivileged users, in fragment units: 1000 blocks of 4096 bytes
    // give 4096000. Widened before multiplying so the product does not overflow a narrower type.
    return int64_t(vfs.f_bavail) * int64_t(vfs.f_frsize);
}

std::error_code FileOperations::createExclusive(const std::string& path, const std::string& bytes)
{
    // O_EXCL makes the check and the creation one step, so a file made by someone else in between
    // is never overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errnoCode(errno);
    // The mode is 0600 whatever the umask.
    ::fchmod(fd, 0600);
    size_t written = 0;
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands in; otherwise the failure would
            // be returned as success. The partial file is removed, which also lets a later attempt
            // pass O_EXCL.
            int saved = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(path.c_str());
            return errnoCode(saved);
        }
        written += size_t(n);
    }
    // Some write errors show up only at fsync() or close(). Both are checked, the first error
    // wins, and the file is kept only if neither failed.
    int saved = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && saved == 0)
        saved = errno;
    if (saved != 0) {
        ::unlink(path.c_str());
        return errnoCode(saved);
    }
    return {};
}

bool FileOperations::isRegularFile(const std::string& path) const
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::error_code FileOperations::removeFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? std::error_code{} : errnoCode(errno);
}

std::error_code FileOperations::removeHeldFile(const HeldFolder& held, const std::optional<EntryIdentity>& expected)
{
    return held.unlinkFile(expected);
}

std::error_code FileOperations::listDirectory(const std::string& path) const
{
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return errnoCode(errno);
    // Cleared once before the loop, so a non-zero value after it means the listing broke off and
    // did not just end. The entries themselves are dropped.
    errno = 0;
    while (::readdir(dir)) {
    }
    int saved = errno;
    ::closedir(dir);
    return saved ? errnoCode(saved) : std::error_code{};
}

std::error_code FileOperations::readFirstByte(const std::string& path) const
{
    int number = 0;
    // Any failure to open is reported through number, not through errno.
    const int fd = BoundedFile::openRegular(path, nullptr, &number);
    if (fd < 0)
        return errnoCode(number);
    char byte;
    ssize_t n;
    do {
        n = ::read(fd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    // Reading zero bytes is the end of an empty file and counts as success.
    int saved = n < 0 ? errno : 0;
    ::close(fd);
    return saved ? errnoCode(saved) : std::error_code{};
}

FileOperations& FileOperations::standard()
{
    static FileOperations operations;
    return operations;
}

}  // namespace tidvex
