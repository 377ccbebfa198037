#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Removal/RemovalRules.h"

namespace tidvex {

// The one gate before an orphan is offered, and again before it is deleted for good: only
// items strictly inside a few cache, log and state folders of the Library, never in a
// folder that holds preferences, containers, launch items, credentials or personal data,
// never an item of the operating system's own, never a home-folder credential path. Built
// for one home folder (the caller's, so tests can give a fixture); the system folders go
// through paths::system().
class OrphanSafetyPolicy {
public:
    explicit OrphanSafetyPolicy(std::string home);

    // True when the item may be offered and deleted as an orphan. The entry itself is
    // judged where it is (its folder resolved, its own name kept): strictly inside an
    // allowed root, compared exactly (Linux file systems tell letter case apart), containing
    // no blocked fragment (any case), no credential path, and a name (as given) that is not
    // the operating system's. An entry that is a link must also pass where it leads; its
    // target can only refuse. Safe from any thread; touches the file system only to
    // resolve links.
    bool isSafeCandidate(std::string_view path) const;

    // The 8 folders orphans may lie in, home folder as given, in their fixed order.
    std::vector<std::string> allowedRoots() const;

private:
    bool isAllowedPlace(const std::string& resolved, const std::string& givenName) const;

    RemovalRules m_rules;  // the home folder's forms and its credential paths
};

}  // namespace tidvex
