#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "Models/CategoryResult.h"
#include "Models/CleanableItem.h"
#include "Models/CleaningCategory.h"
#include "Models/DiskInfo.h"
#include "Models/InstalledApp.h"
#include "Models/ScanState.h"
#include "Services/Gui/PermissionCoordinator.h"
#include "Services/SchedulerService.h"
#include "ViewModels/AppSection.h"
#include "ViewModels/AppStateDependencies.h"
#include "ViewModels/CategoryResultsModel.h"
#include "ViewModels/ScanActivity.h"
#include "ViewModels/ScanProgressTicker.h"
#include "ViewModels/SpaceLensViewModel.h"

namespace tidvex {

class DelayScheduler;
class UserDefaults;

// The central store: the one source of truth the main window's screens, the Cleaning and
// Schedule settings and the scheduler observe. It runs the Smart Scan, the rescan of one
// category, the cleans and the access retry. Lives on the main thread; every field is
// read and written there, and background work reports back through queued calls that do
// nothing once the store is gone.
class AppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(ScanPhase scanPhase READ scanPhase WRITE setScanPhase NOTIFY scanStateChanged)
    Q_PROPERTY(qint64 totalJunkSize READ totalJunkSize NOTIFY totalJunkSizeChanged)
    Q_PROPERTY(qint64 totalFreedSpace READ totalFreedSpace NOTIFY totalFreedSpaceChanged)
    Q_PROPERTY(qint64 totalSelectedSize READ totalSelectedSize NOTIFY selectionChanged)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY categoryResultsChanged)
    Q_PROPERTY(qint64 diskTotalSpace READ diskTotalSpace NOTIFY diskInfoChanged)
    Q_PROPERTY(qint64 diskFreeSpace READ diskFreeSpace NOTIFY diskInfoChanged)
    Q_PROPERTY(qint64 diskUsedSpace READ diskUsedSpace NOTIFY diskInfoChanged)
    Q_PROPERTY(qint64 diskPurgeableSpace READ diskPurgeableSpace NOTIFY diskInfoChanged)
    Q_PROPERTY(tidvex::ScanActivity* activity READ activity CONSTANT)
    Q_PROPERTY(tidvex::ScanProgressTicker* scanTicker READ scanTicker CONSTANT)
    Q_PROPERTY(tidvex::SpaceLensViewModel* spaceLens READ spaceLens CONSTANT)
    Q_PROPERTY(tidvex::SchedulerService* scheduler READ scheduler CONSTANT)
    // allResults as rows with their selection figures.
    Q_PROPERTY(tidvex::CategoryResultsModel* resultsModel READ resultsModel CONSTANT)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY hasFullDiskAccessChanged)
    Q_PROPERTY(bool fdaBannerDismissed READ fdaBannerDismissed WRITE setFdaBannerDismissed
                   NOTIFY fdaBannerDismissedChanged)
    // Empty when absent; writing "" (the alert's dismissal) makes it absent.
    Q_PROPERTY(QString cleanError READ cleanErrorText WRITE setCleanErrorText NOTIFY cleanErrorChanged)
    Q_PROPERTY(bool cleanErrorIsFDAFixable READ cleanErrorIsFDAFixable WRITE setCleanErrorIsFDAFixable
                   NOTIFY cleanErrorIsFDAFixableChanged)
    Q_PROPERTY(int pendingPermissionRetryCount READ pendingPermissionRetryCount
                   NOTIFY pendingPermissionRetryItemsChanged)
    Q_PROPERTY(bool isLoadingApps READ isLoadingApps NOTIFY isLoadingAppsChanged)
    // A one-shot navigation request: an AppSection, or undefined when there is none.
    Q_PROPERTY(QVariant requestedSection READ requestedSectionVariant WRITE setRequestedSectionVariant
                   NOTIFY requestedSectionChanged)
    Q_PROPERTY(bool hasPendingExternalApp READ hasPendingExternalApp NOTIFY pendingExternalAppChanged)
    Q_PROPERTY(bool isScanningAppFiles READ isScanningAppFiles NOTIFY isScanningAppFilesChanged)
    Q_PROPERTY(qint64 appFileScanLocationCount READ appFileScanLocationCount NOTIFY appFileScanLocationCountChanged)
    Q_PROPERTY(qint64 currentAppFileSearchLocationCount READ currentAppFileSearchLocationCount
                   NOTIFY currentAppFileSearchLocationCountChanged)
    // Empty when absent; writing "" (the alert's dismissal) makes it absent.
    Q_PROPERTY(QString removalError READ removalErrorText WRITE setRemovalErrorText NOTIFY removalErrorChanged)
    Q_PROPERTY(bool removalNeedsFullDiskAccess READ removalNeedsFullDiskAccess WRITE setRemovalNeedsFullDiskAccess
                   NOTIFY removalNeedsFullDiskAccessChanged)
    Q_PROPERTY(int lastFailedRemovalCount READ lastFailedRemovalCount NOTIFY lastFailedRemovalURLsChanged)
    Q_PROPERTY(bool isSearchingOrphans READ isSearchingOrphans NOTIFY isSearchingOrphansChanged)
    // Lists for the uninstaller and orphan screens; rows are addressed by index, so paths
    // that are not valid UTF-8 go back to the store unchanged.
    // {appName, bundleIdentifier, path, iconPath, size}
    Q_PROPERTY(QVariantList installedAppList READ installedAppList NOTIFY installedAppsChanged)
    // The same keys; empty when there is none.
    Q_PROPERTY(QVariantMap selectedAppInfo READ selectedAppInfo NOTIFY selectedAppChanged)
    Q_PROPERTY(QVariantMap pendingExternalAppInfo READ pendingExternalAppInfo NOTIFY pendingExternalAppChanged)
    // {path, name, selected}
    Q_PROPERTY(QVariantList discoveredFileList READ discoveredFileList NOTIFY discoveredFileListChanged)
    // {path, name}
    Q_PROPERTY(QVariantList orphanedFileList READ orphanedFileList NOTIFY orphanedFilesChanged)

