#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Removal/EntryIdentity.h"

namespace tidvex {

// One entry the engine hands to the privileged helper: its path and the identity of the
// entry that was judged there.
struct AdminListEntry {
    std::string path;
    std::optional<EntryIdentity> identity;
    bool operator==(const AdminListEntry&) const = default;
};

// The list the engine hands to the privileged helper: NUL-separated records (a path can
// hold any other byte). Each path is followed by a record "@<device>:<inode>", the
// identity of the entry judged there; a record that starts with "@" is never an absolute
// path, so a list of bare paths still reads (its entries carry no identity, and the helper
// refuses them). Empty records are dropped when it is read.
struct AdminList {
    static std::string encoded(const std::vector<AdminListEntry>& entries);
    static std::vector<AdminListEntry> parse(const std::string& bytes);
};

// What the privileged helper reports for each listed path, and how the engine reads it
// back: NUL-terminated records "status<TAB>reason<TAB>path". Paths are raw bytes and may
// contain tabs; the reason may not (tabs and NULs there become blanks).
struct AdminReportRecord {
    std::string status;  // "removed", "missing", "refused" or "failed"
    std::string reason;
    std::string path;

    std::string encoded() const;
    // Records that are not of that shape are passed over.
    static std::vector<AdminReportRecord> parse(const std::string& report);
};

}  // namespace tidvex
