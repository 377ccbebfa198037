#pragma once

#include <cstddef>
#include <string>

namespace tidvex {

// Reading a small file the program depends on (settings, property lists) without trusting
// what is at the path: opened without blocking (a FIFO cannot hang the reader), only a
// regular file is read (a link counts when it leads to one; a device such as /dev/zero is
// refused), and never more than a bound.
struct BoundedFile {
    enum class Outcome {
        read,      // `bytes` holds the whole file
        missing,   // nothing there (or a link that leads nowhere)
        refused,   // not a regular file, larger than the bound, or unreadable: see `error`
    };
    Outcome outcome = Outcome::missing;
    std::string bytes;
    std::string error;

    static BoundedFile read(const std::string& path, std::size_t maxBytes);
};

}  // namespace tidvex
