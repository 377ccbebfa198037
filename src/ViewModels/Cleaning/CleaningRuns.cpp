// The cleaning store's cleans and the retry once access is granted.
#include "ViewModels/Cleaning/CleaningStore.h"

#include <QStringList>
#include <atomic>
#include <memory>

#include "Paths/Paths.h"
#include "Platform/DelayScheduler.h"
#include "Platform/Localization.h"
#include "Platform/PathText.h"

namespace tidvex {

namespace {

}  // namespace

// ---------------------------------------------------------------- cleaning

void CleaningStore::cleanAll()
{
    if (m_scanState.isBusy())
        return;
    // Only categories with a total above 0 are considered, the same ones the list shows. With
    // nothing selected no operation begins and the state stays as it was.
    std::vector<CleanableItem> items = selectedItemsOf(allResults());
    if (items.empty())
        return;
    // The category is only a filler here: finishCleanRun reads it for CleanKind::category alone.
    startCleanRun(std::move(items), CleanKind::all, CleaningCategory::smartScan);
}

void CleaningStore::cleanCategory(CleaningCategory category)
{
    auto it = m_categoryResults.find(category);
    if (it == m_categoryResults.end())
        return;
    if (m_scanState.isBusy())
        return;
    // The one result is wrapped in a list to pass through the same selection filter as cleanAll.
    // The items are copies, so toggling one during the clean does not alter what this run removes.
    std::vector<CleanableItem> items = selectedItemsOf({it->second});
    if (items.empty())
        return;
    startCleanRun(std::move(items), CleanKind::category, category);
}

// The common path of all three kinds of clean: mark the store busy, clean on a worker, make a
// second pass if permission was refused, then end in finishCleanRun. Callers make sure beforehand
// that the store is not busy and that items is not empty.
void CleaningStore::startCleanRun(std::vector<CleanableItem> items, CleanKind kind, CleaningCategory category)
{
    const uint64_t operation = beginOperation();
    // Kept apart from the operation counter, which scans advance too. The delayed reset in
    // finishCleanRun uses it to tell whether a later clean owns the freed total.
    m_lastCleanOperation = operation;
    // Reset before the phase changes, so the cleaning screen opens on 0, not the last run's figure.
    m_activity->setCleanProgress(0);
    setScanState(ScanState::cleaning(0));

    QPointer<CleaningStore> self(this);
    // The engine reports after every item; the main thread hears of each tenth of a percent
    // only, so a clean of 100,000 items does not queue 100,000 updates.
    auto progress = [self, lastStep = std::make_shared<std::atomic<int>>(-1)](double fraction) {
        // exchange returns the step reported before: 0.5001 and 0.5004 both give 500, so the
        // second is dropped. Starting from -1 lets a first report of 0 through. The counter is
        // shared because the copies of this callback must all compare with the same last step.
        if (lastStep->exchange(int(fraction * 1000)) == int(fraction * 1000))
            return;
        onMain(self, [fraction](CleaningStore& store) { store.m_activity->setCleanProgress(fraction); });
    };
    // The workers hold the engine itself and do not reach into the store from their thread.
    auto cleaner = m_cleaningEngine;
    runInBackground(
        m_workPool, [cleaner, items, progress] { return cleaner->cleanItems(items, progress); },
        [operation, kind, category, items, cleaner](CleaningStore& store, JunkCleaner::CleaningResult first) {
            // Nothing was refused for lack of permission, so the first pass is the whole result.
            if (first.permissionDeniedItems.empty()) {
                store.finishCleanRun(operation, kind, category, items, std::move(first));
                return;
            }
            // One administrator pass for everything refused for lack of permission.
            store.runInBackground(
                store.m_workPool,
                [cleaner, denied = first.permissionDeniedItems] { return cleaner->cleanWithAdminPrivileges(denied); },
                [operation, kind, category, items, first](CleaningStore& s, JunkCleaner::CleaningResult admin) {
                    // Both passes become one result, so the screens see a single clean. If the
                    // first frees 100 with 3 items and the second 40 with 1, the outcome is 140
                    // and 4. The paths are sets, so one named by both passes is kept once. The
                    // state stays cleaning between the passes, which holds back other scans and
                    // cleans.
                    JunkCleaner::CleaningResult combined = first;
                    combined.freedSpace += admin.freedSpace;
                    combined.itemsCleaned += admin.itemsCleaned;
                    combined.errors.insert(combined.errors.end(), admin.errors.begin(), admin.errors.end());
                    combined.cleanedPaths.insert(admin.cleanedPaths.begin(), admin.cleanedPaths.end());
                    combined.removedEntries.insert(admin.removedEntries.begin(), admin.removedEntries.end());
                    s.finishCleanRun(operation, kind, category, items, std::move(combined));
                });
        });
}

// Ends a clean on the main thread. The results, the total and the error are brought up to date
// before the state leaves cleaning, because that change releases the work held by whenNotBusy,
// which then reads them.
void CleaningStore::finishCleanRun(uint64_t operation, CleanKind kind, CleaningCategory category,
                              const std::vector<CleanableItem>& items, JunkCleaner::CleaningResult combined)
{
    setTotalFreedSpace(combined.freedSpace);
    // The feedback callback is optional, and it is used only when a clean of everything removed at
    // least one item.
    if (kind == CleanKind::all && combined.itemsCleaned > 0 && m_deps.successFeedback)
        m_deps.successFeedback();

    // An item survives when its path is not among the cleaned ones, whether or not an error was
    // reported for it.
    std::vector<CleanableItem> survivors;
    for (const CleanableItem& item : items)
        if (!combined.cleanedPaths.count(item.path))
            survivors.push_back(item);

    // A category clean touches its own list only. The other kinds visit every category, since
    // their items can come from several and one path may be listed in more than one.
    fold(combined.cleanedPaths, kind == CleanKind::category ? std::optional(category) : std::nullopt);
    // The total is added up again from what is left, not lowered by the freed space, so it agrees
    // with the category totals even where the two figures differ.
    int64_t sum = 0;
    for (const auto& [c, result] : m_categoryResults)
        sum += result.totalSize;
    setTotalJunkSize(sum);
    handleCleanOutcome(combined.errors, survivors);
    // The other lists hear of the entries that went, not of the items' paths: a link whose
    // target was removed is still there.
    if (!combined.removedEntries.empty())
        Q_EMIT pathsRemoved(std::vector<std::string>(combined.removedEntries.begin(), combined.removedEntries.end()));

    // Nothing else starts while this clean runs, but never end another operation's state.
    if (operation == m_operationCounter)
        setScanState(ScanState::cleaned());
    // The clean changed the free space, so the disk figures are read again.
    postToMain([](CleaningStore& store) { store.loadDiskInfo(); });

    QPointer<CleaningStore> self(this);
    // The cleaned state is a passing one: after cleanedPhase the store returns to idle and the
    // freed total to 0, each under its own condition.
    m_delays.schedule(std::chrono::duration_cast<std::chrono::milliseconds>(cleanedPhase), [self, operation] {
        if (!self)
            return;
        // A scan or clean started during the cleaned phase keeps its state; a later clean
        // also owns the freed total.
        if (self->m_operationCounter == operation)
            self->setScanState(ScanState::idle());
        // Say this clean is operation 5. If a scan then starts as 6, the scan keeps its state but
        // the freed total is still reset, as the last clean is 5. If 6 is a clean, neither is
        // touched.
        if (self->m_lastCleanOperation == operation)
            self->setTotalFreedSpace(0);
    });
}

// Takes the cleaned paths out of the results and out of both overlays, and drops a category left
// without items. It does not touch the junk total, which callers must add up again afterwards.
void CleaningStore::fold(const std::set<std::string>& cleanedPaths, std::optional<CleaningCategory> only)
{
    // The categories are listed first because the loop below erases from the map, which would
    // invalidate an iterator walking it.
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
        // A reference into the map, so the items to keep are copied out before the entry is erased
        // or replaced. It must not be used after that.
        const CategoryResult& entry = m_categoryResults.at(category);
        std::vector<CleanableItem> remaining;
        for (const CleanableItem& item : entry.items) {
            if (cleanedPaths.count(item.path)) {
                // The ids leave the overlays with their items, so no override stays behind for an
                // item that is gone.
                m_selectedCleanupItems.remove(item.id);
                m_deselectedItems.remove(item.id);
            } else {
                remaining.push_back(item);
            }
        }
        if (remaining.empty()) {
            m_categoryResults.erase(category);
        } else {
            // Sizes of 10, 20 and 30 with the 20 cleaned give a new total of 40.
            const int64_t total = CategoryResult::sumOfSizes(remaining);
            m_categoryResults.insert_or_assign(category, CategoryResult(category, std::move(remaining), total));
        }
        // Runs after the map has changed: for an erased category it drops the selection figures as
        // well.
        recountSelection(category);
    }
    // Nothing was visited, as when the one category asked for has no result, so there is no change
    // to announce.
    if (visit.empty())
        return;
    Q_EMIT categoryResultsChanged();
    Q_EMIT selectionChanged();
}