public:
    // The phase of scanState, for the screens (the payloads live in ScanActivity).
    enum class ScanPhase { scanning, cleaning, idle, completed, cleaned };
    Q_ENUM(ScanPhase)

    static constexpr int smartScanWidth = 4;  // categories scanned at once
    static constexpr std::chrono::seconds cleanedPhase{3};

    // The real engines and services, for whatever `overrides` leaves empty.
    static AppStateDependencies defaultDependencies(AppStateDependencies overrides = {});

    // With performStartupTasks false the store subscribes and takes a parked Services
    // request, but starts no background work and does not arm the scheduler.
    explicit AppState(bool performStartupTasks = true, AppStateDependencies dependencies = {},
                      QObject* parent = nullptr);
    ~AppState() override;

    // ---- published state
    const ScanState& scanState() const { return m_scanState; }
    void setScanState(const ScanState& state);
    ScanPhase scanPhase() const { return ScanPhase(int(m_scanState.kind)); }
    void setScanPhase(ScanPhase phase);

    const std::map<CleaningCategory, CategoryResult>& categoryResults() const { return m_categoryResults; }
    bool hasResults() const { return !m_categoryResults.empty(); }
    const DiskInfo& diskInfo() const { return m_diskInfo; }
    qint64 diskTotalSpace() const { return m_diskInfo.totalSpace; }
    qint64 diskFreeSpace() const { return m_diskInfo.freeSpace; }
    qint64 diskUsedSpace() const { return m_diskInfo.usedSpace; }
    qint64 diskPurgeableSpace() const { return m_diskInfo.purgeableSpace; }
    qint64 totalJunkSize() const { return m_totalJunkSize; }
    qint64 totalFreedSpace() const { return m_totalFreedSpace; }

    ScanActivity* activity() const { return m_activity; }
    ScanProgressTicker* scanTicker() const { return m_scanTicker; }
    SpaceLensViewModel* spaceLens() const { return m_spaceLens; }
    SchedulerService* scheduler() const { return m_scheduler; }
    CategoryResultsModel* resultsModel() const { return m_resultsModel; }

    const QSet<QUuid>& selectedCleanupItems() const { return m_selectedCleanupItems; }
    const QSet<QUuid>& deselectedItems() const { return m_deselectedItems; }

    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }
    // The coordinator the store's access requests go to (the main window presents its sheet).
    PermissionCoordinator& permissionCoordinator() const { return m_permissions; }
    bool fdaBannerDismissed() const { return m_fdaBannerDismissed; }
    void setFdaBannerDismissed(bool value);

    const std::optional<QString>& cleanError() const { return m_cleanError; }
    void setCleanError(std::optional<QString> value);
    QString cleanErrorText() const { return m_cleanError.value_or(QString()); }
    void setCleanErrorText(const QString& value);
    bool cleanErrorIsFDAFixable() const { return m_cleanErrorIsFDAFixable; }
    void setCleanErrorIsFDAFixable(bool value);
    const std::vector<CleanableItem>& pendingPermissionRetryItems() const { return m_pendingPermissionRetryItems; }
    int pendingPermissionRetryCount() const { return int(m_pendingPermissionRetryItems.size()); }

    const std::vector<InstalledApp>& installedApps() const { return m_installedApps; }
    bool isLoadingApps() const { return m_isLoadingApps; }
    const std::optional<InstalledApp>& selectedApp() const { return m_selectedApp; }
    void setSelectedApp(std::optional<InstalledApp> app);

    const std::optional<InstalledApp>& pendingExternalApp() const { return m_pendingExternalApp; }
    bool hasPendingExternalApp() const { return m_pendingExternalApp.has_value(); }
    Q_INVOKABLE void clearPendingExternalApp();

    const std::optional<AppSection>& requestedSection() const { return m_requestedSection; }
    void setRequestedSection(std::optional<AppSection> section);
    QVariant requestedSectionVariant() const;
    // For the dashboard's rows and chart: asks the main window to show a section.
    Q_INVOKABLE void requestSection(tidvex::AppSection::Kind kind, int category = 0);
    void setRequestedSectionVariant(const QVariant& value);

    const std::vector<std::string>& discoveredFiles() const { return m_discoveredFiles; }
    const std::set<std::string>& selectedFiles() const { return m_selectedFiles; }
    void setSelectedFiles(std::set<std::string> files);
    bool isScanningAppFiles() const { return m_isScanningAppFiles; }
    qint64 appFileScanLocationCount() const { return m_appFileScanLocationCount; }
    // While a search runs, the folders it covers; otherwise the number of files found.
    qint64 currentAppFileSearchLocationCount() const;
    const std::optional<QString>& removalError() const { return m_removalError; }
    void setRemovalError(std::optional<QString> value);
    QString removalErrorText() const { return m_removalError.value_or(QString()); }
    void setRemovalErrorText(const QString& value);
    bool removalNeedsFullDiskAccess() const { return m_removalNeedsFullDiskAccess; }
    void setRemovalNeedsFullDiskAccess(bool value);
    const std::vector<std::string>& lastFailedRemovalURLs() const { return m_lastFailedRemovalURLs; }
    int lastFailedRemovalCount() const { return int(m_lastFailedRemovalURLs.size()); }
    const std::vector<std::string>& orphanedFiles() const { return m_orphanedFiles; }
    void setOrphanedFiles(std::vector<std::string> files);
    bool isSearchingOrphans() const { return m_isSearchingOrphans; }

    // ---- start-up refreshes
    Q_INVOKABLE void loadDiskInfo();
    Q_INVOKABLE void checkFullDiskAccess();
    Q_INVOKABLE void loadInstalledApps();

    // ---- Services hand-off
    void presentExternalUninstall(const std::string& appPath);

    // ---- selection rule and totals
    bool isItemSelected(const CleanableItem& item) const;
    void toggleItem(const CleanableItem& item);
    void selectAllInCategory(CleaningCategory category);
    void deselectAllInCategory(CleaningCategory category);
    int64_t selectedSizeInCategory(CleaningCategory category) const;
    int selectedCountInCategory(CleaningCategory category) const;
    void clearSelectionState(CleaningCategory category);
    // The non-empty results of the scannable categories, in their fixed order.
    std::vector<CategoryResult> allResults() const;
    qint64 totalSelectedSize() const;

    // The same for the screens, categories by their index in CleaningCategory.
    Q_INVOKABLE void selectAllInCategory(int category) { selectAllInCategory(CleaningCategory(category)); }
    Q_INVOKABLE void deselectAllInCategory(int category) { deselectAllInCategory(CleaningCategory(category)); }
    Q_INVOKABLE qint64 selectedSizeInCategory(int category) const
    {
        return selectedSizeInCategory(CleaningCategory(category));
    }
    Q_INVOKABLE int selectedCountInCategory(int category) const
    {
        return selectedCountInCategory(CleaningCategory(category));
    }

    // ---- scans
    Q_INVOKABLE void startSmartScan();
    void scanSingleCategory(CleaningCategory category);
    Q_INVOKABLE void scanSingleCategory(int category) { scanSingleCategory(CleaningCategory(category)); }

    // ---- cleans
    Q_INVOKABLE void cleanAll();
    void cleanCategory(CleaningCategory category);
    Q_INVOKABLE void cleanCategory(int category) { cleanCategory(CleaningCategory(category)); }

    // ---- Full Disk Access retry
    void requestFullDiskAccessAndRetry(std::vector<CleanableItem> items,
                                       const PermissionCoordinator::PromptContext& context);
    // What the main window does with a fixable clean outcome: clears the message and the
    // flag and asks for access to retry the surviving items.
    Q_INVOKABLE void requestAccessForPendingCleanRetry();

    QVariantList installedAppList() const;
    QVariantMap selectedAppInfo() const;
    QVariantMap pendingExternalAppInfo() const;
    QVariantList discoveredFileList() const;
    QVariantList orphanedFileList() const;

    // The screens' side of the lists, by row.
    Q_INVOKABLE void selectInstalledApp(int row);  // selects it and starts its file search
    Q_INVOKABLE void clearSelectedApp() { setSelectedApp(std::nullopt); }
    Q_INVOKABLE void setFileSelected(int row, bool selected);
    Q_INVOKABLE void setAllFilesSelected(bool selected);
    Q_INVOKABLE void ignoreOrphanRows(const QList<int>& rows);
    // The orphan screen drops the rows it removed itself.
    Q_INVOKABLE void dropOrphanRows(const QList<int>& rows);

    // ---- application uninstall
    void scanForAppFiles(const InstalledApp& app);
    Q_INVOKABLE void removeSelectedFiles();
    // Called by the application files screen when removalNeedsFullDiskAccess turns true.
    Q_INVOKABLE void retryFailedRemovalsWithFullDiskAccess(const QString& appName);
    static AppFileScanner defaultAppFileScanner();
    // A file wrapped for the cleaning pipeline: its own allocated size, system junk, selected.
    static CleanableItem cleanableUninstallItem(const std::string& path);
    static std::optional<QString> removalFailureMessage(bool needsFullDiskAccess, bool attemptedAdmin,
                                                        const std::vector<std::string>& failed,
                                                        const std::optional<std::string>& adminError);
    static bool isNoSuchFileError(const std::error_code& error);
    // The removal checks (credential paths refused, which refusals are worth the
    // administrator pass) are RemovalRules::isCredentialSelection and
    // RemovalRules::isUninstallEscalationTarget.

    // What the move to the Trash did with each path, sorted.
    struct TrashOutcome {
        std::vector<std::string> gone;
        bool needsFullDiskAccess = false;
        std::vector<std::string> retryWithAdmin;
        std::vector<std::string> failed;
    };
    // The Trash job itself; runs off the main thread.
    static TrashOutcome trashDirectly(const std::vector<std::string>& paths,
                                      const std::function<std::error_code(const std::string&)>& moveToTrash,
                                      bool hasFullDiskAccess);

    // ---- orphans
    Q_INVOKABLE void findOrphans();
    void ignoreOrphans(const std::vector<std::string>& paths);
    static constexpr const char* ignoredOrphansKey = "settings.orphans.ignored";
    // "Confirm before deleting files" (on unless switched off): the orphan screen asks
    // before it deletes anything for good. Read afresh each time.
    bool confirmsOrphanRemoval() const;

    // ---- scheduled scans
    void runScheduledScan();
    void sendNotification(int64_t freed);

