// The permission sheet's rules over the coordinator: bodies, header, primary button, the
// blocked-path list and the buttons' actions.
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "ManualDelayScheduler.h"
#include "ViewModels/Onboarding/PermissionSheetViewModel.h"

using namespace tidvex;
using namespace std::chrono_literals;
using Body = PermissionSheetViewModel::Body;
using Primary = PermissionSheetViewModel::PrimaryButton;

namespace {

// Test bench that wires a real PermissionCoordinator to a real PermissionSheetViewModel, with the
// system replaced by two access flags, a hand-moved clock and a log. Its lambdas capture `this`,
// so a Sheet has to stay where it was built. Tests flip a flag, advance the clock, then read the
// view model, `log` and `retries`.
struct Sheet {
    test::ManualDelayScheduler clock;
    // The access flags and `probes` are atomic because a retry probes from a pool thread while the
    // test thread reads and writes them.
    std::atomic<bool> access{false};
    std::atomic<bool> freshAccess{false};
    std::atomic<int> probes{0};
    QStringList log;  // the order of outside effects
    int retries = 0;
    // Members are destroyed in reverse order: the view model goes before the coordinator it was
    // handed as a raw pointer, and both go before the clock and the counters their callbacks use.
    std::unique_ptr<PermissionCoordinator> coordinator;
    std::unique_ptr<PermissionSheetViewModel> controller;

    Sheet()
    {
        PermissionCoordinator::Services services;
        services.hasFullDiskAccess = [this] {
            ++probes;
            return access.load();
        };
        services.hasFullDiskAccessInFreshProcess = [this] { return freshAccess.load(); };
        services.openUrl = [this](const QString&) { log << "openUrl"; };
        services.revealAppInFinder = [this] { log << "reveal"; };
        // Each effect logs its own word, so "levelChange" and "reveal" come from the coordinator's
        // services, while "alignment" and "revealApp" come from the sheet's own actions.
        services.playHaptic = [this] { log << "levelChange"; };
        coordinator = std::make_unique<PermissionCoordinator>(services, clock);
        PermissionSheetViewModel::Actions actions;
        actions.alignmentHaptic = [this] { log << "alignment"; };
        actions.relaunch = [this] { log << "relaunch"; };
        actions.revealApp = [this] { log << "revealApp"; };
        controller = std::make_unique<PermissionSheetViewModel>(actions, clock);
        controller->setCoordinator(coordinator.get());
    }

    // Opens a request whose prompt context carries the number of paths, 0 for the default empty
    // list. The callback only counts, so `retries` tells how often the coordinator ran it.
    void request(QStringList paths = {})
    {
        coordinator->requestAccess(PermissionCoordinator::PromptContext::cleanup(paths.size()), paths,
                                   [this] { ++retries; });
        clock.advance(0ms);  // the immediate check
    }
    // One poll tick after which a fresh process answers "readable".
    void becomeRelaunchNeeded()
    {
        // `access` stays false here: only the difference between this process and a fresh one
        // leads to the relaunch state.
        freshAccess = true;
        clock.advance(1000ms);
        // The fresh process's answer does not come with the clock tick itself, so the event loop
        // has to run until it arrives.
        QTRY_VERIFY(coordinator->needsRelaunch());
    }
    // Grants access and moves exactly one poll interval. The tick sees it at once, but the request
    // is still open afterwards, which the skip test relies on.
    void grantByTick()
    {
        access = true;
        clock.advance(1000ms);
        QVERIFY(coordinator->hasFullDiskAccess());
    }
};

}  // namespace

