#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace tidvex {

class NotificationHub;
class UserDefaults;

// The window application's delegate: finishes launching (the menu-bar monitor setting and
// its tray item, the Full Disk Access registration), decides whether closing the last
// window quits, and takes an application handed over from outside to uninstall.
// Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    static constexpr const char* menuBarMonitorKey = "settings.general.menuBarMonitor";
    static constexpr const char* noApplicationError = "Select an application (.app) to uninstall.";

    // The tray monitor as the delegate holds it: made while the setting is on, torn down
    // before it is dropped.
    class MenuBarItem {
    public:
        virtual ~MenuBarItem() = default;
        virtual void teardown() = 0;
    };

    struct Dependencies {
        // Null: the process-wide ones.
        UserDefaults* defaults = nullptr;
        NotificationHub* hub = nullptr;
        // Makes the tray item; by default the tray monitor. May answer null (no tray).
        std::function<std::unique_ptr<MenuBarItem>()> makeMenuBarItem;
        // Whether the desktop has a system tray to hold the item; by default
        // QSystemTrayIcon::isSystemTrayAvailable(). Without one no item is made.
        std::function<bool()> isSystemTrayAvailable;
        // By default FullDiskAccessManager::shared().triggerRegistration().
        std::function<void()> registerForFullDiskAccess;
        // Brings the application to the front for a hand-over; by default raises the
        // first top-level window.
        std::function<void()> activate;
    };

    AppDelegate();
    explicit AppDelegate(Dependencies dependencies, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Launch: registers the default true for the menu-bar setting, follows it and the
    // system tray's presence (unless `underTestHarness`), and asks for the Full Disk Access
    // registration.
    void applicationDidFinishLaunching(bool underTestHarness = false);
    // True only when the menu-bar monitor is off, read now.
    bool applicationShouldTerminateAfterLastWindowClosed() const;
    // Creates or tears down the tray item to match the setting and the tray's presence.
    void syncMenuBarMonitor();
    // Asks again whether a system tray is there (when the StatusNotifierItem watcher comes
    // or goes on the session bus, and every few seconds) and follows a change. When the tray goes away while no window
    // is on screen, nothing could bring one back: windowNeeded() asks for the main window.
    void checkSystemTray();
    bool hasMenuBarItem() const { return bool(m_menuBarItem); }

    // How often the tray's presence is checked after launch.
    static constexpr int systemTrayCheckMilliseconds = 10000;

    // The hand-over of an application to uninstall: takes the first entry that is a local
    // file (an absolute path or a file: URL) whose extension is exactly "app", parks its
    // path and posts "Tidvex.ExternalUninstall". Answers the error text when there is none.
    std::optional<QString> uninstallApp(const QStringList& urlsOrPaths);

    // A later launch's arguments, handed over by the running copy's bus service: brings
    // the application to the front and takes a bundle among them as uninstallApp() does,
    // with the same rules as this launch's own arguments (only an absolute path or a file:
    // URL ending in ".app" counts; anything else is data, refused with the error text).
    // Answers "" or the error text, for the later launch to show.
    QString handOver(const QStringList& arguments);

    // Command-line arguments after the program's name that are not options (a bundle
    // to uninstall, or a launcher's file), relative paths made absolute against the current folder.
    static QStringList handOverCandidates(const QStringList& arguments);

Q_SIGNALS:
    // The tray item went away with the tray while no window was on screen.
    void windowNeeded();

private:
    UserDefaults& m_defaults;
    NotificationHub& m_hub;
    Dependencies m_deps;
    std::unique_ptr<MenuBarItem> m_menuBarItem;
    bool m_observing = false;
    bool m_trayAvailable = false;
};

}  // namespace tidvex
