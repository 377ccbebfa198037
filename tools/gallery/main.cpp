// tidvex-gallery: renders the gallery of shared components to PNG files, one per
// combination of light/dark and reduce motion off/on, then the screens in their main
// states, light and dark, and fails on any warning.
//
//   tidvex-gallery [--output DIR] [--settle MILLISECONDS] [--backend software|opengl] [--languages LIST]
//                  [--appearance light|dark] [--pieces LIST]
//   tidvex-gallery --compare-backends [--output DIR] [--settle MILLISECONDS] [--pieces LIST]
//
// Runs headless with QT_QPA_PLATFORM=offscreen. Settings are redirected into the output
// folder, so the user's own appearance choice is never touched. --backend picks Qt Quick's
// backend (default: as the environment says). --compare-backends renders everything twice,
// with the software backend into DIR/software and with OpenGL into DIR/opengl (OpenGL needs a
// display: run it on an X server with QT_QPA_PLATFORM=xcb), then compares every picture that
// shows an end state (motion pictures are caught mid-flight and are skipped) and fails when
// one differs beyond what the two rasterisers' antialiasing explains. --pieces renders only
// some of components, spacelens, settings, onboarding and screens (default: all).

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickView>
#include <QQuickWindow>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <QMouseEvent>
#include <QProcess>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <condition_variable>
#include <mutex>

#include "DemoFileSystem.h"
#include "LanguageShots.h"
#include "Paths/Paths.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/FolderPicker.h"
#include "Platform/Localization.h"
#include "Platform/UserDefaults.h"
#include "ScreenShots.h"
#include "Services/Gui/MotionPreferences.h"
#include "Services/Gui/ThemeManager.h"
#include "SettingsShots.h"
#include "Settle.h"
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"
#include "Views/Components/Theme.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

