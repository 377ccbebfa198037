#include "Services/OrphanRemover.h"

#include "Logic/Utilities/OrphanSafetyPolicy.h"
#include "Platform/AdminRunner.h"
#include "Platform/FileOperations.h"
#include "Platform/Paths.h"
#include "Services/AdminListFile.h"
#include "Services/CleaningEngine.h"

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
                                          : OrphanSafetyPolicy::isSafeCandidate(path);
}

std::string OrphanRemover::entryPath(const std::string& path) const
{
    const std::string standardized = paths::standardize(path);
    const std::string name = paths::lastComponent(standardized);
    if (name.empty() || name == "/" || name == "." || name == "..")
        return standardized;
    return paths::append(files().resolvingSymlinks(paths::parent(standardized)), name);
}

OrphanRemover::RunResult OrphanRemover::removeAll(const std::vector<std::string>& paths)
{
    RunResult result;
    std::vector<std::string> adminList;
    for (const std::string& path : paths) {
        // Taken before the policy looks, so a change made after its answer is seen below.
        const std::string resolvedAtCheck = isUsable(path) ? files().resolvingSymlinks(path) : std::string();
        if (!isSafe(path)) {
            result.failures.push_back(path + blockedSuffix);
            continue;
        }
        switch (removeOrphan(path, resolvedAtCheck)) {
        case OrphanRemoveOutcome::removed:
            result.removed.insert(path);
            break;
        case OrphanRemoveOutcome::needsAdmin:
            adminList.push_back(path);
            break;
        case OrphanRemoveOutcome::failed:
            result.failures.push_back(path);
            break;
        }
    }
    if (!adminList.empty()) {
        if (removeWithAdminPrivileges(adminList)) {
            for (const std::string& path : adminList) {
                if (files().entryExists(path))
                    result.failures.push_back(path);
                else
                    result.removed.insert(path);
            }
        } else {
            for (const std::string& path : adminList)
                result.failures.push_back(path);
        }
    }
    return result;
}

OrphanRemover::OrphanRemoveOutcome OrphanRemover::removeOrphan(const std::string& path,
                                                               const std::optional<std::string>& resolvedAtCheck)
{
    if (!isUsable(path))
        return OrphanRemoveOutcome::failed;
    // Right before the removal: where the path leads now must be where it led when judged.
    if (resolvedAtCheck && files().resolvingSymlinks(path) != *resolvedAtCheck)
        return OrphanRemoveOutcome::failed;
    const std::error_code error = files().removeItem(entryPath(path));
    if (!error)
        return OrphanRemoveOutcome::removed;
    return CleaningEngine::isPermissionError(error) ? OrphanRemoveOutcome::needsAdmin : OrphanRemoveOutcome::failed;
}

bool OrphanRemover::removeWithAdminPrivileges(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return true;
    for (const std::string& path : paths)
        if (!isSafe(path))
            return false;

    std::vector<std::string> listed;
    for (const std::string& path : paths)
        listed.push_back(entryPath(path));
    std::error_code stageError;
    const auto listFile = AdminListFile::stage(files(), listed, stageError);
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
