#pragma once

#include <cstdint>

namespace tidvex {

// Byte totals stop at the ends of the 64-bit range instead of wrapping: a sparse file can
// claim almost the whole range, and a wrapped total would show a negative size.
inline int64_t saturatingAdd(int64_t a, int64_t b)
{
    int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

}  // namespace tidvex
