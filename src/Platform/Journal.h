#pragma once

#include <functional>
#include <string>

namespace tidvex::journal {

// Priorities of the system journal used for the log levels.
enum class Priority { error = 3, notice = 5, info = 6, debug = 7 };

// Writes one record to the system journal: the message alone as an argument (never a
// format), identifier "tidvex", with fields for subsystem and category. Thread-safe.
void write(Priority priority, const std::string& message, const std::string& subsystem,
           const std::string& category);

// Tests replace the journal with a recorder; pass an empty function to restore it.
using Sink = std::function<void(Priority, const std::string& message)>;
void setSinkForTesting(Sink sink);

}  // namespace tidvex::journal
