#include "Views/WindowFit.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace tidvex {
namespace {

QMargins frameOf(const QWindow* window) { return window->frameMargins(); }

QRect availableOf(const QWindow* window)
{
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

// Brings the window inside the available area once its frame is known, then goes away.
class OnScreenKeeper : public QObject {
public:
    explicit OnScreenKeeper(QWindow* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
        // It may be on screen already.
        QMetaObject::invokeMethod(this, &OnScreenKeeper::check, Qt::QueuedConnection);
    }

    bool finished() const { return m_finished; }
    // The window has been given another size: a new round, with every correction again.
    void restart()
    {
        m_corrections = 0;
        QMetaObject::invokeMethod(this, &OnScreenKeeper::check, Qt::QueuedConnection);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Checked after the window has taken the event: an expose event is seen here before the
        // window counts as exposed.
        if (watched == m_window &&
            (event->type() == QEvent::Expose || event->type() == QEvent::Move || event->type() == QEvent::Resize ||
             event->type() == QEvent::Show || event->type() == QEvent::ActivationChange))
            QMetaObject::invokeMethod(this, &OnScreenKeeper::check, Qt::QueuedConnection);
        return false;
    }

private:
    void check()
    {
        if (!m_window || !m_window->isVisible() || !m_window->isExposed())
            return;
        const QRect available = availableOf(m_window);
        if (available.isEmpty())
            return;
        const QRect frame = m_window->frameGeometry();
        if (available.contains(frame) && (!frameOf(m_window).isNull() || m_window->isActive())) {
            // Shown inside the area: from now on the window is the user's to move.
            finish();
            return;
        }
        // A window manager that insists (or a screen smaller than the minimum) wins after a few.
        if (++m_corrections > 4) {
            finish();
            return;
        }
        const QMargins margins = frameOf(m_window);
        const QSize size = WindowFit::fitted(m_window->size(), m_window->minimumSize(), available.size(), margins);
        if (size != m_window->size())
            m_window->resize(size);
        const QRect wanted = WindowFit::placed(QRect(frame.topLeft(), size.grownBy(margins)), available);
        // Placed by the content's position, from the frame just read: a frame position asked
        // for right after the frame changed (the window had just become resizable) put the
        // title bar above the screen.
        if (wanted.topLeft() != frame.topLeft())
            m_window->setPosition(wanted.topLeft() + QPoint(margins.left(), margins.top()));
    }

    void finish()
    {
        m_finished = true;
        m_window->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWindow> m_window;
    int m_corrections = 0;
    bool m_finished = false;
};

}  // namespace

QSize WindowFit::fitted(QSize preferred, QSize minimum, QSize available, QMargins frame)
{
    const QSize room = available.shrunkBy(frame);
    QSize size = preferred.boundedTo(room);
    return size.expandedTo(minimum);
}

QRect WindowFit::placed(QRect frame, QRect available)
{
    QRect result = frame;
    if (result.right() > available.right())
        result.moveRight(available.right());
    if (result.bottom() > available.bottom())
        result.moveBottom(available.bottom());
    if (result.left() < available.left())
        result.moveLeft(available.left());
    if (result.top() < available.top())
        result.moveTop(available.top());
    return result;
}

QSize WindowFit::fittedSize(QWindow* window, QSize preferred, QSize minimum)
{
    if (!window)
        return preferred.expandedTo(minimum);
    const QRect available = availableOf(window);
    if (available.isEmpty())
        return preferred.expandedTo(minimum);
    return fitted(preferred, minimum, available.size(), frameOf(window));
}

void WindowFit::keepOnScreen(QWindow* window)
{
    if (!window)
        return;
    for (QObject* child : window->children()) {
        if (auto* keeper = dynamic_cast<OnScreenKeeper*>(child); keeper && !keeper->finished()) {
            keeper->restart();
            return;
        }
    }
    new OnScreenKeeper(window);
}

}  // namespace tidvex
