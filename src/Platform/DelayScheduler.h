#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace tidvex {

// Delayed and repeating work on the main thread, plus the current time: the one seam through
// which the store, the scheduler and the permission flow wait, so tests can run their
// seconds and minutes instantly with a manual scheduler.
class DelayScheduler {
public:
    using Handle = uint64_t;
    virtual ~DelayScheduler() = default;

    // Runs `work` on the main thread after `delay` (repeatedly when `repeating`). The work
    // must not outlive what it captures: callers guard with QPointer or cancel.
    virtual Handle schedule(std::chrono::milliseconds delay, std::function<void()> work,
                            bool repeating = false) = 0;
    // Cancels a pending or repeating job; unknown or finished handles are ignored.
    virtual void cancel(Handle handle) = 0;
    // The wall clock, as the records keep dates (`Date`).
    virtual std::chrono::system_clock::time_point now() const = 0;

    // The process-wide scheduler on Qt timers (main thread).
    static DelayScheduler& main();
};

}  // namespace tidvex
