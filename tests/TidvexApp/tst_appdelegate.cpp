/*
 * Tests the application delegate and the small application object beside it, with fakes in place
 * of the desktop. Harness passes counting callbacks, a settings file and a notification hub to
 * AppDelegate; a test then changes a setting or the tray's availability, prompts the delegate and
 * reads the counters. Some notifications may arrive through the event loop, so tests process
 * events before checking the outcome. The remaining tests cover which paths are accepted for
 * uninstalling and how the onboarding flag is stored and announced.
 */
#include <QSignalSpy>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Platform/UserDefaults.h"
#include "Services/NotificationHub.h"
#include "TestSupport.h"
#include "TidvexApp/AppDelegate.h"
#include "TidvexApp/TidvexApp.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Uninstall/ExternalUninstallBuffer.h"

using namespace tidvex;

namespace {

// Kept outside the items so the counts survive them. `tornDown` counts teardown() calls and
// `alive` follows construction and destruction, so an item torn down but never destroyed would
// show up.
struct Tray {
    int made = 0;
    int tornDown = 0;
    int alive = 0;
};

class FakeItem final : public AppDelegate::MenuBarItem {
public:
    explicit FakeItem(Tray& tray) : m_tray(tray) { ++m_tray.alive; }
    ~FakeItem() override { --m_tray.alive; }
    void teardown() override { ++m_tray.tornDown; }

private:
    // A reference, so the Tray must outlive the item.
    Tray& m_tray;
};

// The delegate keeps pointers to these members and callbacks that capture `this`, so a Harness
// must stay in place and outlive what make() returns. The tests declare it first, and it is
// therefore destroyed last.
struct Harness {
    test::Fixture fx;
    // Needs `fx` to be built already, so it must stay declared after it.
    UserDefaults defaults{QString::fromStdString(fx.path("defaults.json"))};
    NotificationHub hub;
    Tray tray;
    int registrations = 0;
    int activations = 0;
    bool trayAvailable = true;

    std::unique_ptr<AppDelegate> make()
    {
        AppDelegate::Dependencies d;
        d.defaults = &defaults;
        d.hub = &hub;
        d.makeMenuBarItem = [this] {
            ++tray.made;
            return std::make_unique<FakeItem>(tray);
        };
        d.registerForFullDiskAccess = [this] { ++registrations; };
        d.activate = [this] { ++activations; };
        // Looks the flag up at each call, so a test can make the tray appear or vanish after the
        // delegate is made.
        d.isSystemTrayAvailable = [this] { return trayAvailable; };
        return std::make_unique<AppDelegate>(std::move(d));
    }
};

}  // namespace

