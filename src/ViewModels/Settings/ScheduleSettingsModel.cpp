/*
 * Exposes the scheduler's configuration as separate editable values without keeping a copy.
 * Getters ask the scheduler each time; setters go through edit, which changes one field of a copy
 * and hands the whole back. The change then returns as the scheduler's configChanged, which is
 * forwarded as this object's own signal. Without a scheduler, setters do nothing and getters give
 * off or default values.
 */
#include "ViewModels/Settings/ScheduleSettingsModel.h"

#include "Services/SchedulerService.h"

#include "Models/ScheduleConfig.h"
#include "Platform/Localization.h"
#include "Services/SchedulerService.h"

namespace tidvex {

ScheduleSettingsModel::ScheduleSettingsModel(QObject* parent)
    : QObject(parent), m_now([] { return std::chrono::system_clock::now(); })
{
}

void ScheduleSettingsModel::setAppState(AppState* store)
{
    if (m_store == store)
        return;
    m_store = store;
    // The scheduler is switched before appStateChanged goes out, so listeners already read from
    // the new one.
    setScheduler(store ? store->scheduler() : nullptr);
    Q_EMIT appStateChanged();
}

void ScheduleSettingsModel::setScheduler(SchedulerService* scheduler)
{
    // Without this, a replaced scheduler would go on triggering configChanged here. Disconnecting
    // an empty or already cut connection does nothing.
    disconnect(m_connection);
    m_scheduler = scheduler;
    if (scheduler)
        m_connection = connect(scheduler, &SchedulerService::configChanged, this, &ScheduleSettingsModel::configChanged);
    // Sent for a null scheduler too, since the values then fall back to their defaults.
    Q_EMIT configChanged();
}

template <class Edit>
void ScheduleSettingsModel::edit(Edit change)
{
    if (!m_scheduler)
        return;
    ScheduleConfig config = m_scheduler->config();
    change(config);
    // The scheduler saves the whole configuration and announces it.
    m_scheduler->setConfig(config);
}

bool ScheduleSettingsModel::isEnabled() const { return m_scheduler && m_scheduler->config().isEnabled; }

void ScheduleSettingsModel::setIsEnabled(bool on)
{
    edit([on](ScheduleConfig& c) { c.isEnabled = on; });
}

int ScheduleSettingsModel::intervalIndex() const
{
    // The enum value serves as the row number, so it must match the order of Interval::allCases,
    // which setIntervalIndex and intervalTitles use.
    return int(m_scheduler ? m_scheduler->config().interval : ScheduleConfig{}.interval);
}

void ScheduleSettingsModel::setIntervalIndex(int index)
{
    const auto& all = Interval::allCases();
    if (index < 0 || size_t(index) >= all.size())
        return;
    // Capturing by reference works because edit runs the lambda before it returns.
    edit([&](ScheduleConfig& c) { c.interval = all[size_t(index)]; });
}

QStringList ScheduleSettingsModel::intervalTitles() const
{
    QStringList titles;
    for (ScheduleInterval interval : Interval::allCases())
        titles << localized(Interval::rawValue(interval).c_str());
    return titles;
}

bool ScheduleSettingsModel::autoClean() const { return m_scheduler && m_scheduler->config().autoClean; }

void ScheduleSettingsModel::setAutoClean(bool on)
{
    edit([on](ScheduleConfig& c) { c.autoClean = on; });
}

bool ScheduleSettingsModel::notifyOnCompletion() const
{
    return m_scheduler ? m_scheduler->config().notifyOnCompletion : ScheduleConfig{}.notifyOnCompletion;
}

void ScheduleSettingsModel::setNotifyOnCompletion(bool on)
{
    edit([on](ScheduleConfig& c) { c.notifyOnCompletion = on; });
}

QString ScheduleSettingsModel::formattedLastRun() const
{
    return (m_scheduler ? m_scheduler->config() : ScheduleConfig{}).formattedLastRun(m_now());
}

}  // namespace tidvex