Q_SIGNALS:
    void scanStateChanged();
    void categoryResultsChanged();
    void diskInfoChanged();
    void totalJunkSizeChanged();
    void totalFreedSpaceChanged();
    // Either overlay set, or the results the rule reads, changed: once per operation, a
    // bulk one included.
    void selectionChanged();
    // Which items of a category (index in CleaningCategory) changed their selection: the
    // position in its result, or -1 for any of them. Changes of the results themselves come
    // with categoryResultsChanged instead.
    void itemSelectionChanged(int category, int item);
    void hasFullDiskAccessChanged();
    void fdaBannerDismissedChanged();
    void cleanErrorChanged();
    void cleanErrorIsFDAFixableChanged();
    void pendingPermissionRetryItemsChanged();
    void installedAppsChanged();
    void isLoadingAppsChanged();
    void selectedAppChanged();
    void pendingExternalAppChanged();
    void requestedSectionChanged();
    void discoveredFilesChanged();
    void selectedFilesChanged();
    void isScanningAppFilesChanged();
    void appFileScanLocationCountChanged();
    void currentAppFileSearchLocationCountChanged();
    void removalErrorChanged();
    void removalNeedsFullDiskAccessChanged();
    void lastFailedRemovalURLsChanged();
    void orphanedFilesChanged();
    void isSearchingOrphansChanged();
    void discoveredFileListChanged();

