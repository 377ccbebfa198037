/*
 * Loads a whole regular file into memory, or says why not, within a byte limit. The file is opened
 * first and then examined through its descriptor, so the type and size checked belong to the very
 * file that is read. The reported size only picks the first buffer; the end of the file is what
 * completes a read.
 */
#include "Platform/BoundedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tidvex {

BoundedFile BoundedFile::read(const std::string& path, std::size_t maxBytes)
{
    BoundedFile result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.outcome = errno == ENOENT ? Outcome::missing : Outcome::refused;
        result.error = std::strerror(errno);
        return result;
    }
    struct stat st;
    // Set ahead of the checks, so each failure below only has to supply its error text.
    result.outcome = Outcome::refused;
    if (::fstat(fd, &st) != 0) {
        result.error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        result.error = "not a regular file";
    } else if (st.st_size < 0 || std::size_t(st.st_size) > maxBytes) {
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // The size may change while reading: read at most one byte past the bound to tell.
        std::string bytes(std::size_t(st.st_size) + 1, '\0');
        std::size_t filled = 0;
        for (;;) {
            // A 100-byte file gets 101 bytes of buffer, so the read that returns 0 still has room.
            // If the file grew, the buffer doubles to 202 and so on, up to maxBytes + 1; filling
            // that proves the file too large.
            if (filled == bytes.size()) {
                if (bytes.size() > maxBytes)
                    break;
                bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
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
        if (result.outcome != Outcome::read && result.error.empty())
            result.error = "larger than " + std::to_string(maxBytes) + " bytes";
    }
    ::close(fd);
    return result;
}

}  // namespace tidvex
