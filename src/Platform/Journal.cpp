/*
 * Writes log records to the systemd journal, or to a recorder if a test has set one. The recorder
 * is a mutex-guarded static that write() checks on each call.
 */
#include "Platform/Journal.h"

#include <mutex>
#include <systemd/sd-journal.h>

namespace tidvex::journal {
namespace {
std::mutex& sinkMutex()
{
    static std::mutex m;
    return m;
}
Sink& sink()
{
    static Sink s;
    return s;
}
}  // namespace

void write(Priority priority, const std::string& message, const std::string& subsystem,
           const std::string& category)
{
    {
        // Held while the sink runs, so records reach it one at a time; a sink must not call
        // write() or setSinkForTesting(), which would lock this mutex again.
        std::lock_guard lock(sinkMutex());
        if (sink()) {
            sink()(priority, message);
            return;
        }
    }
    // A missing journal (containers, CI) makes this fail quietly, which is what we want.
    sd_journal_send("MESSAGE=%s", message.c_str(), "PRIORITY=%d", int(priority),
                    "SYSLOG_IDENTIFIER=tidvex", "TIDVEX_SUBSYSTEM=%s", subsystem.c_str(),
                    "TIDVEX_CATEGORY=%s", category.c_str(), nullptr);
}

void setSinkForTesting(Sink s)
{
    std::lock_guard lock(sinkMutex());
    sink() = std::move(s);
}

}  // namespace tidvex::journal
