#pragma once

#include <memory>

#include "Services/Gui/MenuBarPlatform.h"

class QQmlEngine;

namespace tidvex {

// The desktop side of the tray monitor: a system tray icon, the popover as a frameless
// Qt Quick window (module Tidvex.Views, which the executable links), the application's
// windows and its responder chain. Needs a QApplication (the tray icon is a widget-side
// class).
class SystemMenuBarPlatform : public MenuBarPlatform {
public:
    // Where bundled pictures live: "<name>.svg" below this resource folder.
    static constexpr const char* assetFolder = ":/Tidvex/Views/Resources/";

    SystemMenuBarPlatform();
    ~SystemMenuBarPlatform() override;

    std::unique_ptr<MenuBarStatusItem> makeStatusItem() override;
    std::unique_ptr<MenuBarPopover> makePopover(SystemMonitor& monitor) override;
    std::optional<QImage> assetImage(const QString& name) override;
    QImage symbolImage(const QString& symbolName) override;
    QList<QWindow*> windows() const override;
    void makeKeyAndOrderFront(QWindow* window) override;
    // The responder chain: the focused window, then the application object, then the
    // application object's children in order (where the application delegate lives). The
    // first that has an invokable method `name` without arguments runs it.
    bool sendAction(const QByteArray& name) override;
    void terminate() override;

    // Pictures are drawn at twice the status item's size, for high-density screens.
    static constexpr int imagePixels = 36;

private:
    QQmlEngine& engine();

    std::unique_ptr<QQmlEngine> m_engine;
};

}  // namespace tidvex
