/*
 * Keeps jobs in a map beside a clock of its own: schedule() only stores a job, and advance() runs
 * it and moves the time that now() reports.
 */
#pragma once

#include <map>

#include "Models/Date.h"
#include "Platform/DelayScheduler.h"

namespace tidvex::test {

// A scheduler whose clock moves only when the test says so: advance() runs every job that
// falls due, in time order, on the calling thread.
class ManualDelayScheduler final : public DelayScheduler {
public:
    explicit ManualDelayScheduler(Date start = Date(std::chrono::seconds(1'800'000'000))) : m_now(start) {}

    Handle schedule(std::chrono::milliseconds delay, std::function<void()> work, bool repeating) override
    {
        const Handle h = ++m_next;
        m_jobs[h] = Job{m_now + delay, delay, std::move(work), repeating};
        return h;
    }
    void cancel(Handle handle) override { m_jobs.erase(handle); }
    Date now() const override { return m_now; }

    void advance(std::chrono::milliseconds by)
    {
        const Date end = m_now + by;
        for (;;) {
            auto due = m_jobs.end();
            // Handles count up from 1 and the `<` is strict, so jobs due at the same time run in
            // the order scheduled.
            for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it)
                if (it->second.at <= end && (due == m_jobs.end() || it->second.at < due->second.at))
                    due = it;
            if (due == m_jobs.end())
                break;
            // Set before the job runs: what it schedules counts from its own due time and still
            // runs in this call if due by `end`.
            m_now = due->second.at;
            Handle h = due->first;
            // A copy, as the entry may be erased before or during the call.
            auto work = due->second.work;
            // A 10 ms repeating job under advance(25) runs at 10 and 20, then waits for 30.
            if (due->second.repeating)
                due->second.at += due->second.period;
            else
                m_jobs.erase(due);
            work();
            (void)h;
        }
        m_now = end;
    }
    size_t pendingCount() const { return m_jobs.size(); }

private:
    struct Job {
        Date at;
        std::chrono::milliseconds period;
        std::function<void()> work;
        bool repeating;
    };
    Date m_now;
    Handle m_next = 0;
    std::map<Handle, Job> m_jobs;
};

}  // namespace tidvex::test