// Takes paths that are already gone from the disk out of the results, without cleaning anything.
// It waits for a running scan or clean to end, since that would be changing the same results.
void CleaningStore::forgetRemovedPaths(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    QPointer<CleaningStore> self(this);
    whenNotBusy([self, paths] {
        if (!self)
            return;
        const storework::GonePaths removed(paths);
        // isGone decides for each item, while fold compares exact paths. The items' own paths are
        // therefore gathered here and handed on, not the paths received.
        std::set<std::string> gone;
        for (const auto& [category, result] : self->m_categoryResults)
            for (const CleanableItem& item : result.items)
                if (storework::isGone(item.path, removed))
                    gone.insert(item.path);
        // No listed item is affected, so the total is left alone and no signal goes out.
        if (gone.empty())
            return;
        self->fold(gone, std::nullopt);
        int64_t sum = 0;
        for (const auto& [c, result] : self->m_categoryResults)
            sum += result.totalSize;
        self->setTotalJunkSize(sum);
    });
}

// Lists the trash again in the background without entering the scanning state. It does so only if
// the trash already has a result, so it never adds a category that was not scanned.
void CleaningStore::refreshTrashBins()
{
    QPointer<CleaningStore> self(this);
    whenNotBusy([self] {
        if (!self || !self->m_categoryResults.count(CleaningCategory::trashBins))
            return;
        // These numbers are the listing's stamp. The answer is used only if all of them still hold
        // when it arrives.
        const uint64_t operation = self->m_operationCounter, generation = self->m_resultsGeneration;
        // Of two refreshes in a row the first takes 1 and the second 2. When the first answers the
        // counter stands at 2, so its older listing is dropped.
        const uint64_t refresh = ++self->m_trashRefreshes;
        self->runInBackground(
            self->m_workPool,
            [engine = self->m_scanEngine] {
                // The empty handler discards the paths, as no scan is being shown.
                return engine->scanCategory(CleaningCategory::trashBins, [](const std::string&) {});
            },
            [operation, generation, refresh](CleaningStore& s, CategoryResult result) {
                // A scan, a clean or a refresh since the listing began has newer figures.
                if (s.m_operationCounter != operation || s.m_resultsGeneration != generation ||
                    s.m_trashRefreshes != refresh || s.m_scanState.isBusy() ||
                    !s.m_categoryResults.count(CleaningCategory::trashBins))
                    return;
                result.category = CleaningCategory::trashBins;
                s.replaceResultKeepingChoices(std::move(result));
                int64_t sum = 0;
                for (const auto& [c, r] : s.m_categoryResults)
                    sum += r.totalSize;
                s.setTotalJunkSize(sum);
            });
    });
}