// Each test function, and each data row, builds its own Sheet, so no flag, log entry or clock
// position carries over.
class TestPermissionSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsTheCoordinatorState_data()
    {
        QTest::addColumn<bool>("relaunchNeeded");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<Body>("body");
        QTest::addColumn<Primary>("primary");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("caption");
        QTest::newRow("watching") << false << false << Body::Request << Primary::RetryButton << false << "lock.shield.fill"
                                  << "1-tap setup. We'll detect the change automatically.";
        QTest::newRow("relaunch needed") << true << false << Body::Relaunch << Primary::RelaunchButton << false
                                         << "lock.shield.fill" << "Access granted — relaunch to apply";
        QTest::newRow("granted") << false << true << Body::Granted << Primary::NoButton << true
                                 << "checkmark.shield.fill" << "Access granted. Retrying…";
        // Access visible in this process wins over a pending relaunch.
        QTest::newRow("granted after relaunch needed") << true << true << Body::Granted << Primary::NoButton << true
                                                       << "checkmark.shield.fill" << "Access granted. Retrying…";
    }
    void followsTheCoordinatorState()
    {
        QFETCH(bool, relaunchNeeded);
        QFETCH(bool, grant);
        Sheet s;
        // Created after the Sheet has attached its coordinator, so only signals from the request
        // onwards are counted.
        QSignalSpy changes(s.controller.get(), &PermissionSheetViewModel::stateChanged);
        s.request();
        // The relaunch step has to come first: in the row with both flags it sets up the pending
        // relaunch that the grant then overrides.
        if (relaunchNeeded)
            s.becomeRelaunchNeeded();
        if (grant)
            s.grantByTick();
        QFETCH(Body, body);
        QCOMPARE(s.controller->body(), body);
        QFETCH(Primary, primary);
        QCOMPARE(s.controller->primaryButton(), primary);
        QFETCH(bool, granted);
        QCOMPARE(s.controller->granted(), granted);
        QFETCH(QString, symbol);
        QCOMPARE(s.controller->headerSymbol(), symbol);
        QFETCH(QString, caption);
        QCOMPARE(s.controller->caption(), caption);
        // Only the "watching" row has both flags false; there, opening the request must not emit
        // stateChanged at all.
        QCOMPARE(changes.isEmpty(), !relaunchNeeded && !grant);
    }

    // Six paths are listed in full; from the seventh on a "+ N more" line counts the rest.
    void blockedPathList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("more");
        QTest::newRow("none") << 0 << 0 << "";
        QTest::newRow("one") << 1 << 1 << "";
        QTest::newRow("six") << 6 << 6 << "";
        QTest::newRow("seven") << 7 << 6 << "+ 1 more";
        QTest::newRow("twenty") << 20 << 6 << "+ 14 more";
    }
    void blockedPathList()
    {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(QString, more);
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << QStringLiteral("/Users/me/Library/item-%1").arg(i);
        Sheet s;
        QSignalSpy changes(s.controller.get(), &PermissionSheetViewModel::pathsChanged);
        s.request(paths);
        // With 20 paths, mid(0, 6) gives the first six in their original order and the remaining
        // count is 20 - 6 = 14, hence "+ 14 more".
        QCOMPARE(s.controller->shownPaths(), paths.mid(0, shown));
        QCOMPARE(s.controller->morePathCount(), count - shown);
        QCOMPARE(s.controller->moreText(), more);
        QCOMPARE(s.controller->blockedTitle(), QStringLiteral("%1 blocked path(s)").arg(count));
        QCOMPARE(s.controller->headline(), QStringLiteral("%1 item(s) need Full Disk Access").arg(count));
        // An empty list replacing an empty list is no change, so "none" expects no signal, though
        // the title and headline still show a count of 0.
        QCOMPARE(changes.isEmpty(), count == 0);
    }

    void retryWithoutAccessChangesNothing()
    {
        Sheet s;
        s.request({"/a"});
        const int before = s.probes;
        s.controller->retry();
        // Waiting for the pool and then delivering posted events makes the negative checks below
        // meaningful; without both steps they could pass merely because the answer had not arrived
        // yet.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QVERIFY(s.probes > before);  // the background re-probe ran
        QCoreApplication::sendPostedEvents();  // and its answer came back
        // The same 200 ms that close the sheet when access is there, so a wrongly scheduled close
        // would show up here.
        s.clock.advance(200ms);
        QVERIFY(s.coordinator->isRequesting());
        QVERIFY(!s.coordinator->hasFullDiskAccess());
        QCOMPARE(s.coordinator->failedItemPaths(), QStringList{"/a"});
        QCOMPARE(s.retries, 0);
    }

    void retryWithAccessClosesAndRetriesOnce()
    {
        Sheet s;
        s.request({"/a"});
        s.access = true;
        s.controller->retry();
        // The clock stands still during this wait, so access is found by the retry's own probe and
        // not by a poll tick, and the sheet is still open on the next line.
        QTRY_VERIFY(s.coordinator->hasFullDiskAccess());  // grant handling has begun
        QVERIFY(s.coordinator->isRequesting());
        s.clock.advance(200ms);
        QVERIFY(!s.coordinator->isRequesting());
        QCOMPARE(s.retries, 1);
        s.clock.advance(2000ms);  // the grant completion was cancelled
        QCOMPARE(s.retries, 1);
    }

    void skipDuringTheGrantedSecondDropsTheRetry()
    {
        Sheet s;
        s.request({"/a"});
        s.grantByTick();
        QVERIFY(s.coordinator->isRequesting());
        s.controller->skip();
        QVERIFY(!s.coordinator->isRequesting());
        // Runs well past the pause between grant and automatic retry, so a completion that
        // survived the skip would raise `retries`.
        s.clock.advance(2000ms);
        QCOMPARE(s.retries, 0);
    }

    void openSettingsPlaysTheAlignmentHapticFirst()
    {
        Sheet s;
        s.request();
        // Drops whatever opening the request logged, leaving only the button's effects to compare.
        s.log.clear();
        s.controller->openSettings();
        // Gives delayed effects time to run but stays below the 1000 ms poll interval.
        s.clock.advance(600ms);
        QCOMPARE(s.log, (QStringList{"alignment", "openUrl", "reveal"}));
        QVERIFY(s.coordinator->isRequesting());
    }

    void withoutCoordinatorTheButtonsDoNothing()
    {
        Sheet s;
        // Detaches the coordinator the Sheet's constructor attached; the object itself lives on,
        // so any effect it caused would still reach the log.
        s.controller->setCoordinator(nullptr);
        s.controller->openSettings();
        s.controller->retry();
        s.controller->skip();
        s.clock.advance(1000ms);
        // The haptic is the sheet's own action and plays even without a coordinator; the exact
        // comparison rules out an opened address or a reveal.
        QCOMPARE(s.log, QStringList{"alignment"});
        QCOMPARE(s.controller->body(), Body::Request);
        QCOMPARE(s.controller->headline(), QStringLiteral("Grant Full Disk Access"));
    }
};

// Provides a QCoreApplication without a GUI, enough for the event delivery the retry and relaunch
// tests wait on.
QTEST_GUILESS_MAIN(TestPermissionSheet)
#include "tst_permissionsheetviewmodel.moc"