namespace {

std::atomic<int> g_warnings{0};

// The shots never open a dialog: every folder request is cancelled.
class CancellingFolderPicker : public tidvex::FolderPicker {
public:
    std::optional<QStringList> pickFolders(const Request&) override { return std::nullopt; }
};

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

constexpr int64_t MB = 1000 * 1000;
constexpr int64_t GB = 1000 * MB;

// A home folder as a user might have it: a few large folders, many small ones, loose files,
// an application bundle, a folder that cannot be read and 40 small downloads.
std::shared_ptr<DemoFileSystem> demoHome(const std::string& home)
{
    auto fs = std::make_shared<DemoFileSystem>(home);
    const int library = fs->folder(0, "Library");
    const int caches = fs->folder(library, "Caches");
    fs->file(fs->folder(caches, "com.example.browser"), "Cache.db", 2 * GB + 310 * MB);
    fs->file(fs->folder(caches, "pip"), "wheels.tar", 640 * MB);
    fs->file(caches, "thumbnails.db", 120 * MB);
    const int support = fs->folder(library, "Application Support");
    fs->file(fs->folder(support, "Code"), "workspaceStorage.db", 3 * GB + 200 * MB);
    fs->file(fs->folder(support, "Steam"), "steamapps.pak", 18 * GB);
    fs->file(library, "Mail Downloads.zip", 890 * MB);
    fs->file(library, "Photos Library.photoslibrary", 6 * GB + 400 * MB);
    fs->denyAccess(fs->folder(library, "Keychains"));
    for (int i = 0; i < 14; ++i)
        fs->file(library, "preferences-" + std::to_string(i) + ".plist", 300 * 1000);

    const int movies = fs->folder(0, "Movies");
    fs->file(movies, "Holiday 2023.mov", 14 * GB + 800 * MB);
    fs->file(movies, "Screen Recording.mov", 2 * GB + 100 * MB);
    fs->file(fs->folder(movies, "Final Cut Backups"), "Project.fcpbundle", 9 * GB);

    const int documents = fs->folder(0, "Documents");
    fs->file(documents, "Thesis draft.pdf", 48 * MB);
    fs->file(documents, "Tax return 2023.pdf", 3 * MB);
    fs->file(fs->folder(documents, "Scans"), "receipts.zip", 720 * MB);

    const int downloads = fs->folder(0, "Downloads");
    fs->file(downloads, "ubuntu-24.04-desktop-amd64.iso", 5 * GB + 700 * MB);
    fs->file(downloads, "Installer.dmg", 1 * GB + 300 * MB);
    fs->file(fs->folder(downloads, "Slack.app"), "Slack", 420 * MB);
    for (int i = 0; i < 40; ++i)
        fs->file(downloads, "invoice-" + std::to_string(i) + ".pdf", 900 * 1000);

    const int pictures = fs->folder(0, "Pictures");
    for (int i = 0; i < 30; ++i)
        fs->file(pictures, "IMG_" + std::to_string(4000 + i) + ".HEIC", (60 + (i * 37) % 90) * MB);

    const int developer = fs->folder(0, "Developer");
    fs->file(fs->folder(developer, "node_modules"), "cache.tar", 2 * GB + 900 * MB);
    fs->file(fs->folder(developer, "build"), "app.o", 780 * MB);

    fs->file(fs->folder(0, "Music"), "Library.musiclibrary", 4 * GB + 200 * MB);
    fs->file(fs->folder(0, ".cache"), "fontconfig.cache", 35 * MB);
    fs->file(0, "archive.tar.gz", 3 * GB + 600 * MB);
    fs->file(0, ".zsh_history", 400 * 1000);
    return fs;
}

tidvex::SpaceLensNode::Ptr childNamed(const tidvex::SpaceLensNode::Ptr& folder, const std::string& name)
{
    for (const auto& child : folder->children())
        if (child->name() == name)
            return child;
    return nullptr;
}

void hoverAt(QQuickView& view, QPointF position)
{
    QMouseEvent move(QEvent::MouseMove, position, view.mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
}

// The Space Lens screens in each of their states, light and dark, reduce motion on.
int renderSpaceLens(const QString& output)
{
    int failures = 0;
    const std::string home = tidvex::paths::homeDirectory();
    for (const char* appearance : galleryAppearances()) {
        tidvex::ThemeManager::shared().setRawValue(QString::fromLatin1(appearance));
        tidvex::MotionPreferences::shared().setReduceMotion(true);

        auto fs = demoHome(home);
        std::mutex trashMutex;
        std::condition_variable trashReleased;
        bool trashHeld = true;
        tidvex::SpaceLensViewModel::Services services;
        services.fileSystem = fs;
        services.folderPicker = std::make_shared<CancellingFolderPicker>();
        services.revealInFinder = [](const std::string&) {};
        services.trashItems = [&](const tidvex::SpaceLensViewModel::TrashPairs& items) {
            std::unique_lock lock(trashMutex);
            trashReleased.wait(lock, [&] { return !trashHeld; });
            tidvex::CleaningEngine::TrashResult result;
            for (size_t i = 0; i < items.size(); ++i) {
                if (i == 0)
                    result.errors.push_back(tidvex::paths::lastComponent(items[i].first) + ": Permission denied");
                else
                    result.trashedPaths.insert(items[i].first);
            }
            return result;
        };
        tidvex::SpaceLensViewModel lens(services);

        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties({{"lens", QVariant::fromValue(&lens)}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(960, 620);
        view.setColor(tidvex::Theme::windowBackgroundColor(QString::fromLatin1(appearance) == "dark"));
        view.setSource(QUrl(QStringLiteral("qrc:/Tidvex/Views/SpaceLens/SpaceLensView.qml")));
        if (view.status() != QQuickView::Ready) {
            std::fprintf(stderr, "Error: the Space Lens view did not load\n");
            return 1;
        }
        view.show();

        auto shot = [&](const char* state) {
            settle(300);
            const QImage image = view.grabWindow();
            const QString path =
                QDir(output).filePath(QStringLiteral("spacelens-%1-%2.png").arg(state, appearance));
            if (!savePicture(image, path)) {
                std::fprintf(stderr, "Error: could not write %s\n", qPrintable(path));
                ++failures;
                return;
            }
            std::printf("%s\n", qPrintable(path));
        };
        auto fail = [&](const char* what) {
            std::fprintf(stderr, "Error: Space Lens pictures: %s\n", what);
            ++failures;
        };

        shot("start");

        fs->hold();
        lens.scanHomeFolder();
        lens.progress()->setBytes(48 * GB + 720 * MB);
        lens.progress()->setItems(18342);
        lens.ticker()->setPath(QString::fromStdString(home) +
                               "/Library/Application Support/Code/User/workspaceStorage/"
                               "5f2c9a31e7d04b8c/state.vscdb.backup");
        shot("scanning");
        fs->release();
        if (!waitFor([&] { return lens.state() == tidvex::SpaceLensViewModel::LensState::ready; })) {
            fail("the scan did not finish");
            continue;
        }
        shot("result");

        // Into Library, two items selected, the pointer over the largest bubble.
        auto library = childNamed(lens.rootNode(), "Library");
        if (!library) {
            fail("no Library folder");
            continue;
        }
        lens.drill(library);
        for (const char* name : {"Mail Downloads.zip", "Photos Library.photoslibrary"})
            if (auto node = childNamed(library, name))
                lens.toggleSelection(QString::fromStdString(node->id().toString()));
        auto* map = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("bubbleMap"));
        auto* bubbles = map ? map->property("bubbles").value<QObject*>() : nullptr;
        if (!bubbles) {
            fail("no bubble map");
            continue;
        }
        QVariant cx, cy;
        QMetaObject::invokeMethod(bubbles, "get", Q_RETURN_ARG(QVariant, cx), Q_ARG(int, 0), Q_ARG(QString, "centerX"));
        QMetaObject::invokeMethod(bubbles, "get", Q_RETURN_ARG(QVariant, cy), Q_ARG(int, 0), Q_ARG(QString, "centerY"));
        hoverAt(view, map->mapToScene(QPointF(cx.toDouble(), cy.toDouble())));
        settle(1000);  // the tooltip's delay
        shot("drilled");
        hoverAt(view, QPointF(2, 2));

        auto* result = view.rootObject()->findChild<QObject*>(QStringLiteral("resultScreen"));
        if (!result) {
            fail("no result screen");
            continue;
        }
        result->setProperty("showTrashConfirmation", true);
        shot("confirm");
        result->setProperty("showTrashConfirmation", false);

        lens.trashSelection();
        shot("trashing");
        {
            std::lock_guard lock(trashMutex);
            trashHeld = false;
            trashReleased.notify_all();
        }
        if (!waitFor([&] { return lens.state() == tidvex::SpaceLensViewModel::LensState::ready; })) {
            fail("the move to the Trash did not finish");
            continue;
        }
        shot("alert");
        lens.dismissError();
    }
    return failures;
}

// The four onboarding pages, light and dark, reduce motion on.
int renderOnboarding(const QString& output)
{
    int failures = 0;
    for (const char* appearance : galleryAppearances()) {
        tidvex::ThemeManager::shared().setRawValue(QString::fromLatin1(appearance));
        tidvex::MotionPreferences::shared().setReduceMotion(true);

        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(680, 560);
        view.setColor(tidvex::Theme::windowBackgroundColor(QString::fromLatin1(appearance) == "dark"));
        view.setSource(QUrl(QStringLiteral("qrc:/Tidvex/Views/Onboarding/OnboardingView.qml")));
        if (view.status() != QQuickView::Ready) {
            std::fprintf(stderr, "Error: the onboarding did not load\n");
            return failures + 1;
        }
        view.show();
        auto* flow = view.rootObject()->property("flow").value<QObject*>();
        if (!flow) {
            std::fprintf(stderr, "Error: the onboarding has no flow\n");
            return failures + 1;
        }
        for (const char* page : {"welcome", "mission", "permission", "ready"}) {
            settle(400);
            const QImage image = view.grabWindow();
            const QString path =
                QDir(output).filePath(QStringLiteral("onboarding-%1-%2.png").arg(page, appearance));
            if (!savePicture(image, path)) {
                std::fprintf(stderr, "Error: could not write %s\n", qPrintable(path));
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(path));
            }
            QMetaObject::invokeMethod(flow, "advance", Q_ARG(int, 1));
            // The page that left is deleted later, which the waits here never reach by
            // themselves.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    return failures;
}

// How far two renderings of one screen are apart: the share of pixels where some channel
// differs by more than `threshold`, and the mean difference over all channels.
struct Difference {
    double pixelShare = 1;
    double meanDifference = 255;
};

Difference compare(const QImage& a, const QImage& b, int threshold)
{
    if (a.size() != b.size() || a.isNull())
        return {};
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 differing = 0;
    double total = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d[] = {std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                             std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))};
            const int worst = *std::max_element(std::begin(d), std::end(d));
            differing += worst > threshold ? 1 : 0;
            total += (d[0] + d[1] + d[2] + d[3]) / 4.0;
        }
    }
    const double pixels = double(x.width()) * x.height();
    return {double(differing) / pixels, total / pixels};
}

