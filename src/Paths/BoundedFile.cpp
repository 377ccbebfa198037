/*
 * Opens files without blocking, accepts only regular ones and reads them up to a byte limit. Both
 * public routes share one opening helper: one hands the checked descriptor to the caller, the
 * other reads it to the end and closes it. Failures are reported in the result as text and errno,
 * and the content is stored only after end of file was reached within the limit.
 */
#include "Paths/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tidvex {
namespace {

int openRegularAt(int dirFd, const std::string& name, BoundedFile::Links links, std::string& error, int& number)
{
    // O_NOCTTY keeps a terminal at this path from becoming the controlling one, and O_CLOEXEC
    // keeps the descriptor out of programs started later.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == BoundedFile::Links::refuse)
        flags |= O_NOFOLLOW;
    int fd;
    do
        fd = ::openat(dirFd, name.c_str(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // errno is copied at once, before another call can overwrite it.
        number = errno;
        error = std::strerror(number);
        return -1;
    }
    // The check uses the descriptor, not the path, so replacing the path after the open cannot
    // change which file was examined.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        number = errno;
        error = std::strerror(number);
    } else if (!S_ISREG(st.st_mode)) {
        number = EINVAL;
        error = "not a regular file";
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

int BoundedFile::openRegular(const std::string& path, std::string* error, int* errorNumber, Links links)
{
    std::string text;
    int number = 0;
    const int fd = openRegularAt(AT_FDCWD, path, links, text, number);
    // On success the caller's text is cleared and the number becomes 0.
    if (error)
        *error = text;
    if (errorNumber)
        *errorNumber = number;
    return fd;
}

BoundedFile BoundedFile::read(const std::string& path, std::size_t maxBytes, Links links)
{
    return readAt(AT_FDCWD, path, maxBytes, links);
}

BoundedFile BoundedFile::readAt(int dirFd, const std::string& name, std::size_t maxBytes, Links links)
{
    BoundedFile result;
    const int fd = openRegularAt(dirFd, name, links, result.error, result.errorNumber);
    if (fd < 0) {
        // Only ENOENT counts as missing; a denied permission, for example, is refused.
        result.outcome = result.errorNumber == ENOENT ? Outcome::missing : Outcome::refused;
        return result;
    }
    // Stays refused until the loop sees end of file, so every early exit below reports failure.
    result.outcome = Outcome::refused;
    auto tooLarge = [&] {
        result.errorNumber = EFBIG;
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
    };
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    result.mode = statted ? st.st_mode : 0;
    if (!statted || st.st_size < 0) {
        result.errorNumber = errno ? errno : EIO;
        result.error = std::strerror(result.errorNumber);
    } else if (std::size_t(st.st_size) > maxBytes) {
        tooLarge();
    } else {
        // The size may change while reading (and files of /proc say 0): read at most one
        // byte past the bound to tell.
        std::string bytes(std::min(std::size_t(st.st_size), maxBytes) + 1, '\0');
        // The spare byte lets a 10-byte file end without growing the buffer: the first read fills
        // 10 of 11, the next returns 0.
        std::size_t filled = 0;
        for (;;) {
            if (filled == bytes.size()) {
                // A full buffer of maxBytes + 1 proves that the file exceeds the limit.
                if (bytes.size() > maxBytes) {
                    tooLarge();
                    break;
                }
                // For a reported size of 0 and a limit of 10000, the buffer grows 1, 4096, 8192,
                // 10001.
                bytes.resize(std::min(std::max<std::size_t>(bytes.size() * 2, 4096), maxBytes + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.errorNumber = errno;
                result.error = std::strerror(errno);
                break;
            }
            if (n == 0) {
                bytes.resize(filled);
                result.bytes = std::move(bytes);
                result.outcome = Outcome::read;
                break;
            }
            filled += std::size_t(n);
        }
    }
    ::close(fd);
    return result;
}

}  // namespace tidvex
