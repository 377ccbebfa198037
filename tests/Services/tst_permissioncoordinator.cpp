/*
 * Drives a PermissionCoordinator through request, grant, dismissal and relaunch, using fake system
 * services and a clock moved by hand. The usual path is to pass a FakeAccess's services() and the
 * clock to the coordinator, call requestAccess, flip a flag on the fake, advance the clock, then
 * read counters and state. Timed steps follow that clock, while answers from background probes
 * arrive through the event loop and are awaited with QTRY_ macros. The fake and the clock are
 * declared before the coordinator, so they outlive it.
 */
#include <QSignalSpy>
#include <QtTest>
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>

#include "ManualDelayScheduler.h"
#include "Services/Gui/PermissionCoordinator.h"

using namespace tidvex;
using namespace std::chrono_literals;
using Context = PermissionCoordinator::PromptContext;

namespace {

// The flags and the probe counter are atomic because a probe can run off the test thread: a gated
// one blocks until the test calls release(), which the test could not do if it were the thread
// waiting.
struct FakeAccess {
    std::atomic<bool> granted{false};
    std::atomic<bool> freshGranted{false};
    std::atomic<int> freshProbes{0};
    QSemaphore* freshGate = nullptr;  // when set, the child probe waits for the test
    int haptics = 0;
    QStringList opened;
    int reveals = 0;
    int resets = 0;
    int registrations = 0;

    // The callbacks are matched to Services by position, so their order must follow that struct's.
    // They capture this, so the fake has to stay at its address as long as the coordinator can
    // call them.
    PermissionCoordinator::Services services()
    {
        return {
            [this] { return granted.load(); },
            [this] {
                // Counted before the gate, so a test can see that a probe has started while it is
                // still held.
                ++freshProbes;
                if (freshGate)
                    freshGate->acquire();
                return freshGranted.load();
            },
            [this] { ++reveals; },
            [this] {
                ++resets;
                return true;
            },
            [this] { ++registrations; },
            [this](const QString& url) { opened << url; },
            [this] { ++haptics; },
        };
    }
};

}  // namespace

