#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Models/CategoryResult.h"
#include "Models/CleanableItem.h"
#include "Models/CleaningCategory.h"
#include "Models/DiskInfo.h"
#include "Models/ScanState.h"
#include "Services/Gui/PermissionCoordinator.h"
#include "ViewModels/AppStateDependencies.h"
#include "ViewModels/Cleaning/CategoryResultsModel.h"
#include "ViewModels/Cleaning/ScanActivity.h"
#include "ViewModels/Cleaning/ScanProgressTicker.h"
#include "ViewModels/StoreWork.h"

namespace tidvex {

class DelayScheduler;
class ScheduledScanRunner;

// The cleaning side of the store: the Smart Scan, the rescan of one category, the
// selection over the results, the cleans, the access retry and the disk figures. Lives on
// the main thread; every field is read and written there, and background work reports back
// through queued calls that do nothing once the store is gone.
class CleaningStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the store")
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
    // allResults as rows with their selection figures.
    Q_PROPERTY(tidvex::CategoryResultsModel* resultsModel READ resultsModel CONSTANT)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY hasFullDiskAccessChanged)
    // Empty when absent; writing "" (the alert's dismissal) makes it absent.
    Q_PROPERTY(QString cleanError READ cleanErrorText WRITE setCleanErrorText NOTIFY cleanErrorChanged)
    Q_PROPERTY(bool cleanErrorIsFDAFixable READ cleanErrorIsFDAFixable WRITE setCleanErrorIsFDAFixable
                   NOTIFY cleanErrorIsFDAFixableChanged)
    Q_PROPERTY(int pendingPermissionRetryCount READ pendingPermissionRetryCount
                   NOTIFY pendingPermissionRetryItemsChanged)

public:
    // The phase of scanState, for the screens (the payloads live in ScanActivity); value for
    // value the kind of ScanState, so scanPhase() converts by value (checked below).
    enum class ScanPhase {
        scanning = int(ScanState::Kind::scanning),
        cleaning = int(ScanState::Kind::cleaning),
        idle = int(ScanState::Kind::idle),
        completed = int(ScanState::Kind::completed),
        cleaned = int(ScanState::Kind::cleaned),
    };
    Q_ENUM(ScanPhase)

    static constexpr int smartScanWidth = 4;  // categories scanned at once
    static constexpr std::chrono::seconds cleanedPhase{3};

    // Members of `dependencies` left empty fall back to the real components.
    explicit CleaningStore(AppStateDependencies dependencies = {}, QObject* parent = nullptr);
    ~CleaningStore() override;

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
    CategoryResultsModel* resultsModel() const { return m_resultsModel; }

    const QSet<QUuid>& selectedCleanupItems() const { return m_selectedCleanupItems; }
    const QSet<QUuid>& deselectedItems() const { return m_deselectedItems; }

    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }
    // The coordinator the store's access requests go to (the main window presents its sheet).
    PermissionCoordinator& permissionCoordinator() const { return m_permissions; }

    const std::optional<QString>& cleanError() const { return m_cleanError; }
    void setCleanError(std::optional<QString> value);
    QString cleanErrorText() const { return m_cleanError.value_or(QString()); }
    void setCleanErrorText(const QString& value);
    bool cleanErrorIsFDAFixable() const { return m_cleanErrorIsFDAFixable; }
    void setCleanErrorIsFDAFixable(bool value);
    const std::vector<CleanableItem>& pendingPermissionRetryItems() const { return m_pendingPermissionRetryItems; }
    int pendingPermissionRetryCount() const { return int(m_pendingPermissionRetryItems.size()); }

    // ---- start-up refreshes
    Q_INVOKABLE void loadDiskInfo();
    Q_INVOKABLE void checkFullDiskAccess();

    // ---- selection rule and totals
    bool isItemSelected(const CleanableItem& item) const;
    void toggleItem(const CleanableItem& item);
    void selectAllInCategory(CleaningCategory category);
    void deselectAllInCategory(CleaningCategory category);
    int64_t selectedSizeInCategory(CleaningCategory category) const;
    int selectedCountInCategory(CleaningCategory category) const;
    void clearSelectionState(CleaningCategory category);
    // A new listing of the category in place of the old one: each path still listed stays
    // selected or not as it was, and a path new to the listing comes unselected.
    void replaceResultKeepingChoices(CategoryResult result);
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

    // Operations that must not overlap a running scan or clean wait here until the scan
    // state leaves scanning and cleaning.
    void whenNotBusy(std::function<void()> work);

    // Another screen removed `paths` from the disk: the items at or under them leave the
    // results and the selection (once no scan or clean runs).
    void forgetRemovedPaths(const std::vector<std::string>& paths);
    // Another screen moved items to the Trash: when there is a Trash Bins result, the
    // category is listed again in the background so its figures follow, without a scan
    // state of its own (once no scan or clean runs; one started meanwhile, or a later
    // refresh, wins). The user's choices there stay; entries new to the listing come
    // unselected.
    void refreshTrashBins();

