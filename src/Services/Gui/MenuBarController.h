#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <memory>

#include "Services/Gui/MenuBarPlatform.h"

class QWindow;

namespace tidvex {

class NotificationHub;
class SystemMonitor;
class WindowOpener;

// The optional tray monitor: a status item whose click toggles a popover with live
// processor, memory and disk meters and four quick actions (Scan Now, open the main window,
// Settings, Quit), and whose context menu offers three of them (open, Scan Now, Quit). It
// keeps the shared system monitor running at 2 seconds for the item's tooltip while it
// exists. The application delegate creates it while the menu-bar monitor setting is on and
// calls teardown() before dropping it. Main thread only.
class MenuBarController : public QObject {
    Q_OBJECT

public:
    // The collaborators: `platform` is required (the entry hands in the desktop's); the
    // others default to the process-wide ones.
    struct Dependencies {
        std::unique_ptr<MenuBarPlatform> platform;
        SystemMonitor* monitor = nullptr;
        NotificationHub* hub = nullptr;
        WindowOpener* windowOpener = nullptr;
    };

    static constexpr const char* autosaveName = "TidvexSystemMonitor";
    // The entries of the item's context menu, in order: "Open Tidvex", "Scan Now",
    // "Quit Tidvex", the popover's actions of the same names.
    enum ContextMenuEntry { openAppEntry, scanNowEntry, quitEntry };
    static constexpr const char* mainWindowIdentifier = "main";

    // Creates and shows the status item on the platform's tray.
    explicit MenuBarController(Dependencies dependencies, QObject* parent = nullptr);
    // Tears down what teardown() has not yet removed.
    ~MenuBarController() override;

    // The status button's action: closes the popover when it is shown, else shows it
    // below the item and gives it the focus. Nothing without a status button.
    Q_INVOKABLE void togglePopover();
    // Cancels the processor subscription, closes the popover, removes the status item and
    // releases the monitor once. Later calls do nothing.
    void teardown();

    // The item's accessibility label ("Tidvex") and value ("CPU 42%"); the tray itself has
    // no accessibility fields, so the tooltip carries both to the desktop.
    QString accessibilityLabel() const { return m_accessibilityLabel; }
    QString accessibilityValue() const { return m_accessibilityValue; }

    MenuBarStatusItem& statusItem() const { return *m_statusItem; }
    MenuBarPopover& popover() const { return *m_popover; }
    SystemMonitor& monitor() const { return m_monitor; }

    // The window presentMainWindow() brings forward: the first top-level window on screen
    // (minimized counts) that can take the focus, has a title bar and is no panel (tool
    // window, popup, tooltip, splash screen).
    static QWindow* mainWindowCandidate(const QList<QWindow*>& windows);

private:
    void updateAccessibilityStatus();
    void scanNow();
    void openApp();
    void openSettings();
    void presentMainWindow();
    void closePopoverIfShown();

    std::unique_ptr<MenuBarPlatform> m_platform;
    SystemMonitor& m_monitor;
    NotificationHub& m_hub;
    WindowOpener& m_windowOpener;
    std::unique_ptr<MenuBarPopover> m_popover;
    std::unique_ptr<MenuBarStatusItem> m_statusItem;
    QMetaObject::Connection m_cancellable;
    QString m_accessibilityLabel;
    QString m_accessibilityValue;
    bool m_tornDown = false;
};

}  // namespace tidvex
