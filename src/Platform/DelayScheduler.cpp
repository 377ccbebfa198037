/*
 * Runs delayed and repeating jobs on Qt timers that live in the application's thread. Each job
 * gets a numeric handle that maps to its timer, and the entry goes away when a single job fires or
 * a job is cancelled, so an old handle simply finds nothing.
 */
#include "Platform/DelayScheduler.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <unordered_map>

namespace tidvex {
namespace {

class QtDelayScheduler final : public DelayScheduler {
public:
    Handle schedule(std::chrono::milliseconds delay, std::function<void()> work, bool repeating) override
    {
        // Counting starts at 1, so a first handle is never 0.
        const Handle handle = ++m_next;
        auto* timer = new QTimer();
        if (auto* app = QCoreApplication::instance())
            timer->moveToThread(app->thread());
        timer->setSingleShot(!repeating);
        timer->setInterval(int(delay.count()));
        timer->setTimerType(Qt::PreciseTimer);
        m_timers[handle] = timer;
        QObject::connect(timer, &QTimer::timeout, timer, [this, handle, timer, work, repeating] {
            // Forgotten before the work runs, so work that cancels its own handle does nothing.
            // The timer is still emitting its signal, hence deleteLater().
            if (!repeating) {
                m_timers.erase(handle);
                timer->deleteLater();
            }
            work();
        });
        // A QTimer must be started from its own thread, so the start is queued there and the delay
        // counts from when the event loop handles it.
        QMetaObject::invokeMethod(timer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
        return handle;
    }

    void cancel(Handle handle) override
    {
        auto it = m_timers.find(handle);
        if (it == m_timers.end())
            return;
        // Copied first, because erasing the entry destroys the pointer stored in it.
        QPointer<QTimer> timer = it->second;
        m_timers.erase(it);
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }

    std::chrono::system_clock::time_point now() const override
    {
        return std::chrono::system_clock::now();
    }

private:
    Handle m_next = 0;
    std::unordered_map<Handle, QPointer<QTimer>> m_timers;
};

}  // namespace

DelayScheduler& DelayScheduler::main()
{
    static QtDelayScheduler scheduler;
    return scheduler;
}

}  // namespace tidvex
