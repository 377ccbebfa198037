#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "Platform/DelayScheduler.h"

namespace tidvex {

// The one sampler of machine load for the tray monitor: processor busy fraction, physical
// memory in use and the fill of the home folder's volume. Driven by two counted
// subscriptions: start()/stop() count users of the timer, begin/endDetailSampling count
// users of the memory and disk figures. Main thread only.
class SystemMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(double cpuUsage READ cpuUsage NOTIFY cpuUsageChanged)
    Q_PROPERTY(qint64 memoryUsed READ memoryUsed NOTIFY memoryChanged)
    Q_PROPERTY(qint64 memoryTotal READ memoryTotal NOTIFY memoryChanged)
    Q_PROPERTY(qint64 diskUsed READ diskUsed NOTIFY diskChanged)
    Q_PROPERTY(qint64 diskTotal READ diskTotal NOTIFY diskChanged)
    Q_PROPERTY(double memoryFraction READ memoryFraction NOTIFY memoryChanged)
    Q_PROPERTY(double diskFraction READ diskFraction NOTIFY diskChanged)

public:
    // Processor ticks summed over all processors.
    struct CpuTicks {
        uint64_t user = 0, system = 0, idle = 0, nice = 0;
    };
    // A volume as df shows it: total is Size, availableForImportantUsage is Avail (free to
    // the user) and used is Used (blocks in use). Without a used figure, used is total - free
    // and the total shown is Size; with one, the total shown is Used + Avail (see diskTotal).
    struct VolumeCapacity {
        std::optional<int64_t> total;
        std::optional<int64_t> availableForImportantUsage;
        std::optional<int64_t> used;
    };
    // Where the figures come from; each answers nothing when its reading fails.
    struct Sources {
        std::function<std::optional<CpuTicks>()> cpuTicks;
        std::function<std::optional<int64_t>()> memoryInUse;
        std::function<int64_t()> physicalMemory;
        std::function<std::optional<VolumeCapacity>()> homeVolume;
    };
    // The Linux sources: /proc/stat, /proc/meminfo, statvfs of the home folder.
    static Sources systemSources();
    // The ticks of the first line of /proc/stat's text ("cpu user nice system idle iowait irq
    // softirq steal ..."); nothing when that line is not the all-processor line or is short.
    static std::optional<CpuTicks> parseProcStat(std::string_view text);

    SystemMonitor(Sources sources, DelayScheduler& scheduler, QObject* parent = nullptr);
    ~SystemMonitor() override;
    static SystemMonitor& shared();

    double cpuUsage() const { return m_cpuUsage; }
    qint64 memoryUsed() const { return m_memoryUsed; }
    qint64 memoryTotal() const { return m_memoryTotal; }
    qint64 diskUsed() const { return m_diskUsed; }
    // The space the user has on the volume: Used + Avail when the used figure is read (blocks
    // reserved for the superuser left out, as df's Use% leaves them out), else Size.
    qint64 diskTotal() const { return m_diskTotal; }
    double memoryFraction() const { return m_memoryTotal > 0 ? double(m_memoryUsed) / double(m_memoryTotal) : 0; }
    // diskUsed / diskTotal, so the bar and the figures beside it agree; 0 before a total.
    double diskFraction() const;
    bool isRunning() const { return m_timer.has_value(); }
    int observerCount() const { return m_observerCount; }
    int detailObserverCount() const { return m_detailObserverCount; }

    Q_INVOKABLE void start(double interval);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void beginDetailSampling();
    Q_INVOKABLE void endDetailSampling();

Q_SIGNALS:
    void cpuUsageChanged();
    void memoryChanged();
    void diskChanged();

private:
    void tick();
    void sampleCPU();
    void sampleMemory();
    void sampleDisk();

    Sources m_sources;
    DelayScheduler& m_scheduler;
    double m_cpuUsage = 0;
    qint64 m_memoryUsed = 0;
    qint64 m_memoryTotal = 0;
    qint64 m_diskUsed = 0;
    qint64 m_diskTotal = 0;
    qint64 m_diskFree = 0;
    qint64 m_volumeTotal = 0;  // the last Size read, for a reading without one
    std::optional<DelayScheduler::Handle> m_timer;
    uint64_t m_previousBusy = 0;
    uint64_t m_previousTotal = 0;  // 0: no sample taken yet
    int m_observerCount = 0;
    int m_detailObserverCount = 0;
};

}  // namespace tidvex
