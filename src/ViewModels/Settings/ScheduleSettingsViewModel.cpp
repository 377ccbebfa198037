/*
 * Lets a settings screen read and change the schedule one value at a time, while the scheduler
 * stays the sole holder of the configuration. setAppState picks the scheduler from the store, and
 * setScheduler listens to it and announces the switch. Setters send a changed copy through edit
 * and emit nothing themselves; the screen updates when the scheduler's configChanged is passed on.
 */
#include "ViewModels/Settings/ScheduleSettingsViewModel.h"

#include "Services/SchedulerService.h"

#include "Models/ScheduleConfig.h"
#include "Platform/Localization.h"
#include "Services/SchedulerService.h"

namespace tidvex {

ScheduleSettingsViewModel::ScheduleSettingsViewModel(QObject* parent)
    : QObject(parent), m_now([] { return std::chrono::system_clock::now(); })
{
}

void ScheduleSettingsViewModel::setAppState(AppState* store)
{
    // Setting the same store again keeps the existing connection and sends no signals.
    if (m_store == store)
        return;
    m_store = store;
    setScheduler(store ? store->scheduler() : nullptr);
    Q_EMIT appStateChanged();
}

void ScheduleSettingsViewModel::setScheduler(SchedulerService* scheduler)
{
    // The old connection goes first, so that only the current scheduler can raise configChanged
    // here.
    disconnect(m_connection);
    m_scheduler = scheduler;
    if (scheduler)
        m_connection = connect(scheduler, &SchedulerService::configChanged, this, &ScheduleSettingsViewModel::configChanged);
    Q_EMIT configChanged();
}

// Each setter supplies a lambda that touches one field. The configuration is read anew for each
// edit, so the other fields keep the scheduler's current values. With no scheduler the edit is
// dropped.
template <class Edit>
void ScheduleSettingsViewModel::edit(Edit change)
{
    if (!m_scheduler)
        return;
    ScheduleConfig config = m_scheduler->config();
    change(config);
    // The scheduler saves the whole configuration and announces it.
    m_scheduler->setConfig(config);
}

bool ScheduleSettingsViewModel::isEnabled() const { return m_scheduler && m_scheduler->config().isEnabled; }

void ScheduleSettingsViewModel::setIsEnabled(bool on)
{
    edit([on](ScheduleConfig& c) { c.isEnabled = on; });
}

int ScheduleSettingsViewModel::intervalIndex() const
{
    return int(m_scheduler ? m_scheduler->config().interval : ScheduleConfig{}.interval);
}

void ScheduleSettingsViewModel::setIntervalIndex(int index)
{
    const auto& all = Interval::allCases();
    // The sign is tested before the cast to size_t; -1 or an index past the last interval leaves
    // the schedule unchanged.
    if (index < 0 || size_t(index) >= all.size())
        return;
    edit([&](ScheduleConfig& c) { c.interval = all[size_t(index)]; });
}

QStringList ScheduleSettingsViewModel::intervalTitles() const
{
    QStringList titles;
    // Titles follow allCases, so a title's position is the index that setIntervalIndex expects.
    for (ScheduleInterval interval : Interval::allCases())
        titles << localized(Interval::rawValue(interval).c_str());
    return titles;
}

bool ScheduleSettingsViewModel::autoClean() const { return m_scheduler && m_scheduler->config().autoClean; }

void ScheduleSettingsViewModel::setAutoClean(bool on)
{
    edit([on](ScheduleConfig& c) { c.autoClean = on; });
}

bool ScheduleSettingsViewModel::notifyOnCompletion() const
{
    // Falls back to the configuration's own default, whereas isEnabled and autoClean read as false
    // without a scheduler.
    return m_scheduler ? m_scheduler->config().notifyOnCompletion : ScheduleConfig{}.notifyOnCompletion;
}

void ScheduleSettingsViewModel::setNotifyOnCompletion(bool on)
{
    edit([on](ScheduleConfig& c) { c.notifyOnCompletion = on; });
}

QString ScheduleSettingsViewModel::formattedLastRun() const
{
    // The current time is passed in from m_now, so the text is worked out anew on each call.
    return (m_scheduler ? m_scheduler->config() : ScheduleConfig{}).formattedLastRun(m_now());
}

}  // namespace tidvex
