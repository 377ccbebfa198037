/*
 * Drives MenuBarController through fakes of the platform's status item, popover and windows, while
 * the real monitor, notification hub and window opener run beside it. A Rig wires these together;
 * tests act by emitting the fakes' signals or by moving a hand-driven clock, then read what the
 * fakes recorded. The fakes write their effects to one shared log, which lets a test check order
 * across objects, such as the popover closing before the item goes. Processor figures and
 * notifications arrive through the event loop, so tests let it run before they look for them.
 */
#include <QWindow>
#include <QtTest>
#include <cmath>
#include <limits>

#include "ManualDelayScheduler.h"
#include "Services/Gui/MenuBarController.h"
#include "Services/Gui/MenuBarFigures.h"
#include "Services/Gui/MenuBarQuickActionBuffer.h"
#include "Services/Gui/WindowOpener.h"
#include "Services/NotificationHub.h"
#include "Services/SystemMonitor.h"

using namespace tidvex;
using namespace std::chrono_literals;

namespace {

// One log shared by the fakes, so tests can check the order of effects across objects.
using EventLog = QStringList;

// Stores what the controller sets on it. The button answer is fixed at construction, since the
// controller decides by it what to set up.
class FakeStatusItem : public MenuBarStatusItem {
public:
    FakeStatusItem(bool button, EventLog& log) : m_button(button), m_log(log) {}

    bool hasButton() const override { return m_button; }
    void setAutosaveName(const QString& name) override { autosaveName = name; }
    void setVisible(bool v) override { visible = v; }
    void setImage(const QImage& i, QSize size, bool isTemplate) override
    {
        image = i;
        pointSize = size;
        templateImage = isTemplate;
        ++imageSets;
    }
    void setToolTip(const QString& text) override { toolTip = text; }
    QRect buttonBounds() const override { return bounds; }
    // Only notes the removal; the object itself stays, so a test can still inspect it after
    // teardown.
    void remove() override
    {
        removed = true;
        m_log << "remove item";
    }
    void setContextMenu(const QStringList& titles) override { contextMenu = titles; }

    QString autosaveName;
    bool visible = false;
    QImage image;
    QSize pointSize;
    bool templateImage = false;
    // Counts the calls, so a test can tell an image that was never set from one that was set to an
    // empty image.
    int imageSets = 0;
    QString toolTip;
    bool removed = false;
    // Away from the origin and not empty, so a popover anchored to a default rectangle wouldn't
    // match it.
    QRect bounds{1200, 0, 24, 24};
    QStringList contextMenu;

private:
    bool m_button;
    EventLog& m_log;
};

// Showing and taking the keyboard focus are logged as separate entries, because the controller has
// to do them in that order.
class FakePopover : public MenuBarPopover {
public:
    explicit FakePopover(EventLog& log) : m_log(log) {}

    bool isShown() const override { return shown; }
    void showRelativeTo(const QRect& a) override
    {
        shown = true;
        anchor = a;
        m_log << "show popover";
    }
    void makeKey() override { m_log << "make popover key"; }
    void performClose() override
    {
        shown = false;
        m_log << "close popover";
    }

    bool shown = false;
    QRect anchor;

private:
    EventLog& m_log;
};

// Hands out the fakes and keeps a plain pointer to each, so a test can reach objects that the
// controller owns.
class FakePlatform : public MenuBarPlatform {
public:
    FakePlatform(EventLog& log) : m_log(log) {}

