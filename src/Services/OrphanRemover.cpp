#include "Services/OrphanRemover.h"

#include <sys/stat.h>

#include "Logic/Scanning/Locations.h"
#include "Paths/Paths.h"
#include "Platform/AdminRunner.h"
#include "Platform/FileOperations.h"
#include "Removal/OrphanSafetyPolicy.h"
#include "Removal/RemovalRules.h"
#include "Services/AdminListFile.h"

namespace tidvex {
namespace {

// A path with a NUL byte names no file; a relative one names nothing we listed.
bool isUsable(const std::string& path)
{
    return !path.empty() && path[0] == '/' && path.find('\0') == std::string::npos;
}

}  // namespace

OrphanRemover::OrphanRemover() = default;

OrphanRemover::OrphanRemover(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

FileOperations& OrphanRemover::files() const
{
    return m_dependencies.fileOperations ? *m_dependencies.fileOperations : FileOperations::standard();
}

AdminRunner& OrphanRemover::runner() const
{
    return m_dependencies.adminRunner ? *m_dependencies.adminRunner : AdminRunner::shared();
}

bool OrphanRemover::isSafe(const std::string& path) const
{
    if (!isUsable(path))
        return false;
    return m_dependencies.isSafeCandidate ? m_dependencies.isSafeCandidate(path)
                                          : OrphanSafetyPolicy(home()).isSafeCandidate(path);
}

std::string OrphanRemover::entryPath(const std::string& path) const
{
    const std::string standardized = paths::standardize(path);
    const std::string name = paths::lastComponent(standardized);
    if (name.empty() || name == "/" || name == "." || name == "..")
        return standardized;
    return paths::append(files().resolvingSymlinks(paths::parent(standardized)), name);
}

OrphanRemover::RunResult OrphanRemover::removeAll(const std::vector<std::string>& paths,
                                                  const std::map<std::string, EntryIdentity>& listed)
{
    RunResult result;
    std::vector<std::string> adminList;
    std::vector<AdminListEntry> adminPlaces;
    for (const std::string& path : paths) {
        if (!isUsable(path)) {
            result.failures.push_back(path + blockedSuffix);
            continue;
        }
        // Taken before the policy looks, so a change made after its answer is seen below.
        const std::string resolvedAtCheck = files().resolvingSymlinks(path);
        // The policy judges the entry where it is, and that very place is what is removed.
        const std::string place = entryPath(path);
        std::error_code identityError;
        const auto identity = EntryIdentity::take(place, identityError);
        if (!isSafe(place)) {
            result.failures.push_back(path + blockedSuffix);
            continue;
        }
        // Nothing (reachable without links) was there when judged: nothing to remove.
        if (!identity) {
            result.failures.push_back(path);
            continue;
        }
        // Another entry than the one the search listed is not what the user chose.
        if (const auto found = listed.find(path); found != listed.end() && found->second != *identity) {
            result.failures.push_back(path);
            continue;
        }
        switch (removeEntry(path, place, resolvedAtCheck, *identity)) {
        case OrphanRemoveOutcome::removed:
            result.removed.insert(path);
            break;
        case OrphanRemoveOutcome::needsAdmin:
            adminList.push_back(path);
            adminPlaces.push_back({place, identity});
            break;
        case OrphanRemoveOutcome::failed:
            result.failures.push_back(path);
            break;
        }
    }
    if (!adminList.empty()) {
        if (removePlacesWithAdminPrivileges(adminPlaces)) {
            for (size_t k = 0; k < adminList.size(); ++k) {
                if (files().entryExists(adminPlaces[k].path))
                    result.failures.push_back(adminList[k]);
                else
                    result.removed.insert(adminList[k]);
            }
        } else {
            for (const std::string& path : adminList)
                result.failures.push_back(path);
        }
    }
    return result;
}

OrphanRemover::OrphanRemoveOutcome OrphanRemover::removeEntry(const std::string& path, const std::string& place,
                                                              const std::string& resolvedAtCheck,
                                                              const EntryIdentity& identity)
{
    // Right before the removal: where the path leads now must be where it led when judged.
    if (files().resolvingSymlinks(path) != resolvedAtCheck)
        return OrphanRemoveOutcome::failed;
    // The removal holds the folder of the judged place without following links, so a
    // folder on the way swapped for a link makes it fail rather than reach elsewhere.
    TreeRemover::Options options;
    options.expected = identity;  // and still the entry that was judged
    const std::error_code error = files().removeItem(place, options);
    if (!error)
        return OrphanRemoveOutcome::removed;
    return RemovalRules::isPermissionRefusal(error) ? OrphanRemoveOutcome::needsAdmin : OrphanRemoveOutcome::failed;
}

bool OrphanRemover::removeWithAdminPrivileges(const std::vector<std::string>& paths)
{
    std::vector<AdminListEntry> places;
    for (const std::string& path : paths) {
        if (!isUsable(path))
            return false;
        const std::string place = entryPath(path);
        std::error_code identityError;
        places.push_back({place, EntryIdentity::take(place, identityError)});
    }
    return removePlacesWithAdminPrivileges(places);
}

bool OrphanRemover::removePlacesWithAdminPrivileges(const std::vector<AdminListEntry>& places)
{
    if (places.empty())
        return true;
    // The places listed are the places judged, each with the identity of the entry judged
    // there; the helper holds each without links again and removes only that entry.
    for (const AdminListEntry& place : places)
        if (!place.identity || !isSafe(place.path))
            return false;
    std::error_code stageError;
    const auto listFile = AdminListFile::stage(files(), places, stageError);
    if (!listFile)
        return false;
    const AdminRunner::Result run = runner().removeListedPaths(listFile->path());
    return run.outcome == AdminRunner::Result::Outcome::ran && run.exitStatus == 0;
}

std::optional<std::string> OrphanRemover::failureMessage(const std::vector<std::string>& failures)
{
    if (failures.empty())
        return std::nullopt;
    std::string message = std::to_string(failures.size()) + " item(s) failed to delete.\n\n";
    for (size_t k = 0; k < failures.size() && k < 3; ++k) {
        if (k > 0)
            message += '\n';
        message += failures[k];
    }
    if (failures.size() > 3)
        message += "\n\u2026";
    return message;
}

}  // namespace tidvex
