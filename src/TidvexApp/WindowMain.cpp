#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Paths/Paths.h"
#include "Platform/Logger.h"
#include "Platform/SingleInstance.h"
#include "Platform/UserDefaults.h"
#include "TidvexApp/AppDelegate.h"
#include "TidvexApp/CLI.h"
#include "TidvexApp/GraphicsBackend.h"
#include "TidvexApp/TidvexApp.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

// The window program. The `tidvex` command starts it (in place of itself) for everything
// that is not a command word, so the command line never loads the GUI libraries.
int main(int argc, char** argv)
{
    // Test and benchmark seam: TIDVEX_SYSTEM_ROOT puts the fixed system folders
    // ("/Applications", "/Library", "/Users/Shared", ...) below another folder, so a run can
    // be pointed at a fixture together with HOME. Unset in normal use.
    if (const char* root = std::getenv("TIDVEX_SYSTEM_ROOT"); root && root[0] == '/')
        tidvex::paths::setSystemRoot(root);

    // The launcher's proof that the user asked for this launch, handed to a running copy so
    // it may take the focus. Read first: Qt's X11 plugin takes it from the environment.
    const tidvex::SingleInstance::Activation activation = tidvex::SingleInstance::Activation::fromEnvironment();

    // The window application. QApplication rather than QGuiApplication: the tray icon
    // needs the widgets module.
    QApplication app(argc, argv);
    tidvex::GraphicsBackend::applyBeforeFirstWindow();
    QCoreApplication::setOrganizationDomain("com.vorlune.tidvex");
    QCoreApplication::setApplicationName("Tidvex");
    // The installed desktop entry's name, so the desktop matches the window to it.
    QGuiApplication::setDesktopFileName(QString::fromStdString(tidvex::paths::applicationId()));

    // One copy per user login: a later launch hands its arguments (a bundle, as in
    // `tidvex Name.app`) to the running copy over the session bus and ends.
    tidvex::SingleInstance instance(QString::fromStdString(tidvex::paths::applicationId()));
    const QStringList candidates = tidvex::AppDelegate::handOverCandidates(QCoreApplication::arguments());
    if (QString answer; instance.start(candidates, &answer, activation) == tidvex::SingleInstance::Role::handedOver) {
        // The running copy's text, as untrusted as a name: no escape sequence reaches the terminal.
        if (!answer.isEmpty())
            std::fprintf(stderr, "%s\n", tidvex::CLI::printable(answer.toStdString()).c_str());
        return 0;
    }

    // The interface language chosen in Settings applies from this launch on.
    tidvex::TidvexApp::installInterfaceTranslator(tidvex::UserDefaults::standard());

    // A hand-over's handler below brings the window to the front itself, with the later
    // launch's activation; a bundle on this launch's own command line opens in the window
    // this launch shows.
    tidvex::AppDelegate::Dependencies delegateDependencies;
    delegateDependencies.activate = [] {};
    tidvex::AppDelegate delegate(std::move(delegateDependencies));
    // A child of the application object, so the tray's "Settings…" reaches its
    // showSettingsWindow() through the application's responder chain.
    tidvex::TidvexApp application(tidvex::UserDefaults::standard(), nullptr, &app);
    delegate.applicationDidFinishLaunching();

    // Closing the last window quits only when the menu-bar monitor is off, read at that
    // moment. Without a tray item (none on this desktop) nothing could bring a window back,
    // so the application quits then as well.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [&delegate] {
        if (delegate.applicationShouldTerminateAfterLastWindowClosed() || !delegate.hasMenuBarItem())
            QCoreApplication::quit();
    });

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("application"), QVariant::fromValue<QObject*>(&application)}});
    engine.load(QUrl(QStringLiteral("qrc:/Tidvex/Views/AppWindow.qml")));
    if (engine.rootObjects().isEmpty()) {
        std::fprintf(stderr, "Error: the main window could not be loaded\n");
        return 1;
    }
    application.setMainWindow(qobject_cast<QWindow*>(engine.rootObjects().constFirst()));
    // The tray went away while the window was closed to it: the window comes back.
    QObject::connect(&delegate, &tidvex::AppDelegate::windowNeeded, &application,
                     [&application] { application.openWindow(QStringLiteral("main")); });

    // A later launch brings the window back (from the tray too) and hands over its bundle.
    application.takeHandOvers(instance, delegate);

    // A bundle handed over on the command line (`tidvex Name.app`): the same
    // path as a request from outside; anything else there is refused with the error text.
    if (!candidates.isEmpty()) {
        if (auto error = delegate.uninstallApp(candidates)) {
            tidvex::Logger::shared().log(error->toStdString(), tidvex::LogLevel::warning, "main(_:_:)");
            std::fprintf(stderr, "%s\n", qPrintable(*error));
        }
    }
    return app.exec();
}
