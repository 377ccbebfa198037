/*
 * Keeps the state the cleaning screens show and runs the scans that fill it. A scan is refused
 * while the store is busy; otherwise it takes a new operation number, enters the scanning state,
 * works on a thread pool and hands its results back to the store, where they are kept and totalled
 * before the state becomes completed. A Smart Scan runs several categories side by side, a single
 * scan just one. Simple values signal only when they differ, and leaving a busy state also
 * releases the work that whenNotBusy has queued.
 */
#include "ViewModels/Cleaning/CleaningStore.h"

#include "Platform/DelayScheduler.h"
#include "Platform/PathText.h"

namespace tidvex {

namespace {

QString rawName(CleaningCategory category) { return QString::fromStdString(Category::rawValue(category)); }

}  // namespace

// The bookkeeping of one Smart Scan, shared by its callbacks. next counts the categories handed
// out and finished those answered, so the difference is the number under way. It is not touched by
// the workers and so has no lock.
struct CleaningStore::SmartScanRun {
    std::vector<CleaningCategory> categories;
    size_t next = 0;
    size_t finished = 0;
};

// ---------------------------------------------------------------- construction

CleaningStore::CleaningStore(AppStateDependencies dependencies, QObject* parent)
    : QObject(parent),
      m_deps(defaultStoreDependencies(std::move(dependencies))),
      m_delays(*m_deps.delays),
      m_permissions(*m_deps.permissionCoordinator)
{
    // One thread for each scan submitted at the start. The second pool keeps cleans and disk
    // queries from waiting behind a long Smart Scan.
    m_scanPool.setMaxThreadCount(smartScanWidth);
    m_workPool.setMaxThreadCount(4);

    m_activity = new ScanActivity(this);
    m_scanTicker = new ScanProgressTicker(this);
    m_resultsModel = new CategoryResultsModel(this);
    // Used for single scans, the trash refresh and disk information. A Smart Scan makes its own
    // engines.
    m_scanEngine = m_deps.makeScanner();
    m_cleaningEngine = m_deps.cleaner;
}

CleaningStore::~CleaningStore()
{
    // Work not yet started is dropped; running work finishes, and its answer is ignored.
    m_scanPool.clear();
    // Both queues are emptied before either wait, so the waits are only for tasks already running.
    m_workPool.clear();
    m_scanPool.waitForDone();
    m_workPool.waitForDone();
}

// ---------------------------------------------------------------- setters

void CleaningStore::setScanState(const ScanState& state)
{
    if (m_scanState == state)
        return;
    m_scanState = state;
    Q_EMIT scanStateChanged();
    // Waiting work is scheduled only after the new state has been announced. Every way out of a
    // busy state passes here, so queued work cannot be left behind.
    if (!m_scanState.isBusy())
        scheduleWaitingWork();
}

void CleaningStore::setScanPhase(ScanPhase phase)
{
    ScanState state;
    // The cast needs ScanPhase and ScanState::Kind to number their values alike: reordering one
    // means reordering the other. The remaining fields keep their defaults.
    state.kind = ScanState::Kind(int(phase));
    setScanState(state);
}

void CleaningStore::storeResult(CategoryResult result)
{
    // Taken first, as the result is moved into the map on the next line.
    const CleaningCategory category = result.category;
    m_categoryResults.insert_or_assign(category, std::move(result));
    // Counts the new items before the signals, so listeners do not read the old listing's figures.
    recountSelection(category);
    Q_EMIT categoryResultsChanged();
    Q_EMIT selectionChanged();
}

void CleaningStore::removeResult(CleaningCategory category)
{
    // erase returns 0 for a category that was not there, and then nothing is announced.
    if (m_categoryResults.erase(category)) {
        recountSelection(category);
        Q_EMIT categoryResultsChanged();
        Q_EMIT selectionChanged();
    }
}

void CleaningStore::clearResults()
{
    if (m_categoryResults.empty())
        return;
    // The overlays are left alone; startSmartScan clears them separately.
    m_categoryResults.clear();
    m_selectionFigures.clear();
    Q_EMIT categoryResultsChanged();
    Q_EMIT selectionChanged();
}

void CleaningStore::setTotalJunkSize(int64_t value)
{
    if (m_totalJunkSize != value) {
        m_totalJunkSize = value;
        Q_EMIT totalJunkSizeChanged();
    }
}

void CleaningStore::setTotalFreedSpace(int64_t value)
{
    if (m_totalFreedSpace != value) {
        m_totalFreedSpace = value;
        Q_EMIT totalFreedSpaceChanged();
    }
}

void CleaningStore::setDiskInfo(const DiskInfo& value)
{
    if (!(m_diskInfo == value)) {
        m_diskInfo = value;
        Q_EMIT diskInfoChanged();
    }
}

void CleaningStore::setHasFullDiskAccess(bool value)
{
    if (m_hasFullDiskAccess != value) {
        m_hasFullDiskAccess = value;
        Q_EMIT hasFullDiskAccessChanged();
    }
}

void CleaningStore::setCleanError(std::optional<QString> value)
{
    if (m_cleanError != value) {
        m_cleanError = std::move(value);
        Q_EMIT cleanErrorChanged();
    }
}

void CleaningStore::setCleanErrorText(const QString& value)
{
    // Empty text and no error become one state, so clearing the text also clears the error.
    setCleanError(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
}

void CleaningStore::setCleanErrorIsFDAFixable(bool value)
{
    if (m_cleanErrorIsFDAFixable != value) {
        m_cleanErrorIsFDAFixable = value;
        Q_EMIT cleanErrorIsFDAFixableChanged();
    }
}

void CleaningStore::setPendingPermissionRetryItems(std::vector<CleanableItem> items)
{
    // Compared before the move below. The sizes come first because std::equal takes no end for the
    // second list and would read past it if that were shorter.
    const bool same = items.size() == m_pendingPermissionRetryItems.size()
                      && std::equal(items.begin(), items.end(), m_pendingPermissionRetryItems.begin());
    m_pendingPermissionRetryItems = std::move(items);
    if (!same)
        Q_EMIT pendingPermissionRetryItemsChanged();
}

// ---------------------------------------------------------------- start-up refreshes

void CleaningStore::loadDiskInfo()
{
    // Calls are not coalesced: the last answer to arrive wins.
    runInBackground(
        m_workPool, [engine = m_scanEngine] { return engine->getDiskInfo(); },
        [](CleaningStore& store, DiskInfo info) { store.setDiskInfo(info); });
}

void CleaningStore::checkFullDiskAccess()
{
    // The probe is copied into the task, so the worker does not read the store's members.
    runInBackground(
        m_workPool, [probe = m_deps.hasFullDiskAccess] { return probe(); },
        [](CleaningStore& store, bool granted) { store.setHasFullDiskAccess(granted); });
}

// ---------------------------------------------------------------- waiting for idle

uint64_t CleaningStore::beginOperation() { return ++m_operationCounter; }

// Work goes through the queue even when the store is idle, so requests run in the order they were
// made.
void CleaningStore::whenNotBusy(std::function<void()> work)
{
    m_waitingForIdle.push_back(std::move(work));
    if (!m_scanState.isBusy())
        scheduleWaitingWork();
}

void CleaningStore::scheduleWaitingWork()
{
    // One posted run empties the queue, so three requests in a row post only once.
    if (m_waitingWorkScheduled || m_waitingForIdle.empty())
        return;
    m_waitingWorkScheduled = true;
    postToMain([](CleaningStore& store) { store.runWaitingWork(); });
}

void CleaningStore::runWaitingWork()
{
    // Cleared before the loop, so that work which queues more work can schedule another run.
    m_waitingWorkScheduled = false;
    // One at a time: work that starts a scan or clean makes the rest wait for its end.
    while (!m_scanState.isBusy() && !m_waitingForIdle.empty()) {
        // Taken off the queue before it runs, because the work may itself add to the queue.
        auto work = std::move(m_waitingForIdle.front());
        m_waitingForIdle.pop_front();
        work();
    }
}

// ---------------------------------------------------------------- Smart Scan and rescan

JunkScanner::PathHandler CleaningStore::pathReporter()
{
    // The handler is called on a worker, so each path is passed on to the main thread, where the
    // ticker lives. The guarded pointer covers a store destroyed in the meantime.
    QPointer<CleaningStore> self(this);
    return [self](const std::string& path) {
        onMain(self, [path](CleaningStore& store) { store.reportScanPath(path); });
    };
}

void CleaningStore::reportScanPath(const std::string& path) { m_scanTicker->setPath(pathText(path)); }

void CleaningStore::startSmartScan()
{
    if (m_scanState.isBusy())
        return;
    beginOperation();
    // Together with the operation number, this makes a trash listing begun earlier drop its
    // answer.
    beginResultsGeneration();
    // Reset before the phase changes: the scanning screen opens on the new run's figure,
    // not the last run's, which it would then ease back down from.
    m_activity->setScanProgress(0);
    setScanState(ScanState::scanning(0, {}));
    clearResults();
    setTotalJunkSize(0);
    // The results are gone by now, so this announces one change of the selection and none for
    // single categories.
    clearOverlays();

    auto run = std::make_shared<SmartScanRun>();
    run->categories = Category::scannable();
    // Starts up to smartScanWidth chains, each of which submits its next category when one
    // finishes. With a width of 4 and 10 categories, four start at once and the other six follow
    // one by one.
    for (int i = 0; i < smartScanWidth; ++i)
        smartScanSubmitNext(run);
}

void CleaningStore::smartScanSubmitNext(const std::shared_ptr<SmartScanRun>& run)
{
    // A chain ends here once all categories are handed out, which also covers having fewer
    // categories than chains.
    if (run->next >= run->categories.size())
        return;
    const CleaningCategory category = run->categories[run->next++];
    // A fresh engine per category, made on the worker, so four scans truly run side by side.
    runInBackground(
        m_scanPool,
        [make = m_deps.makeScanner, category, onPath = pathReporter()] {
            return make()->scanCategory(category, onPath);
        },
        [run, category](CleaningStore& store, CategoryResult result) {
            store.smartScanCategoryFinished(run, category, std::move(result));
        });
}

void CleaningStore::smartScanCategoryFinished(const std::shared_ptr<SmartScanRun>& run, CleaningCategory category,
                                         CategoryResult result)
{
    // Read before the result is moved into the store.
    const int64_t total = result.totalSize;
    result.category = category;
    storeResult(std::move(result));
    // Adding is enough, since the total began at 0 and each category finishes once in a run.
    setTotalJunkSize(m_totalJunkSize + total);
    ++run->finished;
    const size_t n = run->categories.size();
    // After 3 of 12 categories this is 0.25. Categories count alike, however large they are.
    m_activity->setScanProgress(double(run->finished) / double(n));
    m_activity->setCurrentCategory(rawName(category));
    smartScanSubmitNext(run);
    // Only the last answer gets past this line, so the run is completed once, whatever order the
    // categories finish in.
    if (run->finished < n)
        return;
    m_activity->setScanProgress(1);
    m_scanTicker->setPath(QString());
    // Set after the last result is stored, because it lets waiting work run on the results.
    setScanState(ScanState::completed());
    loadDiskInfo();
}

void CleaningStore::scanSingleCategory(CleaningCategory category)
{
    if (m_scanState.isBusy())
        return;
    beginOperation();
    beginResultsGeneration();
    m_activity->setScanProgress(0);  // before the phase, as above
    setScanState(ScanState::scanning(0, Category::rawValue(category)));
    m_activity->setCurrentCategory(rawName(category));
    // The rest runs as a later step on the main thread. The state is already scanning, so no other
    // scan or clean can start in between.
    postToMain([category](CleaningStore& store) {
        // A single scan has no finer measure of progress, so it goes from 0 to 0.5 and then to 1.
        store.m_activity->setScanProgress(0.5);
        // The user's overrides of this category go while its old result is still there.
        store.clearSelectionState(category);
        store.runInBackground(
            store.m_workPool,
            [engine = store.m_scanEngine, category, onPath = store.pathReporter()] {
                return engine->scanCategory(category, onPath);
            },
            [category](CleaningStore& s, CategoryResult result) {
                result.category = category;
                s.storeResult(std::move(result));
                // Added up afresh because the new result replaces an old one. If the category goes
                // from 30 to 50 beside another of 20, the total is 70, where adding to the old
                // total would give 100.
                int64_t sum = 0;
                for (const auto& [c, r] : s.m_categoryResults)
                    sum += r.totalSize;
                s.setTotalJunkSize(sum);
                s.m_activity->setScanProgress(1);
                s.m_scanTicker->setPath(QString());
                s.setScanState(ScanState::completed());
            });
    });
}

}  // namespace tidvex