// Renders `pieces` with each backend in a process of its own (a process picks its backend
// once) and compares the pictures.
int compareBackends(const QString& output, const QString& settle, const QStringList& pieces)
{
    int failures = 0;
    // Both passes at once: each is one process with its own backend. The other languages and
    // the dark appearance draw the same pieces, so English in light tells the backends apart.
    QProcess passes[2];
    const char* backends[2] = {"software", "opengl"};
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
        environment.remove(QStringLiteral("QSG_RHI_BACKEND"));
        passes[i].setProcessEnvironment(environment);
        // The standard output lists the pictures a pass wrote.
        passes[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        passes[i].start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--backend"), QLatin1String(backends[i]), QStringLiteral("--languages"),
                         QStringLiteral("en"), QStringLiteral("--appearance"), QStringLiteral("light"),
                         QStringLiteral("--pieces"), pieces.join(QLatin1Char(',')), QStringLiteral("--settle"), settle,
                         QStringLiteral("--output"), QDir(output).filePath(QLatin1String(backends[i]))});
    }
    for (int i = 0; i < 2; ++i) {
        if (!passes[i].waitForFinished(600000) || passes[i].exitStatus() != QProcess::NormalExit ||
            passes[i].exitCode() != 0) {
            std::fprintf(stderr, "Error: the %s pass failed\n", backends[i]);
            return 1;
        }
    }
    const QDir software(QDir(output).filePath(QStringLiteral("software")));
    const QDir opengl(QDir(output).filePath(QStringLiteral("opengl")));
    // What this run wrote, not what an earlier one left in the folder.
    QStringList names;
    for (const QByteArray& line : passes[0].readAllStandardOutput().split('\n'))
        if (line.endsWith(".png"))
            names << QFileInfo(QString::fromLocal8Bit(line)).fileName();
    if (names.isEmpty()) {
        std::fprintf(stderr, "Error: the software pass wrote no picture\n");
        return 1;
    }
    std::printf("%-52s %12s %10s\n", "picture", "pixels off", "mean diff");
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String("-motion.png")) && !name.endsWith(QLatin1String("-reduce-motion.png")))
            continue;
        const QImage a(software.filePath(name));
        const QImage b(opengl.filePath(name));
        const Difference d = compare(a, b, 48);
        // Antialiased edges and glyphs differ between the rasterisers by a few per cent of the
        // pixels; a missing shadow, glow, gradient or shape moves whole areas.
        const bool same = d.pixelShare <= 0.03 && d.meanDifference <= 3;
        std::printf("%-52s %11.2f%% %10.2f %s\n", qPrintable(name), 100 * d.pixelShare, d.meanDifference,
                    same ? "" : "DIFFERS");
        failures += same ? 0 : 1;
    }
    return failures > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(messageHandler);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("tidvex-gallery");
    // The English plural forms ("1 item"), installed under every launch's table.
    QTranslator english;
    if (english.load(QStringLiteral(":/i18n/tidvex_en.qm")))
        QCoreApplication::installTranslator(&english);
    tidvex::setSmallByteCountText(&tidvex::smallByteCountText);

    QCommandLineParser parser;
    parser.setApplicationDescription("Renders the shared components to PNG files.");
    parser.addHelpOption();
    QCommandLineOption outputOption("output", "Folder for the PNG files.", "folder", "gallery");
    QCommandLineOption settleOption("settle",
                                    "Milliseconds to let motion run before a picture, and the longest any "
                                    "picture waits (0: each as soon as it is built).",
                                    "ms", "1500");
    QCommandLineOption backendOption("backend", "Qt Quick backend: software or opengl.", "name");
    QCommandLineOption compareOption("compare-backends",
                                     "Render with both backends into <output>/software and <output>/opengl "
                                     "and compare the pictures.");
    parser.addOption(outputOption);
    parser.addOption(settleOption);
    parser.addOption(backendOption);
    parser.addOption(compareOption);
    QCommandLineOption languagesOption("languages",
                                       "Interface languages to render, comma-separated (en, ja, vi, zh_Hans, "
                                       "zh_Hant; default: all). en includes the components.",
                                       "list", "en,ja,vi,zh_Hans,zh_Hant");
    parser.addOption(languagesOption);
    QCommandLineOption appearanceOption("appearance",
                                        "Render English in this appearance only: light or dark (the other "
                                        "languages are rendered in light).",
                                        "name");
    parser.addOption(appearanceOption);
    const QStringList allPieces{"components", "spacelens", "settings", "onboarding", "screens"};
    QCommandLineOption piecesOption("pieces",
                                    "What to render, comma-separated (components, spacelens, settings, "
                                    "onboarding, screens; default: all).",
                                    "list", allPieces.join(QLatin1Char(',')));
    parser.addOption(piecesOption);
    parser.process(app);
    const QStringList pieces = parser.value(piecesOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        if (!allPieces.contains(piece)) {
            std::fprintf(stderr, "Error: unknown piece %s\n", qPrintable(piece));
            return 1;
        }
    }
    if (parser.isSet(compareOption))
        return compareBackends(parser.value(outputOption), parser.value(settleOption), pieces);
    // Before the first window: a process renders with one backend.
    if (parser.value(backendOption) == QLatin1String("software")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    } else if (parser.value(backendOption) == QLatin1String("opengl")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    } else if (parser.isSet(backendOption)) {
        std::fprintf(stderr, "Error: unknown backend %s (software or opengl)\n",
                     qPrintable(parser.value(backendOption)));
        return 1;
    }

    const QString appearance = parser.value(appearanceOption);
    if (parser.isSet(appearanceOption) && appearance != QLatin1String("light") && appearance != QLatin1String("dark")) {
        std::fprintf(stderr, "Error: unknown appearance %s (light or dark)\n", qPrintable(appearance));
        return 1;
    }

    const QString output = parser.value(outputOption);
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "Error: cannot create %s\n", qPrintable(output));
        return 1;
    }
    setSettleLimit(parser.value(settleOption).toInt());
    const QStringList languages = parser.value(languagesOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& language : languages) {
        if (!galleryLanguages().contains(language)) {
            std::fprintf(stderr, "Error: unknown language %s\n", qPrintable(language));
            return 1;
        }
    }
    // A settings file per run: runs for other languages may write into the same folder at once.
    tidvex::UserDefaults::resetStandard(
        QDir(output).filePath(QStringLiteral("gallery-settings-%1.json").arg(languages.join(QLatin1Char('-')))));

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
        if (!languages.contains(QLatin1String("en")) || !pieces.contains(QLatin1String("components")))
            break;
        if (parser.isSet(appearanceOption) && appearance != QLatin1String(shot.appearance))
            continue;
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
        settle(shot.reduceMotion ? 300 : settleLimit());
        const QImage image = view.grabWindow();
        const QString path = QDir(output).filePath(QString::fromLatin1(shot.file));
        if (!savePicture(image, path)) {
            std::fprintf(stderr, "Error: could not write %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(path));
    }
    // Every screen in English, light and dark, then in each other language.
    auto screens = [&pieces](const QString& folder) {
        int failed = 0;
        const std::pair<const char*, int (*)(const QString&)> renders[] = {{"spacelens", renderSpaceLens},
                                                                           {"settings", renderSettings},
                                                                           {"onboarding", renderOnboarding},
                                                                           {"screens", renderScreens}};
        for (const auto& [piece, render] : renders)
            if (pieces.contains(QLatin1String(piece)))
                failed += render(folder);
        return failed;
    };
    if (parser.isSet(appearanceOption))
        galleryAppearances() = {appearance == QLatin1String("dark") ? "dark" : "light"};
    if (languages.contains(QLatin1String("en")))
        failures += screens(output);
    failures += renderLanguages(output, screens, languages);
    std::fflush(stdout);
    if (g_warnings > 0) {
        std::fprintf(stderr, "Error: %d warning(s) while rendering the gallery\n", g_warnings.load());
        return 1;
    }
    return failures > 0 ? 1 : 0;
}
