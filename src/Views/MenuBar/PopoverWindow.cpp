/*
 * Shows the menu bar view in a frameless window of its own, placed next to an anchor rectangle.
 * The constructor loads the QML surface, lets its implicit size drive the window's size and
 * forwards the view's signals. The owner calls showRelativeTo and then makeKey; the window closes
 * on Escape, on performClose or when it loses focus after having had it. A focus loss also starts
 * a short timer, which keeps the click that caused it from opening the popover again.
 */
#include "Views/MenuBar/PopoverWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "Platform/Logger.h"
#include "Services/Gui/MotionPreferences.h"
#include "Services/SystemMonitor.h"

namespace tidvex {
namespace {

// The popover's surface around the view, beside this file in the views module; the engine
// finds the module through its import path.
constexpr const char* surfaceUrl = "qrc:/Tidvex/Views/MenuBar/MenuBarPopoverSurface.qml";

}  // namespace

PopoverWindow::PopoverWindow(QQmlEngine& engine, SystemMonitor& monitor, QObject* parent)
    : MenuBarPopover(parent), m_window(std::make_unique<QQuickWindow>())
{
    m_window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_window->setTitle(QStringLiteral("Tidvex"));
    m_window->installEventFilter(this);
    connect(m_window.get(), &QWindow::activeChanged, this, &PopoverWindow::activeChanged);

    // The monitor belongs to the caller, so the engine is told not to garbage-collect it once QML
    // holds a reference.
    QQmlEngine::setObjectOwnership(&monitor, QQmlEngine::CppOwnership);
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(surfaceUrl)));
    QObject* object = component.createWithInitialProperties(
        {{QStringLiteral("monitor"), QVariant::fromValue<QObject*>(&monitor)}});
    m_root = qobject_cast<QQuickItem*>(object);
    // Covers both a failed load, where object is null, and a root that is not an item. The window
    // stays, without content, so the other methods keep working.
    if (!m_root) {
        delete object;
        Logger::shared().log("Menu bar popover failed: " + component.errorString().toStdString(), LogLevel::error,
                             "PopoverWindow(engine:monitor:)");
        m_window->resize(maximumWidth, 1);
        return;
    }
    m_root->setParentItem(m_window->contentItem());
    connect(m_root, &QQuickItem::implicitWidthChanged, this, &PopoverWindow::updateSize);
    connect(m_root, &QQuickItem::implicitHeightChanged, this, &PopoverWindow::updateSize);
    updateSize();
    m_view = m_root->property("view").value<QQuickItem*>();
    // The view's four buttons are the popover's actions.
    if (!m_view)
        return;
    // The view's signals are declared in QML and unknown to the compiler, so they are connected by
    // name; a renamed signal fails only at run time.
    connect(m_view, SIGNAL(smartScan()), this, SIGNAL(smartScan()));
    connect(m_view, SIGNAL(openApp()), this, SIGNAL(openApp()));
    connect(m_view, SIGNAL(openSettings()), this, SIGNAL(openSettings()));
    connect(m_view, SIGNAL(quit()), this, SIGNAL(quit()));
}

// The view goes before its window, so it leaves the screen while the window still exists.
PopoverWindow::~PopoverWindow()
{
    if (m_window)
        m_window->hide();
    delete m_root.data();
}

void PopoverWindow::updateSize()
{
    if (!m_root)
        return;
    const QSize size = contentSize(m_root->implicitWidth(), m_root->implicitHeight());
    m_root->setSize(size);
    m_window->resize(size);
}

QSize PopoverWindow::contentSize(double implicitWidth, double implicitHeight)
{
    // Rounds up so that fractional sizes are not cut off: 319.2 asks for 320. Zero, negative and
    // NaN sizes give 1, which keeps the window from being empty.
    auto fit = [](double wanted, int maximum) {
        if (!(wanted > 0))
            return 1;
        return std::clamp(int(std::ceil(wanted)), 1, maximum);
    };
    return QSize(fit(implicitWidth, maximumWidth), fit(implicitHeight, maximumHeight));
}

// Centres the popover under the anchor and flips it above only when it does not fit below and does
// fit above. Then it is pushed into the available area: an anchor at x 100, 24 wide, with a
// popover 300 wide gives -38, which becomes 0 on a screen starting at 0.
QPoint PopoverWindow::placement(const QRect& anchor, QSize size, const QRect& available)
{
    // Summed by hand because QRect::bottom() is one less than y plus height.
    const int anchorBottom = anchor.y() + anchor.height();
    int x = anchor.x() + anchor.width() / 2 - size.width() / 2;
    int y = anchorBottom + gap;
    if (available.isValid()) {
        const int availableBottom = available.y() + available.height();
        if (y + size.height() > availableBottom && anchor.y() - gap - size.height() >= available.y())
            y = anchor.y() - gap - size.height();
        // The outer max wins when the popover is larger than the area, so its left and top edges
        // stay visible.
        x = std::max(available.x(), std::min(x, available.x() + available.width() - size.width()));
        y = std::max(available.y(), std::min(y, availableBottom - size.height()));
    }
    return QPoint(x, y);
}

bool PopoverWindow::isShown() const { return m_window->isVisible(); }

void PopoverWindow::showRelativeTo(const QRect& anchor)
{
    if (m_window->isVisible())
        return;
    // Clicking the tray icon while the popover is open first takes its focus and closes it, then
    // asks to show it. That request is dropped, so the click works as a toggle; invalidating the
    // timer lets the next one through.
    if (m_closedByFocusLoss.isValid() && m_closedByFocusLoss.elapsed() < m_reopenGuard.count()) {
        m_closedByFocusLoss.invalidate();
        return;
    }
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (screen)
        m_window->setScreen(screen);
    m_window->setPosition(placement(anchor, m_window->size(), available));
    // Reset for each showing, so that an inactive state before the window first gets focus does
    // not close it.
    m_hadFocus = false;
    if (MotionPreferences::shared().reduceMotion()) {
        m_window->setOpacity(1);
        m_window->show();
        return;
    }
    m_window->setOpacity(0);
    m_window->show();
    auto* fade = new QPropertyAnimation(m_window.get(), "opacity", m_window.get());
    fade->setDuration(120);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void PopoverWindow::makeKey()
{
    if (m_window->isVisible())
        m_window->requestActivate();
}

// Does not start the focus timer, so after an Escape the popover can be opened again at once.
void PopoverWindow::performClose()
{
    m_window->hide();
    m_window->setOpacity(1);
}

void PopoverWindow::activeChanged()
{
    if (m_window->isActive()) {
        m_hadFocus = true;
        return;
    }
    // Hiding the window also makes it inactive; it is no longer visible then, so that call does
    // nothing.
    if (m_window->isVisible() && m_hadFocus) {
        m_closedByFocusLoss.start();
        performClose();
    }
}

bool PopoverWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        performClose();
        return true;
    }
    return MenuBarPopover::eventFilter(watched, event);
}

}  // namespace tidvex
