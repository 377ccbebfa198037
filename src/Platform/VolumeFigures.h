#pragma once

#include <cstdint>
#include <sys/statvfs.h>

namespace tidvex {

// A volume's figures as df shows them: total is df's Size (f_blocks), used its Used
// (f_blocks - f_bfree) and free its Avail (f_bavail). Blocks reserved for the superuser
// are in neither used nor free, so the share in use is used / (used + free), df's Use%.
struct VolumeFigures {
    int64_t total = 0;
    int64_t used = 0;
    int64_t free = 0;

    static VolumeFigures fromStatvfs(const struct statvfs& s);
    // used / (used + free); 0 when both are 0.
    static double usedFraction(int64_t used, int64_t free);
};

}  // namespace tidvex
