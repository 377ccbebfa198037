#pragma once

#include <QObject>
#include <QRect>

namespace tidvex {

// The popover beside the status item, holding the monitor view with its four quick actions
// (a frameless Qt Quick window in production, a recording fake in tests).
class MenuBarPopover : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~MenuBarPopover() override = default;

    virtual bool isShown() const = 0;
    // Shows the popover beside `anchor` (screen coordinates), below it when there is room.
    virtual void showRelativeTo(const QRect& anchor) = 0;
    // Gives the popover's window the keyboard focus.
    virtual void makeKey() = 0;
    virtual void performClose() = 0;

Q_SIGNALS:
    // The view's four buttons.
    void smartScan();
    void openApp();
    void openSettings();
    void quit();
};

}  // namespace tidvex
