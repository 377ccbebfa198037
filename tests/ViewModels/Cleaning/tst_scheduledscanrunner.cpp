/*
 * Runs scheduled scans against a cleaning store on fake engines and checks what they change, what
 * they leave alone and how they share the store with a scan started by the user. Each case sets up
 * fake results, writes a schedule configuration, starts the run and then waits for its
 * notification or for the store's state. Gates in the fakes hold a scan or a clean at a chosen
 * point, so overlapping work can be put in a fixed order. The counters of started scans and clean
 * calls then prove what did not happen.
 */
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Platform/ByteCountFormatter.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Cleaning/ScheduledScanRunner.h"
#include "Services/SchedulerService.h"

using namespace tidvex;
using namespace tidvex::test;
using namespace std::chrono_literals;

namespace {

// The runner over the cleaning store and a scheduler on the harness's settings and clock.
struct ScheduledStores {
    // The runner is built from references to the two members above it, so it is declared last:
    // members are constructed in this order and destroyed in reverse.
    std::unique_ptr<CleaningStore> cleaningStore;
    std::unique_ptr<SchedulerService> schedulerService;
    std::unique_ptr<ScheduledScanRunner> runner;
    explicit ScheduledStores(StoreHarness& h)
        : cleaningStore(h.makeStore<CleaningStore>()),
          schedulerService(std::make_unique<SchedulerService>(h.defaults, h.clock)),
          runner(std::make_unique<ScheduledScanRunner>(*cleaningStore, *schedulerService, h.dependencies().notify))
    {
    }
    // The accessors lend plain pointers; ownership stays with the struct, so they are good only
    // while it lives.
    CleaningStore* cleaning() const { return cleaningStore.get(); }
    SchedulerService* scheduler() const { return schedulerService.get(); }
    ScheduledScanRunner* scheduledScans() const { return runner.get(); }
};

}  // namespace

class TestScheduledScanRunner : public QObject {
    Q_OBJECT

    static void configure(StoreHarness& h, ScheduledStores& store, std::vector<CleaningCategory> categories, bool autoClean,
                          int64_t minimum, bool notify = true)
    {
        // Starts from the present configuration and replaces four fields, so the rest of the
        // schedule keeps its values when the whole is written back.
        ScheduleConfig c = store.scheduler()->config();
        c.categoriesToScan = std::move(categories);
        c.autoClean = autoClean;
        c.minimumCleanSize = minimum;
        c.notifyOnCompletion = notify;
        store.scheduler()->setConfig(c);
        (void)h;
    }

    // The sentence is rebuilt around the formatted size, so callers state the bytes they expect to
    // be found.
    static QString found(int64_t bytes)
    {
        return QString("Found %1 of junk files.").arg(QString::fromStdString(formatFileBytes(bytes)));
    }

private Q_SLOTS:
    void scansTheConfiguredCategoriesOneAfterAnother()
    {
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk, U = CleaningCategory::userCache, L = CleaningCategory::largeFiles;
        h.scan->set(resultOf(S, {junkItem("/junk/s", 1500, S)}));
        h.scan->set(resultOf(U, {junkItem("/junk/u", 2000, U)}));
        h.scan->set(resultOf(L, {junkItem("/junk/l", 7, L)}));
        auto store = std::make_unique<ScheduledStores>(h);
        // A full scan comes first so that there are earlier results, a selection and a progress
        // value for the scheduled run to replace or leave alone.
        h.smartScan(*store->cleaning());
        // The scan's own disk read is waited for here; arriving later it would blur the final
        // check that the scheduled run causes none.
        QTRY_COMPARE(h.scan->diskCalls.load(), 1);
        // Leaves one item deselected, so the empty selection set at the end shows that the run
        // cleared it.
        store->cleaning()->toggleItem(store->cleaning()->categoryResults().at(S).items[0]);
        const int engines = h.scan->enginesMade.load();
        const double progress = store->cleaning()->activity()->scanProgress();

        // User Cache is named before System Junk on purpose: the start order checked below must
        // follow the configuration and not the category order.
        configure(h, *store, {U, S}, false, 0);
        // The peak is reset because the Smart Scan runs several categories at once and would hide
        // whether this run does.
        h.scan->maxRunning = 0;
        store->scheduledScans()->runScheduledScan();
        QTRY_COMPARE(h.notifications.size(), size_t(1));
        QCOMPARE(h.notifications[0].first, QString("Tidvex"));
        // 2000 + 1500 is 3500; the 7 bytes of Large Files are not configured and must not be
        // counted.
        QCOMPARE(h.notifications[0].second, found(3500));

        // The list also holds the starts of the Smart Scan, so only its last two entries belong to
        // this run.
        const auto started = h.scan->startedList();
        QCOMPARE(std::vector<CleaningCategory>(started.end() - 2, started.end()), (std::vector<CleaningCategory>{U, S}));
        QCOMPARE(h.scan->maxRunning.load(), 1);               // strictly one after another
        QCOMPARE(h.scan->enginesMade.load(), engines);        // the store's own engine
        QCOMPARE(store->cleaning()->categoryResults().size(), size_t(2));  // earlier results dropped
        QCOMPARE(store->cleaning()->totalJunkSize(), qint64(3500));
        QVERIFY(store->cleaning()->deselectedItems().isEmpty());
        // Neither the scan state, the progress objects nor the disk figures are touched.
        QCOMPARE(store->cleaning()->scanState(), ScanState::completed());
        QCOMPARE(store->cleaning()->activity()->scanProgress(), progress);
        QCOMPARE(store->cleaning()->scanTicker()->path(), QString());
        QCOMPARE(h.scan->diskCalls.load(), 1);
    }

