// The decorative endless loops run only while the window is in use (input within the quiet
// interval, application active, a window shown) and come to rest on their resting frame
// otherwise; indicators of work in progress stop only while no window is shown. Time is an
// injected clock, so nothing here waits for the interval.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <algorithm>
#include <iterator>
#include <memory>

#include "Services/Gui/IdleMonitor.h"
#include "Services/Gui/MotionPreferences.h"
#include "Views/Components/AmbientLoop.h"
#include "Views/Components/Blur.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;

namespace {

void sendMouseMove(QWindow* window)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
}

void sendApplicationState(Qt::ApplicationState state)
{
    QApplicationStateChangeEvent event(state);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

}  // namespace

class TestRestingMotion : public QObject {
    Q_OBJECT
    qint64 m_now = 0;

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;

    // Each decorative loop with the property it animates and its resting value.
    struct Loop {
        const char* name;
        const char* property;
        double rest;
    };
    static constexpr Loop decorative[] = {
        {"floatLoop", "floatOffset", 5}, {"driftLoop", "level", 0},   {"pulseLoop", "pulse", 0},
        {"breatheLoop", "breathe", 0},   {"bobLoop", "bobOffset", 4},
    };

    QObject* find(const char* name) const { return m_window->findChild<QObject*>(QLatin1String(name)); }
    bool running(const char* name) const { return find(name)->property("running").toBool(); }
    // The object whose property the loop animates: the item it is declared on.
    QObject* animated(const char* name) const { return find(name)->parent(); }

