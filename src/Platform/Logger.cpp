#include "Platform/Logger.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "Platform/Journal.h"

namespace tidvex {

const char* rawValue(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::warning:
        return "warning";
    case LogLevel::error:
        return "error";
    }
    return "info";
}

namespace {
const std::string& subsystem()
{
    static const std::string name = [] {
        QString domain = QCoreApplication::organizationDomain();
        return domain.isEmpty() ? std::string("com.vorlune.tidvex") : domain.toStdString();
    }();
    return name;
}

journal::Priority priorityOf(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return journal::Priority::debug;
    case LogLevel::info:
        return journal::Priority::info;
    case LogLevel::warning:
        return journal::Priority::notice;
    case LogLevel::error:
        return journal::Priority::error;
    }
    return journal::Priority::info;
}
}  // namespace

Logger::Logger()
{
    // The kept list belongs to the main thread, whichever thread logs first.
    if (auto* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

Logger& Logger::shared()
{
    static Logger* instance = new Logger();  // lives for the whole process
    return *instance;
}

void Logger::log(const std::string& message, LogLevel level, const std::string& source)
{
    journal::write(priorityOf(level), message, subsystem(), "general");
    if (level == LogLevel::debug)
        return;
    LogEntry entry;
    entry.timestamp = QDateTime::currentDateTimeUtc();
    entry.message = message;
    entry.level = level;
    entry.source = source;
    QPointer<Logger> self(this);
    // Queued on the application object, so the append runs on the main thread even when
    // the logger was first used from another thread or before the application existed.
    QObject* context = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        context ? context : this, [self, entry] {
            if (self)
                self->append(entry);
        },
        Qt::QueuedConnection);
}

void Logger::append(const LogEntry& entry)
{
    m_entries.push_back(entry);
    while (m_entries.size() > maxEntries)
        m_entries.pop_front();
    Q_EMIT entriesChanged();
}

}  // namespace tidvex
