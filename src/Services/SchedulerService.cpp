#include "Services/SchedulerService.h"

#include <QPointer>

#include "Platform/Logger.h"
#include "Platform/UserDefaults.h"

namespace tidvex {

SchedulerService::SchedulerService(UserDefaults& defaults, DelayScheduler& scheduler, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_scheduler(scheduler)
{
    ScheduleConfig loaded;
    std::optional<ScheduleConfig> decoded;
    if (auto data = m_defaults.dataValue(configKey))
        decoded = ScheduleConfig::fromJson(*data);
    if (decoded) {
        loaded = *decoded;
    } else if (m_defaults.object(configKey).isValid()) {
        // The defaults are used, but the stored value is set aside before the first save
        // replaces it, so a damaged configuration is never lost silently.
        m_unreadable = m_defaults.object(configKey);
        Logger::shared().log(std::string(configKey) + " cannot be read; the default schedule is used",
                             LogLevel::warning, "SchedulerService.init()");
    }
    // A run that fell due while the program was closed is not caught up: the next run then
    // falls one interval after launch.
    if (loaded.nextRunDate && *loaded.nextRunDate < m_scheduler.now() + tickInterval) {
        loaded.nextRunDate.reset();
        loaded.lastRunDate.reset();
    }
    m_config = loaded;
}

SchedulerService::~SchedulerService()
{
    if (m_timer)
        m_scheduler.cancel(*m_timer);
}

void SchedulerService::setConfig(const ScheduleConfig& config)
{
    m_config = config;
    saveConfig();
    Q_EMIT configChanged();
}

void SchedulerService::start()
{
    if (m_timer) {
        m_scheduler.cancel(*m_timer);
        m_timer.reset();
    }
    if (!m_config.isEnabled)
        return;
    updateNextRunDate();
    QPointer<SchedulerService> self(this);
    m_timer = m_scheduler.schedule(
        std::chrono::duration_cast<std::chrono::milliseconds>(tickInterval),
        [self] {
            if (self)
                self->checkAndRun();
        },
        true);
}

void SchedulerService::updateNextRunDate()
{
    ScheduleConfig c = m_config;
    const Date base = c.lastRunDate ? *c.lastRunDate : m_scheduler.now();
    c.nextRunDate = base + std::chrono::seconds(Interval::seconds(c.interval));
    setConfig(c);
}

void SchedulerService::checkAndRun()
{
    if (!m_config.isEnabled || !m_config.nextRunDate)
        return;
    const Date now = m_scheduler.now();
    if (now < *m_config.nextRunDate)
        return;
    ScheduleConfig c = m_config;
    c.lastRunDate = now;
    setConfig(c);
    updateNextRunDate();
    // The run starts on its own; the tick does not wait for it.
    QPointer<SchedulerService> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->onTrigger)
                self->onTrigger();
        },
        Qt::QueuedConnection);
}

void SchedulerService::saveConfig()
{
    if (m_unreadable) {
        m_defaults.set(QString::fromLatin1(unreadableConfigKey), *m_unreadable);
        Logger::shared().log(std::string("The unreadable ") + configKey + " was kept under " + unreadableConfigKey,
                             LogLevel::warning, "saveConfig()");
        m_unreadable.reset();
    }
    m_defaults.set(configKey, m_config.toJson());
}

}  // namespace tidvex
