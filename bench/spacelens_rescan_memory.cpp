// Resident memory of the app across Space Lens rescans of one folder: the main window shows
// Space Lens (offscreen unless a display is asked for) and the same folder is scanned again
// and again, each scan shown before the next starts. Prints the resident memory after the
// 10th scan and after the last, and the highest in between.
//   spacelens_rescan_memory <folder> [scans] [--no-window]
// Default 100 scans; the target is the last within 10 MB of the 10th. With --no-window the
// view model scans alone, which tells the screens' share from the scans'.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "ViewModels/AppState.h"
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;

namespace {

int threadCount()
{
    int threads = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Threads: %d", &threads) == 1)
                break;
        std::fclose(f);
    }
    return threads;
}

double residentMB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: spacelens_rescan_memory <folder> [scans]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config(QDir::currentPath() + "/rescan-bench-XXXXXX");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QGuiApplication app(argc, argv);
    const std::string folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath().toStdString();
    const int scans = argc > 2 ? std::max(11, atoi(argv[2])) : 100;
    const bool window = !(argc > 3 && std::string(argv[3]) == "--no-window");

    AppStateDependencies deps;
    deps.hasFullDiskAccess = [] { return true; };
    AppState store(false, std::move(deps));
    std::unique_ptr<QQuickView> view;
    if (window) {
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setInitialProperties({{"appState", QVariant::fromValue(&store)}});
        view->setSource(QUrl(QStringLiteral("qrc:/Tidvex/Views/MainWindow.qml")));
        if (!view->errors().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(view->errors().value(0).toString()));
            return 1;
        }
        view->resize(1000, 680);
        view->show();
        store.requestSection(AppSection::Kind::spaceLens);
        QTest::qWait(300);
    }

    SpaceLensViewModel* lens = store.spaceLens();
    QSignalSpy finished(lens, &SpaceLensViewModel::scanFinished);
    double afterTenth = 0, highest = 0, last = 0;
    QElapsedTimer timer;
    timer.start();
    std::printf("%d scans of %s%s\n", scans, folder.c_str(), window ? " in the main window" : ", no window");
    for (int i = 1; i <= scans; ++i) {
        const int before = int(finished.count());
        lens->scan(folder);
        QElapsedTimer wait;
        wait.start();
        while (finished.count() == before && wait.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (finished.count() == before) {
            std::fprintf(stderr, "scan %d did not finish\n", i);
            return 1;
        }
        // The result is shown and the old tree released before the next scan.
        QTest::qWait(100);
        lens->waitForBackgroundWork();
        last = residentMB();
        if (i == 10)
            afterTenth = last;
        if (i >= 10)
            highest = std::max(highest, last);
        if (i == 1 || i % 10 == 0)
            std::printf("after scan %3d: %8.1f MB resident, %d threads\n", i, last, threadCount());
    }
    std::printf("%.1f s for %d scans\n", double(timer.elapsed()) / 1000, scans);
    std::printf("resident after the 10th %.1f MB, after the last %.1f MB (%+.1f MB), highest from the 10th on %.1f MB\n",
                afterTenth, last, last - afterTenth, highest);
    std::printf("target within 10 MB of the 10th: %s\n", std::abs(last - afterTenth) <= 10 ? "met" : "NOT met");
    return 0;
}
