#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "Services/Gui/MenuBarPopover.h"
#include "Services/Gui/MenuBarStatusItem.h"

class QWindow;

namespace tidvex {

class SystemMonitor;

// What the tray controller needs of the desktop and the application: the status item, the
// popover, the application's windows, its responder chain and its end. One seam, so the
// controller's tests need no tray and no windowing. The production platform
// (Views/MenuBar/SystemMenuBarPlatform) sits with the screen files it loads; the entry hands it in.
class MenuBarPlatform {
public:
    virtual ~MenuBarPlatform() = default;

    virtual std::unique_ptr<MenuBarStatusItem> makeStatusItem() = 0;
    virtual std::unique_ptr<MenuBarPopover> makePopover(SystemMonitor& monitor) = 0;

    // A picture bundled with the program by name ("MenuBarIcon"); none when it is missing.
    virtual std::optional<QImage> assetImage(const QString& name) = 0;
    // A symbol image by its symbol name ("sparkles").
    virtual QImage symbolImage(const QString& symbolName) = 0;

    // The application's top-level windows in the order the application lists them.
    virtual QList<QWindow*> windows() const = 0;
    // Brings `window` back from the dock or taskbar if needed, raises it and gives it focus.
    virtual void makeKeyAndOrderFront(QWindow* window) = 0;
    // Offers the action `name` (for example "showSettingsWindow") to the responder chain:
    // the focused window's root, then the application object. True when one handled it.
    virtual bool sendAction(const QByteArray& name) = 0;
    // Asks the application to quit (its windows may still refuse).
    virtual void terminate() = 0;
};

}  // namespace tidvex