    void automaticCleanThreshold_data()
    {
        QTest::addColumn<int>("categories");  // how many of {System Junk} to scan
        QTest::addColumn<bool>("autoClean");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<bool>("notify");
        QTest::addColumn<bool>("cleans");
        // The two files are 96 and 4 MiB, together 100 * 1,048,576 = 104,857,600 bytes. Reaching
        // the minimum exactly is enough to clean.
        QTest::newRow("exactly the minimum") << 1 << true << qint64(104857600) << true << true;
        QTest::newRow("one byte short") << 1 << true << qint64(104857601) << true << false;
        QTest::newRow("auto-clean off") << 1 << false << qint64(0) << true << false;
        QTest::newRow("no notification") << 1 << true << qint64(0) << false << true;
        // Zero bytes found do reach a minimum of 0, yet nothing may be cleaned; the notification
        // is still posted.
        QTest::newRow("empty list, minimum 0") << 0 << true << qint64(0) << true << false;
    }
    void automaticCleanThreshold()
    {
        QFETCH(int, categories);
        QFETCH(bool, autoClean);
        QFETCH(qint64, minimum);
        QFETCH(bool, notify);
        QFETCH(bool, cleans);
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk;
        h.scan->set(resultOf(S, {junkItem("/junk/a", 96 * 1024 * 1024, S), junkItem("/junk/b", 4 * 1024 * 1024, S)}));
        auto store = std::make_unique<ScheduledStores>(h);
        configure(h, *store, categories ? std::vector<CleaningCategory>{S} : std::vector<CleaningCategory>{}, autoClean,
                  minimum, notify);
        const int64_t total = categories ? 104857600 : 0;

        QSemaphore gate;  // holds an automatic clean so the totals can be read first
        // Set before the run starts, since the clean may follow the scan without a pause in which
        // to set it.
        h.cleaner->gate = &gate;
        store->scheduledScans()->runScheduledScan();
        QTRY_COMPARE(h.scan->scans.load(), categories);
        QTRY_COMPARE(store->cleaning()->totalJunkSize(), qint64(total));
        QTRY_COMPARE(h.notifications.size(), size_t(notify ? 1 : 0));
        if (notify)
            QCOMPARE(h.notifications[0].second, found(total));  // the amount found, not cleaned
        if (cleans) {
            // The clean is held at the gate, so the state stands still at zero progress until the
            // release below.
            QCOMPARE(store->cleaning()->scanState(), ScanState::cleaning(0));
            gate.release();
            QTRY_COMPARE(store->cleaning()->scanState(), ScanState::cleaned());
            QCOMPARE(h.cleaner->cleanCalls[0].size(), size_t(2));
        } else {
            // Lets queued calls run first, so a clean that was wrongly scheduled would have shown
            // itself before the checks.
            QCoreApplication::processEvents();
            // A scheduled scan does not move the scan state, so without a clean it is still idle
            // although results are there.
            QCOMPARE(store->cleaning()->scanState(), ScanState::idle());
            QCOMPARE(h.cleaner->cleanCallCount(), size_t(0));
        }
    }

