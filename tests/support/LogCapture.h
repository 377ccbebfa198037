#pragma once

#include <QCoreApplication>
#include <string>
#include <vector>

#include "Platform/Logger.h"

namespace tidvex::test {

// The kept log entries (info and above) written since the last clear. Entries reach the
// kept list through the event loop, so pending events are delivered first.
inline std::vector<LogEntry> loggedEntries()
{
    QCoreApplication::processEvents();
    const auto& entries = Logger::shared().entries();
    return std::vector<LogEntry>(entries.begin(), entries.end());
}

inline void clearLog()
{
    QCoreApplication::processEvents();
    Logger::shared().clearForTesting();
}

// "level|source|message" lines, for compact comparisons.
inline std::vector<std::string> loggedLines()
{
    std::vector<std::string> out;
    for (const auto& e : loggedEntries())
        out.push_back(std::string(rawValue(e.level)) + "|" + e.source + "|" + e.message);
    return out;
}

}  // namespace tidvex::test
