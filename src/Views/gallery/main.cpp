// tidvex-gallery: renders the gallery of shared components to PNG files, one per
// combination of light/dark and reduce motion off/on, and fails on any warning.
//
//   tidvex-gallery [--output DIR] [--settle MILLISECONDS]
//
// Runs headless with QT_QPA_PLATFORM=offscreen. Settings are redirected into the output
// folder, so the user's own appearance choice is never touched.

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickView>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <atomic>
#include <cstdio>

#include "Platform/UserDefaults.h"
#include "Services/Gui/MotionPreferences.h"
#include "Services/Gui/ThemeManager.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

namespace {

std::atomic<int> g_warnings{0};

// Notices about the machine rather than the views (a headless session has no runtime
// folder) do not fail the run.
bool isEnvironmentNotice(const QMessageLogContext& context, const QString& message)
{
    const QLatin1String category(context.category ? context.category : "");
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")) ||
           category.startsWith(QLatin1String("qt.qpa"));
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg && isEnvironmentNotice(context, message)) {
        std::fprintf(stderr, "note: %s\n", qPrintable(message));
        return;
    }
    const char* level = "debug";
    switch (type) {
    case QtDebugMsg:
        level = "debug";
        break;
    case QtInfoMsg:
        level = "info";
        break;
    case QtWarningMsg:
        level = "warning";
        ++g_warnings;
        break;
    case QtCriticalMsg:
        level = "critical";
        ++g_warnings;
        break;
    case QtFatalMsg:
        level = "fatal";
        ++g_warnings;
        break;
    }
    std::fprintf(stderr, "%s: %s", level, qPrintable(message));
    if (context.file)
        std::fprintf(stderr, " (%s:%d)", context.file, context.line);
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

void wait(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(messageHandler);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("tidvex-gallery");

    QCommandLineParser parser;
    parser.setApplicationDescription("Renders the shared components to PNG files.");
    parser.addHelpOption();
    QCommandLineOption outputOption("output", "Folder for the PNG files.", "folder", "gallery");
    QCommandLineOption settleOption("settle", "Milliseconds to let motion run before a picture.", "ms",
                                    "1500");
    parser.addOption(outputOption);
    parser.addOption(settleOption);
    parser.process(app);

    const QString output = parser.value(outputOption);
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "Error: cannot create %s\n", qPrintable(output));
        return 1;
    }
    const int settle = std::max(0, parser.value(settleOption).toInt());
    tidvex::UserDefaults::resetStandard(QDir(output).filePath("gallery-settings.json"));

    struct Shot {
        const char* appearance;
        bool reduceMotion;
        const char* file;
    };
    const Shot shots[] = {
        {"light", false, "gallery-light-motion.png"},
        {"light", true, "gallery-light-reduce-motion.png"},
        {"dark", false, "gallery-dark-motion.png"},
        {"dark", true, "gallery-dark-reduce-motion.png"},
    };

    int failures = 0;
    for (const Shot& shot : shots) {
        tidvex::ThemeManager::shared().setRawValue(QString::fromLatin1(shot.appearance));
        tidvex::MotionPreferences::shared().setReduceMotion(shot.reduceMotion);

        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setResizeMode(QQuickView::SizeViewToRootObject);
        view.setSource(QUrl(QStringLiteral("qrc:/Tidvex/Gallery/Gallery.qml")));
        if (view.status() != QQuickView::Ready) {
            std::fprintf(stderr, "Error: the gallery did not load\n");
            return 1;
        }
        view.show();
        // Reduce motion shows every end state at once; with motion, let it run a while so the
        // picture catches reveals, pulses and confetti in flight.
        wait(shot.reduceMotion ? 300 : settle);
        const QImage image = view.grabWindow();
        const QString path = QDir(output).filePath(QString::fromLatin1(shot.file));
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "Error: could not write %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(path));
    }
    std::fflush(stdout);
    if (g_warnings > 0) {
        std::fprintf(stderr, "Error: %d warning(s) while rendering the gallery\n", g_warnings.load());
        return 1;
    }
    return failures > 0 ? 1 : 0;
}
