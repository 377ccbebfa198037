// The store's application uninstall and orphan search.
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unordered_set>

#include "Logic/Scanning/AppPathFinder.h"
#include "Logic/Scanning/Conditions.h"
#include "Logic/Scanning/Locations.h"
#include "Logic/Scanning/StringNormalization.h"
#include "Logic/Utilities/Logger.h"
#include "Logic/Utilities/OrphanSafetyPolicy.h"
#include "Removal/RemovalRules.h"
#include "Platform/Paths.h"
#include "Platform/UserDefaults.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Settings/GeneralSettingsModel.h"

namespace tidvex {

namespace {

// Source labels handed to the logger. The administrator pass logs its successes under the first
// one too, so they stand beside the refusals logged by removeSelectedFiles.
const char* const kRemoveSource = "removeSelectedFiles()";
const char* const kTrashSource = "trashDirectly(urls:completion:)";

// Writes the separator before each part except the first, so none trails: {"a", "b"} with ", "
// gives "a, b". An empty list gives an empty string, which removalFailureMessage treats as no
// administrator error.
std::string joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    return out;
}

// Paths are held as raw file-system bytes, so they go through QFile's decoding instead of being
// taken as plain text. findOrphans turns saved entries back with QFile::encodeName, and the two
// conversions must stay a pair for ignored paths to match.
QString pathToSetting(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Keeps the order of what remains. Paths in `gone` that are not in the list have no effect, and a
// path listed twice loses both entries.
std::vector<std::string> removing(const std::vector<std::string>& list, const std::vector<std::string>& gone)
{
    const std::unordered_set<std::string> drop(gone.begin(), gone.end());
    std::vector<std::string> rest;
    for (const auto& path : list)
        if (!drop.count(path))
            rest.push_back(path);
    return rest;
}


}  // namespace

// ---------------------------------------------------------------- setters

void AppState::setDiscoveredFiles(std::vector<std::string> files)
{
    // Signals go out only on a real change. The location count is announced as well because it
    // falls back to the size of this list when no scan is running.
    if (m_discoveredFiles != files) {
        m_discoveredFiles = std::move(files);
        Q_EMIT discoveredFilesChanged();
        Q_EMIT discoveredFileListChanged();
        Q_EMIT currentAppFileSearchLocationCountChanged();
    }
}

void AppState::setSelectedFiles(std::set<std::string> files)
{
    if (m_selectedFiles != files) {
        m_selectedFiles = std::move(files);
        Q_EMIT selectedFilesChanged();
        // The rows of discoveredFileList carry a "selected" flag, so a change of selection alone
        // also makes them stale.
        Q_EMIT discoveredFileListChanged();
    }
}

void AppState::setIsScanningAppFiles(bool value)
{
    if (m_isScanningAppFiles != value) {
        m_isScanningAppFiles = value;
        Q_EMIT isScanningAppFilesChanged();
        // The flag decides which of two numbers currentAppFileSearchLocationCount returns, so
        // flipping it can change that number too.
        Q_EMIT currentAppFileSearchLocationCountChanged();
    }
}

void AppState::setAppFileScanLocationCount(qint64 value)
{
    if (m_appFileScanLocationCount != value) {
        m_appFileScanLocationCount = value;
        Q_EMIT appFileScanLocationCountChanged();
        Q_EMIT currentAppFileSearchLocationCountChanged();
    }
}

qint64 AppState::currentAppFileSearchLocationCount() const
{
    // During a scan this is the number of places being searched, otherwise the number of files
    // found. A scan over 120 places shows 120, and once it ends with 7 files it shows 7.
    if (m_isScanningAppFiles && m_appFileScanLocationCount > 0)
        return m_appFileScanLocationCount;
    return qint64(m_discoveredFiles.size());
}

void AppState::setRemovalError(std::optional<QString> value)
{
    if (m_removalError != value) {
        m_removalError = std::move(value);
        Q_EMIT removalErrorChanged();
    }
}

void AppState::setRemovalErrorText(const QString& value)
{
    // Empty text means no error, so m_removalError never receives an empty message by this way.
    setRemovalError(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
}

void AppState::setRemovalNeedsFullDiskAccess(bool value)
{
    if (m_removalNeedsFullDiskAccess != value) {
        m_removalNeedsFullDiskAccess = value;
        Q_EMIT removalNeedsFullDiskAccessChanged();
    }
}

void AppState::setLastFailedRemovalURLs(std::vector<std::string> paths)
{
    if (m_lastFailedRemovalURLs != paths) {
        m_lastFailedRemovalURLs = std::move(paths);
        Q_EMIT lastFailedRemovalURLsChanged();
    }
}

void AppState::setOrphanedFiles(std::vector<std::string> files)
{
    if (m_orphanedFiles != files) {
        m_orphanedFiles = std::move(files);
        Q_EMIT orphanedFilesChanged();
    }
}

void AppState::setIsSearchingOrphans(bool value)
{
    if (m_isSearchingOrphans != value) {
        m_isSearchingOrphans = value;
        Q_EMIT isSearchingOrphansChanged();
    }
}

// ---------------------------------------------------------------- lists for the screens

namespace {

// Builds the one map shape shared by the installed list, the selected application and the pending
// external one, so a key changed here changes for all three.
QVariantMap appInfo(const InstalledApp& app)
{
    return {{"appName", QString::fromStdString(app.appName)},
            {"bundleIdentifier", QString::fromStdString(app.bundleIdentifier)},
            {"path", pathToSetting(app.path)},
            {"iconPath", pathToSetting(app.iconPath)},
            {"size", qint64(app.size)}};
}

QVariantMap fileInfo(const std::string& path)
{
    return {{"path", pathToSetting(path)}, {"name", pathToSetting(paths::lastComponent(path))}};
}

// The paths at the given rows, ignoring rows out of range.
std::vector<std::string> pathsAt(const std::vector<std::string>& list, const QList<int>& rows)
{
    // The result follows the order of `rows`, and a repeated row gives its path twice. Both
    // `removing` and the lookup set in ignoreOrphans absorb such repeats.
    std::vector<std::string> picked;
    for (int row : rows)
        if (row >= 0 && size_t(row) < list.size())
            picked.push_back(list[size_t(row)]);
    return picked;
}

}  // namespace

QVariantList AppState::installedAppList() const
{
    QVariantList list;
    for (const InstalledApp& app : m_installedApps)
        list << appInfo(app);
    return list;
}

// An empty map stands for no selection.
QVariantMap AppState::selectedAppInfo() const { return m_selectedApp ? appInfo(*m_selectedApp) : QVariantMap(); }

QVariantMap AppState::pendingExternalAppInfo() const
{
    return m_pendingExternalApp ? appInfo(*m_pendingExternalApp) : QVariantMap();
}

// Rows keep the order of m_discoveredFiles, because setFileSelected uses the row number as an
// index into that same list.
QVariantList AppState::discoveredFileList() const
{
    QVariantList list;
    for (const std::string& path : m_discoveredFiles) {
        QVariantMap row = fileInfo(path);
        row.insert("selected", m_selectedFiles.count(path) > 0);
        list << row;
    }
    return list;
}

QVariantList AppState::orphanedFileList() const
{
    QVariantList list;
    for (const std::string& path : m_orphanedFiles)
        list << fileInfo(path);
    return list;
}

void AppState::selectInstalledApp(int row)
{
    if (row < 0 || size_t(row) >= m_installedApps.size())
        return;
    // A copy, not a reference into the list, so the application stays valid for the scan even if
    // something set off by setSelectedApp replaces m_installedApps.
    const InstalledApp app = m_installedApps[size_t(row)];
    setSelectedApp(app);
    scanForAppFiles(app);
}

void AppState::setFileSelected(int row, bool selected)
{
    if (row < 0 || size_t(row) >= m_discoveredFiles.size())
        return;
    // The change is made on a copy and handed to the setter. Editing m_selectedFiles in place
    // would leave the setter no difference to see, and no signal would be sent.
    std::set<std::string> selection = m_selectedFiles;
    if (selected)
        selection.insert(m_discoveredFiles[size_t(row)]);
    else
        selection.erase(m_discoveredFiles[size_t(row)]);
    setSelectedFiles(std::move(selection));
}

void AppState::setAllFilesSelected(bool selected)
{
    setSelectedFiles(selected ? std::set<std::string>(m_discoveredFiles.begin(), m_discoveredFiles.end())
                              : std::set<std::string>());
}

void AppState::ignoreOrphanRows(const QList<int>& rows) { ignoreOrphans(pathsAt(m_orphanedFiles, rows)); }

void AppState::dropOrphanRows(const QList<int>& rows)
{
    // Only takes the rows off the current list. Unlike ignoreOrphans it saves nothing, so a later
    // search can list the same paths again.
    setOrphanedFiles(removing(m_orphanedFiles, pathsAt(m_orphanedFiles, rows)));
}

// ---------------------------------------------------------------- related-file search

AppFileScanner AppState::defaultAppFileScanner()
{
    // Adapts AppPathFinder to the AppFileScanner signature. The completion is passed on to the
    // finder, so the paths arrive through it and not as a return value.
    return [](const InstalledApp& app, const Locations& locations,
              std::function<void(std::set<std::string>)> completion) {
        AppPathFinder::AppInfo info{app.appName, app.bundleIdentifier, app.path, std::nullopt, std::nullopt};
        AppPathFinder finder(info, locations, AppPathFinder::Sensitivity::enhanced);
        finder.findPathsAsync(std::move(completion));
    };
}

void AppState::scanForAppFiles(const InstalledApp& app)
{
    // The previous results go first. Otherwise the former application's files would stay listed
    // and selected for removal while the new search is running.
    setDiscoveredFiles({});
    setSelectedFiles({});
    setIsScanningAppFiles(true);
    // The same Locations object is counted and given to the scanner, so the number shown matches
    // the places searched.
    const Locations locations = m_deps.locationsProvider();
    setAppFileScanLocationCount(qint64(locations.appSearch.paths.size()));

    // Only the search started last may publish: an older one finishing late would show (and
    // offer for removal) another application's files.
    const uint64_t token = ++m_appFileSearchToken;
    // QPointer turns null when the store is destroyed, which lets a completion that arrives
    // afterwards return without touching it.
    QPointer<AppState> self(this);
    m_deps.appFileScanner(app, locations, [self, token](std::set<std::string> found) {
        // If search A got token 1 and search B token 2, A's completion finds 2 here and returns.
        // It must not clear the scanning flag either, since B is still using it.
        if (!self || token != self->m_appFileSearchToken)
            return;
        std::vector<std::string> sorted(found.begin(), found.end());
        std::sort(sorted.begin(), sorted.end());
        self->setDiscoveredFiles(sorted);
        // Everything found starts out selected. This is the last use of `found`, so it can be
        // moved; the list above needed its own copy.
        self->setSelectedFiles(std::move(found));
        self->setIsScanningAppFiles(false);
        self->setAppFileScanLocationCount(0);
    });
}

// ---------------------------------------------------------------- removal

void AppState::removeSelectedFiles()
{
    // While a Full Disk Access request is open, another removal would end in finishRemoval and
    // overwrite the failed paths and the message that the request still depends on.
    if (m_removalNeedsFullDiskAccess || m_permissions.isRequesting()) {
        Logger::shared().log("Refused duplicate removeSelectedFiles while FDA flow is active", LogLevel::info,
                             kRemoveSource);
        return;
    }
    std::vector<std::string> kept;
    std::vector<std::string> refused;
    // Splits the selection so that one credential path does not hold up the other files.
    for (const std::string& path : m_selectedFiles)
        (RemovalRules(home()).isCredentialSelection(path) ? refused : kept).push_back(path);

    setRemovalError(std::nullopt);
    setRemovalNeedsFullDiskAccess(false);

    if (!refused.empty()) {
        Logger::shared().log("Refused to delete " + std::to_string(refused.size()) + " high-risk home dotpath(s): "
                                 + joined(refused, ", "),
                             LogLevel::warning, kRemoveSource);
        // Refused paths lose their selection but stay in m_discoveredFiles, so they remain visible
        // as unselected rows.
        std::set<std::string> selection = m_selectedFiles;
        for (const auto& path : refused)
            selection.erase(path);
        setSelectedFiles(std::move(selection));
        // The refusal becomes a visible error only when nothing else is left to remove. With three
        // files selected and one refused, the other two go on and the refusal is only logged.
        if (kept.empty()) {
            setRemovalError(QStringLiteral("Refused to delete %1 protected item(s) (home credential directory or similar).")
                                .arg(refused.size()));
            return;
        }
    }
    if (kept.empty())
        return;

    // The worker gets copies of the path list and of both functions, so it needs no member of the
    // store. The outcome is applied afterwards through the store reference given to the second
    // function.
    runInBackground(
        m_workPool,
        [kept, move = m_deps.moveToTrash, probe = m_deps.hasFullDiskAccess] {
            // Full Disk Access is probed once per batch, so all paths in it are sorted by the same
            // answer.
            return trashDirectly(kept, move, probe());
        },
        [](AppState& store, TrashOutcome outcome) { store.applyTrashOutcome(outcome); });
}

// Sorts each path into gone, retryWithAdmin or failed. An error on one path does not stop the
// loop, and the store's lists are left to applyTrashOutcome.
AppState::TrashOutcome AppState::trashDirectly(const std::vector<std::string>& paths,
                                               const std::function<std::error_code(const std::string&)>& moveToTrash,
                                               bool hasFullDiskAccess)
{
    TrashOutcome outcome;
    for (const std::string& path : paths) {
        const std::error_code error = moveToTrash(path);
        if (!error) {
            outcome.gone.push_back(path);
        } else if (isNoSuchFileError(error)) {
            Logger::shared().log("Trash skipped for " + path + ": file no longer exists", LogLevel::info, kTrashSource);
            // A file that has already vanished counts as gone, so its row leaves the list instead
            // of being reported as a failure.
            outcome.gone.push_back(path);
        } else if (RemovalRules::isPermissionRefusal(error)) {
            // With Full Disk Access already granted, granting it cannot cure the refusal, so the
            // path goes to the administrator pass. Uninstall escalation targets go there in either
            // case. For other paths the flag is set, and it stays set for the whole batch.
            if (hasFullDiskAccess || RemovalRules(home()).isUninstallEscalationTarget(path)) {
                outcome.retryWithAdmin.push_back(path);
            } else {
                outcome.failed.push_back(path);
                outcome.needsFullDiskAccess = true;
            }
        } else {
            // The outcome carries paths but no error codes, so the reason has to be logged here or
            // it is lost.
            Logger::shared().log("Trash failed for " + path + ": " + error.message(), LogLevel::error, kTrashSource);
            outcome.failed.push_back(path);
        }
    }
    return outcome;
}

void AppState::applyTrashOutcome(const TrashOutcome& outcome)
{
    // Paths that went are taken off the lists before any administrator pass, so the screen does
    // not show them while that pass is pending.
    applyRemovedAppFiles(outcome.gone);
    if (outcome.retryWithAdmin.empty()) {
        finishRemoval(!outcome.gone.empty(), outcome.needsFullDiskAccess, false, outcome.failed, std::nullopt);
        return;
    }
    // finishRemoval is put off until this second pass has ended, so the user gets one message
    // covering both passes.
    runInBackground(
        m_workPool,
        [cleaner = m_cleaningEngine, paths = outcome.retryWithAdmin] {
            std::vector<CleanableItem> items;
            for (const auto& path : paths)
                items.push_back(cleanableUninstallItem(path));
            return cleaner->cleanWithAdminPrivileges(items);
        },
        [outcome](AppState& store, JunkCleaner::CleaningResult result) {
            // cleanedPaths alone decides what was removed. A cancelled prompt gives an empty
            // result, so each retried path then lands in stillFailed.
            std::vector<std::string> removed;
            std::vector<std::string> stillFailed;
            for (const auto& path : outcome.retryWithAdmin)
                (result.cleanedPaths.count(path) ? removed : stillFailed).push_back(path);
            store.applyRemovedAppFiles(removed);
            for (const auto& path : removed)
                Logger::shared().log("Removed " + path + " with administrator privileges", LogLevel::info,
                                     kRemoveSource);
            // Failures of both passes are added together. With 5 gone, 1 failed and 2 retried of
            // which 1 was removed, finishRemoval gets 2 failed paths and removedAny true.
            std::vector<std::string> failed = outcome.failed;
            failed.insert(failed.end(), stillFailed.begin(), stillFailed.end());
            store.finishRemoval(!outcome.gone.empty() || !removed.empty(), outcome.needsFullDiskAccess, true, failed,
                                joined(result.errors, "; "));
        });
}

// Takes the paths out of both the list and the selection. One left in the selection would have no
// row to unselect it by, yet the next removeSelectedFiles would try it again.
void AppState::applyRemovedAppFiles(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    setDiscoveredFiles(removing(m_discoveredFiles, paths));
    std::set<std::string> selection = m_selectedFiles;
    for (const auto& path : paths)
        selection.erase(path);
    setSelectedFiles(std::move(selection));
    Logger::shared().log("Removed " + std::to_string(paths.size()) + (paths.size() == 1 ? " file" : " files"),
                         LogLevel::info, "applyRemovedAppFiles(_:)");
}

void AppState::finishRemoval(bool removedAny, bool needsFullDiskAccess, bool attemptedAdmin,
                             const std::vector<std::string>& failed, const std::optional<std::string>& adminError)
{
    // The failed paths are kept only when Full Disk Access is missing, as they feed
    // retryFailedRemovalsWithFullDiskAccess. In other cases the list is emptied, so no earlier
    // batch can be retried by mistake.
    setLastFailedRemovalURLs(needsFullDiskAccess ? failed : std::vector<std::string>{});
    setRemovalNeedsFullDiskAccess(needsFullDiskAccess);
    if (auto message = removalFailureMessage(needsFullDiskAccess, attemptedAdmin, failed, adminError)) {
        setRemovalError(*message);
        Logger::shared().log(message->toStdString(), LogLevel::error,
                             "finishRemoval(removedAny:needsFullDiskAccess:attemptedAdmin:failed:adminError:)");
    }
    // The removed files may include an application bundle itself, so the installed list is checked
    // against the disk, but only if something went.
    if (removedAny)
        pruneMissingInstalledApps();
}

// Chooses one message, and the order of the tests is the priority: missing Full Disk Access,
// failed administrator pass, plain failure, then errors without a failed path. No value means
// there is nothing to report.
std::optional<QString> AppState::removalFailureMessage(bool needsFullDiskAccess, bool attemptedAdmin,
                                                       const std::vector<std::string>& failed,
                                                       const std::optional<std::string>& adminError)
{
    const size_t n = failed.size();
    // Gives "1 file" for one and "3 files" for three. The zero form is not shown, because each use
    // below is guarded by n > 0.
    const QString subject = QStringLiteral("%1 file%2").arg(n).arg(n == 1 ? "" : "s");
    const QString fdaSentence = QStringLiteral(
        " could not be removed because Tidvex does not have Full Disk Access. Grant Full Disk Access in System "
        "Settings, then try again.");
    // Comes before the administrator message, even if both apply, because this is the cause the
    // user can settle in System Settings.
    if (needsFullDiskAccess)
        return (n > 0 ? subject : QStringLiteral("Some selected files")) + fdaSentence;
    if (n > 0 && attemptedAdmin)
        return subject
               + QStringLiteral(" could not be removed with administrator privileges. The items may have changed or "
                                "macOS denied access.");
    if (n > 0)
        return subject + QStringLiteral(" could not be removed. Check that the items still exist and are not in use.");
    // Reached only with no failed paths, when the administrator pass still reported errors.
    if (adminError && !adminError->empty())
        return QStringLiteral("Administrator removal failed: ") + QString::fromStdString(*adminError);
    return std::nullopt;
}

bool AppState::isNoSuchFileError(const std::error_code& error)
{
    // An error number has meaning only within its category. An errno value may come wrapped in
    // either of these two, while the same number in another category could mean something else.
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return false;
    return error.value() == ENOENT;
}

void AppState::pruneMissingInstalledApps()
{
    std::vector<InstalledApp> kept;
    for (const InstalledApp& app : m_installedApps)
        if (paths::exists(app.path))
            kept.push_back(app);
    // Filtering only drops entries, so an equal size proves that nothing is missing and the list
    // need not be set again.
    if (kept.size() != m_installedApps.size())
        setInstalledApps(std::move(kept));
    // Checked separately from the loop, so a selected application that is not in m_installedApps
    // is covered too. Its file lists go with it, as they describe that application.
    if (m_selectedApp && !paths::exists(m_selectedApp->path)) {
        setSelectedApp(std::nullopt);
        setDiscoveredFiles({});
        setSelectedFiles({});
    }
}

CleanableItem AppState::cleanableUninstallItem(const std::string& path)
{
    CleanableItem item;
    item.name = paths::lastComponent(path);
    item.path = path;
    item.category = CleaningCategory::systemJunk;
    item.isSelected = true;
    struct stat st;
    // lstat measures a symbolic link itself and not its target. Blocks count in units of 512
    // bytes, so 8 blocks give 4096. If the call fails, size and date keep their defaults and the
    // item is still returned.
    if (::lstat(path.c_str(), &st) == 0) {
        // The entry's own allocated size: for a folder, not its contents.
        item.size = int64_t(st.st_blocks) * 512;
        // Seconds and nanoseconds are added before the cast, so the fraction survives as far as
        // Date can hold it.
        item.lastModified = Date(std::chrono::duration_cast<Date::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    }
    return item;
}

void AppState::retryFailedRemovalsWithFullDiskAccess(const QString& appName)
{
    // The items must be built before the stored list is emptied below.
    std::vector<CleanableItem> items;
    for (const auto& path : m_lastFailedRemovalURLs)
        items.push_back(cleanableUninstallItem(path));
    setRemovalError(std::nullopt);
    setRemovalNeedsFullDiskAccess(false);
    setLastFailedRemovalURLs({});
    // Takes the item count before `items` is moved into the request on the next line.
    const auto context = PermissionCoordinator::PromptContext::uninstall(appName, qint64(items.size()));
    requestFullDiskAccessAndRetry(std::move(items), context);
}

// ---------------------------------------------------------------- orphans

void AppState::findOrphans()
{
    setIsSearchingOrphans(true);
    // Old candidates are cleared at once, so none can be acted on while the new search runs.
    setOrphanedFiles({});
    std::vector<std::pair<std::string, std::string>> apps;  // (name, identifier), read here on the main thread
    for (const InstalledApp& app : m_installedApps)
        apps.emplace_back(app.appName, app.bundleIdentifier);
    runInBackground(
        m_workPool,
        [apps, defaults = &m_defaults] {
            const Locations locations;
            // An empty normalised name would be contained in every name and shield everything.
            std::vector<std::string> identifiers;
            std::vector<std::string> names;
            for (const auto& [name, identifier] : apps) {
                if (auto n = normalizedForMatching(identifier); !n.empty())
                    identifiers.push_back(std::move(n));
                if (auto n = normalizedForMatching(name); !n.empty())
                    names.push_back(std::move(n));
            }
            std::set<std::string> ignored;
            // Saved entries are encoded back to file-system bytes for comparison with the paths
            // built below. A missing setting counts as an empty list.
            for (const QString& path : defaults->stringListValue(QString::fromLatin1(ignoredOrphansKey)).value_or(QStringList()))
                ignored.insert(QFile::encodeName(path).toStdString());

            // A term matches anywhere in the text, which leans towards keeping files: the term
            // "foo" also shields an entry named "foohelper".
            auto containsAny = [](const std::string& text, const std::vector<std::string>& terms) {
                return std::any_of(terms.begin(), terms.end(),
                                   [&](const std::string& term) { return text.find(term) != std::string::npos; });
            };
            std::vector<std::string> candidates;
            for (const std::string& folder : locations.reverseSearch.paths) {
                for (const std::string& name : paths::entryNames(folder)) {
                    const std::string normalized = normalizedForMatching(name);
                    // A prefix test: "abc" skips "abcd" but not "xabc", and a name shorter than
                    // the prefix does not match.
                    const bool skipped = std::any_of(skipReverse().begin(), skipReverse().end(), [&](const std::string& p) {
                        return normalized.compare(0, p.size(), p) == 0;
                    });
                    // One hit on either an identifier or a name is enough to treat the entry as
                    // belonging to an installed application.
                    if (skipped || containsAny(normalized, identifiers) || containsAny(normalized, names))
                        continue;
                    const std::string path = paths::append(folder, name);
                    // Both tests need the full path, so an entry ignored in one folder can still
                    // be listed from another.
                    if (ignored.count(path) || !OrphanSafetyPolicy::isSafeCandidate(path))
                        continue;
                    candidates.push_back(path);
                }
            }
            // Sorted by file name and not by folder. The stable sort keeps entries of equal name
            // in the order their folders were searched.
            std::stable_sort(candidates.begin(), candidates.end(), [](const std::string& a, const std::string& b) {
                return paths::lastComponent(a) < paths::lastComponent(b);
            });
            return candidates;
        },
        [](AppState& store, std::vector<std::string> candidates) {
            // The list is set before the flag drops, so the screen does not briefly show a
            // finished search without results.
            store.setOrphanedFiles(std::move(candidates));
            store.setIsSearchingOrphans(false);
        });
}

void AppState::ignoreOrphans(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    const QString key = QString::fromLatin1(ignoredOrphansKey);
    // New entries are appended to the saved list, so paths ignored earlier stay ignored. The set
    // serves only for quick lookup, while the list keeps the order.
    QStringList list = m_defaults.stringListValue(key).value_or(QStringList());
    QSet<QString> known(list.begin(), list.end());
    for (const auto& path : paths) {
        const QString entry = pathToSetting(path);
        if (!known.contains(entry)) {
            known.insert(entry);
            list << entry;
        }
    }
    m_defaults.set(key, list);
    // The saved setting affects future searches only, so the rows now on screen have to be removed
    // as well.
    setOrphanedFiles(removing(m_orphanedFiles, paths));
    Logger::shared().log("Ignoring " + std::to_string(paths.size()) + " orphan(s) in future scans", LogLevel::info,
                         "ignoreOrphans(_:)");
}

bool AppState::confirmsOrphanRemoval() const
{
    // A value of another type counts as the default, as the Settings tab shows it.
    return m_defaults.boolValue(QString::fromLatin1(GeneralSettingsModel::confirmBeforeDeleteKey)).value_or(true);
}

}  // namespace tidvex
