/*
 * Drives the main window's view model without a window and checks navigation, the Back target,
 * smart scan requests, the access sheet and toast, the clean alert and the badges. The view model
 * is attached to a real AppState whose engines come from StoreHarness, so a change in a store
 * travels by signal to the view model and is read there. Requests are one-shot: the view model
 * acts on a pending section, external app or scan flag and clears it. Navigation takes effect
 * within the call and is checked at once, while scans, probes and app listings are awaited. The
 * scan flag is reached through a process-wide accessor, which tests swap for a local value and
 * restore afterwards.
 */
#include <QSignalSpy>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Services/NotificationHub.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Uninstall/UninstallStore.h"
#include "ViewModels/Orphans/OrphanStore.h"

using namespace tidvex;
using namespace tidvex::test;

namespace {

// The dashboard is not a kind of its own but the cleaning section with the smart scan category.
const AppSection dashboard = AppSection::cleaning(CleaningCategory::smartScan);
const AppSection largeFiles = AppSection::cleaning(CleaningCategory::largeFiles);

// Builds an entry for a listing or a lookup answer; the identifier is derived, so "A" becomes
// "com.example.A".
InstalledApp app(const std::string& name, const std::string& path)
{
    InstalledApp a;
    a.appName = name;
    a.bundleIdentifier = "com.example." + name;
    a.path = path;
    return a;
}

// The menu-bar flag, kept by the test.
struct Flag {
    // Starts lowered; a test raises it to simulate a scan request waiting to be picked up.
    bool value = false;
    // Member initialisers run before the constructor body, so this keeps the earlier accessors
    // before they are replaced.
    MainWindowViewModel::SmartScanFlag saved = MainWindowViewModel::smartScanFlag();
    Flag()
    {
        // The lambdas capture this, so a Flag must stay where it was made and must not be copied
        // or moved.
        MainWindowViewModel::smartScanFlag() = {[this] { return value; }, [this](bool v) { value = v; }};
    }
    // Without the restore, the global accessors would go on pointing at a destroyed Flag and break
    // later tests.
    ~Flag() { MainWindowViewModel::smartScanFlag() = saved; }
};

// Member order matters. The store is made from the harness and the controller is given the store's
// raw pointer, so construction runs top to bottom and destruction takes the controller down first.
struct Window {
    StoreHarness h;
    std::unique_ptr<AppState> store = h.make(false);
    MainWindowViewModel controller;
    Window() { controller.setAppState(store.get()); }
};

}  // namespace

class TestMainWindowViewModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsOnTheDashboardWithoutBack()
    {
        Window w;
        QCOMPARE(w.controller.selectedSection(), std::optional(dashboard));
        QCOMPARE(w.controller.sectionKey(), QString("dashboard"));
        QVERIFY(!w.controller.backVisible());
        w.controller.selectNone();
        // No selection has an empty key and category -1, which cannot be confused with a real
        // category number.
        QCOMPARE(w.controller.sectionKey(), QString());
        QCOMPARE(w.controller.selectedCategory(), -1);
    }

    void navigationRequestArmsBackAndBackReturns()
    {
        Window w;
        w.controller.select(int(AppSection::Kind::apps));
        // The view model takes the request inside this call, so the store's request is already
        // empty two lines further on.
        w.store->setRequestedSection(largeFiles);
        QCOMPARE(w.controller.selectedSection(), std::optional(largeFiles));
        QVERIFY(!w.store->requestedSection());
        QVERIFY(w.controller.backVisible());
        QCOMPARE(w.controller.backReturnSection(), std::optional(AppSection::apps()));
        w.controller.goBack();
        QCOMPARE(w.controller.selectedSection(), std::optional(AppSection::apps()));
        // Going back uses up the whole Back state: visibility, target and return section are
        // cleared together.
        QVERIFY(!w.controller.backVisible() && !w.controller.backTargetSection() && !w.controller.backReturnSection());
    }

    // Both ways of leaving the requested section, to another row and to no row at all, must drop
    // Back.
    void leavingTheRequestedSectionForgetsBack_data()
    {
        QTest::addColumn<bool>("toNothing");
        QTest::newRow("another row") << false;
        QTest::newRow("no selection") << true;
    }
    void leavingTheRequestedSectionForgetsBack()
    {
        QFETCH(bool, toNothing);
        Window w;
        w.store->setRequestedSection(largeFiles);
        QVERIFY(w.controller.backVisible());
        if (toNothing)
            w.controller.selectNone();
        else
            w.controller.select(int(AppSection::Kind::orphans));
        // Target and return section are checked separately, since a leftover of either could
        // revive Back on a later visit.
        QVERIFY(!w.controller.backTargetSection() && !w.controller.backReturnSection());
        // Coming back to the section by hand does not bring Back back.
        w.controller.select(int(AppSection::Kind::cleaning), int(CleaningCategory::largeFiles));
        QVERIFY(!w.controller.backVisible());
    }

    void requestForTheShownSectionStillArmsBack()
    {
        Window w;
        // The selection does not change here, so arming Back cannot depend on a selection change.
        // Target and return are both the dashboard, and going back merely disarms.
        w.store->setRequestedSection(dashboard);
        QVERIFY(w.controller.backVisible());
        w.controller.goBack();
        QCOMPARE(w.controller.selectedSection(), std::optional(dashboard));
        QVERIFY(!w.controller.backTargetSection());
    }

    void requestWithNothingSelectedReturnsToTheDashboard()
    {
        Window w;
        w.controller.selectNone();
        w.store->setRequestedSection(AppSection::spaceLens());
        // With nothing selected there is no section to return to, so the dashboard stands in.
        QCOMPARE(w.controller.backReturnSection(), std::optional(dashboard));
        // A second request while armed records the current selection as the return.
        w.store->setRequestedSection(largeFiles);
        // Only one return section is kept: Space Lens, shown when the second request came,
        // replaces the dashboard from the first.
        QCOMPARE(w.controller.backReturnSection(), std::optional(AppSection::spaceLens()));
        w.controller.goBack();
        QCOMPARE(w.controller.selectedSection(), std::optional(AppSection::spaceLens()));
    }

    void finderRequestShowsTheUninstallerAndKeepsBack()
    {
        Window w;
        const std::string bundle = w.h.fx.mkdir("Apps/Notes.app");
        w.h.apps = {app("Notes", bundle)};
        w.store->uninstall()->loadInstalledApps();
        // The list is awaited first, so the bundle can be found among the installed apps.
        QTRY_COMPARE(w.store->uninstall()->installedApps().size(), size_t(1));
        w.store->uninstall()->presentExternalUninstall(bundle);
        QTRY_COMPARE(w.controller.selectedSection(), std::optional(AppSection::apps()));
        // Showing the section consumes the pending app but leaves it selected, so the uninstaller
        // opens on it.
        QVERIFY(!w.store->uninstall()->pendingExternalApp());
        QVERIFY(w.store->uninstall()->selectedApp().has_value());
    }

    void smartScanNotificationIsOneShot()
    {
        Flag flag;
        Window w;
        // Moves off the dashboard, so that a later return to it proves that the request was
        // handled.
        w.controller.select(int(AppSection::Kind::orphans));
        // Without the flag the notification does nothing.
        NotificationHub::shared().post(NotificationHub::tidvexSmartScanRequested);
        QCoreApplication::processEvents();
        QCOMPARE(w.controller.selectedSection(), std::optional(AppSection::orphans()));
        QCOMPARE(w.store->cleaning()->scanState().kind, ScanState::Kind::idle);

        flag.value = true;
        NotificationHub::shared().post(NotificationHub::tidvexSmartScanRequested);
        QTRY_COMPARE(w.controller.selectedSection(), std::optional(dashboard));
        // The flag is lowered as the request is taken; otherwise windowAppeared() below would
        // start a second scan.
        QVERIFY(!flag.value);
        QCOMPARE(w.store->cleaning()->scanState().kind, ScanState::Kind::scanning);
        // The on-appear check finds the flag consumed: still one scan.
        w.controller.windowAppeared();
        QTRY_COMPARE(w.store->cleaning()->scanState().kind, ScanState::Kind::completed);
        // One scan per scannable category. A second smart scan would have doubled the count.
        QCOMPARE(w.h.scan->scans.load(), int(Category::scannable().size()));
    }

    void scanRequestWhileBusyOnlyShowsTheDashboard()
    {
        Flag flag;
        Window w;
        // Set before the scan starts, so the engine holds its results back and the store stays
        // busy until release().
        w.h.scan->gated = true;
        w.store->cleaning()->startSmartScan();
        w.controller.select(int(AppSection::Kind::apps));
        flag.value = true;
        w.controller.handleSmartScanRequested();
        QCOMPARE(w.controller.selectedSection(), std::optional(dashboard));
        // The flag is used up even though no new scan starts, so the request is not repeated when
        // the running scan ends.
        QVERIFY(!flag.value);
        for (CleaningCategory c : Category::scannable())
            w.h.scan->release(c);
        QTRY_COMPARE(w.store->cleaning()->scanState().kind, ScanState::Kind::completed);
        // The count is that of the first scan alone; the request made in between added none.
        QCOMPARE(w.h.scan->scans.load(), int(Category::scannable().size()));
    }

    void everythingPendingOnAppearEndsOnTheDashboardWithoutBack()
    {
        Flag flag;
        // Built by hand and not with Window, because the requests have to be pending before a
        // controller is attached.
        StoreHarness h;
        const std::string bundle = h.fx.mkdir("Apps/Notes.app");
        h.lookupAnswers[bundle] = app("Notes", bundle);
        auto store = h.make(false);
        store->uninstall()->presentExternalUninstall(bundle);
        // No controller exists yet to consume the pending app, so it stays until the window
        // appears.
        QTRY_VERIFY(store->uninstall()->pendingExternalApp().has_value());
        store->setRequestedSection(largeFiles);
        flag.value = true;

        MainWindowViewModel controller;
        controller.setAppState(store.get());
        controller.windowAppeared();
        // Three requests compete: the uninstaller, Large Files and the smart scan. All are
        // consumed, and the scan's dashboard is what remains shown, with no Back left over from
        // the others.
        QCOMPARE(controller.selectedSection(), std::optional(dashboard));
        QVERIFY(!store->uninstall()->pendingExternalApp() && !store->requestedSection());
        QVERIFY(!controller.backVisible() && !controller.backTargetSection());
        QCOMPARE(store->cleaning()->scanState().kind, ScanState::Kind::scanning);
        QVERIFY(!flag.value);
        // Waits for the scan to finish so that none is running when the store and the harness are
        // destroyed.
        QTRY_COMPARE(store->cleaning()->scanState().kind, ScanState::Kind::completed);
    }

    void fixableCleanOutcomeGoesToTheAccessRequestWithoutAlert()
    {
        Window w;
        w.h.access = false;
        w.h.scan->set(resultOf(CleaningCategory::userCache, {junkItem("/c/a", 10, CleaningCategory::userCache),
                                                              junkItem("/c/b", 20, CleaningCategory::userCache)}));
        // Both items are denied and the admin prompt is cancelled, so with access missing the
        // clean has no way left to remove them.
        w.h.cleaner->denied = {"/c/a", "/c/b"};
        w.h.cleaner->adminCancels = true;
        // The store assumes access until a probe reports, so the missing access has to be known
        // before the clean.
        w.store->cleaning()->checkFullDiskAccess();
        QTRY_VERIFY(!w.store->cleaning()->hasFullDiskAccess());
        w.h.smartScan(*w.store->cleaning());
        QSignalSpy alert(&w.controller, &MainWindowViewModel::cleanAlertChanged);
        w.store->cleaning()->cleanAll();
        QTRY_VERIFY(w.h.coordinator->isRequesting());
        QVERIFY(w.controller.showPermissionSheet());
        // The prompt's count is the number of denied items, here /c/a and /c/b.
        QCOMPARE(w.h.coordinator->context(), PermissionCoordinator::PromptContext::cleanup(2));
        QCOMPARE(w.h.coordinator->failedItemPaths(), (QStringList{"/c/a", "/c/b"}));
        // The failure is handed over to the access request, so no error remains that could raise
        // the alert as well.
        QVERIFY(!w.store->cleaning()->cleanError() && !w.store->cleaning()->cleanErrorIsFDAFixable());
        QVERIFY(!w.controller.showCleanAlert());
        // The denied items are kept so that they can be cleaned again once access is given.
        QCOMPARE(w.store->cleaning()->pendingPermissionRetryItems().size(), size_t(2));

        // Closing the sheet by the user drops the retry.
        const size_t cleans = w.h.cleaner->cleanCallCount();
        // Dismissal must cancel the pending retry. Access is then granted and the clock moved on,
        // and the number of cleans must not grow.
        w.controller.permissionSheetDismissed();
        QVERIFY(!w.h.coordinator->isRequesting());
        w.h.access = true;
        w.h.clock.advance(std::chrono::seconds(5));
        QCoreApplication::processEvents();
        QCOMPARE(w.h.cleaner->cleanCallCount(), cleans);
    }

    void otherCleanFailureShowsTheAlertUntilDismissed()
    {
        Window w;
        w.h.scan->set(resultOf(CleaningCategory::userCache, {junkItem("/c/busy", 10, CleaningCategory::userCache)}));
        // A failure of another sort than denied: access would not cure it, so it must lead to the
        // alert and not to the sheet.
        w.h.cleaner->failing = {"/c/busy"};
        w.h.smartScan(*w.store->cleaning());
        w.store->cleaning()->cleanAll();
        QTRY_VERIFY(w.controller.showCleanAlert());
        // The message names the item by the last part of its path, so "/c/busy" appears as "busy".
        QVERIFY(w.controller.cleanAlertMessage().startsWith("Couldn't remove busy"));
        QVERIFY(!w.h.coordinator->isRequesting());
        w.controller.dismissCleanAlert();
        // Dismissing clears the error in the store too; the alert would otherwise have a reason to
        // show again.
        QVERIFY(!w.store->cleaning()->cleanError());
        QVERIFY(!w.controller.showCleanAlert());
    }

    void accessToastFollowsProbeAndDismissal()
    {
        Window w;
        QVERIFY(!w.controller.showAccessToast());  // the store assumes access until the probe reports
        w.h.access = false;
        // Becoming active triggers a new probe, which is how a change made in the system settings
        // is noticed.
        w.controller.applicationBecameActive();
        QTRY_VERIFY(w.controller.showAccessToast());
        w.controller.dismissAccessToast();
        QVERIFY(!w.controller.showAccessToast());
        // Stays hidden for the run, also when access comes and goes again.
        w.h.access = true;
        w.controller.applicationBecameActive();
        QTRY_VERIFY(w.store->cleaning()->hasFullDiskAccess());
        w.h.access = false;
        w.controller.applicationBecameActive();
        QTRY_VERIFY(!w.store->cleaning()->hasFullDiskAccess());
        // Access was granted and lost again in between, so the dismissal is remembered apart from
        // the access state.
        QVERIFY(!w.controller.showAccessToast());
    }

    void generalRequestWithAccessRechecksAtOnce()
    {
        Window w;
        // A baseline, so that only the probe caused by the request is counted.
        const int probes = w.h.accessProbes.load();
        w.controller.requestGeneralAccess();
        // With access present there is nothing to ask for, so a new probe replaces the request.
        QVERIFY(!w.h.coordinator->isRequesting());
        QTRY_COMPARE(w.h.accessProbes.load(), probes + 1);
        w.h.access = false;
        w.controller.requestGeneralAccess();
        QVERIFY(w.h.coordinator->isRequesting());
        // The general context carries no count, unlike the cleanup context used after a failed
        // clean.
        QCOMPARE(w.h.coordinator->context(), PermissionCoordinator::PromptContext::general());
    }

    void badges()
    {
        Window w;
        QCOMPARE(w.controller.dashboardBadge(), QString());
        QCOMPARE(w.controller.appsBadge(), QString());
        QCOMPARE(w.controller.orphansBadge(), QString());
        QCOMPARE(w.controller.spaceLensBadge(), QString());
        for (const QVariant& row : w.controller.cleanupRows())
            QCOMPARE(row.toMap().value("badge").toString(), QString());

        // 1500000 bytes read as "1.5 MB", so the badge counts in powers of 1000.
        w.h.scan->set(resultOf(CleaningCategory::userCache, {junkItem("/c/a", 1500000, CleaningCategory::userCache)}));
        // A category with an entry of size 0 has a result but nothing to show, so its badge must
        // stay empty.
        w.h.scan->set(resultOf(CleaningCategory::trashBins, {junkItem("/t/zero", 0, CleaningCategory::trashBins)}));
        w.h.apps = {app("A", "/Apps/A.app"), app("B", "/Apps/B.app")};
        QSignalSpy spy(&w.controller, &MainWindowViewModel::badgesChanged);
        w.h.smartScan(*w.store->cleaning());
        w.store->uninstall()->loadInstalledApps();
        // The apps badge counts entries and not bytes. It is awaited because the listing arrives
        // through the event loop.
        QTRY_COMPARE(w.controller.appsBadge(), QString("2"));
        QVERIFY(spy.count() > 0);
        QCOMPARE(w.controller.dashboardBadge(), QString("1.5 MB"));
        const QVariantList rows = w.controller.cleanupRows();
        // There is one row per scannable category; smart scan itself is the dashboard and is
        // covered by its own badge.
        QCOMPARE(rows.size(), qsizetype(Category::scannable().size()));
        QCOMPARE(rows[0].toMap().value("label").toString(), QString("System Junk"));
        for (const QVariant& v : rows) {
            const QVariantMap row = v.toMap();
            const auto c = CleaningCategory(row.value("category").toInt());
            // The size belongs to User Cache alone. The other rows stay empty, including Trash
            // Bins with its zero-size entry.
            QCOMPARE(row.value("badge").toString(), c == CleaningCategory::userCache ? QString("1.5 MB") : QString());
        }
        w.store->orphans()->setOrphanedFiles({"/o/1"});
        // Like the apps badge this is a count, and it follows the list without a scan.
        QCOMPARE(w.controller.orphansBadge(), QString("1"));
    }
};

// Runs on a core application, so the tests need no display.
QTEST_GUILESS_MAIN(TestMainWindowViewModel)
#include "tst_mainwindowviewmodel.moc"
