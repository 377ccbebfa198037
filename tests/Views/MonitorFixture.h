#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "ManualDelayScheduler.h"
#include "Services/SystemMonitor.h"

namespace tidvex::test {

// The real SystemMonitor on readings the test sets, for the Qt Quick tests of the tray
// popover: the figures the view shows are computed as in the program. setVolume() takes
// df's Size, Avail and Used (Used below 0: no used figure); the monitor reads it at its
// next sample (a detail user's start, or tick()).
class MonitorFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(tidvex::SystemMonitor* monitor READ monitor CONSTANT)

public:
    explicit MonitorFixture(QObject* parent = nullptr) : QObject(parent)
    {
        SystemMonitor::Sources sources;
        sources.cpuTicks = [] { return std::optional<SystemMonitor::CpuTicks>(); };
        sources.memoryInUse = [] { return std::optional<int64_t>(); };
        sources.physicalMemory = [] { return int64_t(0); };
        sources.homeVolume = [this] { return m_volume; };
        m_monitor = std::make_unique<SystemMonitor>(sources, m_clock);
    }

    SystemMonitor* monitor() const { return m_monitor.get(); }

    Q_INVOKABLE void setVolume(double size, double avail, double used)
    {
        SystemMonitor::VolumeCapacity volume;
        volume.total = int64_t(size);
        volume.availableForImportantUsage = int64_t(avail);
        if (used >= 0)
            volume.used = int64_t(used);
        m_volume = volume;
    }
    // One timer interval of the popover's sampling (2 seconds).
    Q_INVOKABLE void tick() { m_clock.advance(std::chrono::seconds(2)); }

private:
    ManualDelayScheduler m_clock;
    std::optional<SystemMonitor::VolumeCapacity> m_volume;
    std::unique_ptr<SystemMonitor> m_monitor;
};

}  // namespace tidvex::test