private:
    enum class CleanKind { all, category, retry };
    struct SmartScanRun;
    struct ScheduledScanRun;

    void handleExternalUninstallNotification(const QVariantMap& userInfo);
    void applyExternalUninstall(const InstalledApp& app);

    void smartScanSubmitNext(const std::shared_ptr<SmartScanRun>& run);
    void smartScanCategoryFinished(const std::shared_ptr<SmartScanRun>& run, CleaningCategory category,
                                   CategoryResult result);
    void reportScanPath(const std::string& path);
    JunkScanner::PathHandler pathReporter();

    void startCleanRun(std::vector<CleanableItem> items, CleanKind kind, CleaningCategory category);
    void finishCleanRun(uint64_t operation, CleanKind kind, CleaningCategory category,
                        const std::vector<CleanableItem>& items, JunkCleaner::CleaningResult combined);
    void fold(const std::set<std::string>& cleanedPaths, std::optional<CleaningCategory> only);
    void handleCleanOutcome(const std::vector<std::string>& errors, const std::vector<CleanableItem>& survivors);
    void retryCleanItems(std::vector<CleanableItem> items);
    std::vector<CleanableItem> selectedItemsOf(const std::vector<CategoryResult>& results) const;

    // Operations that must not overlap a running scan or clean wait here until the scan
    // state leaves scanning and cleaning.
    void whenNotBusy(std::function<void()> work);
    void scheduleWaitingWork();
    void runWaitingWork();

    // Every scan and clean started gets the next number.
    uint64_t beginOperation();
    // Every scan started gets the next number; results of an older one are dropped.
    uint64_t beginResultsGeneration() { return ++m_resultsGeneration; }

    void applyTrashOutcome(const TrashOutcome& outcome);
    void applyRemovedAppFiles(const std::vector<std::string>& paths);
    void finishRemoval(bool removedAny, bool needsFullDiskAccess, bool attemptedAdmin,
                       const std::vector<std::string>& failed, const std::optional<std::string>& adminError);
    void pruneMissingInstalledApps();
    void setDiscoveredFiles(std::vector<std::string> files);
    void setIsScanningAppFiles(bool value);
    void setAppFileScanLocationCount(qint64 value);
    void setLastFailedRemovalURLs(std::vector<std::string> paths);
    void setIsSearchingOrphans(bool value);

    void startScheduledScan();
    void scheduledScanNext(const std::shared_ptr<ScheduledScanRun>& run);

    void storeResult(CategoryResult result);
    void removeResult(CleaningCategory category);
    void clearResults();
    void setTotalJunkSize(int64_t value);
    void setTotalFreedSpace(int64_t value);
    void setDiskInfo(const DiskInfo& value);
    void setHasFullDiskAccess(bool value);
    void setPendingPermissionRetryItems(std::vector<CleanableItem> items);
    void setInstalledApps(std::vector<InstalledApp> apps);
    void setIsLoadingApps(bool value);
    void setPendingExternalApp(std::optional<InstalledApp> app);
    void clearOverlays();
    // The selected figures of one category, walked once from its result and the overlays.
    void recountSelection(CleaningCategory category);
    // Where an item lives among the results, found by its id.
    struct ItemPlace {
        CleaningCategory category;
        size_t index;
    };
    std::optional<ItemPlace> placeOf(const CleanableItem& item) const;

    // Queues `job` on the main thread, run only while the store lives. Callable from any
    // thread: `self` is not dereferenced before the job runs.
    static void onMain(const QPointer<AppState>& self, std::function<void(AppState&)> job);
    void postToMain(std::function<void(AppState&)> job) { onMain(QPointer<AppState>(this), std::move(job)); }
    // Runs `work` on `pool`, then `then` with its answer on the main thread while the store lives.
    template <class Work, class Then>
    void runInBackground(QThreadPool& pool, Work work, Then then)
    {
        QPointer<AppState> self(this);
        pool.start([self, work = std::move(work), then = std::move(then)]() mutable {
            auto answer = work();
            onMain(self, [answer = std::move(answer), then](AppState& store) mutable {
                then(store, std::move(answer));
            });
        });
    }

    AppStateDependencies m_deps;
    DelayScheduler& m_delays;
    UserDefaults& m_defaults;
    PermissionCoordinator& m_permissions;

    ScanState m_scanState;
    std::map<CleaningCategory, CategoryResult> m_categoryResults;
    DiskInfo m_diskInfo;
    int64_t m_totalJunkSize = 0;
    int64_t m_totalFreedSpace = 0;
    ScanActivity* m_activity = nullptr;
    ScanProgressTicker* m_scanTicker = nullptr;
    QSet<QUuid> m_selectedCleanupItems;
    QSet<QUuid> m_deselectedItems;
    // What the rule selects in each result, kept as the overlays and results change so that
    // the screens' figures never walk the items.
    struct SelectionFigures {
        int64_t size = 0;
        int count = 0;
    };
    std::map<CleaningCategory, SelectionFigures> m_selectionFigures;
    bool m_hasFullDiskAccess = true;
    bool m_fdaBannerDismissed = false;
    std::optional<QString> m_cleanError;
    bool m_cleanErrorIsFDAFixable = false;
    std::vector<CleanableItem> m_pendingPermissionRetryItems;
    std::vector<InstalledApp> m_installedApps;
    std::optional<InstalledApp> m_selectedApp;
    bool m_isLoadingApps = false;
    std::optional<InstalledApp> m_pendingExternalApp;
    std::optional<AppSection> m_requestedSection;
    std::vector<std::string> m_discoveredFiles;
    std::set<std::string> m_selectedFiles;
    bool m_isScanningAppFiles = false;
    qint64 m_appFileScanLocationCount = 0;
    std::optional<QString> m_removalError;
    bool m_removalNeedsFullDiskAccess = false;
    std::vector<std::string> m_lastFailedRemovalURLs;
    std::vector<std::string> m_orphanedFiles;
    bool m_isSearchingOrphans = false;
    SpaceLensViewModel* m_spaceLens = nullptr;
    SchedulerService* m_scheduler = nullptr;
    CategoryResultsModel* m_resultsModel = nullptr;
    std::shared_ptr<JunkScanner> m_scanEngine;
    std::shared_ptr<JunkCleaner> m_cleaningEngine;

    // Counts every scan and clean started, so a delayed step can tell whether another
    // operation began after its own.
    uint64_t m_operationCounter = 0;
    uint64_t m_lastCleanOperation = 0;
    uint64_t m_resultsGeneration = 0;
    // The related-file search whose answer may be published; older ones are dropped.
    uint64_t m_appFileSearchToken = 0;
    std::deque<std::function<void()>> m_waitingForIdle;
    bool m_waitingWorkScheduled = false;

    // Smart Scan categories run here, at most four at a time; the global pool may have two
    // threads. Other background work has a pool of its own so it never waits behind scans.
    QThreadPool m_scanPool;
    QThreadPool m_workPool;
};

}  // namespace tidvex
