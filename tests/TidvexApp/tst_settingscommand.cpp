#include <QSignalSpy>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Guards.h"
#include "Platform/FileViewer.h"
#include "Platform/LoginItemService.h"
#include "Platform/UserDefaults.h"
#include "Services/Gui/UpdateService.h"
#include "Services/NotificationHub.h"
#include "TestSupport.h"
#include "TidvexApp/AppDelegate.h"
#include "TidvexApp/TidvexApp.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Settings/GeneralSettingsViewModel.h"

using namespace tidvex;

namespace {

// Makes the life of a tray item visible as a number: construction adds one and destruction takes
// it away. The counter is held by reference, so it has to outlive each item.
class CountingItem final : public AppDelegate::MenuBarItem {
public:
    explicit CountingItem(int& alive) : m_alive(alive) { ++m_alive; }
    ~CountingItem() override { --m_alive; }
    void teardown() override {}

private:
    int& m_alive;
};

}  // namespace

class TestSettingsCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tray's "Settings…" offers "showSettingsWindow" to the application's objects by
    // name; the application object answers it by asking the window scene for the window.
    void applicationAnswersTheSettingsAction()
    {
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        test::StoreHarness h;
        auto store = h.make(false);
        // Declared after the defaults and the store, so it is destroyed before them and never
        // holds a dangling reference to either.
        TidvexApp app(defaults, store.get());
        QSignalSpy spy(&app, &TidvexApp::settingsWindowRequested);
        // The lookup takes the normalized signature, parentheses included, and gives -1 for a name
        // the meta-object does not know. Renaming the method would still compile and fail here.
        const int index = app.metaObject()->indexOfMethod("showSettingsWindow()");
        QVERIFY(index >= 0);
        QVERIFY(app.metaObject()->method(index).invoke(&app, Qt::DirectConnection));
        QCOMPARE(spy.count(), 1);
    }

    // "Check for Updates" that could not open the page says why, naming the page; one
    // that opened it says nothing.
    void failedUpdateCheckIsAnnounced()
    {
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        test::StoreHarness h;
        auto store = h.make(false);
        TidvexApp app(defaults, store.get());
        QSignalSpy failures(&app, &TidvexApp::updateCheckFailed);
        QString failure = "xdg-open: no method available for opening";
        QList<QUrl> opened;
        // The opener captures the failure text by reference and answers before it returns.
        // Changing the text between two checks therefore changes the next answer, and the signal
        // can be counted without waiting.
        const test::SeamGuard seam(UpdateService::setOpener, [&](const QUrl& url, UpdateService::Done done) {
            opened << url;
            done(failure);
        });
        app.checkForUpdates();
        QCOMPARE(failures.count(), 1);
        QCOMPARE(
            failures[0][0].toString(),
            QString("The release page \u201C%1\u201D could not be opened: xdg-open: no method available for opening")
                .arg(UpdateService::latestReleaseAddress()));
        // An empty text stands for a page that opened. Two opened addresses with still one failure
        // show that the second check did reach the opener and stayed silent, rather than being
        // skipped.
        failure.clear();
        app.checkForUpdates();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(failures.count(), 1);
    }

    void menuBarSwitchAddsAndRemovesTheTrayItemAtOnce()
    {
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        NotificationHub hub;
        // Declared before the delegate, because items the delegate still owns count down in their
        // destructor.
        int alive = 0;
        AppDelegate::Dependencies d;
        d.defaults = &defaults;
        d.hub = &hub;
        d.makeMenuBarItem = [&alive] { return std::make_unique<CountingItem>(alive); };
        // Fixed to true so that the result does not depend on the desktop the test runs on.
        d.isSystemTrayAvailable = [] { return true; };
        d.registerForFullDiskAccess = [] {};
        AppDelegate delegate(std::move(d));
        delegate.applicationDidFinishLaunching();
        QCOMPARE(alive, 1);

        struct NoLogin final : LoginItemService {
            std::optional<QString> registerItem() override { return std::nullopt; }
            std::optional<QString> unregisterItem() override { return std::nullopt; }
        } login;
        GeneralSettingsViewModel::Dependencies md;
        md.defaults = &defaults;
        md.hub = &hub;
        md.loginItem = &login;
        GeneralSettingsViewModel general(std::move(md));
        // The view model has no pointer to the delegate. The change can reach it only through the
        // shared defaults and hub, so the count is polled while events run.
        general.setMenuBarMonitor(false);
        QTRY_COMPARE(alive, 0);
        // With the tray item gone nothing would be left to reopen a window from, so closing the
        // last one has to end the application.
        QVERIFY(delegate.applicationShouldTerminateAfterLastWindowClosed());
        general.setMenuBarMonitor(true);
        QTRY_COMPARE(alive, 1);
        QVERIFY(delegate.hasMenuBarItem());
    }

    // A reveal that failed everywhere reaches the window through the application object.
    void revealFailureReachesTheWindow()
    {
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        test::StoreHarness h;
        auto store = h.make(false);
        TidvexApp app(defaults, store.get());
        QSignalSpy spy(&app, &TidvexApp::revealFailed);
        Q_EMIT FileViewer::failures().revealFailed("No file manager could show the item");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("No file manager could show the item"));
    }

    // "Quit Tidvex" (Ctrl+Q) ends the application's event loop once the call that asked has
    // returned. Last in this file: a quit leaves the thread's loops ended for what follows.
    void quitEndsTheEventLoop()
    {
        test::Fixture fx;
        UserDefaults defaults(QString::fromStdString(fx.path("defaults.json")));
        test::StoreHarness h;
        auto store = h.make(false);
        TidvexApp app(defaults, store.get());
        bool returned = false;
        bool timedOut = false;
        // A zero timer fires once exec() is running; a quit asked for before that would not end
        // the loop.
        QTimer::singleShot(0, &app, [&] {
            app.quit();
            returned = true;
        });
        // Ends a loop that the quit did not stop, with status 1, so the test fails instead of
        // hanging.
        QTimer::singleShot(10000, &app, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(returned);
        QVERIFY(!timedOut);
    }
};

QTEST_GUILESS_MAIN(TestSettingsCommand)
#include "tst_settingscommand.moc"
