#pragma once

#include <cstdint>

namespace tidvex {

// Figures of the start-up volume, all zero until the first measurement.
struct DiskInfo {
    int64_t totalSpace = 0;
    int64_t freeSpace = 0;
    int64_t usedSpace = 0;
    int64_t purgeableSpace = 0;

    friend bool operator==(const DiskInfo&, const DiskInfo&) = default;
};

}  // namespace tidvex