class TestPermissionCoordinator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headlines()
    {
        QCOMPARE(Context::cleanup(0).headline(), QString("0 item(s) need Full Disk Access"));
        QCOMPARE(Context::uninstall("Notes", 3).headline(),
                 QString("Uninstalling Notes: 3 file(s) need Full Disk Access"));
        QCOMPARE(Context::general().headline(), QString("Grant Full Disk Access"));
    }

    // With access already granted the retry runs inside requestAccess. The clock is not moved
    // here, so a retry put on it would leave the count at 0.
    void grantedRequestRunsRetryBeforeReturning()
    {
        FakeAccess access;
        access.granted = true;
        test::ManualDelayScheduler clock;
        PermissionCoordinator pc(access.services(), clock);
        int retries = 0;
        pc.requestAccess(Context::cleanup(2), {"/a"}, [&] { ++retries; });
        QCOMPARE(retries, 1);
        QVERIFY(!pc.isRequesting());
        QCOMPARE(clock.pendingCount(), size_t(0));
    }

    void grantNoticedByTickClosesAfterOneSecond()
    {
        FakeAccess access;
        test::ManualDelayScheduler clock;
        PermissionCoordinator pc(access.services(), clock);
        int retries = 0;
        pc.requestAccess(Context::uninstall("App", 1), {"/x"}, [&] { ++retries; });
        QVERIFY(pc.isRequesting());
        QCOMPARE(pc.failedItemPaths(), QStringList{"/x"});
        // Uses up the zero-delay check while access is still refused, so the grant below has to be
        // found by the one-second tick. Completion then falls due at 2000 ms: at 1999 ms retries
        // is 0, at 2000 ms it is 1.
        clock.advance(0ms);  // immediate check: not granted
        access.granted = true;
        clock.advance(1000ms);  // tick notices the grant
        QVERIFY(pc.hasFullDiskAccess());
        QVERIFY(pc.isRequesting());  // granted state stays visible for a second
        QCOMPARE(access.haptics, 1);
        QCOMPARE(retries, 0);
        clock.advance(999ms);
        QCOMPARE(retries, 0);
        clock.advance(1ms);
        QCOMPARE(retries, 1);
        QVERIFY(!pc.isRequesting());
        QVERIFY(pc.failedItemPaths().isEmpty());
        QCOMPARE(pc.context(), Context::general());
        clock.advance(10s);
        QCOMPARE(retries, 1);
        QCOMPARE(access.haptics, 1);
        QCOMPARE(clock.pendingCount(), size_t(0));  // the watch stopped
    }

    void dismissDuringGrantSecond_data()
    {
        QTest::addColumn<bool>("callRetry");
        QTest::newRow("with retry") << true;
        QTest::newRow("without retry") << false;
    }
    void dismissDuringGrantSecond()
    {
        QFETCH(bool, callRetry);
        FakeAccess access;
        test::ManualDelayScheduler clock;
        PermissionCoordinator pc(access.services(), clock);
        int retries = 0;
        pc.requestAccess(Context::cleanup(1), {}, [&] { ++retries; });
        access.granted = true;
        // Completion is now due at 1000 ms. The dismissal comes at 500 ms and the later 5 s carry
        // the clock past the due time, so a completion left on it would add a retry in either row.
        clock.advance(0ms);  // the immediate check sees the grant
        QVERIFY(pc.isRequesting());
        clock.advance(500ms);
        pc.dismiss(callRetry);
        QCOMPARE(retries, callRetry ? 1 : 0);
        QVERIFY(!pc.isRequesting());
        clock.advance(5s);  // the cancelled completion never runs
        QCOMPARE(retries, callRetry ? 1 : 0);
    }

    void dismissWithoutRetryOnlyCloses()
    {
        FakeAccess access;
        test::ManualDelayScheduler clock;
        PermissionCoordinator pc(access.services(), clock);
        // No retry is given, yet dismiss(true) asks for one: an empty callback has to be
        // tolerated.
        pc.requestAccess(Context::general(), {}, nullptr);
        pc.dismiss(true);
        QVERIFY(!pc.isRequesting());
        QCOMPARE(clock.pendingCount(), size_t(1));  // only the one-shot immediate check remains
    }

    void newRequestDropsTheOldRetry()
    {
        FakeAccess access;
        test::ManualDelayScheduler clock;
        PermissionCoordinator pc(access.services(), clock);
        int first = 0, second = 0;
        pc.requestAccess(Context::cleanup(1), {"/a"}, [&] { ++first; });
        // Replaces the first request before the clock moves. The grant is then seen at 0 ms and
        // completed at 1000 ms, well within the 3 s below, and runs the second callback alone.
        pc.requestAccess(Context::cleanup(2), {"/b"}, [&] { ++second; });
        QCOMPARE(pc.headline(), QString("2 item(s) need Full Disk Access"));
        access.granted = true;
        clock.advance(3s);
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);
    }

    void freshProcessProbeSetsRelaunchOnce()
    {
        FakeAccess access;
        access.freshGranted = true;
        test::ManualDelayScheduler clock;
        PermissionCoordinator pc(access.services(), clock);
        QSignalSpy relaunch(&pc, &PermissionCoordinator::needsRelaunchChanged);
        pc.requestAccess(Context::cleanup(1), {}, [] {});
        clock.advance(1000ms);  // tick: not visible here, starts the child probe
        QTRY_VERIFY(pc.needsRelaunch());
        QCOMPARE(access.haptics, 1);
        const int probes = access.freshProbes;
        clock.advance(5s);
        QCoreApplication::processEvents();
        QCOMPARE(access.freshProbes.load(), probes);  // no further child probes
        pc.dismiss(false);
        pc.requestAccess(Context::cleanup(1), {}, [] {});
        // Neither dismissing nor asking again clears the relaunch state, and the signal count of 1
        // covers both requests.
        QVERIFY(pc.needsRelaunch());
        QCOMPARE(relaunch.count(), 1);
    }

    void freshProbeAfterVisibleGrantDoesNotAskForRelaunch()
    {
        FakeAccess access;
        access.freshGranted = true;
        QSemaphore gate;
        access.freshGate = &gate;
        test::ManualDelayScheduler clock;
        PermissionCoordinator pc(access.services(), clock);
        pc.requestAccess(Context::cleanup(1), {}, [] {});
        clock.advance(1000ms);  // child probe started and held
        // The probe must have begun before access is granted; otherwise the test would not reach
        // the case of a child answering late.
        QTRY_COMPARE(access.freshProbes.load(), 1);
        access.granted = true;
        pc.refreshStatus();  // the grant becomes visible before the child answers
        QTRY_VERIFY(pc.hasFullDiskAccess());
        gate.release();
        // Waiting for the pool ends the probe, and processing events delivers its answer. Without
        // both steps the check below could pass just because the answer had not arrived yet.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!pc.needsRelaunch());
    }

    void refreshWithoutRequestOnlyUpdates()
    {
        FakeAccess access;
        test::ManualDelayScheduler clock;
        PermissionCoordinator pc(access.services(), clock);
        QVERIFY(!pc.hasFullDiskAccess());
        access.granted = true;
        pc.refreshStatus();
        QTRY_VERIFY(pc.hasFullDiskAccess());
        // The haptic belongs to a grant found during a request; a plain refresh gives none and
        // starts no watch.
        QCOMPARE(access.haptics, 0);
        QCOMPARE(clock.pendingCount(), size_t(0));
    }

    void settingsAndResetActions()
    {
        FakeAccess access;
        test::ManualDelayScheduler clock;
        PermissionCoordinator pc(access.services(), clock);
        pc.openSettingsAndReveal();
        QCOMPARE(access.opened.size(), 1);
        QCOMPARE(access.opened.front(), QString(PermissionCoordinator::settingsUrl));
        // The settings page opens at once, the reveal 600 ms later: 599 ms is still too early.
        clock.advance(599ms);
        QCOMPARE(access.reveals, 0);
        clock.advance(1ms);
        QCOMPARE(access.reveals, 1);
        pc.resetAndReprime();
        QCOMPARE(access.resets, 1);
        QCOMPARE(access.registrations, 1);
        // Reset and registration have already happened synchronously; the second opening of the
        // settings is given 800 ms to follow.
        clock.advance(800ms);
        QCOMPARE(access.opened.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPermissionCoordinator)
#include "tst_permissioncoordinator.moc"
