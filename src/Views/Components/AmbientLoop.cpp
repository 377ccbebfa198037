/*
 * Drives every running loop from one shared timer. Starting a loop notes the time and registers it
 * with the ticker; each tick reads the clock once and hands that time to the loops, which derive
 * their value from the time passed since their start. Values are computed from the clock and not
 * added up, so a late tick causes no drift. The ticker holds plain pointers, so a loop must leave
 * it before it is destroyed.
 */
#include "Views/Components/AmbientLoop.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace tidvex {

// The one timer of every running loop: it runs only while a loop does.
class AmbientTicker {
public:
    static AmbientTicker& shared()
    {
        // Never destroyed: a loop may outlive static destruction order.
        static auto* ticker = new AmbientTicker;
        return *ticker;
    }

    qint64 now() const { return m_clock ? m_clock() : m_monotonic.elapsed(); }
    void setClock(AmbientLoop::Clock clock) { m_clock = std::move(clock); }

    void add(AmbientLoop* loop)
    {
        m_loops.push_back(loop);
        if (!m_timer.isActive())
            m_timer.start();
    }
    void remove(AmbientLoop* loop)
    {
        m_loops.erase(std::remove(m_loops.begin(), m_loops.end(), loop), m_loops.end());
        if (m_loops.empty())
            m_timer.stop();
    }

private:
    AmbientTicker()
    {
        m_monotonic.start();
        // Whole milliseconds: 1000 / 12 gives 83.
        m_timer.setInterval(1000 / AmbientLoop::stepsPerSecond);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 time = now();
            // A step may stop a loop (a binding on its value): step a copy of the list.
            const std::vector<AmbientLoop*> loops = m_loops;
            // A loop removed by an earlier step may already be destroyed, so the copied pointer is
            // used only if it is still registered. A loop added during the tick waits for the next
            // one.
            for (AmbientLoop* loop : loops)
                if (std::find(m_loops.begin(), m_loops.end(), loop) != m_loops.end())
                    loop->step(time);
        });
    }

    QElapsedTimer m_monotonic;
    AmbientLoop::Clock m_clock;
    QTimer m_timer;
    std::vector<AmbientLoop*> m_loops;
};

AmbientLoop::AmbientLoop(QObject* parent) : QObject(parent) {}

AmbientLoop::~AmbientLoop()
{
    if (m_running)
        AmbientTicker::shared().remove(this);
}

void AmbientLoop::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    if (running) {
        m_start = AmbientTicker::shared().now();
        AmbientTicker::shared().add(this);
    } else {
        AmbientTicker::shared().remove(this);
    }
    // Both ends are the resting pose.
    setValue(0);
    Q_EMIT runningChanged();
}

void AmbientLoop::setDuration(int duration)
{
    // At least 1, because valueAt() divides by the duration.
    duration = std::max(duration, 1);
    if (duration == m_duration)
        return;
    m_duration = duration;
    Q_EMIT durationChanged();
}

void AmbientLoop::setEasing(const QEasingCurve& easing)
{
    if (easing == m_easing)
        return;
    m_easing = easing;
    Q_EMIT easingChanged();
}

void AmbientLoop::setReverses(bool reverses)
{
    if (reverses == m_reverses)
        return;
    m_reverses = reverses;
    Q_EMIT reversesChanged();
}

double AmbientLoop::valueAt(qint64 elapsed) const
{
    elapsed = std::max<qint64>(elapsed, 0);
    // With a duration of 1000, linear easing and reversing, 1250 ms lies in leg 1 at progress
    // 0.25. Odd legs run backwards, so the value is 0.75; without reversing it is 0.25.
    const qint64 leg = elapsed / m_duration;
    const double progress = m_easing.valueForProgress(double(elapsed % m_duration) / m_duration);
    return m_reverses && leg % 2 == 1 ? 1 - progress : progress;
}

void AmbientLoop::setClock(Clock clock) { AmbientTicker::shared().setClock(std::move(clock)); }

void AmbientLoop::step(qint64 now) { setValue(valueAt(now - m_start)); }

void AmbientLoop::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

}  // namespace tidvex