    std::unique_ptr<MenuBarStatusItem> makeStatusItem() override
    {
        auto made = std::make_unique<FakeStatusItem>(hasButton, m_log);
        item = made.get();
        return made;
    }
    std::unique_ptr<MenuBarPopover> makePopover(SystemMonitor& monitor) override
    {
        popoverMonitor = &monitor;
        auto made = std::make_unique<FakePopover>(m_log);
        popover = made.get();
        return made;
    }
    std::optional<QImage> assetImage(const QString& name) override
    {
        // Requests are noted as well as answered, so a test can show that the symbol isn't asked
        // for when the asset exists.
        assetRequests << name;
        return asset;
    }
    QImage symbolImage(const QString& name) override
    {
        symbolRequests << name;
        return symbol;
    }
    QList<QWindow*> windows() const override { return windowList; }
    void makeKeyAndOrderFront(QWindow* window) override
    {
        fronted << window;
        m_log << "order front " + window->title();
    }
    // Reports an action as handled only if the test listed its name, which lets a test choose
    // whether the controller has to go on to its next action name.
    bool sendAction(const QByteArray& name) override
    {
        m_log << "send " + QString::fromLatin1(name);
        return handledActions.contains(QString::fromLatin1(name));
    }
    void terminate() override { ++terminations; }

    bool hasButton = true;
    // Red for the asset and blue for the symbol: the colour of the item's image tells which of the
    // two was used.
    std::optional<QImage> asset = solid(Qt::red);
    QImage symbol = solid(Qt::blue);
    QStringList assetRequests, symbolRequests, handledActions;
    QList<QWindow*> windowList, fronted;
    int terminations = 0;
    // Borrowed pointers: the objects go to the caller of the make functions. They must not be used
    // once the controller has been destroyed.
    FakeStatusItem* item = nullptr;
    FakePopover* popover = nullptr;
    SystemMonitor* popoverMonitor = nullptr;

    static QImage solid(QColor color)
    {
        // 36 pixels a side, while the tests expect a size of 18 points, so the icon has two pixels
        // for each point.
        QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
        image.fill(color);
        return image;
    }

private:
    EventLog& m_log;
};

// The monitor's processor figure moves by the tick differences a test chooses.
struct FakeHost {
    // Running totals, not a load: the monitor works with the difference between two readings, so
    // these starting values don't show up in a figure.
    SystemMonitor::CpuTicks ticks{100, 0, 900, 0};

    SystemMonitor::Sources sources()
    {
        // The first source captures this host by pointer, so the host has to stay in place for as
        // long as the monitor samples it. The memory and disk answers are constants, as no test
        // here depends on them.
        return {[this] { return std::optional(ticks); }, [] { return std::optional<int64_t>(4096); },
                [] { return int64_t(8192); }, [] { return std::optional<SystemMonitor::VolumeCapacity>(); }};
    }
    // The next sample reads `busy` more busy ticks and `idle` more idle ones.
    void advance(uint64_t busy, uint64_t idle)
    {
        ticks.user += busy;
        ticks.idle += idle;
    }
};

// A controller over fakes, with everything a test looks at.
struct Rig {
    // The order of the members matters. They are destroyed from the bottom up, so the controller
    // goes first, while the monitor, hub, opener and log it works with still exist.
    EventLog log;
    FakeHost host;
    test::ManualDelayScheduler clock;
    SystemMonitor monitor{host.sources(), clock};
    NotificationHub hub;
    WindowOpener opener;
    // Owned by the controller through its dependencies, so this pointer, like item() and
    // popover(), is no longer valid after controller.reset().
    FakePlatform* platform = nullptr;
    std::unique_ptr<MenuBarController> controller;

