#pragma once

#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>

#include "Models/ScheduleConfig.h"
#include "Platform/DelayScheduler.h"

namespace tidvex {

class UserDefaults;

// Checks once a minute whether a scheduled scan is due and asks its owner to run one. The
// settings are saved under "Tidvex.ScheduleConfig" after every change.
class SchedulerService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* configKey = "Tidvex.ScheduleConfig";
    // Where a stored configuration that could not be read is kept when the first save
    // replaces it.
    static constexpr const char* unreadableConfigKey = "Tidvex.ScheduleConfig.unreadable";
    static constexpr std::chrono::seconds tickInterval{60};

    // Loads the settings; arms nothing.
    explicit SchedulerService(UserDefaults& defaults, DelayScheduler& scheduler, QObject* parent = nullptr);
    ~SchedulerService() override;

    const ScheduleConfig& config() const { return m_config; }
    // Every assignment is saved at once.
    void setConfig(const ScheduleConfig& config);

    // Set by the store to its scheduled scan.
    std::function<void()> onTrigger;

    // Arms (or re-arms) the 60-second tick when scheduling is enabled.
    void start();
    bool isArmed() const { return m_timer.has_value(); }

    // One tick; public so the owner's tests can drive it.
    void checkAndRun();

Q_SIGNALS:
    void configChanged();

private:
    void updateNextRunDate();
    void saveConfig();

    UserDefaults& m_defaults;
    DelayScheduler& m_scheduler;
    ScheduleConfig m_config;
    std::optional<DelayScheduler::Handle> m_timer;
    std::optional<QVariant> m_unreadable;
};

}  // namespace tidvex