Q_SIGNALS:
    // What a clean removed from the disk, for the other lists that may show it.
    void pathsRemoved(const std::vector<std::string>& paths);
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
    void cleanErrorChanged();
    void cleanErrorIsFDAFixableChanged();
    void pendingPermissionRetryItemsChanged();

private:
    // The scheduled scan fills the results itself, through the same steps as a scan.
    friend class ScheduledScanRunner;

    enum class CleanKind { all, category, retry };
    struct SmartScanRun;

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

    void scheduleWaitingWork();
    void runWaitingWork();

    // Every scan and clean started gets the next number.
    uint64_t beginOperation();
    // Every scan started gets the next number; results of an older one are dropped.
    uint64_t beginResultsGeneration() { return ++m_resultsGeneration; }

    void storeResult(CategoryResult result);
    void removeResult(CleaningCategory category);
    void clearResults();
    void setTotalJunkSize(int64_t value);
    void setTotalFreedSpace(int64_t value);
    void setDiskInfo(const DiskInfo& value);
    void setHasFullDiskAccess(bool value);
    void setPendingPermissionRetryItems(std::vector<CleanableItem> items);
    void clearOverlays();
    // The selected figures of one category, walked once from its result and the overlays.
    void recountSelection(CleaningCategory category);
    // Where an item lives among the results, found by its id.
    struct ItemPlace {
        CleaningCategory category;
        size_t index;
    };
    std::optional<ItemPlace> placeOf(const CleanableItem& item) const;

    static void onMain(const QPointer<CleaningStore>& self, std::function<void(CleaningStore&)> job)
    {
        storework::onMain(self, std::move(job));
    }
    void postToMain(std::function<void(CleaningStore&)> job)
    {
        onMain(QPointer<CleaningStore>(this), std::move(job));
    }
    template <class Work, class Then>
    void runInBackground(QThreadPool& pool, Work work, Then then)
    {
        storework::runInBackground(this, pool, std::move(work), std::move(then));
    }

    AppStateDependencies m_deps;
    DelayScheduler& m_delays;
    PermissionCoordinator& m_permissions;

    ScanState m_scanState;
    std::map<CleaningCategory, CategoryResult> m_categoryResults;
    DiskInfo m_diskInfo;
    int64_t m_totalJunkSize = 0;
    int64_t m_totalFreedSpace = 0;
    ScanActivity* m_activity = nullptr;
    ScanProgressTicker* m_scanTicker = nullptr;
    CategoryResultsModel* m_resultsModel = nullptr;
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
    std::optional<QString> m_cleanError;
    bool m_cleanErrorIsFDAFixable = false;
    std::vector<CleanableItem> m_pendingPermissionRetryItems;
    std::shared_ptr<JunkScanner> m_scanEngine;
    std::shared_ptr<JunkCleaner> m_cleaningEngine;

    // Counts every scan and clean started, so a delayed step can tell whether another
    // operation began after its own.
    uint64_t m_operationCounter = 0;
    uint64_t m_lastCleanOperation = 0;
    uint64_t m_resultsGeneration = 0;
    uint64_t m_trashRefreshes = 0;
    std::deque<std::function<void()>> m_waitingForIdle;
    bool m_waitingWorkScheduled = false;

    // Smart Scan categories run here, at most four at a time; the global pool may have two
    // threads. Other background work has a pool of its own so it never waits behind scans.
    QThreadPool m_scanPool;
    QThreadPool m_workPool;
};

// Every kind of ScanState has its phase: a kind added without one fails to compile here
// (-Wswitch, an error under warnings as errors).
constexpr CleaningStore::ScanPhase scanPhaseOf(ScanState::Kind kind)
{
    using P = CleaningStore::ScanPhase;
    switch (kind) {
    case ScanState::Kind::scanning:
        return P::scanning;
    case ScanState::Kind::cleaning:
        return P::cleaning;
    case ScanState::Kind::idle:
        return P::idle;
    case ScanState::Kind::completed:
        return P::completed;
    case ScanState::Kind::cleaned:
        return P::cleaned;
    }
    return P::idle;
}
static_assert(int(scanPhaseOf(ScanState::Kind::cleaned)) == int(ScanState::Kind::cleaned));

}  // namespace tidvex