    explicit Rig(bool hasButton = true, std::optional<QImage> asset = FakePlatform::solid(Qt::red))
    {
        auto fake = std::make_unique<FakePlatform>(log);
        // Both settings must be in place before the controller is made, because its constructor
        // already creates the item and asks for the image.
        fake->hasButton = hasButton;
        fake->asset = std::move(asset);
        // Taken before the move below, which leaves the unique_ptr empty.
        platform = fake.get();
        MenuBarController::Dependencies d;
        d.platform = std::move(fake);
        d.monitor = &monitor;
        d.hub = &hub;
        d.windowOpener = &opener;
        controller = std::make_unique<MenuBarController>(std::move(d));
    }
    FakeStatusItem& item() { return *platform->item; }
    FakePopover& popover() { return *platform->popover; }
    // The next tick measures busy / (busy + idle).
    void sample(uint64_t busy, uint64_t idle)
    {
        // The counters have to move before the clock does: the tick reads them, and in the other
        // order it would find no difference. sample(424, 576) gives 424 / 1000, or 42 %.
        host.advance(busy, idle);
        clock.advance(2s);
    }
};

// The caller owns the window, while the fake platform's list holds plain pointers, so the window
// must live for as long as the controller may look through that list.
std::unique_ptr<QWindow> window(const QString& title, Qt::WindowFlags flags = Qt::Window, bool show = true)
{
    auto w = std::make_unique<QWindow>();
    w->setTitle(title);
    w->setFlags(flags);
    w->resize(200, 100);
    if (show)
        w->show();
    return w;
}

}  // namespace

