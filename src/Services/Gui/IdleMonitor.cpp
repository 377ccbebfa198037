#include "Services/Gui/IdleMonitor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qevent.h>
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tidvex {
namespace {

IdleMonitor::Clock steadyClock()
{
    return [] {
        static QElapsedTimer started = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return started.elapsed();
    };
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::Enter:
        return true;
    default:
        return false;
    }
}

}  // namespace

IdleMonitor::IdleMonitor(Clock clock, QObject* parent)
    : QObject(parent),
      m_clock(clock ? std::move(clock) : steadyClock())
{
    m_quietTimer.setSingleShot(true);
    connect(&m_quietTimer, &QTimer::timeout, this, &IdleMonitor::reevaluate);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        app->installEventFilter(this);
        m_applicationActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
        m_windowShown = anyWindowShown();
    }
    // A window that has just opened counts as in use.
    noteInput();
}

IdleMonitor::~IdleMonitor()
{
    if (auto* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

IdleMonitor& IdleMonitor::shared()
{
    static auto* monitor = new IdleMonitor({}, QCoreApplication::instance());
    return *monitor;
}

void IdleMonitor::setQuietInterval(int milliseconds)
{
    m_quietInterval = std::max(0, milliseconds);
    m_quietTimer.stop();
    reevaluate();
}

void IdleMonitor::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : steadyClock();
    noteInput();
}

void IdleMonitor::noteInput()
{
    m_lastInput = m_clock();
    // The timer is not restarted for every mouse move: when it fires early it waits again
    // for what is left of the interval.
    if (!m_quietTimer.isActive())
        m_quietTimer.start(m_quietInterval);
    update(true, m_applicationActive, m_windowShown);
}

void IdleMonitor::reevaluate()
{
    const qint64 left = m_lastInput + m_quietInterval - m_clock();
    if (left > 0) {
        m_quietTimer.start(int(std::min<qint64>(left, m_quietInterval)));
        return;
    }
    m_quietTimer.stop();
    update(false, m_applicationActive, m_windowShown);
}

bool IdleMonitor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationStateChange) {
        const auto state = static_cast<QApplicationStateChangeEvent*>(event)->applicationState();
        update(m_recentInput, state == Qt::ApplicationActive, m_windowShown);
    } else if (watched->isWindowType()) {
        // Only what reaches a window: the copies handed on to each item are the same input.
        if (isInput(type))
            noteInput();
        else if (type == QEvent::Expose || type == QEvent::Show || type == QEvent::Hide ||
                 type == QEvent::WindowStateChange || type == QEvent::PlatformSurface)
            // After the window's own handling, which updates what isExposed() answers.
            QMetaObject::invokeMethod(
                this, [this] { update(m_recentInput, m_applicationActive, anyWindowShown()); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

bool IdleMonitor::anyWindowShown() const
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow* window) {
        return window->isVisible() && window->isExposed() && window->windowState() != Qt::WindowMinimized;
    });
}

void IdleMonitor::update(bool recentInput, bool applicationActive, bool windowShown)
{
    const bool wasAwake = awake();
    const bool wasShown = m_windowShown;
    m_recentInput = recentInput;
    m_applicationActive = applicationActive;
    m_windowShown = windowShown;
    if (wasShown != m_windowShown)
        Q_EMIT windowShownChanged();
    if (wasAwake != awake()) {
        Q_EMIT awakeChanged();
        if (!awake())
            releaseFreedMemory();
    }
}

void IdleMonitor::releaseFreedMemory()
{
#if defined(__GLIBC__)
    // What start-up and the last screens freed stays with the allocator's arenas (one per
    // thread that allocated) until given back: a window at rest holds only what it uses.
    malloc_trim(0);
#endif
}

}  // namespace tidvex
