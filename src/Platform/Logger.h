#pragma once

#include <QDateTime>
#include <QObject>
#include <QUuid>
#include <deque>
#include <string>
#include <vector>

namespace tidvex {

enum class LogLevel { debug, info, warning, error };

const char* rawValue(LogLevel level);

struct LogEntry {
    QUuid id = QUuid::createUuid();
    QDateTime timestamp;
    std::string message;
    LogLevel level = LogLevel::info;
    std::string source;
};

// The program's one diagnostic log. Every entry goes to the system journal at once, on the
// caller's thread; entries of level info and above are also kept in memory (newest 1000,
// oldest first), appended on the main thread.
class Logger : public QObject {
    Q_OBJECT
public:
    static constexpr size_t maxEntries = 1000;
    static Logger& shared();

    // Callable from any thread; never blocks on the main thread and never fails.
    void log(const std::string& message, LogLevel level, const std::string& source);

    // Main thread only.
    const std::deque<LogEntry>& entries() const { return m_entries; }
    void clearForTesting() { m_entries.clear(); }

Q_SIGNALS:
    void entriesChanged();

private:
    Logger();
    void append(const LogEntry& entry);

    std::deque<LogEntry> m_entries;
};

}  // namespace tidvex
