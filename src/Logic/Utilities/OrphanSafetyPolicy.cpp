#include "Logic/Utilities/OrphanSafetyPolicy.h"

#include "Logic/Scanning/Locations.h"
#include "Removal/RemovalRules.h"

// The policy itself lives with every other removal rule (RemovalRules); this is its face
// for the current user's home folder.

namespace tidvex {

std::vector<std::string> OrphanSafetyPolicy::allowedRoots() { return RemovalRules(home()).orphanRoots(); }

std::optional<std::string> OrphanSafetyPolicy::resolvedPath(std::string_view path)
{
    return RemovalRules::resolvedPath(path);
}

bool OrphanSafetyPolicy::isSafeCandidate(std::string_view path) { return RemovalRules(home()).isOrphanCandidate(path); }

}  // namespace tidvex