    QStringList runningLoops() const
    {
        QStringList names;
        for (const Loop& loop : decorative)
            if (running(loop.name))
                names << QLatin1String(loop.name);
        return names;
    }
    // The animations running other than the decorative loops (and what they hold).
    QList<QObject*> othersRunning() const
    {
        const QStringList loops = allDecorative();
        QList<QObject*> list;
        for (QObject* object : m_window->findChildren<QObject*>()) {
            bool inLoop = false;
            for (QObject* o = object; o && !inLoop; o = o->parent())
                inLoop = loops.contains(o->objectName());
            if (!inLoop && object->property("running").toBool())
                list << object;
        }
        return list;
    }
    QStringList allDecorative() const
    {
        QStringList names;
        for (const Loop& loop : decorative)
            names << QLatin1String(loop.name);
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        IdleMonitor::shared().setClock([this] { return m_now; });
        MotionPreferences::shared().setReduceMotion(false);
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&m_engine);
        component.setData(R"(
            import QtQuick
            import Tidvex.Views
            Window {
                width: 600; height: 500
                Column {
                    EmptyStateView { width: 300; height: 260; title: "Nothing"; systemImage: "tray" }
                    HeroDrift { width: 100; height: 100 }
                    PulsingDot { isPulsing: true }
                    GlowProminentButton { text: "Scan"; breathes: true }
                    Spinner { objectName: "spinner" }
                    WelcomeScene { width: 300; height: 300 }
                }
            })",
                          QUrl(QStringLiteral("qrc:/tst_restingmotion.qml")));
        m_window.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        m_window->show();
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_VERIFY(IdleMonitor::shared().windowShown());
    }

    void cleanupTestCase() { m_window.reset(); }

    void loopsRestAfterQuietAndRunAgainOnInput()
    {
        sendMouseMove(m_window.get());
        QCOMPARE(runningLoops(), allDecorative());
        QVERIFY(running("spinLoop"));

        // Animate until every loop has left its rest, so the rest below is a reset.
        QTRY_VERIFY(std::none_of(std::begin(decorative), std::end(decorative), [this](const Loop& loop) {
            return animated(loop.name)->property(loop.property).toDouble() == loop.rest;
        }));
        m_now += IdleMonitor::defaultQuietInterval - 1;
        IdleMonitor::shared().reevaluate();
        QCOMPARE(runningLoops(), allDecorative());

        // The button's glows have been drawn and kept.
        QTRY_VERIFY(BlurCache::shared().count() > 0);

        m_now += 1;
        IdleMonitor::shared().reevaluate();
        QCOMPARE(runningLoops(), QStringList());
        // Nothing is painted again at rest: the kept shadows are let go.
        QCOMPARE(BlurCache::shared().count(), 0);
        for (const Loop& loop : decorative)
            QCOMPARE(animated(loop.name)->property(loop.property).toDouble(), loop.rest);
        // A spinner shows work going on: it keeps turning in a window left alone.
        QVERIFY(running("spinLoop"));

        sendMouseMove(m_window.get());
        QCOMPARE(runningLoops(), allDecorative());
    }

    // While the window is in use its ambient motion is drawn in steps, all loops on the same
    // tick: the window draws about a dozen frames a second, not one on every frame the display
    // could show. Counted over many frames, so a late tick does not matter; a loaded machine
    // can only draw fewer.
    void ambientMotionDrawsInSteps()
    {
        sendMouseMove(m_window.get());
        QCOMPARE(runningLoops(), allDecorative());
        // The spinner is not ambient: it turns on every frame while its work goes on.
        find("spinner")->setProperty("visible", false);
        const auto showSpinner = qScopeGuard([this] { find("spinner")->setProperty("visible", true); });
        QVERIFY(!running("spinLoop"));
        // Nor are the first reveals.
        QTRY_VERIFY_WITH_TIMEOUT(othersRunning().isEmpty(), 10000);

        QSignalSpy frames(m_window.get(), &QQuickWindow::frameSwapped);
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 24, 20000);
        const qint64 elapsed = clock.elapsed();
        const double stepsThen = double(elapsed) * 1.1 * AmbientLoop::stepsPerSecond / 1000;
        QVERIFY2(frames.count() <= stepsThen + 2,
                 qPrintable(QStringLiteral("%1 frames in %2 ms").arg(frames.count()).arg(elapsed)));
    }

    void inactiveApplicationRests()
    {
        sendMouseMove(m_window.get());
        sendApplicationState(Qt::ApplicationInactive);
        QCOMPARE(runningLoops(), QStringList());
        // Input to an inactive window does not wake them.
        sendMouseMove(m_window.get());
        QCOMPARE(runningLoops(), QStringList());
        QVERIFY(running("spinLoop"));

        sendApplicationState(Qt::ApplicationActive);
        QCOMPARE(runningLoops(), allDecorative());
    }

    void hiddenWindowStopsEverything()
    {
        sendMouseMove(m_window.get());
        m_window->hide();
        QTRY_VERIFY(!IdleMonitor::shared().windowShown());
        QCOMPARE(runningLoops(), QStringList());
        QVERIFY(!running("spinLoop"));

        m_window->show();
        QTRY_VERIFY(IdleMonitor::shared().windowShown());
        sendApplicationState(Qt::ApplicationActive);
        sendMouseMove(m_window.get());
        QCOMPARE(runningLoops(), allDecorative());
        QVERIFY(running("spinLoop"));
    }

    void reduceMotionKeepsThemStill()
    {
        MotionPreferences::shared().setReduceMotion(true);
        sendMouseMove(m_window.get());
        QCOMPARE(runningLoops(), QStringList());
        MotionPreferences::shared().setReduceMotion(false);
        QCOMPARE(runningLoops(), allDecorative());
    }

    // The monitor on its own: the interval runs from the last input, the timer wakes it
    // only when the interval may be over.
    void quietIntervalFromLastInput()
    {
        qint64 now = 0;
        IdleMonitor monitor([&now] { return now; });
        monitor.setQuietInterval(1000);
        QVERIFY(monitor.recentInput());
        now = 600;
        monitor.noteInput();
        now = 1500;
        monitor.reevaluate();
        QVERIFY(monitor.recentInput());
        now = 1600;
        monitor.reevaluate();
        QVERIFY(!monitor.recentInput());

        // Real time: the monitor's own timer ends the interval.
        IdleMonitor timed;
        timed.setQuietInterval(20);
        QTRY_VERIFY(!timed.recentInput());
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(m_window.get(), &key);
        QVERIFY(timed.recentInput());
    }
};

QTEST_MAIN(TestRestingMotion)
#include "tst_restingmotion.moc"