class TestMenuBarController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The flag is static and outlives each Rig, so a scan requested in one test would otherwise
    // still be set in the next.
    void init() { MenuBarQuickActionBuffer::setSmartScanRequested(false); }

    // The rows sit around the rounding limit: 0.005 is 0.5 % and goes up to 1, 0.0049 is 0.49 %
    // and goes down to 0. 0.125 is 12.5 % and must give 13, where rounding halves to the even
    // number would give 12.
    void figures_data()
    {
        QTest::addColumn<double>("cpu");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("detail");
        QTest::newRow("0.424") << 0.424 << "CPU 42%" << "42%";
        QTest::newRow("half goes up") << 0.005 << "CPU 1%" << "1%";
        QTest::newRow("just under half") << 0.0049 << "CPU 0%" << "0%";
        QTest::newRow("exact half") << 0.125 << "CPU 13%" << "13%";
        QTest::newRow("idle") << 0.0 << "CPU 0%" << "0%";
        QTest::newRow("full") << 1.0 << "CPU 100%" << "100%";
    }
    void figures()
    {
        QFETCH(double, cpu);
        QFETCH(QString, status);
        QFETCH(QString, detail);
        QCOMPARE(MenuBarFigures::statusText(cpu), status);
        QCOMPARE(MenuBarFigures::toolTipText(cpu), QString::fromUtf8("Tidvex · ") + status);
        QCOMPARE(MenuBarFigures::cpuDetail(cpu), detail);
    }

    void meterDetailsAndClamping()
    {
        // Widened to 64 bits first, since 16 * gib is 2^34 and doesn't fit in an int.
        const qint64 gib = qint64(1) << 30;
        QCOMPARE(MenuBarFigures::bytesDetail(8 * gib, 16 * gib), QString("8 GB / 16 GB"));
        // Memory style for the disk as well: 1.5 GiB, not 1.61 GB.
        QCOMPARE(MenuBarFigures::bytesDetail(gib + gib / 2, 500 * gib), QString("1.5 GB / 500 GB"));
        // A zero amount is spelled out in words and in KB, unlike the other sizes.
        QCOMPARE(MenuBarFigures::bytesDetail(0, 0), QString("Zero KB / Zero KB"));
        QCOMPARE(MenuBarFigures::meterFraction(0.5), 0.5);
        QCOMPARE(MenuBarFigures::meterFraction(1.7), 1.0);
        QCOMPARE(MenuBarFigures::meterFraction(-0.2), 0.0);
        // Infinity counts as a full meter and NaN as an empty one. NaN needs its own care, because
        // its comparisons are all false and a plain clamp would let it through.
        QCOMPARE(MenuBarFigures::meterFraction(std::numeric_limits<double>::infinity()), 1.0);
        QCOMPARE(MenuBarFigures::meterFraction(std::nan("")), 0.0);
    }

    void creationShowsTheItemAndStartsTheMonitor()
    {
        Rig rig;
        QCOMPARE(rig.item().autosaveName, QString("TidvexSystemMonitor"));
        QVERIFY(rig.item().visible);
        QCOMPARE(rig.platform->assetRequests, QStringList{"MenuBarIcon"});
        QVERIFY(rig.platform->symbolRequests.isEmpty());
        QCOMPARE(rig.item().image, FakePlatform::solid(Qt::red));
        QCOMPARE(rig.item().pointSize, QSize(18, 18));
        QVERIFY(rig.item().templateImage);
        QCOMPARE(rig.controller->accessibilityLabel(), QString("Tidvex"));
        // No sample has been taken yet, so the text starts at 0 % instead of staying empty until
        // the first tick.
        QCOMPARE(rig.item().toolTip, QString::fromUtf8("Tidvex · CPU 0%"));
        QCOMPARE(rig.controller->accessibilityValue(), QString("CPU 0%"));
        QVERIFY(rig.monitor.isRunning());
        // Creating the controller counts as one ordinary observer, which is enough to start the
        // timer. It takes no detail observer while the popover is closed.
        QCOMPARE(rig.monitor.observerCount(), 1);
        QCOMPARE(rig.monitor.detailObserverCount(), 0);
        QCOMPARE(rig.platform->popoverMonitor, &rig.monitor);
        QVERIFY(!rig.popover().shown);
    }

    // The symbol must be shown at the same size and as a template too, so that the fallback
    // behaves like the asset.
    void missingAssetFallsBackToTheSparklesSymbol()
    {
        Rig rig(true, std::nullopt);
        QCOMPARE(rig.platform->symbolRequests, QStringList{"sparkles"});
        QCOMPARE(rig.item().image, FakePlatform::solid(Qt::blue));
        QCOMPARE(rig.item().pointSize, QSize(18, 18));
        QVERIFY(rig.item().templateImage);
    }

    // The shares are busy / (busy + idle): 5 / 1000 is 0.5 % and rounds up to 1, 49 / 10000 is
    // 0.49 % and rounds down to 0. With no idle ticks, 10 / 10 gives 100 %.
    void tooltipFollowsTheProcessorFigure_data()
    {
        QTest::addColumn<int>("busy");
        QTest::addColumn<int>("idle");
        QTest::addColumn<QString>("status");
        QTest::newRow("42 %") << 424 << 576 << "CPU 42%";
        QTest::newRow("half a percent rounds up") << 5 << 995 << "CPU 1%";
        QTest::newRow("0.49 % rounds down") << 49 << 9951 << "CPU 0%";
        QTest::newRow("all busy") << 10 << 0 << "CPU 100%";
    }
    void tooltipFollowsTheProcessorFigure()
    {
        QFETCH(int, busy);
        QFETCH(int, idle);
        QFETCH(QString, status);
        Rig rig;
        rig.sample(busy, idle);
        // Delivered through the event loop, after the monitor has stored the figure.
        QCOMPARE(rig.controller->accessibilityValue(), QString("CPU 0%"));
        // The sample alone leaves the old text in place, as the check above shows; the queued
        // update is carried out here.
        QCoreApplication::processEvents();
        QCOMPARE(rig.controller->accessibilityValue(), status);
        QCOMPARE(rig.item().toolTip, QString::fromUtf8("Tidvex · ") + status);
    }

    void clickTogglesThePopoverBesideTheItem()
    {
        Rig rig;
        Q_EMIT rig.item().buttonClicked();
        QVERIFY(rig.popover().shown);
        QCOMPARE(rig.popover().anchor, rig.item().bounds);
        QCOMPARE(rig.log, (EventLog{"show popover", "make popover key"}));
        Q_EMIT rig.item().buttonClicked();
        QVERIFY(!rig.popover().shown);
        // A direct call takes the same path as a click. Of the three toggles two open the popover,
        // hence the count of 2 below.
        rig.controller->togglePopover();
        QVERIFY(rig.popover().shown);
        QCOMPARE(rig.log.count("show popover"), 2);
    }

    // Without a button there is nowhere to put an image, tooltip or label and nothing to anchor
    // the popover to. The item is still shown and the monitor still runs, so teardown has the same
    // things to release.
    void withoutAButtonOnlyTheItemAndTheActionsRemain()
    {
        Rig rig(false);
        QCOMPARE(rig.item().imageSets, 0);
        QVERIFY(rig.item().toolTip.isEmpty());
        QVERIFY(rig.controller->accessibilityLabel().isEmpty());
        QVERIFY(rig.platform->assetRequests.isEmpty());
        QVERIFY(rig.item().visible);
        QCOMPARE(rig.monitor.observerCount(), 1);
        Q_EMIT rig.item().buttonClicked();
        rig.controller->togglePopover();
        QVERIFY(!rig.popover().shown);
        // Measures 50 %, so there is a new figure that would reach the tooltip if one were kept up
        // to date.
        rig.sample(1, 1);
        QCoreApplication::processEvents();
        QVERIFY(rig.item().toolTip.isEmpty());
        // The quick actions still work.
        QSignalSpy scans(&rig.hub, &NotificationHub::smartScanRequested);
        Q_EMIT rig.popover().smartScan();
        QVERIFY(MenuBarQuickActionBuffer::smartScanRequested());
        // wait() only counts a signal that arrives while it is waiting. It would fail if the hub
        // had already sent the notification during the emit above, so this also checks that
        // delivery is deferred.
        QVERIFY(scans.wait(1000));
    }

    void scanNowWithoutMainWindowOpensItThroughTheOpener()
    {
        Rig rig;
        QSignalSpy scans(&rig.hub, &NotificationHub::smartScanRequested);
        QStringList opened;
        bool flagWhenOpened = false, popoverShownWhenOpened = true;
        // Notes the state at the moment of opening, which can't be told apart afterwards: the
        // popover must be closed and the request already set, so that a window being opened finds
        // it.
        rig.opener.open = [&](const QString& identifier) {
            opened << identifier;
            flagWhenOpened = MenuBarQuickActionBuffer::smartScanRequested();
            popoverShownWhenOpened = rig.popover().shown;
        };
        // Only panels, untitled and hidden windows: none of them is the main window.
        auto tool = window("tool", Qt::Tool);
        auto popup = window("popup", Qt::Popup);
        auto frameless = window("frameless", Qt::Window | Qt::FramelessWindowHint);
        auto hidden = window("hidden", Qt::Window, false);
        // Each window fails for a different reason: tool window, popup, no title bar, not visible.
        // With no candidate left, the controller has to fall back on the opener.
        rig.platform->windowList = {tool.get(), popup.get(), frameless.get(), hidden.get()};
        rig.controller->togglePopover();

        Q_EMIT rig.popover().smartScan();
        QCOMPARE(opened, QStringList{"main"});
        QVERIFY(flagWhenOpened);
        QVERIFY(!popoverShownWhenOpened);
        QVERIFY(rig.platform->fronted.isEmpty());
        QVERIFY(MenuBarQuickActionBuffer::smartScanRequested());
        QVERIFY(scans.wait(1000));
        // Gives a second notification, had one been queued, the chance to arrive before the count
        // is checked.
        QCoreApplication::processEvents();
        QCOMPARE(scans.count(), 1);
    }

    void scanNowWithMainWindowBringsItForward()
    {
        Rig rig;
        QSignalSpy scans(&rig.hub, &NotificationHub::smartScanRequested);
        int opened = 0;
        rig.opener.open = [&](const QString&) { ++opened; };
        auto tool = window("tool", Qt::Tool);
        auto main = window("main window");
        auto settings = window("settings");
        // Both titled windows would do, and the first in the list is taken. The tool window ahead
        // of them is skipped.
        rig.platform->windowList = {tool.get(), main.get(), settings.get()};

        Q_EMIT rig.popover().smartScan();
        QCOMPARE(rig.platform->fronted, QList<QWindow*>{main.get()});
        QCOMPARE(opened, 0);
        QVERIFY(MenuBarQuickActionBuffer::smartScanRequested());
        QVERIFY(scans.wait(1000));
        QCOMPARE(scans.count(), 1);
    }

    // There is neither a window in the list nor a function in the opener. The request stays set
    // and the notification still goes out, so the scan isn't lost because no window could be
    // shown.
    void scanNowWithoutWindowOrOpenerLeavesTheRequestSet()
    {
        Rig rig;
        QSignalSpy scans(&rig.hub, &NotificationHub::smartScanRequested);
        Q_EMIT rig.popover().smartScan();
        QVERIFY(rig.platform->fronted.isEmpty());
        QVERIFY(MenuBarQuickActionBuffer::smartScanRequested());
        QVERIFY(scans.wait(1000));
    }

    void openAppPresentsTheWindowWithoutRequestOrNotification()
    {
        Rig rig;
        QSignalSpy posted(&rig.hub, &NotificationHub::posted);
        QStringList opened;
        rig.opener.open = [&](const QString& identifier) { opened << identifier; };
        rig.controller->togglePopover();
        // Closes the popover and presents the window just as a scan does, but must leave the scan
        // flag alone.
        Q_EMIT rig.popover().openApp();
        QVERIFY(!rig.popover().shown);
        QCOMPARE(opened, QStringList{"main"});
        QVERIFY(!MenuBarQuickActionBuffer::smartScanRequested());

        auto main = window("main window");
        rig.platform->windowList = {main.get()};
        Q_EMIT rig.popover().openApp();
        QCOMPARE(rig.platform->fronted, QList<QWindow*>{main.get()});
        // Still 1 from the first time: once a suitable window exists it is brought forward and the
        // opener isn't called again.
        QCOMPARE(opened.size(), 1);
        // Notifications arrive through the event loop, so checking for zero without running it
        // would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(posted.count(), 0);
    }

    void mainWindowCandidate()
    {
        auto tool = window("tool", Qt::Tool);
        auto dialog = window("dialog", Qt::Dialog);
        auto noFocus = window("no focus", Qt::Window | Qt::WindowDoesNotAcceptFocus);
        auto minimized = window("minimized");
        minimized->setWindowState(Qt::WindowMinimized);
        auto child = window("child", Qt::Window, false);
        // Having a parent makes this an embedded window rather than a top-level one. It is shown
        // afterwards, so it isn't being hidden that rules it out.
        child->setParent(dialog.get());
        child->show();

        // An empty list gives a null pointer, the same answer as a list without a suitable window.
        QCOMPARE(MenuBarController::mainWindowCandidate({}), nullptr);
        QCOMPARE(MenuBarController::mainWindowCandidate({tool.get(), noFocus.get(), child.get()}), nullptr);
        // A minimized window still counts; dialogs have a title bar and are no panels.
        QCOMPARE(MenuBarController::mainWindowCandidate({tool.get(), minimized.get(), dialog.get()}),
                 minimized.get());
        // The same two windows as above in the other order give the other result, so position in
        // the list decides, not the kind of window or whether it is minimized.
        QCOMPARE(MenuBarController::mainWindowCandidate({dialog.get(), minimized.get()}), dialog.get());
    }

    void settingsGoThroughTheResponderChain()
    {
        Rig rig;
        rig.controller->togglePopover();
        // Drops the entries from opening the popover, so the comparison below starts at the
        // settings request.
        rig.log.clear();
        // The first name is handled, so the second must not be sent; otherwise two settings
        // windows could be asked for.
        rig.platform->handledActions = {"showSettingsWindow"};
        Q_EMIT rig.popover().openSettings();
        QCOMPARE(rig.log, (EventLog{"close popover", "send showSettingsWindow"}));

        rig.log.clear();
        // Now neither name is handled, and both are tried in turn.
        rig.platform->handledActions = {};
        Q_EMIT rig.popover().openSettings();
        // Closed already: nothing to close; the older action name is tried next.
        QCOMPARE(rig.log, (EventLog{"send showSettingsWindow", "send showPreferencesWindow"}));
    }

    // A right click offers "Open Tidvex", "Scan Now" and "Quit Tidvex", which do what the
    // popover's buttons of the same names do.
    void contextMenuOpensScansAndQuits()
    {
        Rig rig;
        QCOMPARE(rig.item().contextMenu, (QStringList{"Open Tidvex", "Scan Now", "Quit Tidvex"}));
        QSignalSpy scans(&rig.hub, &NotificationHub::smartScanRequested);
        QStringList opened;
        rig.opener.open = [&](const QString& identifier) { opened << identifier; };

        Q_EMIT rig.item().contextMenuChosen(MenuBarController::openAppEntry);
        QCOMPARE(opened, QStringList{"main"});
        QVERIFY(!MenuBarQuickActionBuffer::smartScanRequested());

        Q_EMIT rig.item().contextMenuChosen(MenuBarController::scanNowEntry);
        // The window list is still empty, so the scan entry goes through the opener as well and
        // adds a second "main".
        QCOMPARE(opened, (QStringList{"main", "main"}));
        QVERIFY(MenuBarQuickActionBuffer::smartScanRequested());
        QVERIFY(scans.wait(1000));
        // Checked before the quit entry is chosen, to show that the other two entries don't end
        // the program.
        QCOMPARE(rig.platform->terminations, 0);

        Q_EMIT rig.item().contextMenuChosen(MenuBarController::quitEntry);
        QCOMPARE(rig.platform->terminations, 1);
    }

    void quitAsksTheApplicationToTerminate()
    {
        Rig rig;
        Q_EMIT rig.popover().quit();
        QCOMPARE(rig.platform->terminations, 1);
    }

    void teardownWithThePopoverOpen()
    {
        Rig rig;
        // Keeps the timer in use after teardown, so the drop from 2 to 1 shows that the controller
        // gives back only its own share and doesn't stop the monitor for others.
        rig.monitor.start(2);  // another user of the timer
        QCOMPARE(rig.monitor.observerCount(), 2);
        rig.controller->togglePopover();
        rig.log.clear();

        rig.controller->teardown();
        // The popover is anchored to the item, so it has to close before the item is removed.
        QCOMPARE(rig.log, (EventLog{"close popover", "remove item"}));
        QVERIFY(rig.item().removed);
        QCOMPARE(rig.monitor.observerCount(), 1);
        QVERIFY(rig.monitor.isRunning());
        // The subscription is gone: a new figure no longer reaches the tooltip.
        rig.sample(50, 50);
        QCoreApplication::processEvents();
        // 50 busy of 100 ticks gives 0.5, which proves that the monitor did take a new sample and
        // that the unchanged tooltip isn't just a missing tick.
        QCOMPARE(rig.monitor.cpuUsage(), 0.5);
        QCOMPARE(rig.item().toolTip, QString::fromUtf8("Tidvex · CPU 0%"));
        // Once only: neither a second teardown nor the destructor releases the monitor again.
        rig.controller->teardown();
        // Destroys the fakes' owner as well, so from here on only the monitor may be looked at,
        // not item() or popover().
        rig.controller.reset();
        QCOMPARE(rig.monitor.observerCount(), 1);
    }

    // The destructor has to do the release itself when teardown() was never called. The controller
    // was the only observer, so the count falls to 0 and the timer stops.
    void droppingWithoutTeardownReleasesOnce()
    {
        Rig rig;
        QCOMPARE(rig.monitor.observerCount(), 1);
        rig.controller.reset();
        QCOMPARE(rig.monitor.observerCount(), 0);
        QVERIFY(!rig.monitor.isRunning());
    }
};

// The tests create and show real QWindow objects, which need a GUI application, not just a core
// one.
QTEST_MAIN(TestMenuBarController)
#include "tst_menubarcontroller.moc"
