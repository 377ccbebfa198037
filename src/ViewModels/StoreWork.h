#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Paths/Paths.h"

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

// `list` without the paths in `gone`, in its order: what a removal leaves of a shown list.
inline std::vector<std::string> removing(const std::vector<std::string>& list, const std::vector<std::string>& gone)
{
    const std::unordered_set<std::string> drop(gone.begin(), gone.end());
    std::vector<std::string> rest;
    for (const auto& path : list)
        if (!drop.count(path))
            rest.push_back(path);
    return rest;
}

// Whether `path` is one of `gone` or lies inside one of them (compared by components).
// Paths removed elsewhere, asked once per listed row: a row looks up itself and each of its
// folders, so a list of 100,000 rows against thousands of removals stays quick.
class GonePaths {
public:
    explicit GonePaths(const std::vector<std::string>& gone)
    {
        for (std::string_view path : gone) {
            while (path.size() > 1 && path.back() == '/')
                path.remove_suffix(1);
            if (!path.empty())
                m_gone.emplace(path);
        }
    }
    // At or under a removed path.
    bool contains(std::string_view path) const
    {
        if (m_gone.empty() || path.empty() || path[0] != '/')
            return false;
        while (true) {
            if (m_gone.count(std::string(path)))
                return true;
            const size_t slash = path.rfind('/');
            if (slash == 0)
                return m_gone.count("/") > 0;
            path = path.substr(0, slash);
        }
    }

private:
    std::unordered_set<std::string> m_gone;
};

inline bool isGone(const std::string& path, const GonePaths& gone) { return gone.contains(path); }

// `list` without what lies at or under a path of `gone`: what a removal elsewhere leaves.
inline std::vector<std::string> removingInside(const std::vector<std::string>& list, const GonePaths& gone)
{
    std::vector<std::string> rest;
    for (const auto& path : list)
        if (!isGone(path, gone))
            rest.push_back(path);
    return rest;
}

}  // namespace tidvex::storework
