/*
 * Samples processor load, memory in use and the space of the home volume on a repeating timer, and
 * emits a signal only when a stored figure changes. Readings come through the functions in
 * Sources, which keeps the sampling apart from /proc and statvfs. start and stop count observers:
 * the timer is armed when none is running, and the last stop cancels it. Ticks sample memory and
 * disk only while detail observers exist. A failed processor, memory or disk reading leaves the
 * previous figures in place.
 */
#include "Services/SystemMonitor.h"

#include <QPointer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <sys/statvfs.h>

#include "Models/ByteCount.h"
#include "Paths/BoundedFile.h"
#include "Paths/Paths.h"
#include "Platform/VolumeFigures.h"

namespace tidvex {
namespace {

// Read like every other file: without blocking, a regular file only, within a bound.
std::string procFile(const char* path) { return BoundedFile::read(path, 1u << 20).bytes; }

std::optional<int64_t> meminfoValue(const std::string& key)
{
    std::istringstream in(procFile("/proc/meminfo"));
    std::string line;
    while (std::getline(in, line)) {
        // The colon is part of the comparison, so a longer key with the same beginning does not
        // match. The file gives kibibytes: "MemTotal: 1000 kB" returns 1,024,000. A matching line
        // without a number ends the search with no value.
        if (line.compare(0, key.size() + 1, key + ":") != 0)
            continue;
        std::istringstream fields(line.substr(key.size() + 1));
        int64_t kib = 0;
        if (fields >> kib)
            return kib * 1024;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Time waiting for I/O counts as idle (the processor was free to run something else);
// interrupt and stolen time as system time. Guest time is already part of user time.
std::optional<SystemMonitor::CpuTicks> SystemMonitor::parseProcStat(std::string_view text)
{
    std::string_view line = text.substr(0, text.find('\n'));
    // Takes the next word off the front of line, skipping runs of spaces, since "cpu" is followed
    // by two. At the end of the line it returns an empty word.
    auto field = [&line]() -> std::string_view {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return {};
        line.remove_prefix(start);
        const std::string_view word = line.substr(0, line.find(' '));
        line.remove_prefix(word.size());
        return word;
    };
    if (field() != "cpu")
        return std::nullopt;
    uint64_t v[8] = {};
    for (auto& x : v) {
        const std::string_view word = field();
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), x);
        // The whole word must be a number, so "12x" is refused, and so is the empty word of a line
        // with fewer than eight values. Values after the eighth are not read.
        if (error != std::errc() || end != word.data() + word.size())
            return std::nullopt;
    }
    CpuTicks t;
    t.user = v[0];
    t.nice = v[1];
    // For "cpu 100 5 50 800 20 1 2 3" this gives 50 + 1 + 2 + 3 = 56 for system and 800 + 20 = 820
    // for idle.
    t.system = v[2] + v[5] + v[6] + v[7];
    t.idle = v[3] + v[4];
    return t;
}

SystemMonitor::Sources SystemMonitor::systemSources()
{
    Sources s;
    s.cpuTicks = [] { return parseProcStat(procFile("/proc/stat")); };
    // In use: what cannot be handed out without swapping (total minus available).
    s.memoryInUse = []() -> std::optional<int64_t> {
        auto total = meminfoValue("MemTotal");
        auto available = meminfoValue("MemAvailable");
        if (!total || !available)
            return std::nullopt;
        return *total - *available;
    };
    s.physicalMemory = [] { return meminfoValue("MemTotal").value_or(0); };
    s.homeVolume = []() -> std::optional<VolumeCapacity> {
        struct statvfs v;
        if (::statvfs(paths::homeDirectory().c_str(), &v) != 0)
            return std::nullopt;
        const VolumeFigures figures = VolumeFigures::fromStatvfs(v);
        VolumeCapacity c;
        c.total = figures.total;
        c.availableForImportantUsage = figures.free;
        c.used = figures.used;
        return c;
    };
    return s;
}

SystemMonitor::SystemMonitor(Sources sources, DelayScheduler& scheduler, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)), m_scheduler(scheduler)
{
}

SystemMonitor::~SystemMonitor()
{
    if (m_timer)
        m_scheduler.cancel(*m_timer);
}

SystemMonitor& SystemMonitor::shared()
{
    // Allocated and never deleted, so its destructor does not run at program exit, when the
    // scheduler it refers to might already be gone.
    static SystemMonitor* instance = new SystemMonitor(systemSources(), DelayScheduler::main());
    return *instance;
}

void SystemMonitor::start(double interval)
{
    ++m_observerCount;
    // The observer is counted, but its interval has no effect while a timer runs: the period of
    // the call that armed it stays until the timer is cancelled.
    if (m_timer)
        return;
    const int64_t physical = m_sources.physicalMemory ? m_sources.physicalMemory() : 0;
    if (physical != m_memoryTotal) {
        m_memoryTotal = physical;
        Q_EMIT memoryChanged();
    }
    sampleCPU();
    if (m_detailObserverCount > 0) {
        sampleMemory();
        sampleDisk();
    }
    // Seconds become whole milliseconds, 2 giving 2000. The lower bound keeps a tiny or zero
    // interval from arming a timer with no period.
    const auto period = std::chrono::milliseconds(std::max<int64_t>(1, std::llround(interval * 1000)));
    QPointer<SystemMonitor> self(this);
    m_timer = m_scheduler.schedule(
        period,
        [self] {
            if (self)
                self->tick();
        },
        true);
}

void SystemMonitor::stop()
{
    // The last observer cancels the timer. A surplus stop also lands here and leaves the count at
    // zero instead of taking it below.
    if (m_observerCount <= 1) {
        m_observerCount = 0;
        if (m_timer) {
            m_scheduler.cancel(*m_timer);
            m_timer.reset();
        }
        return;
    }
    --m_observerCount;
}

void SystemMonitor::beginDetailSampling()
{
    // Called before the detail count rises, so that a first detail observer does not have memory
    // and disk sampled twice, once in start and once below.
    start(2);
    ++m_detailObserverCount;
    sampleMemory();
    sampleDisk();
}

void SystemMonitor::endDetailSampling()
{
    m_detailObserverCount = std::max(m_detailObserverCount - 1, 0);
    stop();
}

void SystemMonitor::tick()
{
    sampleCPU();
    if (m_detailObserverCount > 0) {
        sampleMemory();
        sampleDisk();
    }
}

void SystemMonitor::sampleCPU()
{
    auto ticks = m_sources.cpuTicks ? m_sources.cpuTicks() : std::nullopt;
    if (!ticks)
        return;
    const uint64_t busy = ticks->user + ticks->system + ticks->nice;
    const uint64_t total = busy + ticks->idle;
    // The counters run since boot, so load is the change between two samples. A previous total of
    // 0 means there is no baseline yet, and the first sample is only stored. The second test also
    // rules out a division by zero. Going from 160 busy of 980 to 210 of 1180 gives 50 / 200 =
    // 0.25.
    if (m_previousTotal != 0 && total > m_previousTotal) {
        double fraction = double(busy - m_previousBusy) / double(total - m_previousTotal);
        if (!(fraction >= 0))
            fraction = 0;
        fraction = std::min(fraction, 1.0);
        if (fraction != m_cpuUsage) {
            m_cpuUsage = fraction;
            Q_EMIT cpuUsageChanged();
        }
    }
    m_previousBusy = busy;
    m_previousTotal = total;
}

void SystemMonitor::sampleMemory()
{
    auto used = m_sources.memoryInUse ? m_sources.memoryInUse() : std::nullopt;
    if (!used)
        return;
    if (*used != m_memoryUsed) {
        m_memoryUsed = *used;
        Q_EMIT memoryChanged();
    }
}

double SystemMonitor::diskFraction() const { return VolumeFigures::usedFraction(m_diskUsed, m_diskFree); }

void SystemMonitor::sampleDisk()
{
    auto volume = m_sources.homeVolume ? m_sources.homeVolume() : std::nullopt;
    if (!volume)
        return;
    // Remembered so that one signal covers a change of either figure, however many fields are
    // updated below.
    const qint64 oldUsed = m_diskUsed, oldTotal = m_diskTotal;
    if (volume->total)
        m_volumeTotal = *volume->total;
    if (volume->availableForImportantUsage)
        m_diskFree = std::max<int64_t>(*volume->availableForImportantUsage, 0);
    if (volume->used) {
        // Blocks reserved for the superuser are neither used nor free to the user: the
        // total shown is used + free, the base the dashboard's share in use has, so the
        // row's text and its bar read the same share. Absurd figures stop at the top of the
        // range rather than wrap to a negative total.
        m_diskUsed = std::max<int64_t>(*volume->used, 0);
        // With 60 GB used, 35 GB free and 5 GB reserved, the total shown is 95 GB, not 100.
        m_diskTotal = saturatingAdd(m_diskUsed, m_diskFree);
    } else {
        // Without a used figure it is derived from the volume's size: 100 GB with 30 GB available
        // gives 70 GB used. Should more be available than the known total, the result stops at 0.
        if (volume->availableForImportantUsage)
            m_diskUsed = std::max<int64_t>(m_volumeTotal - *volume->availableForImportantUsage, 0);
        m_diskTotal = m_volumeTotal;
    }
    if (oldUsed != m_diskUsed || oldTotal != m_diskTotal)
        Q_EMIT diskChanged();
}

}  // namespace tidvex
