#include "ViewModels/AppState.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <unordered_set>

#include "Logic/Utilities/Logger.h"
#include "Platform/DelayScheduler.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/Localization.h"
#include "Platform/Paths.h"
#include "Platform/UserDefaults.h"
#include "Services/NotificationHub.h"
#include "Services/SchedulerService.h"
#include "ViewModels/ExternalUninstallBuffer.h"
#include "ViewModels/ScanActivity.h"
#include "ViewModels/ScanProgressTicker.h"

namespace tidvex {

namespace {

QString displayPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

QString rawName(CleaningCategory category) { return QString::fromStdString(Category::rawValue(category)); }

}  // namespace

struct AppState::ScheduledScanRun {
    std::vector<CleaningCategory> categories;
    size_t next = 0;
    int64_t total = 0;
    uint64_t generation = 0;
};

struct AppState::SmartScanRun {
    std::vector<CleaningCategory> categories;
    size_t next = 0;
    size_t finished = 0;
};

// ---------------------------------------------------------------- construction

AppState::AppState(bool performStartupTasks, AppStateDependencies dependencies, QObject* parent)
    : QObject(parent),
      m_deps(defaultDependencies(std::move(dependencies))),
      m_delays(*m_deps.delays),
      m_defaults(*m_deps.defaults),
      m_permissions(*m_deps.permissionCoordinator)
{
    m_scanPool.setMaxThreadCount(smartScanWidth);
    m_workPool.setMaxThreadCount(4);

    m_activity = new ScanActivity(this);
    m_scanTicker = new ScanProgressTicker(this);
    m_spaceLens = new SpaceLensViewModel(this);  // used only by the Space Lens screens
    m_scheduler = new SchedulerService(m_defaults, m_delays, this);
    m_resultsModel = new CategoryResultsModel(this);
    m_scanEngine = m_deps.makeScanner();
    m_cleaningEngine = m_deps.cleaner;

    connect(&NotificationHub::shared(), &NotificationHub::externalUninstall, this,
            &AppState::handleExternalUninstallNotification);

    if (ExternalUninstallBuffer::pendingPath) {
        const std::string path = *ExternalUninstallBuffer::pendingPath;
        ExternalUninstallBuffer::pendingPath.reset();
        presentExternalUninstall(path);
    }

    if (!performStartupTasks)
        return;
    loadDiskInfo();
    checkFullDiskAccess();
    loadInstalledApps();
    QPointer<AppState> self(this);
    m_scheduler->onTrigger = [self] {
        if (self)
            self->runScheduledScan();
    };
    if (m_defaults.boolValue(QStringLiteral("Tidvex.OnboardingComplete")).value_or(false))
        m_scheduler->start();
}

AppState::~AppState()
{
    // Work not yet started is dropped; running work finishes, and its answer is ignored.
    m_scanPool.clear();
    m_workPool.clear();
    m_scanPool.waitForDone();
    m_workPool.waitForDone();
}

void AppState::onMain(const QPointer<AppState>& self, std::function<void(AppState&)> job)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, job = std::move(job)] {
            if (self)
                job(*self);
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------- setters

void AppState::setScanState(const ScanState& state)
{
    if (m_scanState == state)
        return;
    m_scanState = state;
    Q_EMIT scanStateChanged();
    if (!m_scanState.isBusy())
        scheduleWaitingWork();
}

void AppState::setScanPhase(ScanPhase phase)
{
    ScanState state;
    state.kind = ScanState::Kind(int(phase));
    setScanState(state);
}

void AppState::storeResult(CategoryResult result)
{
    const CleaningCategory category = result.category;
    m_categoryResults.insert_or_assign(category, std::move(result));
    recountSelection(category);
    Q_EMIT categoryResultsChanged();
    Q_EMIT selectionChanged();
}

void AppState::removeResult(CleaningCategory category)
{
    if (m_categoryResults.erase(category)) {
        recountSelection(category);
        Q_EMIT categoryResultsChanged();
        Q_EMIT selectionChanged();
    }
}

void AppState::clearResults()
{
    if (m_categoryResults.empty())
        return;
    m_categoryResults.clear();
    m_selectionFigures.clear();
    Q_EMIT categoryResultsChanged();
    Q_EMIT selectionChanged();
}

void AppState::setTotalJunkSize(int64_t value)
{
    if (m_totalJunkSize != value) {
        m_totalJunkSize = value;
        Q_EMIT totalJunkSizeChanged();
    }
}

void AppState::setTotalFreedSpace(int64_t value)
{
    if (m_totalFreedSpace != value) {
        m_totalFreedSpace = value;
        Q_EMIT totalFreedSpaceChanged();
    }
}

void AppState::setDiskInfo(const DiskInfo& value)
{
    if (!(m_diskInfo == value)) {
        m_diskInfo = value;
        Q_EMIT diskInfoChanged();
    }
}

void AppState::setHasFullDiskAccess(bool value)
{
    if (m_hasFullDiskAccess != value) {
        m_hasFullDiskAccess = value;
        Q_EMIT hasFullDiskAccessChanged();
    }
}

void AppState::setFdaBannerDismissed(bool value)
{
    if (m_fdaBannerDismissed != value) {
        m_fdaBannerDismissed = value;
        Q_EMIT fdaBannerDismissedChanged();
    }
}

void AppState::setCleanError(std::optional<QString> value)
{
    if (m_cleanError != value) {
        m_cleanError = std::move(value);
        Q_EMIT cleanErrorChanged();
    }
}

void AppState::setCleanErrorText(const QString& value)
{
    setCleanError(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
}

void AppState::setCleanErrorIsFDAFixable(bool value)
{
    if (m_cleanErrorIsFDAFixable != value) {
        m_cleanErrorIsFDAFixable = value;
        Q_EMIT cleanErrorIsFDAFixableChanged();
    }
}

void AppState::setPendingPermissionRetryItems(std::vector<CleanableItem> items)
{
    const bool same = items.size() == m_pendingPermissionRetryItems.size()
                      && std::equal(items.begin(), items.end(), m_pendingPermissionRetryItems.begin());
    m_pendingPermissionRetryItems = std::move(items);
    if (!same)
        Q_EMIT pendingPermissionRetryItemsChanged();
}

void AppState::setInstalledApps(std::vector<InstalledApp> apps)
{
    m_installedApps = std::move(apps);
    Q_EMIT installedAppsChanged();
}

void AppState::setIsLoadingApps(bool value)
{
    if (m_isLoadingApps != value) {
        m_isLoadingApps = value;
        Q_EMIT isLoadingAppsChanged();
    }
}

void AppState::setSelectedApp(std::optional<InstalledApp> app)
{
    if (m_selectedApp != app) {
        m_selectedApp = std::move(app);
        Q_EMIT selectedAppChanged();
    }
}

void AppState::setPendingExternalApp(std::optional<InstalledApp> app)
{
    m_pendingExternalApp = std::move(app);
    Q_EMIT pendingExternalAppChanged();
}

void AppState::clearPendingExternalApp()
{
    if (m_pendingExternalApp)
        setPendingExternalApp(std::nullopt);
}

void AppState::setRequestedSection(std::optional<AppSection> section)
{
    if (m_requestedSection != section) {
        m_requestedSection = section;
        Q_EMIT requestedSectionChanged();
    }
}

QVariant AppState::requestedSectionVariant() const
{
    return m_requestedSection ? QVariant::fromValue(*m_requestedSection) : QVariant();
}

void AppState::requestSection(AppSection::Kind kind, int category)
{
    switch (kind) {
    case AppSection::Kind::cleaning:
        setRequestedSection(AppSection::cleaning(CleaningCategory(category)));
        break;
    case AppSection::Kind::apps:
        setRequestedSection(AppSection::apps());
        break;
    case AppSection::Kind::orphans:
        setRequestedSection(AppSection::orphans());
        break;
    case AppSection::Kind::spaceLens:
        setRequestedSection(AppSection::spaceLens());
        break;
    }
}

void AppState::setRequestedSectionVariant(const QVariant& value)
{
    if (value.canConvert<AppSection>() && value.metaType() == QMetaType::fromType<AppSection>())
        setRequestedSection(value.value<AppSection>());
    else
        setRequestedSection(std::nullopt);
}

void AppState::clearOverlays()
{
    if (m_selectedCleanupItems.isEmpty() && m_deselectedItems.isEmpty())
        return;
    m_selectedCleanupItems.clear();
    m_deselectedItems.clear();
    for (const auto& [category, result] : m_categoryResults)
        recountSelection(category);
    Q_EMIT selectionChanged();
    for (const auto& [category, result] : m_categoryResults)
        Q_EMIT itemSelectionChanged(int(category), -1);
}

void AppState::recountSelection(CleaningCategory category)
{
    auto it = m_categoryResults.find(category);
    if (it == m_categoryResults.end()) {
        m_selectionFigures.erase(category);
        return;
    }
    SelectionFigures figures;
    for (const CleanableItem& item : it->second.items)
        if (isItemSelected(item)) {
            figures.size += item.size;
            ++figures.count;
        }
    m_selectionFigures[category] = figures;
}

std::optional<AppState::ItemPlace> AppState::placeOf(const CleanableItem& item) const
{
    auto find = [&item](const CategoryResult& result) -> std::optional<size_t> {
        for (size_t i = 0; i < result.items.size(); ++i)
            if (result.items[i].id == item.id)
                return i;
        return std::nullopt;
    };
    // Its own category first: that is where the screens take it from.
    auto own = m_categoryResults.find(item.category);
    if (own != m_categoryResults.end())
        if (auto index = find(own->second))
            return ItemPlace{item.category, *index};
    for (const auto& [category, result] : m_categoryResults)
        if (category != item.category)
            if (auto index = find(result))
                return ItemPlace{category, *index};
    return std::nullopt;
}

// ---------------------------------------------------------------- start-up refreshes

void AppState::loadDiskInfo()
{
    // Calls are not coalesced: the last answer to arrive wins.
    runInBackground(
        m_workPool, [engine = m_scanEngine] { return engine->getDiskInfo(); },
        [](AppState& store, DiskInfo info) { store.setDiskInfo(info); });
}

void AppState::checkFullDiskAccess()
{
    runInBackground(
        m_workPool, [probe = m_deps.hasFullDiskAccess] { return probe(); },
        [](AppState& store, bool granted) { store.setHasFullDiskAccess(granted); });
}

void AppState::loadInstalledApps()
{
    setIsLoadingApps(true);
    runInBackground(
        m_workPool, [fetch = m_deps.fetchInstalledApps] { return fetch(); },
        [](AppState& store, std::vector<InstalledApp> apps) {
            store.setInstalledApps(std::move(apps));
            store.setIsLoadingApps(false);
        });
}

// ---------------------------------------------------------------- Services hand-off

void AppState::handleExternalUninstallNotification(const QVariantMap& userInfo)
{
    std::optional<std::string> path;
    const QVariant value = userInfo.value(QStringLiteral("path"));
    if (value.metaType() == QMetaType::fromType<QString>())
        path = QFile::encodeName(value.toString()).toStdString();
    else if (value.metaType() == QMetaType::fromType<QByteArray>())
        path = value.toByteArray().toStdString();
    else
        path = ExternalUninstallBuffer::pendingPath;
    ExternalUninstallBuffer::pendingPath.reset();
    if (!path)
        return;
    postToMain([path = *path](AppState& store) { store.presentExternalUninstall(path); });
}

void AppState::presentExternalUninstall(const std::string& appPath)
{
    const std::string wanted = paths::standardize(appPath);
    for (const InstalledApp& app : m_installedApps) {
        if (paths::standardize(app.path) == wanted) {
            applyExternalUninstall(app);
            return;
        }
    }
    // Not listed (the list may still be loading, or the bundle lies elsewhere).
    runInBackground(
        m_workPool, [fetch = m_deps.fetchApp, appPath] { return fetch(appPath); },
        [appPath](AppState& store, std::optional<InstalledApp> app) {
            if (!app) {
                Logger::shared().log("Finder uninstall request rejected (non-app or protected): " + appPath,
                                     LogLevel::warning, "presentExternalUninstall(appPath:)");
                return;
            }
            store.applyExternalUninstall(*app);
        });
}

void AppState::applyExternalUninstall(const InstalledApp& app)
{
    setSelectedApp(app);
    setPendingExternalApp(app);
    scanForAppFiles(app);
}

// ---------------------------------------------------------------- selection rule

bool AppState::isItemSelected(const CleanableItem& item) const
{
    return item.isSelected ? !m_deselectedItems.contains(item.id) : m_selectedCleanupItems.contains(item.id);
}

void AppState::toggleItem(const CleanableItem& item)
{
    const bool selected = isItemSelected(item);
    if (selected && item.isSelected)
        m_deselectedItems.insert(item.id);
    else if (selected)
        m_selectedCleanupItems.remove(item.id);
    else if (item.isSelected)
        m_deselectedItems.remove(item.id);
    else
        m_selectedCleanupItems.insert(item.id);

    const std::optional<ItemPlace> place = placeOf(item);
    if (place) {
        const CleanableItem& stored = m_categoryResults.at(place->category).items[place->index];
        SelectionFigures& figures = m_selectionFigures[place->category];
        figures.size += selected ? -stored.size : stored.size;
        figures.count += selected ? -1 : 1;
    }
    Q_EMIT selectionChanged();
    if (place)
        Q_EMIT itemSelectionChanged(int(place->category), int(place->index));
}

// The bulk operations change the overlays for every item of the category and publish the
// change once, whatever the number of items: a screen answering each item in turn would
// make a large category freeze the window.
void AppState::selectAllInCategory(CleaningCategory category)
{
    auto it = m_categoryResults.find(category);
    if (it == m_categoryResults.end())
        return;
    bool changed = false;
    SelectionFigures figures;
    for (const CleanableItem& item : it->second.items) {
        if (item.isSelected) {
            changed |= m_deselectedItems.remove(item.id);
        } else if (!m_selectedCleanupItems.contains(item.id)) {
            m_selectedCleanupItems.insert(item.id);
            changed = true;
        }
        figures.size += item.size;
        ++figures.count;
    }
    m_selectionFigures[category] = figures;
    if (changed) {
        Q_EMIT selectionChanged();
        Q_EMIT itemSelectionChanged(int(category), -1);
    }
}

void AppState::deselectAllInCategory(CleaningCategory category)
{
    auto it = m_categoryResults.find(category);
    if (it == m_categoryResults.end())
        return;
    bool changed = false;
    for (const CleanableItem& item : it->second.items) {
        if (!item.isSelected) {
            changed |= m_selectedCleanupItems.remove(item.id);
        } else if (!m_deselectedItems.contains(item.id)) {
            m_deselectedItems.insert(item.id);
            changed = true;
        }
    }
    m_selectionFigures[category] = SelectionFigures{};
    if (changed) {
        Q_EMIT selectionChanged();
        Q_EMIT itemSelectionChanged(int(category), -1);
    }
}

void AppState::clearSelectionState(CleaningCategory category)
{
    auto it = m_categoryResults.find(category);
    if (it == m_categoryResults.end())
        return;
    bool changed = false;
    for (const CleanableItem& item : it->second.items) {
        changed |= m_selectedCleanupItems.remove(item.id);
        changed |= m_deselectedItems.remove(item.id);
    }
    recountSelection(category);
    if (changed) {
        Q_EMIT selectionChanged();
        Q_EMIT itemSelectionChanged(int(category), -1);
    }
}

int64_t AppState::selectedSizeInCategory(CleaningCategory category) const
{
    auto it = m_selectionFigures.find(category);
    return it == m_selectionFigures.end() ? 0 : it->second.size;
}

int AppState::selectedCountInCategory(CleaningCategory category) const
{
    auto it = m_selectionFigures.find(category);
    return it == m_selectionFigures.end() ? 0 : it->second.count;
}

std::vector<CategoryResult> AppState::allResults() const
{
    std::vector<CategoryResult> results;
    for (CleaningCategory category : Category::scannable()) {
        auto it = m_categoryResults.find(category);
        if (it != m_categoryResults.end() && it->second.totalSize > 0)
            results.push_back(it->second);
    }
    return results;
}

qint64 AppState::totalSelectedSize() const
{
    // The categories allResults keeps, without copying their items.
    int64_t sum = 0;
    for (CleaningCategory category : Category::scannable()) {
        auto it = m_categoryResults.find(category);
        if (it != m_categoryResults.end() && it->second.totalSize > 0)
            sum += selectedSizeInCategory(category);
    }
    return sum;
}

std::vector<CleanableItem> AppState::selectedItemsOf(const std::vector<CategoryResult>& results) const
{
    std::vector<CleanableItem> items;
    for (const CategoryResult& result : results)
        for (const CleanableItem& item : result.items)
            if (isItemSelected(item))
                items.push_back(item);
    return items;
}

// ---------------------------------------------------------------- waiting for idle

uint64_t AppState::beginOperation() { return ++m_operationCounter; }

void AppState::whenNotBusy(std::function<void()> work)
{
    m_waitingForIdle.push_back(std::move(work));
    if (!m_scanState.isBusy())
        scheduleWaitingWork();
}

void AppState::scheduleWaitingWork()
{
    if (m_waitingWorkScheduled || m_waitingForIdle.empty())
        return;
    m_waitingWorkScheduled = true;
    postToMain([](AppState& store) { store.runWaitingWork(); });
}

void AppState::runWaitingWork()
{
    m_waitingWorkScheduled = false;
    // One at a time: work that starts a scan or clean makes the rest wait for its end.
    while (!m_scanState.isBusy() && !m_waitingForIdle.empty()) {
        auto work = std::move(m_waitingForIdle.front());
        m_waitingForIdle.pop_front();
        work();
    }
}

// ---------------------------------------------------------------- Smart Scan and rescan

JunkScanner::PathHandler AppState::pathReporter()
{
    QPointer<AppState> self(this);
    return [self](const std::string& path) {
        onMain(self, [path](AppState& store) { store.reportScanPath(path); });
    };
}

void AppState::reportScanPath(const std::string& path) { m_scanTicker->setPath(displayPath(path)); }

void AppState::startSmartScan()
{
    if (m_scanState.isBusy())
        return;
    beginOperation();
    beginResultsGeneration();
    setScanState(ScanState::scanning(0, {}));
    clearResults();
    setTotalJunkSize(0);
    m_activity->setScanProgress(0);
    clearOverlays();

    auto run = std::make_shared<SmartScanRun>();
    run->categories = Category::scannable();
    for (int i = 0; i < smartScanWidth; ++i)
        smartScanSubmitNext(run);
}

void AppState::smartScanSubmitNext(const std::shared_ptr<SmartScanRun>& run)
{
    if (run->next >= run->categories.size())
        return;
    const CleaningCategory category = run->categories[run->next++];
    // A fresh engine per category, made on the worker, so four scans truly run side by side.
    runInBackground(
        m_scanPool,
        [make = m_deps.makeScanner, category, onPath = pathReporter()] {
            return make()->scanCategory(category, onPath);
        },
        [run, category](AppState& store, CategoryResult result) {
            store.smartScanCategoryFinished(run, category, std::move(result));
        });
}

void AppState::smartScanCategoryFinished(const std::shared_ptr<SmartScanRun>& run, CleaningCategory category,
                                         CategoryResult result)
{
    const int64_t total = result.totalSize;
    result.category = category;
    storeResult(std::move(result));
    setTotalJunkSize(m_totalJunkSize + total);
    ++run->finished;
    const size_t n = run->categories.size();
    m_activity->setScanProgress(double(run->finished) / double(n));
    m_activity->setCurrentCategory(rawName(category));
    smartScanSubmitNext(run);
    if (run->finished < n)
        return;
    m_activity->setScanProgress(1);
    m_scanTicker->setPath(QString());
    setScanState(ScanState::completed());
    loadDiskInfo();
}

void AppState::scanSingleCategory(CleaningCategory category)
{
    if (m_scanState.isBusy())
        return;
    beginOperation();
    beginResultsGeneration();
    setScanState(ScanState::scanning(0, Category::rawValue(category)));
    m_activity->setScanProgress(0);
    m_activity->setCurrentCategory(rawName(category));
    postToMain([category](AppState& store) {
        store.m_activity->setScanProgress(0.5);
        // The user's overrides of this category go while its old result is still there.
        store.clearSelectionState(category);
        store.runInBackground(
            store.m_workPool,
            [engine = store.m_scanEngine, category, onPath = store.pathReporter()] {
                return engine->scanCategory(category, onPath);
            },
            [category](AppState& s, CategoryResult result) {
                result.category = category;
                s.storeResult(std::move(result));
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

// ---------------------------------------------------------------- cleaning

void AppState::cleanAll()
{
    if (m_scanState.isBusy())
        return;
    std::vector<CleanableItem> items = selectedItemsOf(allResults());
    if (items.empty())
        return;
    startCleanRun(std::move(items), CleanKind::all, CleaningCategory::smartScan);
}

void AppState::cleanCategory(CleaningCategory category)
{
    auto it = m_categoryResults.find(category);
    if (it == m_categoryResults.end())
        return;
    if (m_scanState.isBusy())
        return;
    std::vector<CleanableItem> items = selectedItemsOf({it->second});
    if (items.empty())
        return;
    startCleanRun(std::move(items), CleanKind::category, category);
}

void AppState::startCleanRun(std::vector<CleanableItem> items, CleanKind kind, CleaningCategory category)
{
    const uint64_t operation = beginOperation();
    m_lastCleanOperation = operation;
    setScanState(ScanState::cleaning(0));
    m_activity->setCleanProgress(0);

    QPointer<AppState> self(this);
    auto progress = [self](double fraction) {
        onMain(self, [fraction](AppState& store) { store.m_activity->setCleanProgress(fraction); });
    };
    auto cleaner = m_cleaningEngine;
    runInBackground(
        m_workPool, [cleaner, items, progress] { return cleaner->cleanItems(items, progress); },
        [operation, kind, category, items, cleaner](AppState& store, JunkCleaner::CleaningResult first) {
            if (first.permissionDeniedItems.empty()) {
                store.finishCleanRun(operation, kind, category, items, std::move(first));
                return;
            }
            // One administrator pass for everything refused for lack of permission.
            store.runInBackground(
                store.m_workPool,
                [cleaner, denied = first.permissionDeniedItems] { return cleaner->cleanWithAdminPrivileges(denied); },
                [operation, kind, category, items, first](AppState& s, JunkCleaner::CleaningResult admin) {
                    JunkCleaner::CleaningResult combined = first;
                    combined.freedSpace += admin.freedSpace;
                    combined.itemsCleaned += admin.itemsCleaned;
                    combined.errors.insert(combined.errors.end(), admin.errors.begin(), admin.errors.end());
                    combined.cleanedPaths.insert(admin.cleanedPaths.begin(), admin.cleanedPaths.end());
                    s.finishCleanRun(operation, kind, category, items, std::move(combined));
                });
        });
}

void AppState::finishCleanRun(uint64_t operation, CleanKind kind, CleaningCategory category,
                              const std::vector<CleanableItem>& items, JunkCleaner::CleaningResult combined)
{
    setTotalFreedSpace(combined.freedSpace);
    if (kind == CleanKind::all && combined.itemsCleaned > 0 && m_deps.successFeedback)
        m_deps.successFeedback();

    std::vector<CleanableItem> survivors;
    for (const CleanableItem& item : items)
        if (!combined.cleanedPaths.count(item.path))
            survivors.push_back(item);

    fold(combined.cleanedPaths, kind == CleanKind::category ? std::optional(category) : std::nullopt);
    int64_t sum = 0;
    for (const auto& [c, result] : m_categoryResults)
        sum += result.totalSize;
    setTotalJunkSize(sum);
    handleCleanOutcome(combined.errors, survivors);

    // Nothing else starts while this clean runs, but never end another operation's state.
    if (operation == m_operationCounter)
        setScanState(ScanState::cleaned());
    postToMain([](AppState& store) { store.loadDiskInfo(); });

    QPointer<AppState> self(this);
    m_delays.schedule(std::chrono::duration_cast<std::chrono::milliseconds>(cleanedPhase), [self, operation] {
        if (!self)
            return;
        // A scan or clean started during the cleaned phase keeps its state; a later clean
        // also owns the freed total.
        if (self->m_operationCounter == operation)
            self->setScanState(ScanState::idle());
        if (self->m_lastCleanOperation == operation)
            self->setTotalFreedSpace(0);
    });
}

void AppState::fold(const std::set<std::string>& cleanedPaths, std::optional<CleaningCategory> only)
{
    std::vector<CleaningCategory> visit;
    if (only) {
        if (m_categoryResults.count(*only))
            visit.push_back(*only);
    } else {
        for (const auto& [category, result] : m_categoryResults)
            visit.push_back(category);
    }
    // One change of the results and of the selection for the whole clean.
    for (CleaningCategory category : visit) {
        const CategoryResult& entry = m_categoryResults.at(category);
        std::vector<CleanableItem> remaining;
        for (const CleanableItem& item : entry.items) {
            if (cleanedPaths.count(item.path)) {
                m_selectedCleanupItems.remove(item.id);
                m_deselectedItems.remove(item.id);
            } else {
                remaining.push_back(item);
            }
        }
        if (remaining.empty()) {
            m_categoryResults.erase(category);
        } else {
            const int64_t total = CategoryResult::sumOfSizes(remaining);
            m_categoryResults.insert_or_assign(category, CategoryResult(category, std::move(remaining), total));
        }
        recountSelection(category);
    }
    if (visit.empty())
        return;
    Q_EMIT categoryResultsChanged();
    Q_EMIT selectionChanged();
}

void AppState::handleCleanOutcome(const std::vector<std::string>& errors, const std::vector<CleanableItem>& survivors)
{
    if (errors.empty() && survivors.empty()) {
        setCleanError(std::nullopt);
        setCleanErrorIsFDAFixable(false);
        setPendingPermissionRetryItems({});
        return;
    }
    const bool granted = m_deps.hasFullDiskAccess();
    const bool fixable = !granted && !survivors.empty();
    setCleanErrorIsFDAFixable(fixable);
    setPendingPermissionRetryItems(survivors);

    if (fixable) {
        setCleanError(localizedFormat("%lld item(s) need Full Disk Access to remove. Tap Grant Access to fix in one step.",
                                      {qint64(survivors.size())}));
    } else if (!survivors.empty()) {
        QStringList names;
        for (size_t i = 0; i < survivors.size() && i < 2; ++i)
            names << displayPath(paths::lastComponent(survivors[i].path));
        const QString more = survivors.size() >= 3
                                 ? localizedFormat(" and %lld more", {qint64(survivors.size() - 2)})
                                 : QString();
        setCleanError(localizedFormat("Couldn't remove %@%@. They may be in use or protected by macOS.",
                                      {names.join(QStringLiteral(", ")), more}));
    } else {
        setCleanError(QString::fromStdString(errors.front()));
    }
}

// ---------------------------------------------------------------- Full Disk Access retry

void AppState::requestFullDiskAccessAndRetry(std::vector<CleanableItem> items,
                                             const PermissionCoordinator::PromptContext& context)
{
    setPendingPermissionRetryItems(items);
    QStringList failedPaths;
    for (const CleanableItem& item : items)
        failedPaths << displayPath(item.path);
    QPointer<AppState> self(this);
    m_permissions.requestAccess(context, failedPaths, [self, items = std::move(items)] {
        onMain(self, [items](AppState& store) {
            store.setPendingPermissionRetryItems({});
            store.setCleanError(std::nullopt);
            store.setCleanErrorIsFDAFixable(false);
            if (items.empty())
                return;
            // The retry does not run over a scan or clean: it starts once they have ended.
            store.whenNotBusy([&store, items] { store.retryCleanItems(items); });
        });
    });
}

void AppState::requestAccessForPendingCleanRetry()
{
    std::vector<CleanableItem> items = m_pendingPermissionRetryItems;
    setCleanError(std::nullopt);
    setCleanErrorIsFDAFixable(false);
    const auto context = PermissionCoordinator::PromptContext::cleanup(qint64(items.size()));
    requestFullDiskAccessAndRetry(std::move(items), context);
}

void AppState::retryCleanItems(std::vector<CleanableItem> items)
{
    // Exactly these items: no selection filter, no success sound, the fold over every entry.
    startCleanRun(std::move(items), CleanKind::retry, CleaningCategory::smartScan);
}

// ---------------------------------------------------------------- scheduled scans

void AppState::runScheduledScan()
{
    // A scheduled scan that comes due during a user's scan or clean waits for its end.
    whenNotBusy([this] { startScheduledScan(); });
}

void AppState::startScheduledScan()
{
    auto run = std::make_shared<ScheduledScanRun>();
    run->categories = m_scheduler->config().categoriesToScan;
    run->generation = beginResultsGeneration();
    clearOverlays();
    clearResults();
    scheduledScanNext(run);
}

void AppState::scheduledScanNext(const std::shared_ptr<ScheduledScanRun>& run)
{
    // A scan started since then owns the results; this run gives way.
    if (run->generation != m_resultsGeneration)
        return;
    if (run->next < run->categories.size()) {
        const CleaningCategory category = run->categories[run->next++];
        runInBackground(
            m_workPool, [engine = m_scanEngine, category] { return engine->scanCategory(category, {}); },
            [run, category](AppState& store, CategoryResult result) {
                if (run->generation != store.m_resultsGeneration)
                    return;
                run->total += result.totalSize;
                result.category = category;
                store.storeResult(std::move(result));
                store.scheduledScanNext(run);
            });
        return;
    }
    setTotalJunkSize(run->total);
    const ScheduleConfig& config = m_scheduler->config();
    const bool notify = config.notifyOnCompletion;
    if (config.autoClean && run->total >= config.minimumCleanSize)
        cleanAll();
    if (notify)
        sendNotification(run->total);
}

void AppState::sendNotification(int64_t freed)
{
    const QString body =
        localizedFormat("Found %@ of junk files.", {QString::fromStdString(formatFileBytes(freed))});
    if (m_deps.notify)
        m_deps.notify(QStringLiteral("Tidvex"), body);
}

}  // namespace tidvex
