#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidvex {

// The one gate before an orphan is offered, and again before it is deleted for good: only
// items strictly inside a few cache, log and state folders of the Library, never in a
// folder that holds preferences, containers, launch items, credentials or personal data,
// never an item of the operating system's own, never a home-folder credential path.
class OrphanSafetyPolicy {
public:
    // True when the item may be offered and deleted as an orphan. The entry itself is judged
    // where it really is (its folder's links resolved, its own name kept); an entry that is a
    // link must also pass where it leads. Roots are compared exactly: on Linux "~/library/
    // caches/x" is not in a cache folder. Safe from any thread; touches the file system only
    // to resolve links. (RemovalRules::isOrphanCandidate for the current home folder.)
    static bool isSafeCandidate(std::string_view path);

    // The 8 folders orphans may lie in, home folder as written.
    static std::vector<std::string> allowedRoots();

    // `path` standardised, with the links of every component resolved as far as they lead
    // (components that do not exist are kept as written). Absent for a link loop.
    static std::optional<std::string> resolvedPath(std::string_view path);

private:
    OrphanSafetyPolicy() = delete;
};

}  // namespace tidvex
