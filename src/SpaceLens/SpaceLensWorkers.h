#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "SpaceLens/SpaceLensEngine.h"

namespace tidvex {

// Threads that run jobs posted to them and wait for more. Every job gets a thread of its
// own at once: an idle one, or a new one when none is idle (folder jobs run until their
// scan ends, so a job must never queue behind another).
class SpaceLensEngine::Workers {
public:
    ~Workers()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_ready.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    void post(std::function<void()> job)
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (m_waiting >= m_jobs.size())
            m_ready.notify_one();
        else
            m_threads.emplace_back([this] { loop(); });
    }

private:
    void loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_waiting;
            m_ready.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
            --m_waiting;
            if (m_jobs.empty())
                return;  // quitting
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
    size_t m_waiting = 0;
    bool m_quit = false;
    std::vector<std::thread> m_threads;
};

}  // namespace tidvex
