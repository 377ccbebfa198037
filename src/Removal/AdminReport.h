#pragma once

#include <string>
#include <vector>

namespace tidvex {

// The list the engine hands to the privileged helper: the paths separated by NUL bytes
// (a path can hold any other byte). Empty entries are dropped when it is read.
struct AdminList {
    static std::string encoded(const std::vector<std::string>& paths);
    static std::vector<std::string> parse(const std::string& bytes);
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
