#pragma once

#include <cstdint>

namespace tidvex {

// Whole-number percentages for texts. A fraction times 100 is not exact in binary
// floating point (0.29 * 100 is 28.999999999999996), so truncation adds a tiny epsilon in
// the number's own direction before cutting toward zero: 0.29 reads 29, 0.999 still 99.
long long truncatedPercent(double fraction);
// From byte counts, exactly: part * 100 / total cut toward zero; 0 when total < 1.
long long truncatedPercent(int64_t part, int64_t total);
// A disk's share in use: used * 100 / (used + available) cut toward zero, as every other
// percentage text, so a disk with any space left never reads 100 %; 0 when both are < 1.
long long diskUsedPercent(int64_t used, int64_t available);
// Rounded to the nearest whole number, halves away from zero (0.125 reads 13).
long long roundedPercent(double fraction);

}  // namespace tidvex
