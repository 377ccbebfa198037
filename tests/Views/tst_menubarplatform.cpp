// The desktop side of the tray monitor: the popover window with the real view, its
// placement, the pictures, the application's responder chain and the window opener.
#include <QAction>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "ManualDelayScheduler.h"
#include "Services/Gui/MenuBarController.h"
#include "Services/Gui/TrayStatusItem.h"
#include "Services/Gui/WindowOpener.h"
#include "Services/NotificationHub.h"
#include "Services/SystemMonitor.h"
#include "Views/Components/WindowOpenerCapture.h"
#include "Views/MenuBar/PopoverWindow.h"
#include "Views/MenuBar/SystemMenuBarPlatform.h"

// Registers the statically linked QML module, which both the popover's view and the inline QML
// with WindowOpenerCapture import.
Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;

namespace {

// Fixed readings for the monitor, so the texts in the popover can be compared exactly: 8 of 16 GB
// memory in use, and a 500 GB volume with 375 GB available, which leaves 125 GB used. The
// processor counters don't advance from one reading to the next.
SystemMonitor::Sources fakeSources()
{
    SystemMonitor::VolumeCapacity volume;
    // Widened before the shift, because 500 << 30 doesn't fit into a 32-bit int.
    volume.total = int64_t(500) << 30;
    volume.availableForImportantUsage = int64_t(375) << 30;
    return {[] {
                return std::optional(SystemMonitor::CpuTicks{100, 0, 900, 0});
            },
            [] { return std::optional<int64_t>(int64_t(8) << 30); }, [] { return int64_t(16) << 30; },
            [volume] { return std::optional(volume); }};
}

// Counts the pixels that are more than about half opaque (alpha above 128 of 255), so the faint
// edges left by smoothing don't count as part of the shape.
int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

QQuickItem* child(QQuickItem* root, const char* name)
{
    // Searches all levels below root and gives null when nothing has that name, so callers check
    // the result where a missing item is possible.
    return root->findChild<QQuickItem*>(QString::fromLatin1(name));
}

// Something with an action the responder chain looks for.
class SettingsResponder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int shown = 0;
public Q_SLOTS:
    // Has to be a slot: the action arrives as a name and is looked up in the meta-object, where an
    // ordinary method doesn't appear.
    void showSettingsWindow() { ++shown; }
};

// Opens windows by identifier, as the application's scene will.
class SceneOpener : public QObject {
    Q_OBJECT
public:
    QStringList opened;
    // Invokable for the same reason, as the capture calls it by name on whatever object it was
    // given.
    Q_INVOKABLE void openWindow(const QString& identifier) { opened << identifier; }
};

}  // namespace

class TestMenuBarPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Any warning fails, except the note of a headless session without a runtime folder.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!QStandardPaths: XDG_RUNTIME_DIR)"))); }

    void popoverHoldsTheMonitorViewWhileShown()
    {
        // Nothing moves this clock, so the memory and disk figures below must come from readings
        // taken the moment the popover is shown.
        test::ManualDelayScheduler clock;
        SystemMonitor monitor(fakeSources(), clock);
        // Counts as the first observer. The popover adds a second while it is open, and closing it
        // must bring the count back to one, not to zero.
        monitor.start(2);  // the status item's own use
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        PopoverWindow popover(engine, monitor);
        QVERIFY(popover.view());
        QQuickWindow* window = popover.window();
        QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window->type(), Qt::Tool);
        QCOMPARE(window->width(), 304);
        // 600 is the greatest height contentSize() allows; the lower limit catches a view that
        // loaded but has no content.
        QVERIFY2(window->height() > 200 && window->height() <= 600, qPrintable(QString::number(window->height())));
        QVERIFY(!popover.isShown());
        // Building the window and its view must not start the detailed readings; that is left to
        // showing it.
        QCOMPARE(monitor.detailObserverCount(), 0);

        // Shown, closed, shown: memory and disk are measured from the first frame, and the
        // counts follow in step.
        popover.showRelativeTo(QRect(600, 0, 24, 24));
        QVERIFY(popover.isShown());
        QCOMPARE(monitor.detailObserverCount(), 1);
        QCOMPARE(monitor.observerCount(), 2);
        QCOMPARE(monitor.memoryUsed(), qint64(8) << 30);
        QCOMPARE(monitor.diskUsed(), qint64(125) << 30);
        // Both meters have an item named detail, so each search starts from its own meter.
        QQuickItem* memory = child(popover.view(), "memoryMeter");
        QCOMPARE(child(memory, "detail")->property("text").toString(), QString("8 GB / 16 GB"));
        QCOMPARE(child(child(popover.view(), "diskMeter"), "detail")->property("text").toString(),
                 QString("125 GB / 500 GB"));
        popover.performClose();
        QVERIFY(!popover.isShown());
        QCOMPARE(monitor.detailObserverCount(), 0);
        QCOMPARE(monitor.observerCount(), 1);
        popover.showRelativeTo(QRect(600, 0, 24, 24));
        QCOMPARE(monitor.detailObserverCount(), 1);

        // Escape closes it.
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!popover.isShown());
        QCOMPARE(monitor.detailObserverCount(), 0);
        QCOMPARE(monitor.observerCount(), 1);
    }

    void popoverForwardsTheFourActions()
    {
        test::ManualDelayScheduler clock;
        SystemMonitor monitor(fakeSources(), clock);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        PopoverWindow popover(engine, monitor);
        popover.showRelativeTo(QRect(600, 0, 24, 24));
        // A click needs a window that is on screen and laid out, otherwise the centre of a button
        // can't be mapped to a reliable position.
        QVERIFY(QTest::qWaitForWindowExposed(popover.window()));
        // Pairs the button's name in QML with the signal that the popover must send for it.
        const struct {
            const char* button;
            void (MenuBarPopover::*signal)();
        } cases[] = {{"scanNowButton", &MenuBarPopover::smartScan},
                     {"openAppButton", &MenuBarPopover::openApp},
                     {"settingsButton", &MenuBarPopover::openSettings},
                     {"quitButton", &MenuBarPopover::quit}};
        for (const auto& c : cases) {
            // A fresh spy for each button, so its count starts at zero. The popover only reports
            // the click; with no controller to close it, it stays open for the next button.
            QSignalSpy spy(&popover, c.signal);
            QQuickItem* button = child(popover.view(), c.button);
            QVERIFY2(button, c.button);
            const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
            QTest::mouseClick(popover.window(), Qt::LeftButton, {}, centre.toPoint());
            QCOMPARE(spy.count(), 1);
        }
    }

    void losingTheFocusClosesThePopover()
    {
        test::ManualDelayScheduler clock;
        SystemMonitor monitor(fakeSources(), clock);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        PopoverWindow popover(engine, monitor);
        popover.setReopenGuard(std::chrono::minutes(10));  // however slow this machine is
        popover.showRelativeTo(QRect(600, 0, 24, 24));
        popover.makeKey();
        QVERIFY(QTest::qWaitForWindowActive(popover.window()));
        // Any other window will do: once it is active, the popover has lost the focus and has to
        // close by itself.
        QWindow other;
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        QTRY_VERIFY(!popover.isShown());
        QCOMPARE(monitor.detailObserverCount(), 0);
        // The click that took the focus may have been on the status item: its toggle right
        // after does not open the popover again; the next one does.
        popover.showRelativeTo(QRect(600, 0, 24, 24));
        QVERIFY(!popover.isShown());
        // The guard swallows one request and is then spent, so this one opens the popover although
        // the ten minutes are far from over.
        popover.showRelativeTo(QRect(600, 0, 24, 24));
        QVERIFY(popover.isShown());
    }

    // The whole road on the real platform: offscreen there is no tray, so the item has no
    // button, yet the popover's buttons reach the controller.
    void controllerOnTheRealPlatform()
    {
        test::ManualDelayScheduler clock;
        SystemMonitor monitor(fakeSources(), clock);
        NotificationHub hub;
        WindowOpener opener;
        QStringList opened;
        // Writes to a local list, which is declared before the controller and so outlives it.
        opener.open = [&](const QString& identifier) { opened << identifier; };
        MenuBarController::Dependencies d;
        // The platform is handed over for the controller to own. Monitor, hub and opener are plain
        // pointers to the locals above and must live longer than the controller does.
        d.platform = std::make_unique<SystemMenuBarPlatform>();
        d.monitor = &monitor;
        d.hub = &hub;
        d.windowOpener = &opener;
        auto controller = std::make_unique<MenuBarController>(std::move(d));
        QVERIFY(!controller->statusItem().hasButton());
        QCOMPARE(monitor.observerCount(), 1);

        // The cast is unchecked. It relies on SystemMenuBarPlatform creating its popover as a
        // PopoverWindow, and a platform with another kind of popover would need another way in.
        auto& popover = static_cast<PopoverWindow&>(controller->popover());
        popover.showRelativeTo(QRect(600, 0, 24, 24));
        QVERIFY(QTest::qWaitForWindowExposed(popover.window()));
        QQuickItem* open = child(popover.view(), "openAppButton");
        QTest::mouseClick(popover.window(), Qt::LeftButton, {},
                          open->mapToScene(QPointF(open->width() / 2, open->height() / 2)).toPoint());
        // The click travels from the QML button through the popover's signal and the controller to
        // the opener. The controller also closes the popover on the way.
        QCOMPARE(opened, QStringList{"main"});
        QVERIFY(!popover.isShown());

        controller->teardown();
        // Teardown gives up the controller's own place as observer while the object still exists;
        // destroying it afterwards must cope with being already torn down.
        QCOMPARE(monitor.observerCount(), 0);
        controller.reset();
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QPoint>("topLeft");
        // A 300 x 400 popover on a 1920 x 1080 screen whose usable area starts below a
        // 28-point top panel.
        QTest::newRow("top panel: centred below") << QRect(1000, 2, 24, 24) << QPoint(862, 30);
        // Below the anchor there is no room for 400 more points before 1080, so it goes above:
        // 1054 - 4 - 400 = 650.
        QTest::newRow("bottom panel: above") << QRect(1000, 1054, 24, 24) << QPoint(862, 650);
        // Centring would put the right edge at 2060, so x is held at 1920 - 300 = 1620. Below the
        // anchor would be 26, which is still under the panel, so y is raised to 28.
        QTest::newRow("right edge: kept on screen") << QRect(1900, 2, 20, 20) << QPoint(1620, 28);
        // The same on the other side: 10 - 150 = -140 is held at 0.
        QTest::newRow("left edge: kept on screen") << QRect(0, 2, 20, 20) << QPoint(0, 28);
        // With a single point as anchor, x is 500 - 150 = 350 and y would be 15, again moved to
        // the start of the usable area.
        QTest::newRow("click point only") << QRect(500, 10, 1, 1) << QPoint(350, 28);
    }
    void placement()
    {
        QFETCH(QRect, anchor);
        QFETCH(QPoint, topLeft);
        // The usable area ends at 28 + 1052 = 1080, the full height of the screen.
        const QRect available(0, 28, 1920, 1052);
        QCOMPARE(PopoverWindow::placement(anchor, QSize(300, 400), available), topLeft);
    }

    void contentSizeStaysInsideTheBox()
    {
        // A fraction is rounded up, as rounding down would cut off the last 0.4 of the content.
        QCOMPARE(PopoverWindow::contentSize(304, 320.4), QSize(304, 321));
        // Too large a view is held at 304 x 600. The case after it, with nothing or less, still
        // gives a size of at least 1 x 1.
        QCOMPARE(PopoverWindow::contentSize(500, 900), QSize(304, 600));
        QCOMPARE(PopoverWindow::contentSize(0, -3), QSize(1, 1));
    }

    void pictures()
    {
        SystemMenuBarPlatform platform;
        const auto icon = platform.assetImage(QStringLiteral("MenuBarIcon"));
        QVERIFY(icon);
        QCOMPARE(icon->size(), QSize(36, 36));
        // The right size alone would also pass for an empty picture, so the drawn pixels are
        // counted too.
        QVERIFY(opaquePixels(*icon) > 100);
        QVERIFY(!platform.assetImage(QStringLiteral("NoSuchPicture")));
        const QImage sparkles = platform.symbolImage(QStringLiteral("sparkles"));
        QCOMPARE(sparkles.size(), QSize(36, 36));
        QVERIFY(opaquePixels(sparkles) > 50);
    }

    void templateImagesAreOutlinedAndNeverEnlarged()
    {
        QImage source(10, 10, QImage::Format_ARGB32_Premultiplied);
        source.fill(Qt::transparent);
        source.setPixel(5, 5, qRgba(255, 0, 0, 255));
        // The last argument marks a template: its shape is kept, but the red of the source gives
        // way to the glyph and outline colours.
        const QImage small = TrayStatusItem::iconImage(source, QSize(18, 18), true);
        QCOMPARE(small.size(), QSize(18, 18));
        // Centred, not scaled up: the one pixel lands at (5 + 4, 5 + 4) in the glyph colour,
        // its neighbours in the outline colour, and nothing further out.
        QCOMPARE(QColor(small.pixel(9, 9)), TrayStatusItem::glyphColour());
        QCOMPARE(QColor(small.pixel(8, 9)), TrayStatusItem::outlineColour());
        QCOMPARE(QColor(small.pixel(9, 10)), TrayStatusItem::outlineColour());
        // Two pixels below the glyph, which shows that the outline is one pixel thick.
        QCOMPARE(qAlpha(small.pixel(9, 11)), 0);

        QImage big(72, 36, QImage::Format_ARGB32_Premultiplied);
        big.fill(Qt::red);
        const QImage fitted = TrayStatusItem::iconImage(big, QSize(18, 18), false);
        // Scaled down proportionally: 18 x 9, centred vertically, its own colours kept.
        QCOMPARE(opaquePixels(fitted), 18 * 9);
        QCOMPARE(QColor(fitted.pixel(9, 9)), QColor(Qt::red));
        QCOMPARE(qAlpha(fitted.pixel(9, 2)), 0);
    }

    // Neither tray says what colour its panel is: the icon reads on dark and light panels
    // alike, a good part of it standing out from the panel by the 3:1 contrast asked of
    // shapes that carry meaning.
    void trayIconReadsOnAnyPanel_data()
    {
        QTest::addColumn<QColor>("panel");
        QTest::newRow("black") << QColor("#000000");
        QTest::newRow("dark grey") << QColor("#2d2d2d");
        QTest::newRow("mid grey") << QColor("#7f7f7f");
        QTest::newRow("light grey") << QColor("#e4e4e4");
        QTest::newRow("white") << QColor("#ffffff");
    }
    void trayIconReadsOnAnyPanel()
    {
        QFETCH(QColor, panel);
        // Relative luminance as the web contrast guidelines define it: the sRGB channels are made
        // linear first and then weighted, green the most.
        const auto luminance = [](QRgb rgb) {
            const auto linear = [](int c) {
                const double v = c / 255.0;
                return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
        };
        const double panelLuminance = luminance(panel.rgb());
        SystemMenuBarPlatform platform;
        const auto asset = platform.assetImage(QStringLiteral("MenuBarIcon"));
        QVERIFY(asset);
        for (int side : {18, 36}) {
            const QImage icon = TrayStatusItem::iconImage(*asset, QSize(side, side), true);
            // An opaque format filled with the panel's colour, so smoothed edges blend with it as
            // they would in the tray and are judged by what is seen.
            QImage shown(icon.size(), QImage::Format_RGB32);
            shown.fill(panel);
            // The temporary painter is gone at the end of this statement, so the image is complete
            // before its pixels are read.
            QPainter(&shown).drawImage(0, 0, icon);
            int standingOut = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const double l = luminance(shown.pixel(x, y));
                    // Lighter over darker, so the ratio is at least 1 whichever of the two is the
                    // panel. On mid grey, at about 0.21, white reaches roughly 4.0 and black 5.2,
                    // so either one passes the limit of 3.
                    const double ratio = (std::max(l, panelLuminance) + 0.05) / (std::min(l, panelLuminance) + 0.05);
                    standingOut += ratio >= 3.0;
                }
            }
            // The plain shape without outline is the yardstick: a glyph of 120 pixels needs at
            // least 60 that stand out, whether they belong to the glyph or to its outline.
            const int glyph = opaquePixels(TrayStatusItem::iconImage(*asset, QSize(side, side), false));
            QVERIFY2(standingOut * 2 >= glyph,
                     qPrintable(
                         QStringLiteral("%1 px: %2 pixels stand out, glyph %3").arg(side).arg(standingOut).arg(glyph)));
        }
    }

    // The tray's context menu holds the titles in order; choosing one reports its place.
    void trayContextMenuReportsTheChosenEntry()
    {
        TrayStatusItem item;
        item.setContextMenu({"Open Tidvex", "Scan Now", "Quit Tidvex"});
        QSignalSpy chosen(&item, &MenuBarStatusItem::contextMenuChosen);
        const QList<QAction*> actions = item.contextMenu().actions();
        QStringList titles;
        for (QAction* action : actions)
            titles << action->text();
        QCOMPARE(titles, (QStringList{"Open Tidvex", "Scan Now", "Quit Tidvex"}));
        actions[1]->trigger();
        actions[2]->trigger();
        QCOMPARE(chosen.count(), 2);
        // Places count from 0 in the order given, so the second entry reports 1 and the third 2.
        QCOMPARE(chosen[0][0].toInt(), 1);
        QCOMPARE(chosen[1][0].toInt(), 2);
        // Set again, the menu holds only the new entries.
        item.setContextMenu({"Open Tidvex"});
        QCOMPARE(item.contextMenu().actions().size(), 1);
    }

    void responderChainAndWindows()
    {
        SystemMenuBarPlatform platform;
        // With no object around that has such a slot, the action finds no taker and the call says
        // so.
        QVERIFY(!platform.sendAction("showSettingsWindow"));
        // Made a child of the application, since that is where the platform looks for a taker.
        SettingsResponder responder(QCoreApplication::instance());
        QVERIFY(platform.sendAction("showSettingsWindow"));
        QCOMPARE(responder.shown, 1);
        // A taker is there, but without a slot of this name, so it must not be mistaken for one.
        QVERIFY(!platform.sendAction("showPreferencesWindow"));

        QWindow window;
        window.resize(200, 100);
        // Minimised from the start, so that bringing the window to the front has something to
        // undo.
        window.setWindowState(Qt::WindowMinimized);
        window.show();
        QVERIFY(platform.windows().contains(&window));
        // The offscreen platform can't raise windows and says so. init() turns warnings into
        // failures, so this one is announced; the test would also fail if it didn't come.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        platform.makeKeyAndOrderFront(&window);
        QVERIFY(window.isVisible());
        QVERIFY(!window.windowStates().testFlag(Qt::WindowMinimized));
    }

    void openerIsCapturedWhenTheMainWindowComesOnScreen()
    {
        // The shared opener belongs to the whole process. It is emptied here and again at the end,
        // so that the outcome doesn't depend on which tests ran before.
        WindowOpener::shared().open = nullptr;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        // On the heap, so that it can be destroyed in the middle of the test while the captured
        // action is still in use.
        auto scene = std::make_unique<SceneOpener>();
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tidvex.Views\n"
                          "Window { width: 100; height: 100; property alias capture: capture\n"
                          "  WindowOpenerCapture { id: capture } }",
                          QUrl());
        std::unique_ptr<QObject> object(component.createWithInitialProperties({}));
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        auto* capture = window->property("capture").value<WindowOpenerCapture*>();
        // Handing over the action doesn't publish it yet; the shared opener stays empty until the
        // window is shown.
        capture->setOpenWindowAction(scene.get());
        // The capture sits among the window's content without taking up any width.
        QCOMPARE(capture->width(), 0.0);
        QVERIFY(!WindowOpener::shared().open);

        window->show();
        QVERIFY(WindowOpener::shared().open);
        // The action outlives the window it was captured in.
        object.reset();
        WindowOpener::shared().open(QStringLiteral("main"));
        QCOMPARE(scene->opened, QStringList{"main"});
        // ...but not the scene it opens windows of.
        scene.reset();
        // The scene is gone, so this call must do nothing. Getting past it without a crash is the
        // check.
        WindowOpener::shared().open(QStringLiteral("main"));
        WindowOpener::shared().open = nullptr;
    }

    void openerTakesAnUntypedQmlFunction()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // A QML function without types appears in the meta-object with a QVariant parameter,
        // unlike the QString of SceneOpener, so a call by exact signature would miss it. The list
        // is assigned anew because changing it in place would not update the property.
        component.setData("import QtQml\nQtObject { property var opened: []\n"
                          "  function openWindow(identifier) { opened = opened.concat([identifier]) } }",
                          QUrl());
        std::unique_ptr<QObject> scene(component.create());
        QVERIFY2(scene, qPrintable(component.errorString()));
        QVERIFY(WindowOpenerCapture::callOpenWindow(scene.get(), QStringLiteral("main")));
        QCOMPARE(scene->property("opened").toStringList(), QStringList{"main"});
        QObject nothing;
        // An object without openWindow and a null pointer are both reported as false, so the
        // caller can tell that no window was asked for.
        QVERIFY(!WindowOpenerCapture::callOpenWindow(&nothing, QStringLiteral("main")));
        QVERIFY(!WindowOpenerCapture::callOpenWindow(nullptr, QStringLiteral("main")));
    }
};

QTEST_MAIN(TestMenuBarPlatform)
#include "tst_menubarplatform.moc"
