#include <QDesktopServices>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "ManualDelayScheduler.h"
#include "Platform/UserDefaults.h"
#include "TestSupport.h"
#include "ViewModels/Onboarding/FDADemoViewModel.h"
#include "ViewModels/Onboarding/OnboardingViewModel.h"
#include "ViewModels/Onboarding/ReadySceneViewModel.h"

using namespace tidvex;
using namespace std::chrono_literals;

// Records the addresses the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};
using Page = OnboardingViewModel::Page;
using Frame = FDADemoViewModel::Frame;

namespace {

// The outside world of the onboarding: a switchable access answer, counters of every
// system action and haptic, a hand-moved clock and a settings file in the fixture area.
struct World {
    test::Fixture fx;
    test::ManualDelayScheduler clock;
    std::unique_ptr<UserDefaults> defaults = std::make_unique<UserDefaults>(
        QString::fromStdString(fx.path("defaults.json")));
    bool access = false;
    int probes = 0;
    int registrations = 0;
    int reveals = 0;
    int resets = 0;
    QStringList opened;
    int levelChanges = 0;
    int alignments = 0;
    int scanRequests = 0;
    QStringList order;  // reset and registration, in the order they ran

    OnboardingServices services()
    {
        OnboardingServices s;
        s.hasFullDiskAccess = [this] {
            ++probes;
            return access;
        };
        s.triggerRegistration = [this] {
            ++registrations;
            order << "register";
        };
        s.revealAppInFinder = [this] { ++reveals; };
        s.resetFullDiskAccess = [this] {
            ++resets;
            order << "reset";
            return false;
        };
        s.openUrl = [this](const QString& url) { opened << url; };
        s.playLevelChange = [this] { ++levelChanges; };
        s.playAlignment = [this] { ++alignments; };
        s.requestSmartScan = [this] { ++scanRequests; };
        s.scheduler = &clock;
        s.defaults = defaults.get();
        return s;
    }
};

// Takes a controller from the welcome page to `page` by its trailing button.
void goTo(OnboardingViewModel& flow, Page page)
{
    while (flow.page() < page)
        flow.trailingAction();
}

}  // namespace

class TestOnboardingFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesFromNumbers()
    {
        QCOMPARE(OnboardingViewModel::pageFromRaw(0), std::optional(Page::welcome));
        QCOMPARE(OnboardingViewModel::pageFromRaw(3), std::optional(Page::ready));
        QCOMPARE(OnboardingViewModel::pageFromRaw(-1), std::nullopt);
        QCOMPARE(OnboardingViewModel::pageFromRaw(4), std::nullopt);
    }

    // The bottom bar on each page: its texts, where each button leads, and what ends the flow.
    void bottomBar_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("leading");
        QTest::addColumn<QString>("trailing");
        QTest::addColumn<int>("afterLeading");  // -1: the onboarding ends
        QTest::addColumn<int>("afterTrailing");
        QTest::newRow("welcome") << int(Page::welcome) << "Skip" << "Next" << -1 << int(Page::mission);
        QTest::newRow("mission") << int(Page::mission) << "Back" << "Next" << int(Page::welcome)
                                 << int(Page::permission);
        QTest::newRow("permission") << int(Page::permission) << "Back" << "Continue" << int(Page::mission)
                                    << int(Page::ready);
        QTest::newRow("ready") << int(Page::ready) << "Back" << "Start" << int(Page::permission) << -1;
    }
    void bottomBar()
    {
        QFETCH(int, page);
        QFETCH(QString, leading);
        QFETCH(QString, trailing);
        QFETCH(int, afterLeading);
        QFETCH(int, afterTrailing);

        for (bool pressLeading : {true, false}) {
            World world;
            OnboardingViewModel flow(world.services());
            goTo(flow, Page(page));
            QCOMPARE(flow.leadingTitle(), leading);
            QCOMPARE(flow.trailingTitle(), trailing);
            QCOMPARE(flow.trailingIsStart(), page == Page::ready);
            const int alignmentsBefore = world.alignments;
            QSignalSpy completed(&flow, &OnboardingViewModel::isCompleteChanged);

            pressLeading ? flow.leadingAction() : flow.trailingAction();
            const int expected = pressLeading ? afterLeading : afterTrailing;
            if (expected < 0) {
                // Skip and Start end the onboarding where it stands, without a haptic.
                QVERIFY(flow.isComplete());
                QCOMPARE(completed.count(), 1);
                QCOMPARE(flow.page(), page);
                QCOMPARE(world.alignments, alignmentsBefore);
            } else {
                QVERIFY(!flow.isComplete());
                QCOMPARE(flow.page(), expected);
                QCOMPARE(flow.direction(), expected < page ? -1 : 1);
                QCOMPARE(world.alignments, alignmentsBefore + 1);
            }
        }
    }

    // Start asks for the first Smart Scan exactly when the page promised one (access
    // granted); Skip never does, and without access Start only ends the onboarding.
    void startRunsTheFirstScanOnlyWithAccess_data()
    {
        QTest::addColumn<bool>("access");
        QTest::addColumn<int>("requests");
        QTest::newRow("granted") << true << 1;
        QTest::newRow("missing") << false << 0;
    }
    void startRunsTheFirstScanOnlyWithAccess()
    {
        QFETCH(bool, access);
        QFETCH(int, requests);
        World world;
        world.access = access;
        OnboardingViewModel flow(world.services());
        flow.appeared();
        flow.leadingAction();  // Skip on the welcome page
        QVERIFY(flow.isComplete());
        QCOMPARE(world.scanRequests, 0);

        OnboardingViewModel second(world.services());
        second.appeared();
        goTo(second, Page::ready);
        QCOMPARE(second.hasFda(), access);
        second.trailingAction();
        QVERIFY(second.isComplete());
        QCOMPARE(world.scanRequests, requests);
        second.disappeared();
        flow.disappeared();
    }

    void movesStopAtTheEnds()
    {
        World world;
        OnboardingViewModel flow(world.services());
        QSignalSpy moved(&flow, &OnboardingViewModel::pageChanged);
        flow.advance(-1);
        QCOMPARE(flow.page(), int(Page::welcome));
        QCOMPARE(moved.count(), 0);
        QCOMPARE(world.alignments, 0);
        goTo(flow, Page::ready);
        flow.advance(1);
        QCOMPARE(flow.page(), int(Page::ready));
        QCOMPARE(world.alignments, 3);
    }

    // Access already there at launch: the first reading finds it on the welcome page (one
    // level-change haptic, no move); ticks away from the permission page do not probe; on
    // the permission page the next tick schedules the move, which comes 0.8 s later.
    void accessGrantedAtLaunch()
    {
        World world;
        world.access = true;
        OnboardingViewModel flow(world.services());
        flow.appeared();
        QCOMPARE(world.registrations, 1);
        QVERIFY(flow.hasFda());
        QCOMPARE(world.levelChanges, 1);
        QCOMPARE(world.probes, 1);

        world.clock.advance(5s);
        QCOMPARE(flow.page(), int(Page::welcome));
        QCOMPARE(world.probes, 1);

        goTo(flow, Page::permission);
        QVERIFY(!flow.autoAdvanceScheduled());
        world.clock.advance(1s);
        QVERIFY(flow.autoAdvanceScheduled());
        QCOMPARE(flow.page(), int(Page::permission));
        world.clock.advance(799ms);
        QCOMPARE(flow.page(), int(Page::permission));
        world.clock.advance(1ms);
        QCOMPARE(flow.page(), int(Page::ready));
        QCOMPARE(flow.direction(), 1);
        QVERIFY(!flow.autoAdvanceScheduled());
        QCOMPARE(world.levelChanges, 1);
        QCOMPARE(world.alignments, 3);
    }

    // Access granted in the settings while the permission page is up: within a second the
    // flow notices it (haptic), then moves on by itself. Revoking it plays nothing.
    void accessArrivesAndLeavesOnThePermissionPage()
    {
        World world;
        OnboardingViewModel flow(world.services());
        flow.appeared();
        goTo(flow, Page::permission);
        world.clock.advance(3s);
        QVERIFY(!flow.hasFda());
        QCOMPARE(world.levelChanges, 0);

        world.access = true;
        QSignalSpy hasFda(&flow, &OnboardingViewModel::hasFdaChanged);
        world.clock.advance(1s);
        QCOMPARE(hasFda.count(), 1);
        QCOMPARE(world.levelChanges, 1);
        QCOMPARE(flow.page(), int(Page::permission));
        world.clock.advance(800ms);
        QCOMPARE(flow.page(), int(Page::ready));

        // Back on the permission page without access: no haptic, no move.
        flow.leadingAction();
        world.access = false;
        world.clock.advance(200ms);  // the tick at 5 s
        QVERIFY(!flow.hasFda());
        QCOMPARE(world.levelChanges, 1);
        world.clock.advance(5s);
        QCOMPARE(flow.page(), int(Page::permission));
        QVERIFY(!flow.autoAdvanceScheduled());
    }

    // A move by hand during the 0.8 s pause happens at once; the pending move then finds the
    // page changed and only clears its flag.
    void handMoveDuringThePause_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("expected");
        QTest::newRow("Continue") << true << int(Page::ready);
        QTest::newRow("Back") << false << int(Page::mission);
    }
    void handMoveDuringThePause()
    {
        QFETCH(bool, forward);
        QFETCH(int, expected);
        World world;
        world.access = true;
        OnboardingViewModel flow(world.services());
        flow.appeared();
        goTo(flow, Page::permission);
        world.clock.advance(1s);
        QVERIFY(flow.autoAdvanceScheduled());
        world.clock.advance(300ms);
        forward ? flow.trailingAction() : flow.leadingAction();
        QCOMPARE(flow.page(), expected);
        const int alignments = world.alignments;
        world.clock.advance(500ms);
        QCOMPARE(flow.page(), expected);
        QCOMPARE(world.alignments, alignments);
        QVERIFY(!flow.autoAdvanceScheduled());
    }

    // "Back" from the ready page with access: a new move is scheduled at the next tick and
    // the flow is on the ready page again 0.8 to 1.8 s later.
    void backFromReadyReturnsByItself()
    {
        World world;
        world.access = true;
        OnboardingViewModel flow(world.services());
        flow.appeared();
        goTo(flow, Page::ready);
        world.clock.advance(400ms);
        flow.leadingAction();
        QCOMPARE(flow.page(), int(Page::permission));
        world.clock.advance(799ms);  // the tick at 1 s schedules, due at 1.8 s
        QCOMPARE(flow.page(), int(Page::permission));
        world.clock.advance(1001ms);
        QCOMPARE(flow.page(), int(Page::ready));
    }

    // Off screen, the clock stops: no more readings.
    void disappearedStopsTheReadings()
    {
        World world;
        OnboardingViewModel flow(world.services());
        flow.appeared();
        goTo(flow, Page::permission);
        world.clock.advance(2s);
        QCOMPARE(world.probes, 3);
        flow.disappeared();
        world.access = true;
        world.clock.advance(5s);
        QCOMPARE(world.probes, 3);
        QVERIFY(!flow.hasFda());
    }

    // The settings button opens the Full Disk Access pane, reveals the program half a second
    // later (even when the onboarding is gone by then) and is remembered as used.
    void openSettingsThenReveal()
    {
        World world;
        auto flow = std::make_unique<OnboardingViewModel>(world.services());
        QSignalSpy opened(flow.get(), &OnboardingViewModel::hasOpenedSettingsChanged);
        flow->openSettings();
        QCOMPARE(world.opened, QStringList{OnboardingViewModel::settingsUrl});
        QVERIFY(flow->hasOpenedSettings());
        QCOMPARE(opened.count(), 1);
        world.clock.advance(499ms);
        QCOMPARE(world.reveals, 0);
        flow.reset();
        world.clock.advance(1ms);
        QCOMPARE(world.reveals, 1);
    }

    // "Reset permissions": the reset first, then registration again; the page keeps its state.
    void resetPermissions()
    {
        World world;
        OnboardingViewModel flow(world.services());
        goTo(flow, Page::permission);
        flow.openSettings();
        flow.resetPermissions();
        QCOMPARE(world.order, (QStringList{"reset", "register"}));
        QVERIFY(flow.hasOpenedSettings());
        QCOMPARE(world.opened.size(), 1);
        QCOMPARE(flow.page(), int(Page::permission));
    }

    // Here the settings pane address opens nothing (there is no such pane, and the desktop
    // would hand it to a browser); other addresses still go to the desktop.
    void systemOpenerSkipsTheSettingsPane()
    {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler("x-apple.systempreferences", &recorder, "open");
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        const auto& system = OnboardingServices::current();
        system.openUrl(QString::fromLatin1(OnboardingViewModel::settingsUrl));
        system.openUrl("https://example.invalid/help");
        QDesktopServices::unsetUrlHandler("x-apple.systempreferences");
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl("https://example.invalid/help")});
    }

    // The welcome confetti: once per account, and only when the page stays 0.35 s.
    void readyConfettiOnce()
    {
        World world;
        {
            // Left within 0.35 s: nothing, and the flag stays unset.
            ReadySceneViewModel ready(world.services());
            ready.appeared();
            QVERIFY(ready.confettiLayerShown());
            world.clock.advance(349ms);
            ready.disappeared();
            world.clock.advance(1s);
            QVERIFY(!ready.fireConfetti());
            QVERIFY(!ready.hasSeenConfetti());
            QCOMPARE(world.levelChanges, 0);
        }
        {
            ReadySceneViewModel ready(world.services());
            QSignalSpy fired(&ready, &ReadySceneViewModel::fireConfettiChanged);
            ready.appeared();
            world.clock.advance(350ms);
            QCOMPARE(fired.count(), 1);
            QVERIFY(ready.fireConfetti());
            QVERIFY(ready.confettiLayerShown());  // stays, so the rain plays to its end
            QCOMPARE(world.defaults->boolValue(ReadySceneViewModel::hasSeenConfettiKey), std::optional(true));
            QCOMPARE(world.levelChanges, 1);
        }
        {
            // A later visit (also a later launch: the flag is stored): no layer, no haptic.
            UserDefaults reread(world.defaults->filePath());
            auto services = world.services();
            services.defaults = &reread;
            ReadySceneViewModel ready(services);
            ready.appeared();
            world.clock.advance(1s);
            QVERIFY(!ready.confettiLayerShown());
            QVERIFY(!ready.fireConfetti());
            QCOMPARE(world.levelChanges, 1);
        }
    }

    // The demo's rows at each step: only the program's row changes.
    void demoRows_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<bool>("check");
        QTest::newRow("idle") << int(Frame::idle) << false << false << false;
        QTest::newRow("highlight") << int(Frame::highlight) << false << true << false;
        QTest::newRow("toggleOn") << int(Frame::toggleOn) << true << false << false;
        QTest::newRow("granted") << int(Frame::granted) << true << false << true;
        QTest::newRow("hold") << int(Frame::hold) << true << false << true;
    }
    void demoRows()
    {
        QFETCH(int, frame);
        QFETCH(bool, switchOn);
        QFETCH(bool, highlighted);
        QFETCH(bool, check);
        const auto rows = FDADemoViewModel::rowsFor(Frame(frame));
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].name, QString("Finder"));
        QCOMPARE(rows[1].name, QString("Tidvex"));
        QCOMPARE(rows[2].name, QString("Terminal"));
        for (size_t i : {size_t(0), size_t(2)}) {
            QVERIFY(rows[i].granted);
            QVERIFY(!rows[i].highlighted);
            QVERIFY(!rows[i].checkShown);
            QVERIFY(!rows[i].isTidvex);
        }
        QVERIFY(rows[1].isTidvex);
        QCOMPARE(rows[1].granted, switchOn);
        QCOMPARE(rows[1].highlighted, highlighted);
        QCOMPARE(rows[1].checkShown, check);
    }

    // The demo's clock: the steps at 0, 0.6, 1.5, 2.3 and 2.7 s, a restart at 4.7 s, and no
    // change once it has left the screen; a new visit runs one cycle, not two.
    void demoCycle()
    {
        test::ManualDelayScheduler clock;
        FDADemoViewModel demo(clock);
        QList<int> frames;
        connect(&demo, &FDADemoViewModel::frameChanged, [&] { frames << demo.frame(); });
        demo.appeared();
        clock.advance(0ms);
        QCOMPARE(demo.frame(), int(Frame::idle));
        const std::pair<std::chrono::milliseconds, Frame> timeline[] = {
            {599ms, Frame::idle},     {600ms, Frame::highlight}, {1499ms, Frame::highlight},
            {1500ms, Frame::toggleOn}, {2300ms, Frame::granted},  {2700ms, Frame::hold},
            {4699ms, Frame::hold},    {4700ms, Frame::idle},     {5300ms, Frame::highlight}};
        std::chrono::milliseconds now = 0ms;
        for (const auto& [at, frame] : timeline) {
            clock.advance(at - now);
            now = at;
            QCOMPARE(demo.frame(), int(frame));
        }

        demo.disappeared();
        frames.clear();
        clock.advance(10s);
        QVERIFY(frames.isEmpty());
        QCOMPARE(clock.pendingCount(), size_t(0));

        demo.appeared();
        clock.advance(4700ms + 600ms);
        QCOMPARE(frames, (QList<int>{int(Frame::idle), int(Frame::highlight), int(Frame::toggleOn),
                                     int(Frame::granted), int(Frame::hold), int(Frame::idle),
                                     int(Frame::highlight)}));
    }

    // Under reduce motion the demo shows the end state and schedules nothing.
    void demoUnderReduceMotion()
    {
        test::ManualDelayScheduler clock;
        FDADemoViewModel demo(clock);
        demo.setReduceMotion(true);
        demo.appeared();
        QCOMPARE(demo.frame(), int(Frame::hold));
        QCOMPARE(clock.pendingCount(), size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestOnboardingFlow)
#include "tst_onboardingflow.moc"
