#pragma once

#include <QElapsedTimer>
#include <chrono>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QSize>
#include <memory>

#include "Services/Gui/MenuBarPopover.h"

class QQmlEngine;
class QQuickWindow;

namespace tidvex {

class SystemMonitor;

// The popover as a frameless tool window holding MenuBarMonitorView (module Tidvex.Views)
// on the window background. Transient: it closes when it loses the focus after having had
// it, and on Escape. Sized to what the view needs within 304 x 600.
class PopoverWindow : public MenuBarPopover {
    Q_OBJECT

public:
    static constexpr int maximumWidth = 304;
    static constexpr int maximumHeight = 600;
    // Space between the status item and the popover.
    static constexpr int gap = 4;

    // `engine` must import Tidvex.Views and outlive the popover.
    PopoverWindow(QQmlEngine& engine, SystemMonitor& monitor, QObject* parent = nullptr);
    ~PopoverWindow() override;

    bool isShown() const override;
    void showRelativeTo(const QRect& anchor) override;
    void makeKey() override;
    void performClose() override;

    // After losing the focus closed the popover, a show within this time is taken as the
    // status item's toggle answering the same click, and ignored.
    void setReopenGuard(std::chrono::milliseconds guard) { m_reopenGuard = guard; }

    QQuickWindow* window() const { return m_window.get(); }
    // The MenuBarMonitorView; none when the module could not be loaded.
    QQuickItem* view() const { return m_view; }

    // The window's size: what the content needs, within the maximum box.
    static QSize contentSize(double implicitWidth, double implicitHeight);
    // Top-left corner of a popover of `size` beside `anchor`: centred under it when it fits
    // below inside `available` (the screen's usable area), else above it; always kept
    // inside `available` as far as it goes.
    static QPoint placement(const QRect& anchor, QSize size, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateSize();
    void activeChanged();

    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
    QPointer<QQuickItem> m_view;
    bool m_hadFocus = false;
    // Set when losing the focus closed the popover: the click that took the focus may
    // have been on the status item, whose toggle must then not open it again at once.
    QElapsedTimer m_closedByFocusLoss;
    std::chrono::milliseconds m_reopenGuard{300};
};

}  // namespace tidvex