    void waitsForAUserScanToEnd()
    {
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk;
        h.scan->set(resultOf(S, {junkItem("/junk/a", 10, S)}));
        auto store = std::make_unique<ScheduledStores>(h);
        configure(h, *store, {S}, false, 0);
        h.scan->gated = true;
        store->cleaning()->startSmartScan();
        // With the scans gated, the Smart Scan stops at four started categories, which gives a
        // steady count to compare with.
        QTRY_COMPARE(h.scan->startedCount(), size_t(4));
        store->scheduledScans()->runScheduledScan();
        QCoreApplication::processEvents();
        QCOMPARE(h.scan->startedCount(), size_t(4));  // not started over the user's scan
        for (CleaningCategory c : Category::scannable())
            h.scan->release(c);
        h.scan->firstEngineGate.release();  // the scheduled scan runs on the store's own engine
        QTRY_COMPARE(h.notifications.size(), size_t(1));
        // Ten categories of the user's scan plus the one scheduled afterwards.
        QCOMPARE(h.scan->startedCount(), size_t(11));
        // The waiting run still replaces the results when its turn comes, so one category is left
        // of the ten.
        QCOMPARE(store->cleaning()->categoryResults().size(), size_t(1));
        QCOMPARE(store->cleaning()->scanState(), ScanState::completed());
    }

    void olderRunNeverOverwritesANewerScan()
    {
        StoreHarness h;
        const auto S = CleaningCategory::systemJunk, U = CleaningCategory::userCache;
        h.scan->set(resultOf(S, {junkItem("/junk/newer", 20, S)}));
        // The two scans give different answers for the same category, 10 bytes from the older and
        // 20 from the newer, so the totals tell whose result was kept.
        h.scan->firstEngineResults[S] = resultOf(S, {junkItem("/junk/older", 10, S)});  // the scheduled run's answer
        auto store = std::make_unique<ScheduledStores>(h);
        // A second category, automatic cleaning and a minimum of 0 give the outdated run every
        // chance to go on, so the checks at the end mean something.
        configure(h, *store, {S, U}, true, 0);
        h.scan->gated = true;
        store->scheduledScans()->runScheduledScan();
        QTRY_COMPARE(h.scan->startedCount(), size_t(1));

        // The user starts a Smart Scan while the scheduled one is in its first category.
        store->cleaning()->startSmartScan();
        // The scheduled scan still holds its one start, and the Smart Scan adds its four beside
        // it.
        QTRY_COMPARE(h.scan->startedCount(), size_t(5));
        for (CleaningCategory c : Category::scannable())
            h.scan->release(c);
        QTRY_COMPARE(store->cleaning()->scanState(), ScanState::completed());
        h.scan->firstEngineGate.release();  // the scheduled run answers last
        // Its scan has ended and its answer is queued once no work holds the store's engine
        // any more (the store keeps the one reference); then that answer is delivered.
        QTRY_COMPARE(h.scan->firstEngine.use_count(), 1L);
        // Delivers the late answer now, so the checks below see the store after it had to turn
        // that answer down.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(store->cleaning()->categoryResults().at(S).items[0].path, std::string("/junk/newer"));
        QCOMPARE(store->cleaning()->categoryResults().size(), size_t(10));
        QCOMPARE(store->cleaning()->totalJunkSize(), qint64(20));
        // The superseded run scans no further, cleans nothing and posts nothing.
        QCOMPARE(h.scan->startedCount(), size_t(11));
        QVERIFY(h.notifications.empty());
        QCOMPARE(h.cleaner->cleanCallCount(), size_t(0));
    }
};

// These cases need an event loop but no windows, so main() creates a plain QCoreApplication.
QTEST_GUILESS_MAIN(TestScheduledScanRunner)
#include "tst_scheduledscanrunner.moc"