class TestAppDelegate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test and each data row. The pending path is static and would
    // otherwise carry over from one to the next.
    void init() { ExternalUninstallBuffer::pendingPath.reset(); }

    void launchWithSettingNeverWrittenShowsTrayAndKeepsRunning()
    {
        Harness h;
        auto delegate = h.make();
        delegate->applicationDidFinishLaunching();
        QCOMPARE(h.tray.made, 1);
        QVERIFY(delegate->hasMenuBarItem());
        QCOMPARE(h.registrations, 1);
        QCOMPARE(delegate->applicationShouldTerminateAfterLastWindowClosed(), false);
        // A missing setting counts as on, and launching writes that default back to the settings.
        QCOMPARE(h.defaults.boolValue(AppDelegate::menuBarMonitorKey), std::optional<bool>(true));
    }

    void settingChangesFollowTheNotification()
    {
        Harness h;
        auto delegate = h.make();
        delegate->applicationDidFinishLaunching();

        // The notification is posted without a value, so the new setting must be stored before the
        // post for the delegate to find it.
        h.defaults.set(AppDelegate::menuBarMonitorKey, false);
        h.hub.post(NotificationHub::tidvexMenuBarMonitorChanged);
        // Keeps the event loop running until the condition holds or a timeout ends the wait, so it
        // does not matter whether delivery is immediate or queued.
        QTRY_VERIFY(!delegate->hasMenuBarItem());
        QCOMPARE(h.tray.tornDown, 1);
        QCOMPARE(h.tray.alive, 0);
        QCOMPARE(delegate->applicationShouldTerminateAfterLastWindowClosed(), true);

        // Off and absent: nothing; on again: a fresh item, once.
        delegate->syncMenuBarMonitor();
        QCOMPARE(h.tray.tornDown, 1);
        h.defaults.set(AppDelegate::menuBarMonitorKey, true);
        h.hub.post(NotificationHub::tidvexMenuBarMonitorChanged);
        QTRY_VERIFY(delegate->hasMenuBarItem());
        delegate->syncMenuBarMonitor();
        // One item from the launch and one from switching back on. The extra sync found an item in
        // place and made no third.
        QCOMPARE(h.tray.made, 2);
        QCOMPARE(h.tray.alive, 1);
    }

    // Without a system tray the item is not made, so closing the window quits; the tray's
    // arrival and departure are followed, and its departure with no window on screen asks
    // for the main window, since nothing else could bring it back.
    void trayItemFollowsTheSystemTray()
    {
        Harness h;
        h.trayAvailable = false;
        auto delegate = h.make();
        // Created before the launch so that a signal sent during it would be counted too.
        QSignalSpy windowNeeded(delegate.get(), &AppDelegate::windowNeeded);
        delegate->applicationDidFinishLaunching();
        QCOMPARE(h.tray.made, 0);
        QVERIFY(!delegate->hasMenuBarItem());
        h.hub.post(NotificationHub::tidvexMenuBarMonitorChanged);
        // Lets a queued notification arrive first; otherwise the count below could be 0 merely
        // because nothing had run yet.
        QCoreApplication::processEvents();
        QCOMPARE(h.tray.made, 0);

        h.trayAvailable = true;
        delegate->checkSystemTray();
        QVERIFY(delegate->hasMenuBarItem());
        // A repeated check with the tray still there must not make a second item.
        delegate->checkSystemTray();
        QCOMPARE(h.tray.made, 1);

        h.trayAvailable = false;
        delegate->checkSystemTray();
        QVERIFY(!delegate->hasMenuBarItem());
        QCOMPARE(h.tray.tornDown, 1);
        QCOMPARE(h.tray.alive, 0);
        // This program has no windows, so losing the item leaves nothing on screen and the signal
        // is due once.
        QCOMPARE(windowNeeded.count(), 1);

        // With the monitor switched off, a tray that comes and goes changes nothing.
        h.defaults.set(AppDelegate::menuBarMonitorKey, false);
        h.trayAvailable = true;
        delegate->checkSystemTray();
        h.trayAvailable = false;
        delegate->checkSystemTray();
        QCOMPARE(h.tray.made, 1);
        QCOMPARE(windowNeeded.count(), 1);
    }

    void underTestHarnessNoTrayAndNoObserver()
    {
        Harness h;
        auto delegate = h.make();
        // Passing true leaves out the tray item and the observer, but the disk access registration
        // still runs.
        delegate->applicationDidFinishLaunching(true);
        QCOMPARE(h.tray.made, 0);
        QCOMPARE(h.registrations, 1);
        h.hub.post(NotificationHub::tidvexMenuBarMonitorChanged);
        QCoreApplication::processEvents();
        QCOMPARE(h.tray.made, 0);
    }

    void handOver_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("expected");  // "" = refused
        // An unsuitable entry is passed over and the search goes on to the next one.
        QTest::newRow("text file then bundle") << QStringList{"/home/u/notes.txt", "/Apps/Notes.app"} << "/Apps/Notes.app";
        // The URL is turned into a local path: "%20" becomes a space and the trailing slash goes.
        QTest::newRow("file URL with trailing slash")
            << QStringList{"file:///Apps/My%20Tool.app/"} << "/Apps/My Tool.app";
        QTest::newRow("extension in capitals is refused") << QStringList{"/Apps/Notes.APP"} << "";
        QTest::newRow("remote URL is not a file") << QStringList{"https://example.com/x.app"} << "";
        QTest::newRow("relative path is refused") << QStringList{"Notes.app"} << "";
        QTest::newRow("nothing") << QStringList{} << "";
        // The dot is part of the match: "Notes.apps" has another extension and "app" has none.
        QTest::newRow("app-like name is not enough") << QStringList{"/Apps/Notes.apps", "/Apps/app"} << "";
    }
    void handOver()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, expected);
        Harness h;
        auto delegate = h.make();
        QSignalSpy posted(&h.hub, &NotificationHub::externalUninstall);
        // An empty result means the path was accepted; otherwise it holds the message to show.
        const auto error = delegate->uninstallApp(entries);
        QCoreApplication::processEvents();
        if (expected.isEmpty()) {
            QCOMPARE(error, std::optional<QString>("Select an application (.app) to uninstall."));
            // A refusal must leave no trace: no pending path, no notification and no activation.
            QVERIFY(!ExternalUninstallBuffer::pendingPath);
            QCOMPARE(posted.count(), 0);
            QCOMPARE(h.activations, 0);
        } else {
            QVERIFY(!error);
            // The path goes out twice, in the static buffer and in the notification's map under
            // "path", and both must agree.
            QCOMPARE(ExternalUninstallBuffer::pendingPath, std::optional(expected.toStdString()));
            QCOMPARE(posted.count(), 1);
            QCOMPARE(posted[0][0].toMap().value("path").toString(), expected);
            QCOMPARE(h.activations, 1);
        }
    }

    void handOverCandidatesSkipOptionsAndTheProgram()
    {
        // The program name and the option are dropped and the order is kept. "Rel/B.app" is made
        // absolute against the current directory, since uninstallApp refuses relative paths; the
        // URL stays as it is, for uninstallApp to convert.
        QCOMPARE(AppDelegate::handOverCandidates({"tidvex", "--verbose", "/Apps/A.app", "Rel/B.app", "file:///C.app"}),
                 (QStringList{"/Apps/A.app", QDir::current().absoluteFilePath("Rel/B.app"), "file:///C.app"}));
        QCOMPARE(AppDelegate::handOverCandidates({"tidvex"}), QStringList());
    }

    void onboardingFlagDefaultsFalseAndAnnouncesChanges()
    {
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        test::StoreHarness h;
        auto store = h.make(false);
        // Declared after `defaults` and `store`, so it is destroyed before the objects it was
        // given.
        TidvexApp app(defaults, store.get());
        QCOMPARE(app.onboardingComplete(), false);
        QCOMPARE(app.appStateObject(), store.get());
        QSignalSpy spy(&app, &TidvexApp::onboardingCompleteChanged);
        app.setOnboardingComplete(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(defaults.boolValue(TidvexApp::onboardingKey), std::optional<bool>(true));
        // Setting the value it already has sends no second signal, so the count stays at 1.
        app.setOnboardingComplete(true);
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
