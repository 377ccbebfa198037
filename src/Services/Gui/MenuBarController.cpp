/*
 * Connects a tray item and its popover to the rest of the program. The constructor builds both
 * through the platform, starts the monitor and routes clicks, popover actions and menu choices to
 * the same few handlers. Those close the popover first, then bring a window forward, post a
 * notification or ask the platform for the settings window. Processor changes flow from the
 * monitor into the tooltip until teardown() ends the subscription and stops the monitor.
 */
#include "Services/Gui/MenuBarController.h"

#include <QWindow>

#include "Platform/Localization.h"
#include "Services/Gui/MenuBarFigures.h"
#include "Services/Gui/MenuBarQuickActionBuffer.h"
#include "Services/Gui/WindowOpener.h"
#include "Services/NotificationHub.h"
#include "Services/SystemMonitor.h"

namespace tidvex {

MenuBarController::MenuBarController(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      m_platform(std::move(dependencies.platform)),
      m_monitor(dependencies.monitor ? *dependencies.monitor : SystemMonitor::shared()),
      m_hub(dependencies.hub ? *dependencies.hub : NotificationHub::shared()),
      m_windowOpener(dependencies.windowOpener ? *dependencies.windowOpener : WindowOpener::shared())
{
    m_popover = m_platform->makePopover(m_monitor);
    m_statusItem = m_platform->makeStatusItem();

    m_statusItem->setAutosaveName(QString::fromLatin1(autosaveName));
    m_statusItem->setVisible(true);

    // Paired with the stop() in teardown(), which the torn-down flag limits to a single call.
    m_monitor.start(2);

    if (m_statusItem->hasButton()) {
        std::optional<QImage> image = m_platform->assetImage(QStringLiteral("MenuBarIcon"));
        if (!image)
            image = m_platform->symbolImage(QStringLiteral("sparkles"));
        m_statusItem->setImage(*image, QSize(18, 18), true);
        m_accessibilityLabel = QStringLiteral("Tidvex");
        connect(m_statusItem.get(), &MenuBarStatusItem::buttonClicked, this, &MenuBarController::togglePopover);
        // Fills in the value and the tooltip at once, so they are not blank until the first
        // processor change arrives.
        updateAccessibilityStatus();
    }

    // The popover's actions reach the controller only while it exists.
    connect(m_popover.get(), &MenuBarPopover::smartScan, this, &MenuBarController::scanNow);
    connect(m_popover.get(), &MenuBarPopover::openApp, this, &MenuBarController::openApp);
    connect(m_popover.get(), &MenuBarPopover::openSettings, this, &MenuBarController::openSettings);
    MenuBarPlatform* platform = m_platform.get();
    // Takes the popover as context, so the connection ends with it. The plain platform pointer
    // stays valid because m_platform is declared before m_popover and is therefore destroyed after
    // it.
    connect(m_popover.get(), &MenuBarPopover::quit, m_popover.get(), [platform] { platform->terminate(); });

    // The context menu a right click opens, as tray users expect one.
    m_statusItem->setContextMenu({Tidvex::tr("Open Tidvex"), Tidvex::tr("Scan Now"), Tidvex::tr("Quit Tidvex")});
    // The index is the position in the list passed to setContextMenu, so that list and
    // ContextMenuEntry must keep the same order: 0 opens, 1 scans, 2 quits. Other values are
    // ignored.
    connect(m_statusItem.get(), &MenuBarStatusItem::contextMenuChosen, this, [this, platform](int index) {
        switch (index) {
        case openAppEntry:
            openApp();
            break;
        case scanNowEntry:
            scanNow();
            break;
        case quitEntry:
            platform->terminate();
            break;
        default:
            break;
        }
    });

    // Queued: the handler runs after the monitor has stored the new figure, and reads it
    // from the monitor itself.
    m_cancellable = connect(&m_monitor, &SystemMonitor::cpuUsageChanged, this,
                            &MenuBarController::updateAccessibilityStatus, Qt::QueuedConnection);
}

MenuBarController::~MenuBarController() { teardown(); }

void MenuBarController::updateAccessibilityStatus()
{
    if (!m_statusItem->hasButton())
        return;
    // Value and tooltip come from one reading, so they cannot show different figures.
    const double cpu = m_monitor.cpuUsage();
    m_accessibilityValue = MenuBarFigures::statusText(cpu);
    m_statusItem->setToolTip(MenuBarFigures::toolTipText(cpu));
}

void MenuBarController::togglePopover()
{
    if (!m_statusItem->hasButton())
        return;
    if (m_popover->isShown()) {
        m_popover->performClose();
        return;
    }
    m_popover->showRelativeTo(m_statusItem->buttonBounds());
    m_popover->makeKey();
}

void MenuBarController::teardown()
{
    if (m_tornDown)
        return;
    // Set before the work starts, so a repeated call, including the destructor's after an explicit
    // teardown, returns early and does not stop the shared monitor twice.
    m_tornDown = true;
    disconnect(m_cancellable);
    m_cancellable = {};
    closePopoverIfShown();
    // Takes the item off the tray, but the object itself lives until the controller is destroyed,
    // so statusItem() still returns a valid reference after teardown.
    m_statusItem->remove();
    m_monitor.stop();
}

void MenuBarController::closePopoverIfShown()
{
    if (m_popover->isShown())
        m_popover->performClose();
}

// The flag is set before the window is brought forward and before the notification is
// posted, so whichever of the main window's two paths runs first finds it.
void MenuBarController::scanNow()
{
    MenuBarQuickActionBuffer::setSmartScanRequested(true);
    closePopoverIfShown();
    presentMainWindow();
    m_hub.post(QString::fromLatin1(NotificationHub::tidvexSmartScanRequested));
}

void MenuBarController::openApp()
{
    closePopoverIfShown();
    presentMainWindow();
}

void MenuBarController::openSettings()
{
    closePopoverIfShown();
    // The second action name is tried only when the first is reported as not handled.
    if (!m_platform->sendAction("showSettingsWindow"))
        m_platform->sendAction("showPreferencesWindow");
}

void MenuBarController::presentMainWindow()
{
    // An existing window is preferred. The opener runs only when no candidate is found, and if its
    // callback is unset nothing is opened.
    if (QWindow* window = mainWindowCandidate(m_platform->windows())) {
        m_platform->makeKeyAndOrderFront(window);
        return;
    }
    if (m_windowOpener.open)
        m_windowOpener.open(QString::fromLatin1(mainWindowIdentifier));
}

QWindow* MenuBarController::mainWindowCandidate(const QList<QWindow*>& windows)
{
    // The first match in list order wins: given a tooltip, a hidden window and a visible titled
    // dialog, the loop skips the first two and returns the dialog. Null entries and windows with a
    // parent are skipped too.
    for (QWindow* window : windows) {
        if (!window || window->parent() || !window->isVisible())
            continue;
        const Qt::WindowType type = window->type();
        // Tool windows, popups, tooltips, splash screens, sheets and drawers are panels.
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        const Qt::WindowFlags flags = window->flags();
        if (flags.testFlag(Qt::FramelessWindowHint) || flags.testFlag(Qt::WindowDoesNotAcceptFocus))
            continue;
        return window;
    }
    return nullptr;
}

}  // namespace tidvex
