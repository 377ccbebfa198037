// CPU of the window at rest: the real main window (AppWindow.qml on the application's own
// store), shown on the display the environment names, is put on each screen in turn; after
// one input it runs 3 s awake, then is left without input for 11 s and measured for 10 s;
// then one more input, and the 10 s the window counts as in use after it are measured (the
// screen built and settled: what its motion costs while someone works in the window).
// CPU is user plus system time of the whole process (every thread, render threads too),
// given as a percentage of one core; the frames the window drew in those 10 s are counted.
//
//   idle_cpu_bench [screen...]     screens: dashboard category spacelens apps (default all)
//
// Run by bench/idle_cpu.sh, which starts a virtual display and gives a fixture home.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <sys/resource.h>

#include "Platform/UserDefaults.h"
#include "Services/Gui/IdleMonitor.h"
#include "TidvexApp/GraphicsBackend.h"
#include "TidvexApp/TidvexApp.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the event loop, blocking while there is nothing to do, as the application's own does.
void run(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Percentage of one core the process used over `milliseconds` of running its event loop.
double measure(int milliseconds)
{
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    run(milliseconds);
    return 100.0 * (cpuSeconds() - before) / (double(wall.elapsed()) / 1000.0);
}

// The animations and timers still running in the window (what keeps it drawing at rest):
// class, object name and the chain of items they sit in.
QByteArray listRunning(QObject* root)
{
    QByteArray list;
    for (QObject* object : root->findChildren<QObject*>()) {
        const QVariant running = object->property("running");
        if (!running.isValid() || !running.toBool())
            continue;
        QString chain;
        for (QObject* p = object->parent(); p && p != root; p = p->parent())
            chain += QStringLiteral(" < ") + QString::fromLatin1(p->metaObject()->className()) +
                     (p->objectName().isEmpty() ? QString() : QStringLiteral("#") + p->objectName());
        list += QStringLiteral("  running: %1%2%3\n")
                    .arg(QLatin1String(object->metaObject()->className()),
                         object->objectName().isEmpty() ? QString() : QStringLiteral("#") + object->objectName(), chain)
                    .toUtf8();
    }
    return list;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto backend = tidvex::GraphicsBackend::applyBeforeFirstWindow();
    QCoreApplication::setOrganizationDomain("com.vorlune.tidvex");
    QCoreApplication::setApplicationName("Tidvex");
    // Settings of its own: the onboarding is marked done without touching the user's.
    QTemporaryDir settings;
    tidvex::UserDefaults::resetStandard(settings.filePath(QStringLiteral("defaults.json")));
    tidvex::TidvexApp application(tidvex::UserDefaults::standard(), nullptr, &app);
    application.setOnboardingComplete(true);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("application"), QVariant::fromValue<QObject*>(&application)}});
    engine.load(QUrl(QStringLiteral("qrc:/Tidvex/Views/AppWindow.qml")));
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "Error: the main window could not be loaded\n");
        return 1;
    }
    application.setMainWindow(window);
    application.openWindow(QStringLiteral("main"));
    run(2000);
    auto* mainWindow = window->findChild<QObject*>(QStringLiteral("mainWindow"));
    auto* controller = mainWindow ? mainWindow->property("controller").value<QObject*>() : nullptr;
    if (!controller) {
        std::fprintf(stderr, "Error: no main window controller\n");
        return 1;
    }

    struct Screen {
        const char* name;
        int kind;
        int category;
    };
    const Screen all[] = {{"dashboard", 0, 0}, {"category", 0, 2}, {"spacelens", 3, 0}, {"apps", 1, 0}};
    QStringList wanted = QCoreApplication::arguments().mid(1);
    std::printf("backend: %s\n", backend == tidvex::GraphicsBackend::Choice::software   ? "software"
                                 : backend == tidvex::GraphicsBackend::Choice::hardware ? "hardware (OpenGL)"
                                                                                        : "chosen by the user");
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
    std::printf("%-10s %10s %10s %10s %15s %12s\n", "screen", "awake %", "rest %", "in use %", "frames in use",
                "loops at rest");
    for (const Screen& screen : all) {
        if (!wanted.isEmpty() && !wanted.contains(QLatin1String(screen.name)))
            continue;
        QMetaObject::invokeMethod(controller, "select", Q_ARG(int, screen.kind), Q_ARG(int, screen.category));
        // One input, as the click that chose the screen would be.
        auto input = [window] {
            QMouseEvent move(QEvent::MouseMove, QPointF(500, 400), window->mapToGlobal(QPointF(500, 400)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &move);
        };
        input();
        const double awake = measure(3000);
        run(tidvex::IdleMonitor::defaultQuietInterval + 1000 - 3000);
        const double rest = measure(10000);
        const bool resting = !tidvex::IdleMonitor::shared().awake();
        const QByteArray runningAtRest =
            qEnvironmentVariableIsSet("TIDVEX_BENCH_LIST_RUNNING") ? listRunning(window) : QByteArray();
        // The same point again: no hover changes, only what runs while the window is in use.
        input();
        frames = 0;
        const double inUse = measure(tidvex::IdleMonitor::defaultQuietInterval);
        std::printf("%-10s %10.1f %10.1f %10.1f %15d %12s\n", screen.name, awake, rest, inUse, frames,
                    resting ? "stopped" : "running");
        std::fputs(runningAtRest.constData(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
