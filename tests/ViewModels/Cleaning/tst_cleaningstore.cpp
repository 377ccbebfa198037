/*
 * Exercises CleaningStore from outside, with a StoreHarness standing in for the scanner, cleaner,
 * clock, access check and permission coordinator. The tests follow one path: a scan fills the
 * results per category, the selection decides what of them is cleaned, the clean folds its outcome
 * back into the results, and survivors can be retried once access is granted. The scan state ties
 * these together, since a busy store refuses new starts and a cleaned one falls back to idle after
 * three seconds of the fake clock. Gates hold fake scans and cleans open so that a state can be
 * checked while work is still running. The two list models are checked along with the store
 * because they must follow its signals.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Platform/Logger.h"
#include "ViewModels/Cleaning/CategoryItemsModel.h"
#include "ViewModels/Cleaning/CleaningStore.h"

using namespace tidvex;
using namespace tidvex::test;
using namespace std::chrono_literals;
using Kind = ScanState::Kind;

namespace {

// The activity reports a Smart Scan's current category by its raw value, so expected categories
// are turned into the same QString form before they are compared.
QString raw(CleaningCategory c) { return QString::fromStdString(Category::rawValue(c)); }

}  // namespace

// Test bodies build their own harness and store, so they can run in any order or alone. A plain
// QCOMPARE right after a call checks what the store sets before returning; the QTRY_ macros keep
// the event loop turning until work done elsewhere has reported back. Swapping one for the other
// changes what is tested.
class TestCleaningStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before every test function and again for every data row, so the logger,
    // which is shared by the whole process, carries nothing from one case into the next.
    void init() { Logger::shared().clearForTesting(); }

    // ---------------------------------------------------------------- Smart Scan

    void smartScanRunsFourAtATimeAndReportsInCompletionOrder()
    {
        // The harness is declared before the store, here and in the other tests, because locals
        // are destroyed in reverse order: the store goes first, while the fakes it was built on
        // still exist.
        StoreHarness h;
        // With the gate on, a fake scan stays open until release() names its category. That puts
        // the completion order in the test's hands instead of the thread scheduler's.
        h.scan->gated = true;
        qint64 expectedTotal = 0;
        for (CleaningCategory c : Category::scannable()) {
            // The category's own number goes into the size, so the sizes differ and a result
            // stored under the wrong category or counted twice is likely to upset the total
            // checked at the end.
            auto r = resultOf(c, {junkItem("/junk/" + Category::rawValue(c), 1000 + int(c), c)});
            expectedTotal += r.totalSize;
            h.scan->set(r);
        }
        auto store = h.makeStore<CleaningStore>();
        store->toggleItem(CleanableItem());  // an override left from before must be dropped
        std::vector<std::pair<double, QString>> seen;
        connect(store->activity(), &ScanActivity::currentCategoryChanged, this,
                [&] { seen.emplace_back(store->activity()->scanProgress(), store->activity()->currentCategory()); });
        QSignalSpy paths(store->scanTicker(), &ScanProgressTicker::pathChanged);

        store->startSmartScan();
        // The state is compared without waiting: it has to be scanning before startSmartScan()
        // returns, or a second start in the same event turn would not be refused. The old
        // selection overrides go in that same call.
        QCOMPARE(store->scanState(), ScanState::scanning(0, ""));
        QVERIFY(store->selectedCleanupItems().isEmpty() && store->deselectedItems().isEmpty());

        // Always finish the category started last, so completion order differs from start order.
        std::vector<CleaningCategory> finishOrder;
        for (size_t k = 1; k <= 10; ++k) {
            // The expected number of started scans is those already finished plus a full width,
            // capped at ten. With a width of 4, round 1 expects 0 + 4 = 4, round 2 expects 5,
            // round 7 expects 6 + 4 = 10, and rounds 8 to 10 stay at 10 because nothing is left to
            // start.
            const size_t expectedStarted = std::min<size_t>(10, k - 1 + CleaningStore::smartScanWidth);
            QTRY_COMPARE(h.scan->startedCount(), expectedStarted);
            const auto started = h.scan->startedList();
            CleaningCategory pick{};
            // Searching from the newest start backwards finds the latest scan that is still open.
            // By position in the start order the finishes are 4, 5, 6, 7, 8, 9, 10 and then 3, 2,
            // 1, so the oldest scans end last.
            for (auto it = started.rbegin(); it != started.rend(); ++it)
                if (std::find(finishOrder.begin(), finishOrder.end(), *it) == finishOrder.end()) {
                    pick = *it;
                    break;
                }
            finishOrder.push_back(pick);
            h.scan->release(pick);
            // The wait is for the name alone. Progress and the stored result are then compared at
            // once, so all three have to be published together: after the third finish the name,
            // 0.3 and three results must all be in place.
            QTRY_COMPARE(store->activity()->currentCategory(), raw(pick));
            QCOMPARE(store->activity()->scanProgress(), double(k) / 10.0);
            QCOMPARE(store->categoryResults().size(), k);
        }
        QTRY_COMPARE(store->scanState(), ScanState::completed());
        // Guards the test itself: if the finish order happened to equal the scannable order, the
        // comparison below could not tell completion order from list order.
        QVERIFY(finishOrder != Category::scannable());
        // Ten notifications for ten categories means that neither the start nor the end of the
        // scan adds one of its own, which is also why the last finished category is still the
        // current one afterwards.
        QCOMPARE(seen.size(), size_t(10));
        for (size_t i = 0; i < seen.size(); ++i)
            QCOMPARE(seen[i].second, raw(finishOrder[i]));
        // Equality checks both sides of the limit: a higher peak would mean too many scans at
        // once, a lower one that free places were not being filled.
        QCOMPARE(h.scan->maxRunning.load(), CleaningStore::smartScanWidth);
        QCOMPARE(h.scan->enginesMade.load(), 1 + 10);  // the store's own, then one per category
        QCOMPARE(store->totalJunkSize(), expectedTotal);
        QCOMPARE(store->activity()->scanProgress(), 1.0);
        QCOMPARE(store->activity()->currentCategory(), raw(finishOrder.back()));
        QVERIFY(paths.count() >= 2);  // live paths, then cleared
        QCOMPARE(store->scanTicker()->path(), QString());
        QTRY_COMPARE(h.scan->diskCalls.load(), 1);  // figures reloaded after the scan
    }

    void scanOrCleanInProgressRefusesEveryStart()
    {
        StoreHarness h;
        h.scan->set(resultOf(CleaningCategory::systemJunk, {junkItem("/junk/a", 10, CleaningCategory::systemJunk)}));
        auto store = h.makeStore<CleaningStore>();
        // A complete scan first gives the store something to clean. Without it, the cleans tried
        // during the next scan would do nothing for want of items, and their refusal would prove
        // nothing.
        h.smartScan(*store);

        // While a scan runs.
        h.scan->gated = true;
        store->startSmartScan();
        // The fake's list of starts keeps growing across scans: ten from the finished scan, then
        // the four that fill the width of the new one and wait at the gate.
        QTRY_COMPARE(h.scan->startedCount(), size_t(10 + 4));
        store->startSmartScan();
        store->scanSingleCategory(CleaningCategory::userCache);
        store->cleanAll();
        store->cleanCategory(CleaningCategory::systemJunk);
        // Gives a start that was wrongly accepted and queued the chance to run, so that it would
        // show up in the checks that follow.
        QCoreApplication::processEvents();
        QCOMPARE(store->scanState().kind, Kind::scanning);
        for (CleaningCategory c : Category::scannable())
            h.scan->release(c);
        QTRY_COMPARE(store->scanState(), ScanState::completed());
        // Two full scans of ten. A refused Smart Scan or single category that had been put off
        // instead of dropped would push the count past 20.
        QCOMPARE(h.scan->scans.load(), 20);
        QCOMPARE(h.cleaner->cleanCallCount(), size_t(0));

        // While a clean runs.
        QSemaphore gate;
        // The semaphore starts without permits, so the fake's clean blocks until gate.release().
        // It is a local variable the fake points to, so the clean must be let through and finished
        // before the test returns.
        h.cleaner->gate = &gate;
        store->cleanAll();
        QCOMPARE(store->scanState(), ScanState::cleaning(0));
        store->startSmartScan();
        store->scanSingleCategory(CleaningCategory::systemJunk);
        store->cleanAll();
        // Waiting for the first call shows that the clean has really reached the engine and is
        // held there. The same count after the release then shows that the second cleanAll() was
        // dropped, not queued.
        QTRY_COMPARE(h.cleaner->cleanCallCount(), size_t(1));
        QCOMPARE(store->scanState().kind, Kind::cleaning);
        gate.release();
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        QCOMPARE(h.scan->scans.load(), 20);
        QCOMPARE(h.cleaner->cleanCallCount(), size_t(1));
    }

    void rescanReplacesOneCategoryAndKeepsTheRest()
    {
        StoreHarness h;
        auto sys = resultOf(CleaningCategory::systemJunk, {junkItem("/junk/s1", 100, CleaningCategory::systemJunk),
                                                           junkItem("/junk/s2", 50, CleaningCategory::systemJunk)});
        auto user = resultOf(CleaningCategory::userCache, {junkItem("/junk/u1", 30, CleaningCategory::userCache)});
        h.scan->set(sys);
        h.scan->set(user);
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);
        QTRY_COMPARE(h.scan->diskCalls.load(), 1);
        // The id is kept because it tells an untouched result from one rebuilt with the same
        // contents, which a comparison of items or sizes would not.
        const QUuid userResultId = store->categoryResults().at(CleaningCategory::userCache).id;
        // These are copies, not references: the rescan replaces the System Junk entry, and a
        // reference into its items would be left dangling while s1.id is still needed below.
        const CleanableItem s1 = store->categoryResults().at(CleaningCategory::systemJunk).items[0];
        const CleanableItem u1 = store->categoryResults().at(CleaningCategory::userCache).items[0];
        store->toggleItem(s1);
        store->toggleItem(u1);

        // Giving the fake a new result for the same category replaces the old one, so the rescan
        // finds s3 where the first scan found s1 and s2.
        h.scan->set(resultOf(CleaningCategory::systemJunk, {junkItem("/junk/s3", 7, CleaningCategory::systemJunk)}));
        std::vector<double> progress;
        connect(store->activity(), &ScanActivity::scanProgressChanged, this,
                [&] { progress.push_back(store->activity()->scanProgress()); });
        store->scanSingleCategory(CleaningCategory::systemJunk);
        // A rescan knows its category from the start, so the state and the activity both name it
        // before the call returns, whereas a Smart Scan opens with an empty name.
        QCOMPARE(store->scanState(), ScanState::scanning(0, "System Junk"));
        QCOMPARE(store->activity()->currentCategory(), QString("System Junk"));
        QTRY_COMPARE(store->scanState(), ScanState::completed());

        // The leading 0 is a real change, because the Smart Scan had left the figure at 1. A
        // single category then has one step halfway and one at the end.
        QCOMPARE(progress, (std::vector<double>{0, 0.5, 1}));
        QCOMPARE(store->categoryResults().size(), size_t(10));
        QCOMPARE(store->categoryResults().at(CleaningCategory::systemJunk).items.size(), size_t(1));
        QCOMPARE(store->categoryResults().at(CleaningCategory::userCache).id, userResultId);
        // The 100 + 50 of the old System Junk entry give way to 7. The 30 of User Cache still
        // counts although its item is deselected, since this total is of what was found, not of
        // what is selected.
        QCOMPARE(store->totalJunkSize(), qint64(7 + 30));
        // Only the rescanned category lost its overrides.
        QVERIFY(!store->deselectedItems().contains(s1.id));
        QVERIFY(store->deselectedItems().contains(u1.id));
        QCOMPARE(h.scan->diskCalls.load(), 1);  // no reload after a rescan
    }

    // A run's screen is made when the phase changes: by then the figure is the new run's 0,
    // not the last run's 1, which the screen would ease back down from.
    void eachRunOpensOnItsOwnFigure_data()
    {
        QTest::addColumn<int>("start");
        QTest::newRow("smart scan") << 0;
        QTest::newRow("one category") << 1;
        QTest::newRow("clean") << 2;
    }
    // The figure has to be read inside the signal handler. Checked after the call, it might
    // already have been corrected, and a screen built during the signal would still have started
    // from the old value.
    void eachRunOpensOnItsOwnFigure()
    {
        QFETCH(int, start);
        StoreHarness h;
        h.scan->set(resultOf(CleaningCategory::systemJunk, {junkItem("/junk/s1", 100, CleaningCategory::systemJunk)}));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);
        // The clean row needs a finished clean behind it, or its figure would be 0 anyway. That
        // clean also took the item away, so the store goes back to idle and scans again to have
        // something for the clean under test.
        if (start == 2) {
            store->cleanAll();
            QTRY_COMPARE(store->scanState(), ScanState::cleaned());
            h.clock.advance(3s);
            QCOMPARE(store->scanState(), ScanState::idle());
            h.smartScan(*store);
        }
        // Checks the starting point: the figures about to be reset really stand at the last run's
        // 1. For the clean figure that holds in the clean row alone, as no clean has run in the
        // other two.
        QCOMPARE(store->activity()->scanProgress(), 1.0);
        QCOMPARE(store->activity()->cleanProgress(), start == 2 ? 1.0 : 0.0);
        std::vector<double> atPhase;
        connect(store.get(), &CleaningStore::scanStateChanged, this, [&] {
            const ScanActivity* a = store->activity();
            atPhase.push_back(store->scanState().kind == ScanState::Kind::cleaning ? a->cleanProgress()
                                                                                   : a->scanProgress());
        });
        if (start == 0)
            store->startSmartScan();
        else if (start == 1)
            store->scanSingleCategory(CleaningCategory::systemJunk);
        else
            store->cleanAll();
        // No wait here: the first state change has to be emitted within the start call itself.
        // Later changes may add further values, so the first one is the one compared.
        QVERIFY(!atPhase.empty());
        QCOMPARE(atPhase.front(), 0.0);
        // The handler writes into a local vector, so the run is allowed to end before the test
        // returns.
        QTRY_VERIFY(!store->scanState().isBusy());
    }

    void rescanFromIdleLeavesOneCategory()
    {
        StoreHarness h;
        h.scan->set(resultOf(CleaningCategory::trashBins, {junkItem("/junk/t", 5, CleaningCategory::trashBins)}));
        auto store = h.makeStore<CleaningStore>();
        // No Smart Scan comes first, so the results have to grow from nothing to one entry and the
        // run must still end as completed, not wait for categories that were never scanned.
        store->scanSingleCategory(CleaningCategory::trashBins);
        QTRY_COMPARE(store->scanState(), ScanState::completed());
        QCOMPARE(store->categoryResults().size(), size_t(1));
        QCOMPARE(store->totalJunkSize(), qint64(5));
    }

    // ---------------------------------------------------------------- selection

    void toggleFollowsTheRule_data()
    {
        // The two sets hold departures from the scanner's default, not the selection itself. An
        // item that starts on enters the deselected set at the first toggle and leaves it at the
        // second; one that starts off does the same with the selected set. Untouched or toggled
        // back, an item is in neither.
        QTest::addColumn<bool>("scannerDefault");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("inSelectedSet");
        QTest::addColumn<bool>("inDeselectedSet");
        QTest::newRow("on, untouched") << true << 0 << true << false << false;
        QTest::newRow("on, toggled") << true << 1 << false << false << true;
        QTest::newRow("on, toggled twice") << true << 2 << true << false << false;
        QTest::newRow("off, untouched") << false << 0 << false << false << false;
        QTest::newRow("off, toggled") << false << 1 << true << true << false;
        QTest::newRow("off, toggled twice") << false << 2 << false << false << false;
    }
    void toggleFollowsTheRule()
    {
        QFETCH(bool, scannerDefault);
        QFETCH(int, toggles);
        QFETCH(bool, selected);
        QFETCH(bool, inSelectedSet);
        QFETCH(bool, inDeselectedSet);
        StoreHarness h;
        h.scan->set(resultOf(CleaningCategory::largeFiles,
                             {junkItem("/junk/item", 500, CleaningCategory::largeFiles, scannerDefault),
                              junkItem("/junk/other", 40, CleaningCategory::largeFiles, true)}));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);
        const CleanableItem item = store->categoryResults().at(CleaningCategory::largeFiles).items[0];
        for (int i = 0; i < toggles; ++i)
            store->toggleItem(item);
        QCOMPARE(store->isItemSelected(item), selected);
        QCOMPARE(store->selectedCleanupItems().contains(item.id), inSelectedSet);
        QCOMPARE(store->deselectedItems().contains(item.id), inDeselectedSet);
        // The second item stays on throughout and adds 40 and a count of 1, so the figures must
        // change by the toggled item alone. "On, toggled" gives 0 + 40 and 1; "off, toggled" gives
        // 500 + 40 and 2.
        QCOMPARE(store->selectedSizeInCategory(CleaningCategory::largeFiles), int64_t((selected ? 500 : 0) + 40));
        QCOMPARE(store->selectedCountInCategory(CleaningCategory::largeFiles), (selected ? 1 : 0) + 1);
        QCOMPARE(store->totalSelectedSize(), qint64((selected ? 500 : 0) + 40));
    }

    void bulkSelectionAndTotals()
    {
        StoreHarness h;
        const auto L = CleaningCategory::largeFiles;
        h.scan->set(resultOf(L, {junkItem("/junk/big", 900, L, false), junkItem("/junk/mid", 90, L, true)}));
        h.scan->set(resultOf(CleaningCategory::systemJunk, {junkItem("/junk/s", 9, CleaningCategory::systemJunk)}));
        // Built directly with a total of 0, this result has an item and yet no size. It is stored
        // like the others but must not appear in allResults().
        h.scan->set(CategoryResult(CleaningCategory::userCache, {junkItem("/junk/empty", 0, CleaningCategory::userCache)}, 0));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);

        // Scannable order whatever the arrival order; zero totals left out.
        std::vector<CleaningCategory> listed;
        for (const auto& r : store->allResults())
            listed.push_back(r.category);
        QCOMPARE(listed, (std::vector<CleaningCategory>{CleaningCategory::systemJunk, L}));
        QCOMPARE(store->totalSelectedSize(), qint64(90 + 9));

        store->selectAllInCategory(L);
        QCOMPARE(store->selectedCountInCategory(L), 2);
        QCOMPARE(store->totalSelectedSize(), qint64(900 + 90 + 9));
        store->deselectAllInCategory(L);
        QCOMPARE(store->selectedCountInCategory(L), 0);
        QCOMPARE(store->selectedSizeInCategory(L), int64_t(0));
        // Clearing the overrides is not the same as deselecting: the items return to the scanner's
        // defaults, so mid's 90 is selected again and big's 900 is not.
        store->clearSelectionState(L);
        QCOMPARE(store->selectedSizeInCategory(L), int64_t(90));
        QVERIFY(store->selectedCleanupItems().isEmpty() && store->deselectedItems().isEmpty());

        // A category without a result: nothing changes, both figures 0.
        QSignalSpy changes(store.get(), &CleaningStore::selectionChanged);
        store->selectAllInCategory(CleaningCategory::dockerCache);
        store->deselectAllInCategory(CleaningCategory::purgeableSpace);
        store->clearSelectionState(CleaningCategory::smartScan);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(store->selectedSizeInCategory(CleaningCategory::purgeableSpace), int64_t(0));
        QCOMPARE(store->selectedCountInCategory(CleaningCategory::purgeableSpace), 0);
    }

    // Every operation on the selection is one published change, however many items it
    // touches, and the figures kept along the way equal a walk of the rule. A screen
    // answering each item in turn would freeze the window on a large category.
    void bulkOperationsPublishOnce()
    {
        StoreHarness h;
        const auto L = CleaningCategory::largeFiles, S = CleaningCategory::systemJunk;
        std::vector<CleanableItem> many;
        // Every third item starts off, 200 of the 600, and the sizes run from 10 to 609. Selecting
        // all, deselecting all and clearing therefore each change many items, which makes one
        // signal per item easy to tell from one per operation.
        for (int i = 0; i < 600; ++i)
            many.push_back(junkItem("/junk/many/" + std::to_string(i), 10 + i, L, i % 3 != 0));
        h.scan->set(resultOf(L, many));
        h.scan->set(resultOf(S, {junkItem("/junk/s1", 7, S), junkItem("/junk/s2", 5, S, false)}));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);
        CategoryItemsModel items;
        // The model testers stay attached for the whole test and report a test failure if a
        // model's signals and its rows ever disagree, which the signal counts alone would not
        // reveal.
        QAbstractItemModelTester itemsTester(&items, QAbstractItemModelTester::FailureReportingMode::QtTest);
        items.setStore(store.get());
        items.setCategory(int(L));
        CategoryResultsModel* rows = store->resultsModel();
        QAbstractItemModelTester rowsTester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // Recounts size and number item by item from isItemSelected(). The store keeps its figures
        // up to date as the selection changes, so this slow walk is the independent answer they
        // are held against.
        auto walked = [&](CleaningCategory c) {
            std::pair<int64_t, int> figures{0, 0};
            for (const CleanableItem& item : store->categoryResults().at(c).items)
                if (store->isItemSelected(item)) {
                    figures.first += item.size;
                    ++figures.second;
                }
            return figures;
        };
        auto verifyFigures = [&] {
            for (CleaningCategory c : {L, S}) {
                const auto [size, count] = walked(c);
                QCOMPARE(store->selectedSizeInCategory(c), size);
                QCOMPARE(store->selectedCountInCategory(c), count);
            }
            QCOMPARE(store->totalSelectedSize(), qint64(walked(L).first + walked(S).first));
        };
        QSignalSpy published(store.get(), &CleaningStore::selectionChanged);
        QSignalSpy itemRows(&items, &QAbstractItemModel::dataChanged);
        QSignalSpy resetRows(&items, &QAbstractItemModel::modelReset);
        QSignalSpy categoryRows(rows, &QAbstractItemModel::dataChanged);
        // Expects one signal from the store, one range of item rows updated in place without a
        // reset, and one update of the results list whose first and last row are both the given
        // category's. The spies are emptied at the end so that the next operation starts from
        // zero.
        auto expectOneChange = [&](int categoryRow) {
            QCOMPARE(published.count(), 1);
            QCOMPARE(itemRows.count(), 1);
            QCOMPARE(resetRows.count(), 0);
            QCOMPARE(categoryRows.count(), 1);
            QCOMPARE(categoryRows.at(0).at(0).value<QModelIndex>().row(), categoryRow);
            QCOMPARE(categoryRows.at(0).at(1).value<QModelIndex>().row(), categoryRow);
            published.clear();
            itemRows.clear();
            categoryRows.clear();
        };

        verifyFigures();
        store->selectAllInCategory(L);
        // Row 1 is Large Files: the results list keeps the scannable order, which puts System Junk
        // in row 0.
        expectOneChange(1);
        QCOMPARE(store->selectedCountInCategory(L), 600);
        verifyFigures();
        store->deselectAllInCategory(L);
        expectOneChange(1);
        QCOMPARE(store->selectedCountInCategory(L), 0);
        verifyFigures();
        store->clearSelectionState(L);
        expectOneChange(1);
        verifyFigures();

        // One item: its own row only (largest first, so row 0 is the last item).
        items.toggle(0);
        QCOMPARE(itemRows.count(), 1);
        QCOMPARE(itemRows.at(0).at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(itemRows.at(0).at(1).value<QModelIndex>().row(), 0);
        expectOneChange(1);
        verifyFigures();
        store->toggleItem(store->categoryResults().at(S).items[1]);
        QCOMPARE(itemRows.count(), 0);  // not this screen's category
        QCOMPARE(published.count(), 1);
        published.clear();
        categoryRows.clear();
        verifyFigures();
        // An item of no current result changes a set but none of the figures.
        store->toggleItem(junkItem("/junk/gone", 1000, L));
        published.clear();
        categoryRows.clear();
        verifyFigures();

        // A filter lays the rows out again once; it changes nothing of the selection.
        items.setSearchText(QStringLiteral("many/5"));
        QCOMPARE(resetRows.count(), 1);
        // The search text crosses a folder separator, so it is matched against the path and not
        // just the file name. The matches are 1 + 10 + 100 = 111.
        QCOMPARE(items.rowCount(), 111);  // 5, 50..59, 500..599
        QCOMPARE(published.count(), 0);
        resetRows.clear();
        itemRows.clear();
        // One item in the middle of the filtered rows updates its own row; one the filter
        // left out updates none.
        auto rowOfItem = [&](int position) {
            // Rows are sorted and filtered, so an item's place in the result is not its row. The
            // role maps back from one to the other, and -1 stands for an item the filter left out.
            // With the largest first, 599 to 500 fill rows 0 to 99, then 59 is in row 100, 58 in
            // 101 and 57 in 102.
            for (int row = 0; row < items.rowCount(); ++row)
                if (items.data(items.index(row), CategoryItemsModel::ItemIndexRole).toInt() == position)
                    return row;
            return -1;
        };
        // More than 0 rules out both a missing item and the first row, where an update sent to row
        // 0 by mistake would pass unnoticed.
        QVERIFY(rowOfItem(57) > 0);
        store->toggleItem(store->categoryResults().at(L).items[57]);
        QCOMPARE(itemRows.count(), 1);
        QCOMPARE(itemRows.at(0).at(0).value<QModelIndex>().row(), rowOfItem(57));
        QCOMPARE(itemRows.at(0).at(1).value<QModelIndex>().row(), rowOfItem(57));
        store->toggleItem(store->categoryResults().at(L).items[60]);
        QCOMPARE(itemRows.count(), 1);
        // Drops the overrides left by the single toggles, and the spies are emptied after it, so
        // that the clean below is counted from a known selection.
        store->clearSelectionState(L);
        published.clear();
        itemRows.clear();
        categoryRows.clear();

        // A clean's result: one change of the results and one of the selection.
        store->selectAllInCategory(L);
        published.clear();
        // Created after the scan and the selection, so it counts the clean's change of the results
        // and nothing earlier.
        QSignalSpy results(store.get(), &CleaningStore::categoryResultsChanged);
        store->cleanAll();
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        QCOMPARE(results.count(), 1);
        QCOMPARE(published.count(), 1);
        QCOMPARE(store->categoryResults().count(L), size_t(0));
        // Ids of cleaned items must leave the override set as well, or it would go on holding
        // items that no result lists.
        QVERIFY(store->selectedCleanupItems().isEmpty());
        QCOMPARE(items.rowCount(), 0);
        QCOMPARE(store->selectedCountInCategory(L), 0);
    }

    void modelsFollowResultsAndSelection()
    {
        StoreHarness h;
        const auto L = CleaningCategory::largeFiles, S = CleaningCategory::systemJunk;
        h.scan->set(resultOf(L, {junkItem("/junk/big", 900, L, false), junkItem("/junk/mid", 90, L)}));
        h.scan->set(resultOf(S, {junkItem("/junk/s", 9, S)}));
        auto store = h.makeStore<CleaningStore>();
        CategoryResultsModel* rows = store->resultsModel();
        QAbstractItemModelTester rowsTester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        CategoryItemsModel items;
        QAbstractItemModelTester itemsTester(&items, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The model is attached before there are any results, so its rows can only come from the
        // store's signals during the scan, not from a first fill.
        items.setStore(store.get());
        items.setCategory(int(L));
        h.smartScan(*store);

        // The scan stores ten results, but those with a total of 0 get no row, which leaves System
        // Junk and Large Files.
        QCOMPARE(rows->rowCount(), 2);
        auto role = [](QAbstractItemModel* m, int row, int r) { return m->data(m->index(row, 0), r); };
        QCOMPARE(role(rows, 0, CategoryResultsModel::NameRole).toString(), QString("System Junk"));
        QCOMPARE(role(rows, 1, CategoryResultsModel::SelectedCountRole).toInt(), 1);
        QCOMPARE(role(rows, 1, CategoryResultsModel::AllSelectedRole).toBool(), false);
        QCOMPARE(items.rowCount(), 2);
        QCOMPARE(role(&items, 0, CategoryItemsModel::SelectedRole).toBool(), false);

        QSignalSpy changed(&items, &QAbstractItemModel::dataChanged);
        items.toggle(0);
        QVERIFY(changed.count() >= 1);
        QCOMPARE(role(&items, 0, CategoryItemsModel::SelectedRole).toBool(), true);
        // 900 + 90 once big is on. With both items selected the row also reports everything as
        // selected, and the overall figure adds System Junk's 9 to reach 999.
        QCOMPARE(role(rows, 1, CategoryResultsModel::SelectedSizeRole).toLongLong(), 990);
        QCOMPARE(role(rows, 1, CategoryResultsModel::AllSelectedRole).toBool(), true);
        QCOMPARE(store->totalSelectedSize(), qint64(999));

        store->cleanCategory(L);
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(items.rowCount(), 0);
    }

    // ---------------------------------------------------------------- cleaning

    void cleanAllFoldsResultsAndReturnsToIdle()
    {
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk, U = CleaningCategory::userCache, A = CleaningCategory::aiApps;
        // The same path is listed again under User Cache below, to show how a file found by two
        // categories is sent, counted and removed.
        h.scan->set(resultOf(S, {junkItem("/junk/a1", 100, S), junkItem("/junk/shared", 50, S)}));
        h.scan->set(resultOf(U, {junkItem("/junk/shared", 50, U), junkItem("/junk/b2", 30, U),
                                 junkItem("/junk/b3", 20, U, false)}));
        h.scan->set(CategoryResult(A, {junkItem("/junk/zero", 0, A)}, 0));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);
        QTRY_COMPARE(h.scan->diskCalls.load(), 1);
        // A copy of the whole map, because the clean rebuilds the entries. The reference u on the
        // next line points into this copy and so stays valid afterwards.
        const auto before = store->categoryResults();
        const auto& u = before.at(U).items;
        store->toggleItem(u[1]);  // b2 off
        store->toggleItem(u[2]);  // b3 on

        store->cleanAll();
        QCOMPARE(store->scanState(), ScanState::cleaning(0));
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());

        std::vector<std::string> cleaned;
        for (const auto& item : h.cleaner->cleanCalls.at(0))
            cleaned.push_back(item.path);
        // Categories go in scannable order and items in the order of their result. The shared path
        // is sent once for each category listing it, b2 is missing because it was switched off,
        // and the zero-sized item because its category's total is 0.
        QCOMPARE(cleaned, (std::vector<std::string>{"/junk/a1", "/junk/shared", "/junk/shared", "/junk/b3"}));
        // System Junk lost everything; empty entries went; the rest have new ids.
        QCOMPARE(store->categoryResults().size(), size_t(2));
        const CategoryResult& userNow = store->categoryResults().at(U);
        QCOMPARE(userNow.items.size(), size_t(1));
        QCOMPARE(userNow.items[0].path, std::string("/junk/b2"));
        QCOMPARE(userNow.totalSize, int64_t(30));
        QVERIFY(userNow.id != before.at(U).id);
        // The entry with a total of 0 had nothing cleaned and still gets a new id: a clean of
        // everything rebuilds the entries that stay.
        QVERIFY(store->categoryResults().at(A).id != before.at(A).id);
        QCOMPARE(store->totalJunkSize(), qint64(30));
        QVERIFY(store->selectedCleanupItems().isEmpty());
        // The override of b2 survives because b2 is still listed. The one for b3 went with the
        // item.
        QCOMPARE(store->deselectedItems(), QSet<QUuid>{u[1].id});
        // The shared path counts twice, since the fake reports its 50 bytes for both entries it
        // was sent: 100 + 50 + 50 + 20 = 220.
        QCOMPARE(store->totalFreedSpace(), qint64(100 + 50 + 50 + 20));
        QCOMPARE(h.feedback, 1);
        QVERIFY(!store->cleanError() && !store->cleanErrorIsFDAFixable());
        QCOMPARE(store->activity()->cleanProgress(), 1.0);
        QTRY_COMPARE(h.scan->diskCalls.load(), 2);

        // Tests both sides of the three seconds: one millisecond short, the outcome is still
        // shown; at exactly 3000 ms the store is idle and the freed total is reset. The harness
        // clock is moved by hand, so no real time passes.
        h.clock.advance(2999ms);
        QCOMPARE(store->scanState(), ScanState::cleaned());
        h.clock.advance(1ms);
        QCOMPARE(store->scanState(), ScanState::idle());
        QCOMPARE(store->totalFreedSpace(), qint64(0));
    }

    void cleanCategoryTouchesOnlyItsEntry()
    {
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk, U = CleaningCategory::userCache, A = CleaningCategory::aiApps;
        h.scan->set(resultOf(S, {junkItem("/junk/a1", 100, S), junkItem("/junk/shared", 50, S)}));
        h.scan->set(resultOf(U, {junkItem("/junk/shared", 50, U)}));
        h.scan->set(CategoryResult(A, {junkItem("/junk/zero", 0, A)}, 0));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);
        // An unchanged id is how the test tells that User Cache was left alone, where a clean of
        // everything would have rebuilt its entry under a new one.
        const QUuid userId = store->categoryResults().at(U).id;

        store->cleanCategory(S);
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        QVERIFY(!store->categoryResults().count(S));
        // The other category keeps listing the shared path until it is scanned again.
        QCOMPARE(store->categoryResults().at(U).id, userId);
        QCOMPARE(store->categoryResults().at(U).items.size(), size_t(1));
        QCOMPARE(h.feedback, 0);  // never for one category

        // A category of total 0 is left out of cleanAll but can be cleaned on its own.
        h.clock.advance(3s);
        store->cleanCategory(A);
        QTRY_COMPARE(h.cleaner->cleanCallCount(), size_t(2));
        QCOMPARE(h.cleaner->cleanCalls[1].size(), size_t(1));
        QCOMPARE(h.cleaner->cleanCalls[1][0].path, std::string("/junk/zero"));

        // Nothing selected, or no entry: nothing happens, not even the state.
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        h.clock.advance(3s);
        QCOMPARE(store->scanState(), ScanState::idle());
        store->deselectAllInCategory(U);
        store->cleanCategory(U);
        store->cleanCategory(CleaningCategory::dockerCache);
        QCOMPARE(store->scanState(), ScanState::idle());
    }

    void outcomeMessages_data()
    {
        // Of five items x1 to x5, the first "failing" ones survive the clean. "extraError" is one
        // more line from the cleaner, and "access" says whether Full Disk Access is granted. The
        // remaining columns are the expected outcome.
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("extraError");
        QTest::addColumn<bool>("access");
        QTest::addColumn<QString>("message");  // "" = absent
        QTest::addColumn<bool>("fixable");
        QTest::addColumn<int>("pending");
        QTest::newRow("everything went") << 0 << "" << true << "" << false << 0;
        QTest::newRow("one survivor") << 1 << "" << true
                                      << "Couldn't remove x1. They may be in use or protected by macOS." << false << 1;
        QTest::newRow("two survivors") << 2 << "" << true
                                       << "Couldn't remove x1, x2. They may be in use or protected by macOS." << false
                                       << 2;
        // At most two survivors are named and the rest are counted: 5 - 2 gives "3 more".
        QTest::newRow("five survivors")
            << 5 << "" << true << "Couldn't remove x1, x2 and 3 more. They may be in use or protected by macOS."
            << false << 5;
        // The cleaner's own lines are shown when nothing survived. Access is off in this row too,
        // yet the outcome is not fixable, because there is no item a grant would help to remove.
        QTest::newRow("error lines only") << 0 << "Refusing to delete unsafe path: /junk/y" << false
                                          << "Refusing to delete unsafe path: /junk/y" << false << 0;
        // Survivors together with missing access take over the whole message: the names and the
        // extra line give way to the count, and the outcome becomes fixable.
        QTest::newRow("survivors without access")
            << 2 << "another line" << false
            << "2 item(s) need Full Disk Access to remove. Tap Grant Access to fix in one step." << true << 2;
    }
    void outcomeMessages()
    {
        QFETCH(int, failing);
        QFETCH(QString, extraError);
        QFETCH(bool, access);
        QFETCH(QString, message);
        QFETCH(bool, fixable);
        QFETCH(int, pending);
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk;
        std::vector<CleanableItem> items;
        for (int i = 1; i <= 5; ++i)
            items.push_back(junkItem("/junk/x" + std::to_string(i), 10, S));
        h.scan->set(resultOf(S, items));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);
        for (int i = 1; i <= failing; ++i)
            h.cleaner->failing.insert("/junk/x" + std::to_string(i));
        if (!extraError.isEmpty())
            h.cleaner->extraErrors.push_back(extraError.toStdString());
        h.access = access;

        store->cleanAll();
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        QCOMPARE(store->cleanErrorText(), message);
        // Tells "no error" from "an error with empty text": where no message is expected, the
        // optional itself must be empty.
        QCOMPARE(store->cleanError().has_value(), !message.isEmpty());
        QCOMPARE(store->cleanErrorIsFDAFixable(), fixable);
        // The survivors are kept for a retry whether or not access is the cause, so two rows with
        // access granted still have a pending count.
        QCOMPARE(store->pendingPermissionRetryCount(), pending);
        if (pending)
            QCOMPARE(store->pendingPermissionRetryItems()[0].path, std::string("/junk/x1"));
        // The sound needs at least one removed item. Only the row where all five fail leaves
        // nothing removed and stays silent.
        QCOMPARE(h.feedback, failing < 5 ? 1 : 0);
    }

    void refusedItemsGetOneAdministratorPass()
    {
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk;
        // Sizes of 1, 2 and 4 give a different sum for every combination of items, so a total of
        // bytes says exactly which ones were removed.
        h.scan->set(resultOf(S, {junkItem("/junk/x1", 1, S), junkItem("/junk/x2", 2, S), junkItem("/junk/x3", 4, S)}));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);
        // Both are refused in the ordinary pass, and x2 fails again with administrator rights.
        // This way x3 goes in the first pass, x1 in the second, and x2 stays.
        h.cleaner->denied = {"/junk/x1", "/junk/x2"};
        h.cleaner->adminFailing = {"/junk/x2"};

        store->cleanAll();
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        QCOMPARE(h.cleaner->adminCallCount(), size_t(1));
        QCOMPARE(h.cleaner->adminCalls[0].size(), size_t(2));
        // Merged: both passes' bytes, the administrator's error line, the union of paths.
        QCOMPARE(store->totalFreedSpace(), qint64(4 + 1));
        QCOMPARE(store->cleanErrorText(), QString("Couldn't remove x2. They may be in use or protected by macOS."));
        QCOMPARE(store->categoryResults().at(S).items.size(), size_t(1));
        QCOMPARE(store->totalJunkSize(), qint64(2));
    }

    void cancelledAdministratorPromptLeavesSurvivors()
    {
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk;
        h.scan->set(resultOf(S, {junkItem("/junk/x1", 1, S), junkItem("/junk/x2", 2, S)}));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);
        h.cleaner->denied = {"/junk/x1", "/junk/x2"};
        h.cleaner->adminCancels = true;
        h.access = false;

        store->cleanAll();
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        // One prompt for the whole clean: cancelling it does not ask again, and the refused items
        // are handled as ordinary survivors.
        QCOMPARE(h.cleaner->adminCallCount(), size_t(1));
        QCOMPARE(h.feedback, 0);  // nothing was removed
        QCOMPARE(store->cleanErrorIsFDAFixable(), true);
        QCOMPARE(store->pendingPermissionRetryCount(), 2);
        QCOMPARE(store->categoryResults().at(S).items.size(), size_t(2));
    }

    void cleanedPhaseNeverEndsALaterOperation()
    {
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk, U = CleaningCategory::userCache;
        h.scan->set(resultOf(S, {junkItem("/junk/x1", 1, S), junkItem("/junk/x2", 2, S)}));
        h.scan->set(resultOf(U, {junkItem("/junk/u1", 4, U)}));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);

        // A scan started during the three seconds keeps its state.
        store->toggleItem(store->categoryResults().at(S).items[1]);
        store->cleanAll();
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        h.scan->gated = true;
        store->startSmartScan();
        // The clean's three seconds run out while the new scan is held at its gate. The state must
        // stay scanning: going idle here would hide a running scan and let another one start.
        h.clock.advance(3s);
        QCOMPARE(store->scanState().kind, Kind::scanning);
        QCOMPARE(store->totalFreedSpace(), qint64(0));
        store->startSmartScan();  // still refused
        for (CleaningCategory c : Category::scannable())
            h.scan->release(c);
        QTRY_COMPARE(store->scanState(), ScanState::completed());
        QCOMPARE(h.scan->scans.load(), 20);

        // "Done", then a second clean within the first one's three seconds.
        h.scan->gated = false;
        store->cleanCategory(S);
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        // Two of the three seconds pass, then setting the phase to idle ends the display early.
        // The first clean's countdown would still have one second to go, and the next clean starts
        // inside that second.
        h.clock.advance(2s);
        store->setScanPhase(CleaningStore::ScanPhase::idle);
        QSemaphore gate;
        h.cleaner->gate = &gate;
        store->cleanAll();
        // This is the moment the first clean's three seconds would end. The second clean is held
        // by its gate, so a leftover countdown would show as a wrong return to idle.
        h.clock.advance(1s);
        QCOMPARE(store->scanState().kind, Kind::cleaning);
        gate.release();
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        // Only u1 was left for the second clean, since both System Junk items went with the first.
        // The 1 + 2 bytes of that earlier clean are not carried over.
        QCOMPARE(store->totalFreedSpace(), qint64(4));
        h.clock.advance(3s);
        QCOMPARE(store->scanState(), ScanState::idle());
        QCOMPARE(store->totalFreedSpace(), qint64(0));
    }

    // ---------------------------------------------------------------- access retry

    void retryWaitsForARunningScan()
    {
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk;
        h.scan->set(resultOf(S, {junkItem("/junk/x1", 1, S), junkItem("/junk/x2", 2, S)}));
        auto store = h.makeStore<CleaningStore>();
        h.smartScan(*store);
        h.access = false;
        h.cleaner->failing = {"/junk/x1", "/junk/x2"};
        store->cleanAll();
        QTRY_VERIFY(store->cleanErrorIsFDAFixable());
        // Ends the cleaned phase before the request is made, which shows that the pending items
        // outlast the display of the outcome.
        h.clock.advance(3s);

        // The main window turns the fixable outcome into a request.
        store->requestAccessForPendingCleanRetry();
        // Asking for access clears the message but keeps the two items, as they are what the retry
        // will clean once the grant arrives.
        QVERIFY(!store->cleanError() && !store->cleanErrorIsFDAFixable());
        QCOMPARE(store->pendingPermissionRetryCount(), 2);
        QVERIFY(h.coordinator->isRequesting());

        // The scan starts while the request is still open, so the grant arrives with the store
        // busy and the retry has to wait its turn instead of being refused like an ordinary clean.
        h.scan->gated = true;
        store->startSmartScan();
        h.cleaner->failing.clear();
        h.access = true;
        h.clock.advance(1s);  // the grant is seen, shown for a second, and the retry handed over
        QVERIFY(!h.coordinator->isRequesting());
        // A count of 0 means that the items have passed from the pending list to the waiting
        // retry, although nothing has been cleaned yet.
        QTRY_COMPARE(store->pendingPermissionRetryCount(), 0);
        QCOMPARE(h.cleaner->cleanCallCount(), size_t(1));  // waiting behind the scan
        QCOMPARE(store->scanState().kind, Kind::scanning);

        for (CleaningCategory c : Category::scannable())
            h.scan->release(c);
        // Nothing calls the store again at this point: the end of the scan alone has to let the
        // waiting retry through.
        QTRY_COMPARE(h.cleaner->cleanCallCount(), size_t(2));
        QCOMPARE(h.cleaner->cleanCalls[1].size(), size_t(2));
        QCOMPARE(h.cleaner->cleanCalls[1][0].path, std::string("/junk/x1"));
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        QCOMPARE(h.feedback, 0);  // a retry plays no sound
        QVERIFY(!store->cleanError());
        // The fresh scan's entry lost the retried paths.
        QVERIFY(!store->categoryResults().count(S));
    }

    void retryRunsAtOnceWhenAccessIsGranted()
    {
        StoreHarness h;
        auto store = h.makeStore<CleaningStore>();
        // This item is in no scan result, and no scan has run. The retry works from the list it is
        // given, which is how an uninstall can use it for leftovers of its own.
        std::vector<CleanableItem> items{junkItem("/elsewhere/u1", 5, CleaningCategory::systemJunk)};
        store->requestFullDiskAccessAndRetry(items, PermissionCoordinator::PromptContext::uninstall("Notes", 1));
        QVERIFY(!h.coordinator->isRequesting());
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        QCOMPARE(h.cleaner->cleanCalls.at(0).at(0).path, std::string("/elsewhere/u1"));
        QCOMPARE(store->totalFreedSpace(), qint64(5));
        h.clock.advance(3s);
        QCOMPARE(store->scanState(), ScanState::idle());

        // An empty list only clears the messages.
        store->setCleanErrorText("old");
        store->requestFullDiskAccessAndRetry({}, PermissionCoordinator::PromptContext::cleanup(0));
        QTRY_VERIFY(!store->cleanError());
        QCOMPARE(store->scanState(), ScanState::idle());
        // The count is still 1, from the first request: an empty list must neither reach the
        // cleaner nor move the state away from idle.
        QCOMPARE(h.cleaner->cleanCallCount(), size_t(1));
    }

    void newerRequestReplacesTheRetry()
    {
        StoreHarness h;
        h.access = false;
        auto store = h.makeStore<CleaningStore>();
        store->requestFullDiskAccessAndRetry({junkItem("/j/first", 1, CleaningCategory::systemJunk)},
                                             PermissionCoordinator::PromptContext::cleanup(1));
        store->requestFullDiskAccessAndRetry({junkItem("/j/second", 1, CleaningCategory::systemJunk)},
                                             PermissionCoordinator::PromptContext::cleanup(1));
        // Access is granted once both requests have been made. If the first were still alive, it
        // would show up as a second clean call or as its path in the first one.
        h.access = true;
        h.clock.advance(2s);
        QTRY_COMPARE(store->scanState(), ScanState::cleaned());
        QCOMPARE(h.cleaner->cleanCallCount(), size_t(1));
        QCOMPARE(h.cleaner->cleanCalls[0][0].path, std::string("/j/second"));
    }
};

// The store and its models need no windows, so a core application is enough. It still provides the
// event loop that the QTRY_ macros and the queued results depend on.
QTEST_GUILESS_MAIN(TestCleaningStore)
#include "tst_cleaningstore.moc"
