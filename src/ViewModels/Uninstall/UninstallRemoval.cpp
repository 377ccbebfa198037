// The uninstall store's removal: the move to the Trash, the administrator pass and the
// retry once access is granted.
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

#include "Paths/Paths.h"
#include "Platform/Logger.h"
#include "Removal/HeldFolder.h"
#include "Removal/RemovalRules.h"
#include "Services/Gui/PermissionCoordinator.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/StoreWork.h"
#include "ViewModels/Uninstall/UninstallStore.h"

namespace tidvex {

namespace {

const char* const kRemoveSource = "removeSelectedFiles()";
const char* const kTrashSource = "trashDirectly(urls:completion:)";

}  // namespace

// ---------------------------------------------------------------- removal

void UninstallStore::removeSelectedFiles()
{
    // While an earlier removal waits for Full Disk Access, or a permission request is running, a
    // new one is turned away with the selection and the stored failures left as they are.
    if (m_removalNeedsFullDiskAccess || m_permissions.isRequesting()) {
        Logger::shared().log("Refused duplicate removeSelectedFiles while FDA flow is active", LogLevel::info,
                             kRemoveSource);
        return;
    }
    std::vector<std::string> kept;
    std::vector<std::string> refused;
    const RemovalRules rules(home());
    for (const std::string& path : m_selectedFiles)
        (rules.isCredentialSelection(path) ? refused : kept).push_back(path);

    // Clears what the previous run reported, so that an old error does not stay on screen beside
    // the new result.
    setRemovalError(std::nullopt);
    setRemovalNeedsFullDiskAccess(false);

    if (!refused.empty()) {
        Logger::shared().log("Refused to delete " + std::to_string(refused.size()) +
                                 " high-risk home dotpath(s): " + paths::joined(refused, ", "),
                             LogLevel::warning, kRemoveSource);
        // Refused paths leave the selection, so the next attempt does not meet them again. If
        // other files remain, the removal goes on and the refusal is just logged; the error
        // appears when nothing else was selected.
        std::set<std::string> selection = m_selectedFiles;
        for (const auto& path : refused)
            selection.erase(path);
        setSelectedFiles(std::move(selection));
        if (kept.empty()) {
            setRemovalError(QStringLiteral("Refused to delete %1 protected item(s) (home credential directory or similar).")
                                .arg(refused.size()));
            return;
        }
    }
    if (kept.empty())
        return;

    // The identities recorded at listing time are looked up here, so the background job works on
    // its own copies and does not read the store's members.
    std::vector<ListedFile> listed;
    for (const std::string& path : kept)
        listed.push_back(listedFileOf(path));
    // The access probe is called inside the job, when the move is about to start, and its answer
    // holds for the whole batch.
    runInBackground([listed, move = m_deps.moveToTrash,
                     probe = m_deps.hasFullDiskAccess] { return trashDirectly(listed, move, probe()); },
                    [](UninstallStore& store, TrashOutcome outcome) { store.applyTrashOutcome(outcome); });
}

// Records two identities per path: the entry at its own place, which trashDirectly() checks, and
// what the resolved path leads to, which the administrator pass receives. A path that cannot be
// resolved or identified stays in the result with that identity empty.
std::vector<UninstallStore::ListedFile> UninstallStore::listedNow(const std::vector<std::string>& paths)
{
    std::vector<ListedFile> listed;
    for (const std::string& path : paths) {
        std::error_code error;
        auto identity = EntryIdentity::take(HeldFolder::entryPlace(path), error);
        const auto resolved = RemovalRules::resolvedPath(path);
        auto followed = resolved ? EntryIdentity::take(*resolved, error) : std::nullopt;
        listed.push_back({path, std::move(identity), std::move(followed)});
    }
    return listed;
}

// Tries the files one by one and sorts them into gone, failed and to be retried with administrator
// rights; one failure does not stop the rest. The store's lists are not touched here, as
// applyTrashOutcome() does that from the returned value.
UninstallStore::TrashOutcome
UninstallStore::trashDirectly(const std::vector<ListedFile>& files,
                              const decltype(AppStateDependencies::moveToTrash)& moveToTrash, bool hasFullDiskAccess)
{
    TrashOutcome outcome;
    const RemovalRules rules(home());
    for (const ListedFile& file : files) {
        const std::string& path = file.path;
        // Judged here, before the act, so no act put in its place can skip it: the entry
        // where it is now, which must still be the one listed (so a protected folder put in
        // its place since the listing is refused without the earlier protected identities).
        RemovalRules::TrashMoveRequest request{path, true, true, file.identity, {}};
        // Starts clear for each file. A refused judgement and a failed move both report through
        // it, so the branches below sort the two alike.
        std::error_code error;
        if (const auto judged = rules.judgeTrashMove(request, error))
            error = moveToTrash(path, *judged);
        if (!error) {
            outcome.gone.push_back(path);
        } else if (isNoSuchFileError(error)) {
            // A file that has already disappeared counts as gone, so it leaves the lists like one
            // that was moved.
            Logger::shared().log("Trash skipped for " + path + ": file no longer exists", LogLevel::info, kTrashSource);
            outcome.gone.push_back(path);
        } else if (RemovalRules::isPermissionRefusal(error)) {
            // If access is already granted, asking for it again could not help, so the file goes
            // on to the administrator pass. Without access, that pass is open just to the paths
            // the rules name as escalation targets; the others fail and raise the request for Full
            // Disk Access.
            if (hasFullDiskAccess || rules.isUninstallEscalationTarget(path)) {
                outcome.retryWithAdmin.push_back(file);
            } else {
                outcome.failed.push_back(path);
                outcome.needsFullDiskAccess = true;
            }
        } else {
            Logger::shared().log("Trash failed for " + path + ": " + error.message(), LogLevel::error, kTrashSource);
            outcome.failed.push_back(path);
        }
    }
    return outcome;
}

void UninstallStore::applyTrashOutcome(const TrashOutcome& outcome)
{
    // Files already in the Trash leave the lists at once, without waiting for the administrator
    // pass.
    applyRemovedAppFiles(outcome.gone);
    if (outcome.retryWithAdmin.empty()) {
        finishRemoval(!outcome.gone.empty(), outcome.needsFullDiskAccess, false, outcome.failed, std::nullopt);
        return;
    }
    // Carried from the Trash job, not looked up again: a later search may have replaced the list.
    runInBackground(
        [cleaner = m_deps.cleaner, retried = outcome.retryWithAdmin] {
            std::vector<CleanableItem> items;
            for (const auto& file : retried)
                items.push_back(cleanableUninstallItem(file.path, file.followed));
            return cleaner->cleanWithAdminPrivileges(items);
        },
        [outcome](UninstallStore& store, JunkCleaner::CleaningResult result) {
            // The pass is judged path by path: whatever is not named in cleanedPaths counts as
            // still failed, whether or not an error was reported for it.
            std::vector<std::string> removed;
            std::vector<std::string> stillFailed;
            for (const auto& file : outcome.retryWithAdmin)
                (result.cleanedPaths.count(file.path) ? removed : stillFailed).push_back(file.path);
            store.applyRemovedAppFiles(removed);
            for (const auto& path : removed)
                Logger::shared().log("Removed " + path + " with administrator privileges", LogLevel::info,
                                     kRemoveSource);
            // Failures of both passes are reported together. If one file failed in the Trash pass
            // and the administrator pass removed two of three, failed holds two paths and the
            // message speaks of "2 files".
            std::vector<std::string> failed = outcome.failed;
            failed.insert(failed.end(), stillFailed.begin(), stillFailed.end());
            store.finishRemoval(!outcome.gone.empty() || !removed.empty(), outcome.needsFullDiskAccess, true, failed,
                                paths::joined(result.errors, "; "));
        });
}

// Takes the paths out of the found files and the selection, then announces them through
// pathsRemoved. An empty list returns early, so nothing is logged or announced when nothing was
// removed.
void UninstallStore::applyRemovedAppFiles(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    setDiscoveredFiles(storework::removing(m_discoveredFiles, paths));
    std::set<std::string> selection = m_selectedFiles;
    for (const auto& path : paths)
        selection.erase(path);
    setSelectedFiles(std::move(selection));
    Logger::shared().log("Removed " + std::to_string(paths.size()) + (paths.size() == 1 ? " file" : " files"),
                         LogLevel::info, "applyRemovedAppFiles(_:)");
    Q_EMIT pathsRemoved(paths);
}

// The counterpart for paths reported as removed by others: it brings this store's lists up to date
// but does not itself emit pathsRemoved, so the news is not sent round again.
void UninstallStore::forgetRemovedPaths(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    const storework::GonePaths gone(paths);
    std::vector<std::string> rest = storework::removingInside(m_discoveredFiles, gone);
    // A changed length shows that something was dropped; otherwise both setters are skipped and
    // the lists stay untouched.
    if (rest.size() != m_discoveredFiles.size()) {
        std::set<std::string> selection;
        for (const auto& path : m_selectedFiles)
            if (!storework::isGone(path, gone))
                selection.insert(path);
        setDiscoveredFiles(std::move(rest));
        setSelectedFiles(std::move(selection));
    }
    for (const InstalledApp& app : m_installedApps)
        if (storework::isGone(app.path, gone)) {
            // One call checks the whole list, and the loop has to end here because pruning may
            // replace the very list it is walking.
            pruneMissingInstalledApps();
            break;
        }
}

// Both ways through a removal end here, with or without an administrator pass. The failed paths
// are kept only when Full Disk Access is what is missing, because
// retryFailedRemovalsWithFullDiskAccess() reads them from there; in other cases the stored list is
// emptied.
void UninstallStore::finishRemoval(bool removedAny, bool needsFullDiskAccess, bool attemptedAdmin,
                             const std::vector<std::string>& failed, const std::optional<std::string>& adminError)
{
    setLastFailedRemovalURLs(needsFullDiskAccess ? failed : std::vector<std::string>{});
    setRemovalNeedsFullDiskAccess(needsFullDiskAccess);
    // Without a message the error is left alone; removeSelectedFiles() already cleared it at the
    // start of the run.
    if (auto message = removalFailureMessage(needsFullDiskAccess, attemptedAdmin, failed, adminError)) {
        setRemovalError(*message);
        Logger::shared().log(message->toStdString(), LogLevel::error,
                             "finishRemoval(removedAny:needsFullDiskAccess:attemptedAdmin:failed:adminError:)");
    }
    if (removedAny)
        pruneMissingInstalledApps();
}

// Picks one message by precedence: missing access first, since the user can act on it, then
// failures after the administrator pass, then plain failures. The administrator error text is used
// when no path is counted as failed, and an empty text gives no message.
std::optional<QString> UninstallStore::removalFailureMessage(bool needsFullDiskAccess, bool attemptedAdmin,
                                                       const std::vector<std::string>& failed,
                                                       const std::optional<std::string>& adminError)
{
    const size_t n = failed.size();
    // One path gives "1 file", three give "3 files".
    const QString subject = QStringLiteral("%1 file%2").arg(n).arg(n == 1 ? "" : "s");
    const QString fdaSentence = QStringLiteral(
        " could not be removed because Tidvex does not have Full Disk Access. Grant Full Disk Access in System "
        "Settings, then try again.");
    if (needsFullDiskAccess)
        return (n > 0 ? subject : QStringLiteral("Some selected files")) + fdaSentence;
    if (n > 0 && attemptedAdmin)
        return subject
               + QStringLiteral(" could not be removed with administrator privileges. The items may have changed or "
                                "macOS denied access.");
    if (n > 0)
        return subject + QStringLiteral(" could not be removed. Check that the items still exist and are not in use.");
    if (adminError && !adminError->empty())
        return QStringLiteral("Administrator removal failed: ") + QString::fromStdString(*adminError);
    return std::nullopt;
}

bool UninstallStore::isNoSuchFileError(const std::error_code& error)
{
    // The number is an errno value just in these two categories; in another one the same number
    // may mean something else.
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return false;
    return error.value() == ENOENT;
}

// Asks the disk which applications still exist and does not rely on the removed paths, so an
// application that vanished for another reason is dropped as well.
void UninstallStore::pruneMissingInstalledApps()
{
    std::vector<InstalledApp> kept;
    for (const InstalledApp& app : m_installedApps)
        if (paths::exists(app.path))
            kept.push_back(app);
    // Comparing lengths is enough, as the loop can drop entries but not add or reorder them; an
    // unchanged list is not set again.
    if (kept.size() != m_installedApps.size())
        setInstalledApps(std::move(kept));
    // The selected application is held apart from the list and needs its own check. The found
    // files and their selection belong to it, so they are cleared along with it.
    if (m_selectedApp && !paths::exists(m_selectedApp->path)) {
        setSelectedApp(std::nullopt);
        setDiscoveredFiles({});
        setSelectedFiles({});
    }
}

// A path without a listing record still gets an entry, with both identities empty; what an empty
// identity means is left to the code that receives it.
UninstallStore::ListedFile UninstallStore::listedFileOf(const std::string& path) const
{
    const auto it = m_listedFiles.find(path);
    return it != m_listedFiles.end() ? it->second : ListedFile{path, std::nullopt, std::nullopt};
}

// Wraps a path for the cleaner. Both callers pass the followed identity, the one of the resolved
// path, and not that of the entry itself.
CleanableItem UninstallStore::cleanableUninstallItem(const std::string& path, std::optional<EntryIdentity> listed)
{
    CleanableItem item;
    item.listedIdentity = listed;
    item.name = paths::lastComponent(path);
    item.path = path;
    item.category = CleaningCategory::systemJunk;
    item.isSelected = true;
    struct stat st;
    // lstat describes a symbolic link itself and not its target. If it fails, the item is still
    // returned, with size and date at their defaults. Blocks count 512 bytes, so 8 blocks give
    // 4096.
    if (::lstat(path.c_str(), &st) == 0) {
        // The entry's own allocated size: for a folder, not its contents.
        item.size = int64_t(st.st_blocks) * 512;
        // Seconds and nanoseconds are added first and then cut to the resolution of Date.
        item.lastModified = Date(std::chrono::duration_cast<Date::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    }
    return item;
}

void UninstallStore::retryFailedRemovalsWithFullDiskAccess(const QString& appName)
{
    // Built first, because the stored failures it reads are emptied a few lines further down.
    std::vector<CleanableItem> items;
    for (const auto& path : m_lastFailedRemovalURLs)
        items.push_back(cleanableUninstallItem(path, listedFileOf(path).followed));
    setRemovalError(std::nullopt);
    setRemovalNeedsFullDiskAccess(false);
    setLastFailedRemovalURLs({});
    // The item count is read here, before the list is moved into the call below. The retry itself
    // is handed to the cleaning store and does not pass through trashDirectly() again.
    const auto context = PermissionCoordinator::PromptContext::uninstall(appName, qint64(items.size()));
    m_cleaning.requestFullDiskAccessAndRetry(std::move(items), context);
}

}  // namespace tidvex
