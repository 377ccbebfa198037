/*
 * Turns a signed byte count into short text with a unit, in steps of 1000 or 1024. Both public
 * formatters share one routine, which splits off the sign, words counts below 1000 separately and
 * otherwise divides until the rounded value fits its unit. An optional callback, kept in a
 * process-wide atomic, replaces the English words for the small counts.
 */
#include "Platform/ByteCountFormatter.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace tidvex {
namespace {

// Atomic: tests and a relaunch set it again while other threads may be formatting.
std::atomic<SmallByteCountText> g_smallText{nullptr};

// Text without a point is left alone, or "100" would shrink to "1". "1.50" becomes "1.5", and
// "2.00" loses its point as well.
std::string withoutTrailingZeros(std::string s)
{
    if (s.find('.') == std::string::npos)
        return s;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// Commas go in from the right, and the fraction is set aside so its digits are not counted:
// "1234567.5" gives "1,234,567.5".
std::string groupThousands(const std::string& number)
{
    size_t dot = number.find('.');
    std::string whole = number.substr(0, dot);
    std::string rest = dot == std::string::npos ? "" : number.substr(dot);
    std::string out;
    int n = 0;
    for (auto it = whole.rbegin(); it != whole.rend(); ++it) {
        if (n > 0 && n % 3 == 0)
            out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++n;
    }
    return out + rest;
}

std::string format(int64_t bytes, double base)
{
    // Loaded once, so the pointer tested is the pointer called even if another thread replaces it
    // meanwhile.
    const SmallByteCountText smallText = g_smallText.load(std::memory_order_relaxed);
    if (bytes == 0)
        return smallText ? smallText(0, "0") : "Zero KB";
    const bool negative = bytes < 0;
    // Magnitude as unsigned so INT64_MIN does not overflow.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(bytes) : uint64_t(bytes);
    const std::string sign = negative ? "-" : "";
    // The limit is 1000 in the binary style too: 1000 bytes of memory is 0.98 KB and reads "1 KB".
    // The callback gets the magnitude only; the sign is put in front here.
    if (magnitude < 1000) {
        if (smallText)
            return sign + smallText(magnitude, std::to_string(magnitude));
        if (magnitude == 1)
            return sign + "1 byte";
        return sign + groupThousands(std::to_string(magnitude)) + " bytes";
    }
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    static const int decimals[] = {0, 1, 2, 2, 2, 2};
    double value = double(magnitude) / base;
    int unit = 0;
    // For example 999,600 bytes is 999.6 KB, which rounds to 1000, so it becomes 0.9996 MB and
    // prints as "1 MB". The loop stops at EB, the last unit.
    while (unit < 5) {
        // A unit is used up to 999 of it; a value that rounds to 1000 moves up ("1 MB",
        // not "1,000 KB"), in both styles.
        const double scale = std::pow(10.0, decimals[unit]);
        const double rounded = std::round(value * scale) / scale;
        if (rounded < 1000.0)
            break;
        value /= base;
        ++unit;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals[unit], value);
    return sign + groupThousands(withoutTrailingZeros(buf)) + " " + units[unit];
}

}  // namespace

std::string formatFileBytes(int64_t bytes) { return format(bytes, 1000.0); }
std::string formatMemoryBytes(int64_t bytes) { return format(bytes, 1024.0); }

void setSmallByteCountText(SmallByteCountText text) { g_smallText.store(text, std::memory_order_relaxed); }

}  // namespace tidvex
