#include "Services/ScanEngine.h"

#include <cerrno>
#include <cstring>

#include "Paths/Paths.h"
#include "Platform/Logger.h"
#include "Platform/VolumeFigures.h"

// The start-up volume's figures, and the Purgeable Space category built on them.
namespace tidvex {

ScanEngine::CapacityReading ScanEngine::linuxCapacities(const std::string& volumePath)
{
    // There is no "available for important usage" figure on Linux: the kernel reserves
    // nothing that it would free on demand, so only the plain capacity is known.
    ScanEngine::CapacityReading reading;
    struct statvfs s;
    if (::statvfs(volumePath.c_str(), &s) != 0) {
        reading.error = std::strerror(errno);
        return reading;
    }
    ScanEngine::VolumeCapacities capacities;
    capacities.available = int64_t(
        std::min<unsigned long long>((unsigned long long)s.f_bavail * s.f_frsize, (unsigned long long)INT64_MAX));
    reading.capacities = capacities;
    return reading;
}

DiskInfo ScanEngine::diskInfo()
{
    DiskInfo info;
    const std::string volume = paths::system("/");
    struct statvfs s {};
    if (m_volumeStatistics(volume, s) != 0) {
        Logger::shared().log(std::string("Disk info unavailable: ") + std::strerror(errno), LogLevel::warning,
                             "getDiskInfo()");
        return info;
    }
    // As df shows them: Size, Used (blocks in use) and Avail (what the user may still
    // write); blocks reserved for the superuser count as neither used nor free.
    const VolumeFigures figures = VolumeFigures::fromStatvfs(s);
    info.totalSpace = figures.total;
    info.usedSpace = figures.used;
    info.freeSpace = figures.free;

    const CapacityReading reading = m_capacityProvider(volume);
    if (!reading.capacities) {
        Logger::shared().log("Disk info unavailable: " + reading.error, LogLevel::warning, "getDiskInfo()");
        return info;
    }
    const VolumeCapacities& c = *reading.capacities;
    if (c.importantUsage && c.available) {
        int64_t d;
        if (!__builtin_sub_overflow(*c.importantUsage, *c.available, &d) && d > purgeableFloor)
            info.purgeableSpace = d;
    }
    return info;
}

CategoryResult ScanEngine::scanPurgeableSpace()
{
    const int64_t purgeable = diskInfo().purgeableSpace;
    std::vector<CleanableItem> items;
    if (purgeable >= 1)
        items.emplace_back("APFS Purgeable Space", "", purgeable, CleaningCategory::purgeableSpace, true);
    for (const auto& snapshot : getLocalSnapshots())
        if (snapshot.size > 0)
            items.emplace_back("TM Snapshot: " + snapshot.name, snapshot.name, snapshot.size,
                               CleaningCategory::purgeableSpace, false, snapshot.date);
    // Snapshots are shown but not counted: the purgeable figure alone is the total.
    return CategoryResult(CleaningCategory::purgeableSpace, std::move(items), purgeable >= 1 ? purgeable : 0);
}

}  // namespace tidvex
