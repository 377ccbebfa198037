/*
 * Turns the block counts of statvfs into byte figures that fit int64_t, and computes the share in
 * use.
 */
#include "Platform/VolumeFigures.h"

#include <algorithm>

namespace tidvex {

namespace {

int64_t bytes(unsigned long long blocks, unsigned long long blockSize)
{
    // Saturates instead of wrapping: 2^51 blocks of 4096 bytes make 2^63, one above INT64_MAX, and
    // give INT64_MAX.
    unsigned long long product;
    if (__builtin_mul_overflow(blocks, blockSize, &product) || product > (unsigned long long)INT64_MAX)
        return INT64_MAX;
    return int64_t(product);
}

}  // namespace

VolumeFigures VolumeFigures::fromStatvfs(const struct statvfs& s)
{
    // f_frsize is the unit of the block counts; old file systems leave it 0.
    const unsigned long long unit = s.f_frsize ? s.f_frsize : s.f_bsize;
    VolumeFigures figures;
    figures.total = bytes(s.f_blocks, unit);
    // Capping f_bfree at f_blocks keeps the unsigned subtraction from wrapping.
    figures.used = bytes(s.f_blocks - std::min<unsigned long long>(s.f_bfree, s.f_blocks), unit);
    figures.free = bytes(s.f_bavail, unit);
    return figures;
}

double VolumeFigures::usedFraction(int64_t used, int64_t free)
{
    used = std::max<int64_t>(used, 0);
    free = std::max<int64_t>(free, 0);
    // Added as doubles, since the int64_t sum could overflow. Used 30 and free 10 give 0.75.
    const double whole = double(used) + double(free);
    return whole > 0 ? double(used) / whole : 0.0;
}

}  // namespace tidvex
