// The uninstall store: installed applications, the hand-off from outside, the lists.
#include "ViewModels/Uninstall/UninstallStore.h"

#include <algorithm>
#include <utility>

#include "Logic/Scanning/AppPathFinder.h"
#include "Logic/Scanning/Locations.h"
#include "Paths/Paths.h"
#include "Platform/Logger.h"
#include "Platform/PathText.h"

namespace tidvex {

namespace {

}  // namespace

// ---------------------------------------------------------------- construction

UninstallStore::UninstallStore(CleaningStore& cleaning, AppStateDependencies dependencies, QObject* parent)
    : QObject(parent),
      m_cleaning(cleaning),
      m_deps(defaultStoreDependencies(std::move(dependencies))),
      m_permissions(*m_deps.permissionCoordinator)
{
    // At most four of this store's background jobs run at once. Further ones queue in the pool,
    // and that queue is what the destructor clears.
    m_workPool.setMaxThreadCount(4);
}

UninstallStore::~UninstallStore()
{
    // Work not yet started is dropped; running work finishes, and its answer is ignored.
    m_workPool.clear();
    // Blocks the destroying thread until the running jobs end, so a slow fetch delays the
    // destruction by as long as it still needs.
    m_workPool.waitForDone();
}

// ---------------------------------------------------------------- setters

void UninstallStore::setDiscoveredFiles(std::vector<std::string> files)
{
    // Three properties read this vector: the files, the rows built from them, and the count, which
    // falls back to the number of files. Each needs its own signal, and an equal list sends none.
    if (m_discoveredFiles != files) {
        m_discoveredFiles = std::move(files);
        Q_EMIT discoveredFilesChanged();
        Q_EMIT discoveredFileListChanged();
        Q_EMIT currentAppFileSearchLocationCountChanged();
    }
}

void UninstallStore::setSelectedFiles(std::set<std::string> files)
{
    // Every row carries a "selected" flag taken from this set, so the row list has to be announced
    // along with the selection.
    if (m_selectedFiles != files) {
        m_selectedFiles = std::move(files);
        Q_EMIT selectedFilesChanged();
        Q_EMIT discoveredFileListChanged();
    }
}

void UninstallStore::setIsScanningAppFiles(bool value)
{
    // This flag decides which figure currentAppFileSearchLocationCount() returns, so its signal
    // goes out here too.
    if (m_isScanningAppFiles != value) {
        m_isScanningAppFiles = value;
        Q_EMIT isScanningAppFilesChanged();
        Q_EMIT currentAppFileSearchLocationCountChanged();
    }
}

void UninstallStore::setAppFileScanLocationCount(qint64 value)
{
    if (m_appFileScanLocationCount != value) {
        m_appFileScanLocationCount = value;
        Q_EMIT appFileScanLocationCountChanged();
        Q_EMIT currentAppFileSearchLocationCountChanged();
    }
}

qint64 UninstallStore::currentAppFileSearchLocationCount() const
{
    // With 40 folders to search this gives 40 while the search runs, and 12 once it has ended with
    // 12 files found. A running search with no folder count yet falls through to the number of
    // files.
    if (m_isScanningAppFiles && m_appFileScanLocationCount > 0)
        return m_appFileScanLocationCount;
    return qint64(m_discoveredFiles.size());
}

void UninstallStore::setRemovalError(std::optional<QString> value)
{
    if (m_removalError != value) {
        m_removalError = std::move(value);
        Q_EMIT removalErrorChanged();
    }
}

void UninstallStore::setRemovalErrorText(const QString& value)
{
    setRemovalError(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
}

void UninstallStore::setRemovalNeedsFullDiskAccess(bool value)
{
    if (m_removalNeedsFullDiskAccess != value) {
        m_removalNeedsFullDiskAccess = value;
        Q_EMIT removalNeedsFullDiskAccessChanged();
    }
}

void UninstallStore::setLastFailedRemovalURLs(std::vector<std::string> paths)
{
    if (m_lastFailedRemovalURLs != paths) {
        m_lastFailedRemovalURLs = std::move(paths);
        Q_EMIT lastFailedRemovalURLsChanged();
    }
}

void UninstallStore::setInstalledApps(std::vector<InstalledApp> apps)
{
    // Announced without comparing, so every load makes the views read the list again. The selected
    // application is a copy of its own and stays as it was when the list is replaced.
    m_installedApps = std::move(apps);
    Q_EMIT installedAppsChanged();
}

void UninstallStore::setIsLoadingApps(bool value)
{
    if (m_isLoadingApps != value) {
        m_isLoadingApps = value;
        Q_EMIT isLoadingAppsChanged();
    }
}

void UninstallStore::setSelectedApp(std::optional<InstalledApp> app)
{
    // Only records the choice. The file search is started by the callers, selectInstalledApp() and
    // applyExternalUninstall().
    if (m_selectedApp != app) {
        m_selectedApp = std::move(app);
        Q_EMIT selectedAppChanged();
    }
}

void UninstallStore::setPendingExternalApp(std::optional<InstalledApp> app)
{
    // No comparison here: handing over the same application a second time must signal again.
    m_pendingExternalApp = std::move(app);
    Q_EMIT pendingExternalAppChanged();
}

void UninstallStore::clearPendingExternalApp()
{
    // The setter always signals, so this test keeps a clear with nothing pending silent.
    if (m_pendingExternalApp)
        setPendingExternalApp(std::nullopt);
}


void UninstallStore::loadInstalledApps()
{
    setIsLoadingApps(true);
    // The job takes a copy of the fetch function and not the store, so no member is read while it
    // runs in the background. The second function is given the store to publish the answer.
    runInBackground([fetch = m_deps.fetchInstalledApps] { return fetch(); },
        [](UninstallStore& store, std::vector<InstalledApp> apps) {
            // The list goes in before the flag falls, so a slot on isLoadingAppsChanged finds the
            // new applications in place.
            store.setInstalledApps(std::move(apps));
            store.setIsLoadingApps(false);
        });
}


void UninstallStore::presentExternalUninstall(const std::string& appPath)
{
    // Counted before the list is searched, so that a request answered from the list also outdates
    // a running lookup. If A is being looked up as request 1 and B is found in the list as request
    // 2, A's answer sees 1 against 2 and is dropped.
    ++m_externalRequest;
    m_externalWaiting.reset();
    // Both sides are standardized before comparing, so two spellings of one path can still match.
    const std::string wanted = paths::standardize(appPath);
    for (const InstalledApp& app : m_installedApps) {
        if (paths::standardize(app.path) == wanted) {
            applyExternalUninstall(app);
            return;
        }
    }
    // Not listed (the list may still be loading, or the bundle lies elsewhere). One lookup
    // at a time, however many requests come: it measures the whole bundle.
    if (m_externalLookupRunning)
        m_externalWaiting = appPath;
    else
        lookUpExternalApp(appPath);
}

void UninstallStore::lookUpExternalApp(const std::string& appPath)
{
    // The request number captured below is the newest one even for a path that had to wait: each
    // new request empties the waiting slot, so a path still in it belongs to the latest request.
    m_externalLookupRunning = true;
    runInBackground([fetch = m_deps.fetchApp, appPath] { return fetch(appPath); },
                    [appPath, request = m_externalRequest](UninstallStore& store, std::optional<InstalledApp> app) {
                        // Lowered before any return. If it stayed up, every later request for an
                        // unlisted application would only be put in the waiting slot and never
                        // looked up.
                        store.m_externalLookupRunning = false;
                        // A waiting path means a later request came, so this answer is dropped
                        // unread. The exchange empties the slot before the next lookup starts. If
                        // B and then C arrive while A is looked up, C has replaced B and only C
                        // follows.
                        if (auto next = std::exchange(store.m_externalWaiting, std::nullopt)) {
                            store.lookUpExternalApp(*next);
                            return;
                        }
                        if (request != store.m_externalRequest)
                            return;  // a later request was answered meanwhile
                        // A refused request leaves the selection and the pending application as
                        // they were; it only shows in the log.
                        if (!app) {
                            Logger::shared().log("Finder uninstall request rejected (non-app or protected): " + appPath,
                                                 LogLevel::warning, "presentExternalUninstall(appPath:)");
                            return;
                        }
                        store.applyExternalUninstall(*app);
                    });
}

void UninstallStore::applyExternalUninstall(const InstalledApp& app)
{
    // Selected before it is offered, so a slot on pendingExternalAppChanged already finds it as
    // the selected application.
    setSelectedApp(app);
    setPendingExternalApp(app);
    scanForAppFiles(app);
}

// ---------------------------------------------------------------- lists for the screens

namespace {

QVariantMap appInfo(const InstalledApp& app)
{
    return {{"appName", QString::fromStdString(app.appName)},
            {"bundleIdentifier", QString::fromStdString(app.bundleIdentifier)},
            {"path", pathText(app.path)},
            {"iconPath", pathText(app.iconPath)},
            {"size", qint64(app.size)}};
}

QVariantMap fileInfo(const std::string& path)
{
    return {{"path", pathText(path)}, {"name", pathText(paths::lastComponent(path))}};
}

}  // namespace

QVariantList UninstallStore::installedAppList() const
{
    // Rows keep the order of m_installedApps, because selectInstalledApp() uses the row as an
    // index into that vector.
    QVariantList list;
    for (const InstalledApp& app : m_installedApps)
        list << appInfo(app);
    return list;
}

QVariantMap UninstallStore::selectedAppInfo() const { return m_selectedApp ? appInfo(*m_selectedApp) : QVariantMap(); }

QVariantMap UninstallStore::pendingExternalAppInfo() const
{
    return m_pendingExternalApp ? appInfo(*m_pendingExternalApp) : QVariantMap();
}

QVariantList UninstallStore::discoveredFileList() const
{
    // The order must stay that of m_discoveredFiles, since setFileSelected() finds the path by its
    // row and not by the text shown.
    QVariantList list;
    for (const std::string& path : m_discoveredFiles) {
        QVariantMap row = fileInfo(path);
        row.insert("selected", m_selectedFiles.count(path) > 0);
        list << row;
    }
    return list;
}

void UninstallStore::selectInstalledApp(int row)
{
    if (row < 0 || size_t(row) >= m_installedApps.size())
        return;
    // A copy and not a reference: the calls below send signals, and a slot that replaced the
    // application list would destroy the element.
    const InstalledApp app = m_installedApps[size_t(row)];
    setSelectedApp(app);
    scanForAppFiles(app);
}

void UninstallStore::setFileSelected(int row, bool selected)
{
    if (row < 0 || size_t(row) >= m_discoveredFiles.size())
        return;
    // Changed on a copy so that setSelectedFiles() can compare old and new; ticking a row that is
    // already ticked sends no signal.
    std::set<std::string> selection = m_selectedFiles;
    if (selected)
        selection.insert(m_discoveredFiles[size_t(row)]);
    else
        selection.erase(m_discoveredFiles[size_t(row)]);
    setSelectedFiles(std::move(selection));
}

void UninstallStore::setAllFilesSelected(bool selected)
{
    setSelectedFiles(selected ? std::set<std::string>(m_discoveredFiles.begin(), m_discoveredFiles.end())
                              : std::set<std::string>());
}

// ---------------------------------------------------------------- related-file search

AppFileScanner UninstallStore::defaultAppFileScanner()
{
    // Captures nothing of the store, so the function can be kept and called independently of it.
    // The last two fields of the finder's info are left empty.
    return [](const InstalledApp& app, const Locations& locations,
              std::function<void(std::set<std::string>)> completion) {
        AppPathFinder::AppInfo info{app.appName, app.bundleIdentifier, app.path, std::nullopt, std::nullopt};
        AppPathFinder finder(info, locations, AppPathFinder::Sensitivity::enhanced);
        finder.findPathsAsync(std::move(completion));
    };
}

void UninstallStore::scanForAppFiles(const InstalledApp& app)
{
    // Emptied before the search starts, so the previous application's files can't be shown or
    // chosen while the new ones are being looked for.
    setDiscoveredFiles({});
    setSelectedFiles({});
    setIsScanningAppFiles(true);
    const Locations locations = m_deps.locationsProvider();
    setAppFileScanLocationCount(qint64(locations.appSearch.paths.size()));

    // Only the search started last may publish: an older one finishing late would show (and
    // offer for removal) another application's files.
    const uint64_t token = ++m_appFileSearchToken;
    // The answer may come after the store is gone. The pointer is then null, and it is tested
    // before the token is read through it. If one search holds token 1 and a newer one has raised
    // the member to 2, the first one's answer is dropped.
    QPointer<UninstallStore> self(this);
    m_deps.appFileScanner(app, locations, [self, token](std::set<std::string> found) {
        if (!self || token != self->m_appFileSearchToken)
            return;
        std::vector<std::string> sorted(found.begin(), found.end());
        std::sort(sorted.begin(), sorted.end());
        // What each file is now, for the removal to recognise it (a few files, looked at
        // without reading them).
        self->m_listedFiles.clear();
        for (ListedFile& file : listedNow(sorted))
            self->m_listedFiles.emplace(file.path, std::move(file));
        // Published only after m_listedFiles is filled, so a slot on these signals finds the
        // entries of the new files. Everything found starts out selected. The scanning flag falls
        // after the files are in, so the count goes straight from folders to files found.
        self->setDiscoveredFiles(sorted);
        self->setSelectedFiles(std::move(found));
        self->setIsScanningAppFiles(false);
        self->setAppFileScanLocationCount(0);
    });
}

}  // namespace tidvex
