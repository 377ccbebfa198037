#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <memory>

#include "Models/AppLanguage.h"
#include "Platform/SingleInstance.h"

namespace tidvex {

class AppDelegate;

class AppState;
class UserDefaults;

// The application object of the window mode: owns the one store and
// holds what the window scene reads (the onboarding flag). Created only after the command
// words have been ruled out. Main thread only.
class TidvexApp : public QObject {
    Q_OBJECT
    // "Tidvex.OnboardingComplete" (default false): the window shows the onboarding until it
    // is true, and the main window from the moment it turns true.
    Q_PROPERTY(bool onboardingComplete READ onboardingComplete WRITE setOnboardingComplete
                   NOTIFY onboardingCompleteChanged)
    Q_PROPERTY(QObject* appState READ appStateObject CONSTANT)

public:
    static constexpr const char* onboardingKey = "Tidvex.OnboardingComplete";

    // `store` null: the real store with its start-up tasks, created here.
    explicit TidvexApp(UserDefaults& defaults, AppState* store = nullptr,
                       QObject* parent = nullptr);
    ~TidvexApp() override;

    bool onboardingComplete() const;
    void setOnboardingComplete(bool value);

    AppState& appState() const { return *m_store; }
    QObject* appStateObject() const;

    // The "Updates" menu's "Check for Updates"; a page that could not be opened is
    // announced by updateCheckFailed().
    Q_INVOKABLE void checkForUpdates();
    // The scene's open-window action (the tray opens "main" this way when no window is on
    // screen): shows and raises the main window again.
    Q_INVOKABLE void openWindow(const QString& identifier);
    // openWindow("main") for a later launch handed over to this copy, with the launcher's
    // proof of the user's request, so the window manager lets the window take the focus.
    void bringToFront(const SingleInstance::Activation& activation);
    // Takes the later launches `instance` is handed: the window comes to the front with the
    // launch's activation, refused arguments included, and `delegate` takes the arguments.
    void takeHandOvers(SingleInstance& instance, AppDelegate& delegate);
    void setMainWindow(QWindow* window) { m_mainWindow = window; }
    // The settings command (the tray popover's "Settings…", Ctrl+,): asks the window scene to
    // show the Settings window and bring it forward.
    Q_INVOKABLE void showSettingsWindow();

    // "Quit Tidvex" (Ctrl+Q) of the window's menu: asks the application to quit, from
    // whichever window has the focus.
    Q_INVOKABLE void quit();

    // The translation tables of the interface language of this launch: the language chosen in
    // Settings ("settings.general.appLanguage", else the first entry of "AppleLanguages"),
    // else the first of the desktop's languages with a table, else English; dates and
    // numbers follow the same language. Returns whether the table was found and installed.
    static bool installInterfaceTranslator(const UserDefaults& defaults,
                                           const QStringList& systemLanguages = Language::systemLanguages());

Q_SIGNALS:
    void onboardingCompleteChanged();
    void settingsWindowRequested();
    // A "Reveal in Finder" found neither a file manager nor a way to open the folder: the
    // window shows `message` in an alert.
    void revealFailed(const QString& message);
    // "Check for Updates" could not open the release page: the window shows `message` in an
    // alert.
    void updateCheckFailed(const QString& message);

private:
    UserDefaults& m_defaults;
    std::unique_ptr<AppState> m_ownedStore;
    AppState* m_store = nullptr;
    QPointer<QWindow> m_mainWindow;
};

}  // namespace tidvex
