#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>

namespace tidvex {

// Which entry a removal was judged on: the device and inode of the entry itself (a link is
// its own entry). Every removal path takes it when it judges an entry and hands it to the
// act, which compares it with the entry it holds (HeldFolder::confirm): an entry exchanged
// for another in between is refused, never removed or moved.
struct EntryIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    static EntryIdentity of(const struct stat& st) { return {st.st_dev, st.st_ino}; }
    bool matches(const struct stat& st) const { return st.st_dev == device && st.st_ino == inode; }
    bool operator==(const EntryIdentity&) const = default;

    // The entry at a physical path, its folder reached with no link on the way and the entry
    // itself not followed. Absent with `error` set (ENOENT when nothing is there).
    static std::optional<EntryIdentity> take(const std::string& physicalPath, std::error_code& error);

    // "<device>:<inode>" in decimal, the form the administrator list carries.
    std::string text() const;
    static std::optional<EntryIdentity> parse(std::string_view text);
};

}  // namespace tidvex
