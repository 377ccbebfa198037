#pragma once

#include <cstddef>
#include <string>

namespace tidvex {

// Reading a file the program depends on (settings, property lists, the Trash's cache, ...)
// without trusting what is at the path: opened without blocking (a FIFO cannot hang the
// reader), its type checked on the open descriptor before a byte is read (only a regular
// file is read; a device such as /dev/zero, a FIFO, a socket or a folder is refused like a
// damaged file), and never more than a bound.
struct BoundedFile {
    enum class Outcome {
        read,  // `bytes` holds the whole file
        missing,  // nothing there (or a link that leads nowhere)
        refused,  // not a regular file, larger than the bound, or unreadable: see `error`
    };
    // Whether a symbolic link at the last component is followed (to a regular file) or refused.
    enum class Links { follow, refuse };

    Outcome outcome = Outcome::missing;
    std::string bytes;
    std::string error;  // the description of what failed
    int errorNumber = 0;  // its errno (EINVAL for a file that is not a regular one, EFBIG when too large)
    unsigned mode = 0;  // the file's st_mode, once it was opened

    static BoundedFile read(const std::string& path, std::size_t maxBytes, Links links = Links::follow);
    // `name` relative to the open folder `dirFd` (or absolute).
    static BoundedFile readAt(int dirFd, const std::string& name, std::size_t maxBytes, Links links = Links::follow);

    // The same opening and type check for a reader of its own (an image decoder, say): a
    // descriptor of a regular file the caller closes, or -1 with `error` and `errorNumber` set.
    static int openRegular(const std::string& path, std::string* error = nullptr, int* errorNumber = nullptr,
                           Links links = Links::follow);
};

}  // namespace tidvex
