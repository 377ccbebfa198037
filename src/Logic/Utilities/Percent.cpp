/*
 * Turns fractions and byte counts into whole percentages: the floating-point forms scale first and
 * go through one clamp, while the byte forms stay in integers throughout.
 */
#include "Logic/Utilities/Percent.h"

#include <cmath>
#include <limits>

namespace tidvex {
namespace {

constexpr double kEpsilon = 1e-9;

long long clampToLong(double value)
{
    if (std::isnan(value))
        return 0;
    // Casting a double outside the 64-bit range is undefined, so the limit sits a little below
    // 2^63 (about 9.223e18). Infinities end at the limits too.
    constexpr double limit = 9.2e18;
    if (value > limit)
        return static_cast<long long>(limit);
    if (value < -limit)
        return static_cast<long long>(-limit);
    return static_cast<long long>(value);
}

}  // namespace

long long truncatedPercent(double fraction)
{
    const double scaled = fraction * 100.0;
    return clampToLong(std::trunc(scaled + std::copysign(kEpsilon, scaled)));
}

long long truncatedPercent(int64_t part, int64_t total)
{
    if (total < 1)
        return 0;
    // 128-bit product: part * 100 overflows 64 bits for parts above 92 PB.
    const __int128 scaled = static_cast<__int128>(part) * 100;
    return static_cast<long long>(scaled / total);
}

long long diskUsedPercent(int64_t used, int64_t available)
{
    // Negative counts are taken as zero. With 999 used and 1 available, 99900 / 1000 gives 99.
    const __int128 u = used > 0 ? used : 0;
    const __int128 whole = u + (available > 0 ? available : 0);
    if (whole < 1)
        return 0;
    return static_cast<long long>(u * 100 / whole);
}

long long roundedPercent(double fraction)
{
    return clampToLong(std::round(fraction * 100.0));
}

}  // namespace tidvex