void CleaningStore::handleCleanOutcome(const std::vector<std::string>& errors, const std::vector<CleanableItem>& survivors)
{
    // A clean that left nothing behind also wipes the message and the retry list of an earlier
    // one.
    if (errors.empty() && survivors.empty()) {
        setCleanError(std::nullopt);
        setCleanErrorIsFDAFixable(false);
        setPendingPermissionRetryItems({});
        return;
    }
    // Probed now, because m_hasFullDiskAccess holds only the last background answer and the user
    // may have changed the setting since.
    const bool granted = m_deps.hasFullDiskAccess();
    // Granting access is offered only when it is missing and there are items left to retry.
    const bool fixable = !granted && !survivors.empty();
    setCleanErrorIsFDAFixable(fixable);
    setPendingPermissionRetryItems(survivors);

    if (fixable) {
        setCleanError(format(Tidvex::tr("%lld item(s) need Full Disk Access to remove. Tap Grant Access to fix in one step.", nullptr, pluralCount(qint64(survivors.size()))),
                                      {qint64(survivors.size())}));
    } else if (!survivors.empty()) {
        // At most two names are spelled out: five survivors give two names and " and 3 more",
        // while two survivors leave the second part empty.
        QStringList names;
        for (size_t i = 0; i < survivors.size() && i < 2; ++i)
            names << pathText(paths::lastComponent(survivors[i].path));
        const QString more = survivors.size() >= 3
                                 ? format(Tidvex::tr(" and %lld more"), {qint64(survivors.size() - 2)})
                                 : QString();
        setCleanError(format(Tidvex::tr("Couldn't remove %@%@. They may be in use or protected by macOS."),
                                      {names.join(QStringLiteral(", ")), more}));
    } else {
        // Reached only without survivors. The early return took the case where both lists are
        // empty, so there is a first error to show.
        setCleanError(QString::fromStdString(errors.front()));
    }
}

