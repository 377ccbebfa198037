/*
 * Exercises AppState as the link between its child stores: start-up loading, external uninstall
 * requests, section requests, removals that spread from one list to another, and scheduled scans.
 * A test fills a StoreHarness with the answers its fake engines should give, makes a store from
 * it, and then drives the store by a direct call, a signal, a posted notification or the harness
 * clock. Results that arrive through the event loop are awaited with the QTRY_ macros, while plain
 * checks cover state that must already hold. The uninstall buffer and the logger are shared by the
 * whole process, so init() resets both before a test starts.
 */
#include <QSignalSpy>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Guards.h"
#include "Logic/Scanning/Locations.h"
#include "OrphanRemoverSeam.h"
#include "Paths/Paths.h"
#include "Platform/AdminRunner.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/Logger.h"
#include "ScriptedFileOperations.h"
#include "Services/CleaningEngine.h"
#include "Services/NotificationHub.h"
#include "Services/SchedulerService.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"
#include "ViewModels/Uninstall/ExternalUninstallBuffer.h"
#include "ViewModels/Uninstall/UninstallStore.h"

using namespace tidvex;
using namespace tidvex::test;
using namespace std::chrono_literals;
using Kind = ScanState::Kind;

namespace {

// The identifier follows from the name, so "Notes" gives "com.example.Notes"; fields not set here
// keep their defaults.
InstalledApp app(const std::string& name, const std::string& path)
{
    InstalledApp a;
    a.appName = name;
    a.bundleIdentifier = "com.example." + name;
    a.path = path;
    return a;
}

// Expected badges go through the formatter, so the checks are about the figure and not about how
// units are spelled.
QString bytes(int64_t n) { return QString::fromStdString(formatFileBytes(n)); }

// Matches a part of the message, so a test can check its fixed wording and leave the variable end
// open. Because init() clears the log, a hit comes from the running test.
bool loggedContaining(const std::string& text)
{
    for (const auto& entry : Logger::shared().entries())
        if (entry.message.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot named like another plus _data supplies the rows
// for it.
class TestAppState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row. A path left
    // in the buffer would be taken by the next store as it is made, and an old log entry could
    // satisfy loggedContaining().
    void init()
    {
        ExternalUninstallBuffer::pendingPath.reset();
        Logger::shared().clearForTesting();
    }

    // ---------------------------------------------------------------- start-up

    void freshStorePublishesInitialValuesAndStartsNothing()
    {
        StoreHarness h;
        auto store = h.make(false);
        // Work queued by the constructor would run here, so the zero counters below also rule out
        // a delayed start.
        QCoreApplication::processEvents();
        QCOMPARE(store->cleaning()->scanState(), ScanState::idle());
        QVERIFY(store->cleaning()->categoryResults().empty());
        QCOMPARE(store->cleaning()->diskInfo(), DiskInfo());
        QCOMPARE(store->cleaning()->totalJunkSize(), qint64(0));
        // Access counts as granted until a probe reports otherwise. The probe counter below is
        // still 0, so this is the initial value and not a measured one.
        QCOMPARE(store->cleaning()->hasFullDiskAccess(), true);
        QVERIFY(store->uninstall()->installedApps().empty());
        QVERIFY(!store->uninstall()->pendingExternalApp() && !store->requestedSection() && !store->cleaning()->cleanError());
        QCOMPARE(store->cleaning()->scanTicker()->path(), QString());
        QCOMPARE(h.scan->diskCalls.load(), 0);
        QCOMPARE(h.accessProbes.load(), 0);
        QCOMPARE(h.appListings.load(), 0);
        QVERIFY(!store->scheduler()->isArmed());
    }

    // Both rows enable the schedule and differ only in the onboarding flag, which isolates its
    // effect on arming.
    void startupLoadsFiguresAccessAndApps_data()
    {
        QTest::addColumn<bool>("onboardingComplete");
        QTest::newRow("onboarding complete") << true;
        QTest::newRow("first run") << false;
    }
    void startupLoadsFiguresAccessAndApps()
    {
        QFETCH(bool, onboardingComplete);
        StoreHarness h;
        // The opposite of the store's initial value, so the wait for false below can end only once
        // a probe has reported.
        h.access = false;
        h.apps = {app("Notes", "/Applications/Notes.app")};
        ScheduleConfig config;
        config.isEnabled = true;
        // Settings go into the defaults before make(true), because the scheduler's state is judged
        // from what start-up finds there.
        h.defaults.set(SchedulerService::configKey, config.toJson());
        h.defaults.set("Tidvex.OnboardingComplete", onboardingComplete);

        auto store = h.make(true);
        // Loading is flagged before make() returns; the list itself comes later through the event
        // loop.
        QVERIFY(store->uninstall()->isLoadingApps());
        QTRY_COMPARE(store->cleaning()->diskInfo(), h.scan->disk);
        QTRY_COMPARE(store->cleaning()->hasFullDiskAccess(), false);
        QTRY_COMPARE(store->uninstall()->installedApps().size(), size_t(1));
        QCOMPARE(store->uninstall()->isLoadingApps(), false);
        // Scheduling enabled is not enough: it is armed only after onboarding.
        QCOMPARE(store->scheduler()->isArmed(), onboardingComplete);
    }

    // ---------------------------------------------------------------- Services hand-off

    void parkedPathIsTakenEvenWithoutStartupTasks()
    {
        StoreHarness h;
        const std::string bundle = h.fx.mkdir("Apps/Parked.app");
        // Nothing is listed in h.apps, so the parked bundle can be resolved only through this
        // lookup answer.
        h.lookupAnswers[bundle] = app("Parked", bundle);
        ExternalUninstallBuffer::pendingPath = bundle;

        auto store = h.make(false);
        // The buffer is emptied during construction, before the app has been resolved, so the same
        // path cannot be taken twice.
        QVERIFY(!ExternalUninstallBuffer::pendingPath);
        QTRY_VERIFY(store->uninstall()->selectedApp().has_value());
        QCOMPARE(store->uninstall()->selectedApp()->appName, std::string("Parked"));
        QVERIFY(store->uninstall()->pendingExternalApp().has_value());
        QCOMPARE(h.searches.size(), size_t(1));  // the related-file search started
        QCOMPARE(h.searches[0].app.path, bundle);
        // The test gives the recorded search no answer, so the scanning flag is still up.
        QVERIFY(store->uninstall()->isScanningAppFiles());
    }

    // The lookups column tells the two ways of resolving a bundle apart: 0 means it was matched in
    // the installed list or there was nothing to resolve, 1 means it had to be looked up by path.
    // The "./" row expects 0, so a differently spelled path must still match the listed app.
    void notificationHandOff_data()
    {
        QTest::addColumn<QString>("notified");  // path in the user info ("" = none)
        QTest::addColumn<QString>("parked");    // path in the buffer ("" = none)
        QTest::addColumn<QString>("expectedApp");
        QTest::addColumn<int>("lookups");
        QTest::newRow("listed bundle through ./") << "Apps/./Listed.app" << "" << "Listed" << 0;
        QTest::newRow("user info without path uses the buffer") << "" << "Apps/Listed.app" << "Listed" << 0;
        QTest::newRow("unlisted bundle is looked up") << "Elsewhere/Other.app" << "" << "Other" << 1;
        QTest::newRow("neither path nor buffer") << "" << "" << "" << 0;
        QTest::newRow("not an application") << "Elsewhere/folder" << "" << "" << 1;
    }
    void notificationHandOff()
    {
        QFETCH(QString, notified);
        QFETCH(QString, parked);
        QFETCH(QString, expectedApp);
        QFETCH(int, lookups);
        StoreHarness h;
        const std::string listed = h.fx.mkdir("Apps/Listed.app");
        const std::string other = h.fx.mkdir("Elsewhere/Other.app");
        h.fx.mkdir("Elsewhere/folder");
        h.apps = {app("Listed", listed)};
        // Only Other.app gets an answer. The plain folder has none, so its row makes one lookup
        // and ends in a rejection.
        h.lookupAnswers[other] = app("Other", other);
        auto store = h.make(false);
        store->uninstall()->loadInstalledApps();
        // The list must be complete before the post, since the rows that expect 0 lookups depend
        // on finding the app in it.
        QTRY_COMPARE(store->uninstall()->installedApps().size(), size_t(1));

        auto full = [&](const QString& rel) { return QString::fromStdString(h.fx.path(rel.toStdString())); };
        QVariantMap info;
        // An empty cell leaves the key out altogether, which is the case of a notification without
        // a path.
        if (!notified.isEmpty())
            info.insert("path", full(notified));
        // Parked after the store was made, so it is the notification and not the constructor that
        // makes the store read the buffer.
        if (!parked.isEmpty())
            ExternalUninstallBuffer::pendingPath = full(parked).toStdString();
        NotificationHub::shared().post(NotificationHub::tidvexExternalUninstall, info);

        if (expectedApp.isEmpty()) {
            // With 0 expected this passes at once, and the event processing after it gives an
            // unwanted lookup a chance to show. With 1 expected the counter may rise before the
            // result is delivered, so the log entry is awaited separately.
            QTRY_COMPARE(h.appLookups.load(), lookups);
            QCoreApplication::processEvents();
            QVERIFY(!store->uninstall()->selectedApp() && !store->uninstall()->pendingExternalApp());
            if (lookups)
                QTRY_VERIFY(loggedContaining("Finder uninstall request rejected (non-app or protected): "));
        } else {
            QTRY_VERIFY(store->uninstall()->pendingExternalApp().has_value());
            QCOMPARE(QString::fromStdString(store->uninstall()->selectedApp()->appName), expectedApp);
            QCOMPARE(h.appLookups.load(), lookups);
        }
        // Holds for every row: the buffered path was consumed, and the other rows never parked
        // one.
        QVERIFY(!ExternalUninstallBuffer::pendingPath);
    }

    void sectionRequestsAreOneShot()
    {
        StoreHarness h;
        auto store = h.make(false);
        QSignalSpy spy(store.get(), &AppState::requestedSectionChanged);
        store->requestSection(AppSection::Kind::cleaning, int(CleaningCategory::largeFiles));
        // The same request can be read as a typed optional and as a variant, and both must carry
        // the category.
        QCOMPARE(store->requestedSection(), std::optional(AppSection::cleaning(CleaningCategory::largeFiles)));
        QCOMPARE(store->requestedSectionVariant().value<AppSection>().categoryIndex(), int(CleaningCategory::largeFiles));
        store->setRequestedSectionVariant(QVariant());  // the main window consumes it
        QVERIFY(!store->requestedSection());
        // One signal for the request and one for its clearing.
        QCOMPARE(spy.count(), 2);
        QVERIFY(AppSection::apps() == AppSection::apps());
        // Equality covers the category as well as the kind: two cleaning sections with different
        // categories are not equal.
        QVERIFY(!(AppSection::cleaning(CleaningCategory::userCache) == AppSection::cleaning(CleaningCategory::trashBins)));
        QVERIFY(!(AppSection::orphans() == AppSection::spaceLens()));
    }

    // The store arms the scheduler once onboarding is complete, and its ticks run the
    // scheduled scan.
    // A removal on one screen takes the path off every other list that shows it: the
    // orphans' removal of ~/Library/Logs/SomeApp drops it (and what lies inside it) from
    // System Junk and its total; a clean of junk drops it from the orphans.
    void removalAnywhereUpdatesEveryList()
    {
        // Answers a privileged removal with a default Result and touches nothing, so the test
        // cannot raise a password prompt.
        struct NoAdmin : AdminRunner {
            Result removeListedPaths(const std::string&) override { return Result{}; }
        };
        StoreHarness h;
        const std::string home = h.fx.mkdir("home");
        const test::HomeGuard homeGuard(home);
        ScriptedFileOperations files(h.fx.root());
        files.home = home;
        files.tmp = h.fx.mkdir("tmp");
        NoAdmin runner;
        // Holds bare pointers to files and runner. Both are declared earlier, and the store later,
        // so destruction in reverse order takes the store down first and these last.
        const OrphanRemover::Dependencies dependencies{&files, &runner, {}};
        const test::OrphanRemoverSeam seam(dependencies);
        const std::string someApp = h.fx.mkdir("home/Library/Logs/SomeApp");
        const std::string inside = h.fx.file("home/Library/Logs/SomeApp/today.log", 10);
        const std::string someAppTwo = h.fx.mkdir("home/Library/Logs/SomeApp2");  // a name that only starts alike
        const std::string cache = h.fx.mkdir("home/Library/Caches/old-tool");
        h.scan->set(resultOf(CleaningCategory::systemJunk, {junkItem(someApp, 300, CleaningCategory::systemJunk),
                                                            junkItem(inside, 10, CleaningCategory::systemJunk),
                                                            junkItem(someAppTwo, 50, CleaningCategory::systemJunk)}));
        h.scan->set(resultOf(CleaningCategory::userCache, {junkItem(cache, 40, CleaningCategory::userCache)}));
        auto store = h.make(false);
        h.smartScan(*store->cleaning());
        // System Junk has 300 + 10 + 50 and User Cache 40, which makes 400. The folder and the log
        // inside it are separate entries and both count.
        QCOMPARE(store->cleaning()->totalJunkSize(), qint64(400));

        OrphanStore& orphans = *store->orphans();
        orphans.setOrphanedFiles({someApp, cache});
        orphans.setSelected(0, true);
        orphans.removeSelectedOrphans();
        // The removal is finished when the call returns, so the disk and the orphans' own list are
        // checked without waiting; the cleaning store's figures are awaited.
        QVERIFY(!paths::exists(someApp));
        QCOMPARE(orphans.orphanedFiles(), std::vector<std::string>{cache});
        // 400 - 300 - 10 leaves 90: SomeApp2 with 50 and the cache folder with 40. Matching by
        // bare text prefix would also drop SomeApp2 and leave 40, so the match has to end at a
        // path separator.
        QTRY_COMPARE(store->cleaning()->totalJunkSize(), qint64(90));
        const auto& junk = store->cleaning()->categoryResults().at(CleaningCategory::systemJunk);
        QCOMPARE(junk.items.size(), size_t(1));
        QCOMPARE(junk.items.front().path, someAppTwo);
        QCOMPARE(junk.totalSize, int64_t(50));
        // The selected total drops the removed entries too, so it equals the junk total again.
        QCOMPARE(store->cleaning()->totalSelectedSize(), qint64(90));

        // The other way: a clean of User Cache takes the folder off the orphans' list.
        orphans.setSelected(0, true);
        // The cache folder moved up to index 0 when SomeApp left the list, so it is the entry just
        // selected.
        store->cleaning()->cleanCategory(CleaningCategory::userCache);
        QTRY_VERIFY(orphans.orphanedFiles().empty());
        // The selection goes with the entry: a path that leaves the list must not stay counted as
        // selected.
        QCOMPARE(orphans.selectedCount(), 0);
    }

    // A clean through a link removes the link's target: the other lists drop the target,
    // which is gone, and keep the link, which is still there.
    void cleanThroughALinkReportsItsTarget()
    {
        // Forwards to a real CleaningEngine working on the fixture's files, because a link's
        // target comes into play only when the link is followed on disk. The engine keeps the
        // pointer to the file operations, so these must outlive it.
        struct RealCleaner final : JunkCleaner {
            CleaningEngine engine;
            explicit RealCleaner(FileOperations* files) : engine(CleaningEngine::Dependencies{files, nullptr, nullptr})
            {
            }
            CleaningResult cleanItems(const std::vector<CleanableItem>& items, std::function<void(double)> p) override
            {
                return engine.cleanItems(items, std::move(p));
            }
            CleaningResult cleanWithAdminPrivileges(const std::vector<CleanableItem>& items) override
            {
                return engine.cleanWithAdminPrivileges(items);
            }
        };
        StoreHarness h;
        const std::string home = h.fx.mkdir("home");
        const test::HomeGuard homeGuard(home);
        ScriptedFileOperations files(h.fx.root());
        files.home = home;
        const std::string target = h.fx.mkdir("home/Library/Logs/OldApp");
        h.fx.file("home/Library/Logs/OldApp/today.log", 10);
        const std::string link = h.fx.symlink("home/Library/Caches/OldApp", target);
        // Only the link is listed as junk, so the target can leave the orphans' list only because
        // the clean reports it.
        h.scan->set(resultOf(CleaningCategory::userCache, {junkItem(link, 10, CleaningCategory::userCache)}));
        AppStateDependencies d = h.dependencies();
        // Replaces just the cleaner; the other engines stay the harness's. The store is therefore
        // built directly from the changed dependencies and not by make().
        d.cleaner = std::make_shared<RealCleaner>(&files);
        AppState store(false, d);
        h.smartScan(*store.cleaning());
        store.orphans()->setOrphanedFiles({link, target});

        store.cleaning()->cleanCategory(CleaningCategory::userCache);
        QTRY_COMPARE(store.orphans()->orphanedFiles(), std::vector<std::string>{link});
        // The link is left dangling: still an entry on disk, but its target no longer exists.
        QVERIFY(paths::isSymlink(link) && !paths::exists(target));
    }

    // What Space Lens or the uninstaller moves to the Trash shows in Trash Bins: the category
    // is listed again, and its figure, the junk total and the sidebar badge follow without a
    // scan of their own; the scan state stays, and so does what the user chose. An entry new
    // to the listing comes unselected, so a clean never deletes for good what was just moved
    // there to stay recoverable; a rescan selects as the scanner does. Before any scan there
    // is no Trash Bins figure to follow.
    void spaceLensTrashShowsInTrashBins()
    {
        using C = CleaningCategory;
        StoreHarness h;
        // Plain path strings with no files behind them; the scripted scan results decide what is
        // listed.
        const std::string trash = h.fx.path("home/.local/share/Trash/files");
        const std::string cache = h.fx.path("home/.cache/tool");
        h.scan->set(resultOf(C::trashBins, {junkItem(trash + "/old.tar", 100, C::trashBins)}));
        h.scan->set(resultOf(C::userCache, {junkItem(cache, 40, C::userCache)}));
        auto store = h.make(false);
        CleaningStore& cleaning = *store->cleaning();
        // Declared after the store, whose raw pointer it is given, so it is destroyed first.
        MainWindowViewModel window;
        window.setAppState(store.get());
        // Reads the rows afresh on each call, so it shows the current badge. The fixed index 4 is
        // confirmed by the check that follows.
        const auto trashBadge = [&] { return window.cleanupRows().at(4).toMap()["badge"].toString(); };
        QCOMPARE(window.cleanupRows().at(4).toMap()["category"].toInt(), int(C::trashBins));

        Q_EMIT store->spaceLens()->pathsRemoved({h.fx.path("home/Downloads/a.iso")});
        bool settled = false;
        // The callback runs once the store is free. Waiting for it makes the checks for "no scan"
        // meaningful, since a refresh set off by the signal would have had its turn.
        cleaning.whenNotBusy([&] { settled = true; });
        QTRY_VERIFY(settled);
        QCOMPARE(h.scan->scans.load(), 0);
        QVERIFY(!cleaning.categoryResults().count(C::trashBins));
        QCOMPARE(trashBadge(), QString());

        h.smartScan(cleaning);
        QCOMPARE(trashBadge(), bytes(100));
        // The user keeps old.tar.
        cleaning.toggleItem(cleaning.categoryResults().at(C::trashBins).items.at(0));
        // The scan selected both entries, 100 + 40; unselecting old.tar leaves the 40 of the
        // cache.
        QCOMPARE(cleaning.totalSelectedSize(), qint64(40));
        QSignalSpy badges(&window, &MainWindowViewModel::badgesChanged);
        // The new listing is scripted before the signal, because the refresh reads whatever the
        // scan engine returns at that moment.
        h.scan->set(resultOf(C::trashBins, {junkItem(trash + "/old.tar", 100, C::trashBins),
                                            junkItem(trash + "/a.iso", 5'000, C::trashBins)}));
        // The signal carries the place the file was moved from. Its entry in the Trash becomes
        // known only through the new listing: 100 + 5'000 = 5'100, and 5'140 with the cache.
        Q_EMIT store->spaceLens()->pathsRemoved({h.fx.path("home/Downloads/a.iso")});
        QTRY_COMPARE(cleaning.categoryResults().at(C::trashBins).totalSize, int64_t(5'100));
        QCOMPARE(cleaning.totalJunkSize(), qint64(5'140));
        QCOMPARE(trashBadge(), bytes(5'100));
        QVERIFY(!badges.isEmpty());
        QCOMPARE(window.dashboardBadge(), bytes(5'140));
        QCOMPARE(cleaning.scanState().kind, Kind::completed);
        // Returns a copy, since a refresh may replace the stored items. qFatal() ends the process,
        // so no return is needed after the loop.
        const auto itemAt = [&](const std::string& path) {
            for (const CleanableItem& item : cleaning.categoryResults().at(C::trashBins).items)
                if (item.path == path)
                    return item;
            qFatal("%s is not listed", path.c_str());
        };
        const auto selectedIn = [&](const std::string& path) { return cleaning.isItemSelected(itemAt(path)); };
        QVERIFY(!selectedIn(trash + "/old.tar"));
        QVERIFY(!selectedIn(trash + "/a.iso"));
        QCOMPARE(cleaning.selectedCountInCategory(C::trashBins), 0);
        // Unchanged by the refresh: old.tar keeps the user's choice, a.iso is new and starts
        // unselected, and only the cache counts.
        QCOMPARE(cleaning.totalSelectedSize(), qint64(40));

        // Once listed, the user may choose it, and a later refresh keeps that choice.
        cleaning.toggleItem(itemAt(trash + "/a.iso"));
        h.scan->set(resultOf(C::trashBins, {junkItem(trash + "/old.tar", 100, C::trashBins),
                                            junkItem(trash + "/a.iso", 5'000, C::trashBins),
                                            junkItem(trash + "/Notes.app", 200, C::trashBins)}));
        // The uninstaller's signal must lead to the same refresh: 100 + 5'000 + 200 = 5'300.
        Q_EMIT store->uninstall()->pathsRemoved({h.fx.path("root/Applications/Notes.app")});
        QTRY_COMPARE(cleaning.categoryResults().at(C::trashBins).totalSize, int64_t(5'300));
        QCOMPARE(trashBadge(), bytes(5'300));
        QVERIFY(!selectedIn(trash + "/old.tar"));
        QVERIFY(selectedIn(trash + "/a.iso"));
        QVERIFY(!selectedIn(trash + "/Notes.app"));
        // The chosen a.iso with 5'000 and the cache with 40; Notes.app is new to the listing and
        // adds nothing.
        QCOMPARE(cleaning.totalSelectedSize(), qint64(5'040));

        // The dashboard's clean takes what the rule selects, and only that.
        cleaning.cleanAll();
        QTRY_COMPARE(cleaning.scanState().kind, Kind::cleaned);
        // Both categories go to the cleaner in a single call, so its first recorded call holds
        // everything that was cleaned.
        QCOMPARE(h.cleaner->cleanCallCount(), size_t(1));
        std::set<std::string> cleaned;
        for (const CleanableItem& item : h.cleaner->cleanCalls.at(0))
            cleaned.insert(item.path);
        // The two unselected Trash entries, old.tar and Notes.app, must not reach the cleaner.
        QCOMPARE(cleaned, (std::set<std::string>{cache, trash + "/a.iso"}));

        // A rescan of Trash Bins selects by the scanner's default again.
        h.scan->set(resultOf(C::trashBins, {junkItem(trash + "/old.tar", 100, C::trashBins),
                                            junkItem(trash + "/Notes.app", 200, C::trashBins)}));
        // An explicit scan starts the selection over, unlike the refresh after a move: old.tar is
        // selected again although the user had unselected it. The total is 100 + 200, as the cache
        // was cleaned before.
        cleaning.scanSingleCategory(C::trashBins);
        QTRY_COMPARE(cleaning.scanState().kind, Kind::completed);
        QVERIFY(selectedIn(trash + "/old.tar"));
        QVERIFY(selectedIn(trash + "/Notes.app"));
        QCOMPARE(cleaning.totalSelectedSize(), qint64(300));
    }

    void schedulerTickRunsTheScan()
    {
        StoreHarness h;
        ScheduleConfig c;
        c.isEnabled = true;
        c.interval = ScheduleInterval::hours1;
        c.categoriesToScan = {CleaningCategory::trashBins};
        // Both the schedule and the onboarding flag have to be stored before the store is made, or
        // the scheduler would not be armed at launch.
        h.defaults.set(SchedulerService::configKey, c.toJson());
        h.defaults.set("Tidvex.OnboardingComplete", true);
        auto store = h.make(true);
        QVERIFY(store->scheduler()->isArmed());
        // The harness clock moves only through advance(), so this is also the moment the hourly
        // interval counts from.
        const Date launch = h.clock.now();
        // One minute short of the interval: nothing may run yet. The further minute below
        // completes the hour.
        h.clock.advance(59min);
        QCoreApplication::processEvents();
        QVERIFY(h.notifications.empty());
        h.clock.advance(1min);
        QTRY_COMPARE(h.notifications.size(), size_t(1));
        // No Trash Bins result was scripted, so the scan finds 0 bytes and the notification is
        // still sent.
        QCOMPARE(h.notifications[0].second, QString("Found %1 of junk files.").arg(QString::fromStdString(formatFileBytes(0))));
        QCOMPARE(store->scheduler()->config().lastRunDate, std::optional<Date>(launch + 1h));
        // The next run is the last run plus the interval: launch + 1h + 1h.
        QCOMPARE(store->scheduler()->config().nextRunDate, std::optional<Date>(launch + 2h));

        // Switched off in the settings: later ticks do nothing.
        c = store->scheduler()->config();
        // Changes a copy of the current config, so the recorded run dates are kept and only the
        // switch differs.
        c.isEnabled = false;
        store->scheduler()->setConfig(c);
        // Long enough for three hourly runs, had the scheduler stayed armed.
        h.clock.advance(3h);
        QCoreApplication::processEvents();
        QCOMPARE(h.notifications.size(), size_t(1));
    }
};

// A core application is enough, as no test opens a window. The .moc include is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAppState)
#include "tst_appstate.moc"
