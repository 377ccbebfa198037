#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <utility>

namespace tidvex::storework {

// Queues `job` on the main thread, run only while `self` lives. Callable from any thread:
// `self` is not dereferenced before the job runs.
template <class Owner>
void onMain(const QPointer<Owner>& self, std::function<void(Owner&)> job)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, job = std::move(job)] {
            if (self)
                job(*self);
        },
        Qt::QueuedConnection);
}

// Runs `work` on `pool`, then `then` with its answer on the main thread while `owner` lives.
template <class Owner, class Work, class Then>
void runInBackground(Owner* owner, QThreadPool& pool, Work work, Then then)
{
    QPointer<Owner> self(owner);
    pool.start([self, work = std::move(work), then = std::move(then)]() mutable {
        auto answer = work();
        onMain<Owner>(self, [answer = std::move(answer), then](Owner& store) mutable {
            then(store, std::move(answer));
        });
    });
}

}  // namespace tidvex::storework