// ---------------------------------------------------------------- Full Disk Access retry

void CleaningStore::requestFullDiskAccessAndRetry(std::vector<CleanableItem> items,
                                             const PermissionCoordinator::PromptContext& context)
{
    // The items are kept as pending until access is granted, so the request can be made again if
    // the user does not grant it now.
    setPendingPermissionRetryItems(items);
    QStringList failedPaths;
    for (const CleanableItem& item : items)
        failedPaths << pathText(item.path);
    QPointer<CleaningStore> self(this);
    m_permissions.requestAccess(context, failedPaths, [self, items = std::move(items)] {
        onMain(self, [items](CleaningStore& store) {
            store.setPendingPermissionRetryItems({});
            store.setCleanError(std::nullopt);
            store.setCleanErrorIsFDAFixable(false);
            // The old error and the pending list are cleared even when there is nothing to retry.
            if (items.empty())
                return;
            // The retry does not run over a scan or clean: it starts once they have ended.
            store.whenNotBusy([&store, items] { store.retryCleanItems(items); });
        });
    });
}

void CleaningStore::requestAccessForPendingCleanRetry()
{
    std::vector<CleanableItem> items = m_pendingPermissionRetryItems;
    setCleanError(std::nullopt);
    setCleanErrorIsFDAFixable(false);
    // Built before the items are moved away below, since it needs their number.
    const auto context = PermissionCoordinator::PromptContext::cleanup(qint64(items.size()));
    requestFullDiskAccessAndRetry(std::move(items), context);
}

void CleaningStore::retryCleanItems(std::vector<CleanableItem> items)
{
    // Exactly these items: no selection filter, no success sound, the fold over every entry.
    startCleanRun(std::move(items), CleanKind::retry, CleaningCategory::smartScan);
}

}  // namespace tidvex
