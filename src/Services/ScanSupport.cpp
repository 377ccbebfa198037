/*
 * Wraps stat, turns file times into dates or milliseconds, and cuts text without copying, so
 * pieces from trimmed and split must not outlive the caller's buffer.
 */
#include "Services/ScanSupport.h"

#include <climits>

namespace tidvex::scansupport {

bool existsAt(const std::string& path)
{
    struct stat st;
    // Every stat failure counts as absent, including a dangling link or an unsearchable parent
    // folder.
    return ::stat(path.c_str(), &st) == 0;
}

std::optional<struct stat> statAt(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st;
}

Date dateFrom(const struct timespec& ts)
{
    // The sum is computed in 64-bit nanoseconds; the spare second leaves room for adding tv_nsec.
    constexpr int64_t limit = INT64_MAX / 1'000'000'000 - 1;
    int64_t seconds = std::clamp<int64_t>(ts.tv_sec, -limit, limit);
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::seconds(seconds) +
                                                           std::chrono::nanoseconds(ts.tv_nsec)));
}

int64_t millisecondsOf(const struct timespec& ts)
{
    constexpr int64_t limit = INT64_MAX / 1000 - 1;
    // Nanoseconds count forward even before 1970: -1 s with 500,000,000 ns gives -500.
    return std::clamp<int64_t>(ts.tv_sec, -limit, limit) * 1000 + ts.tv_nsec / 1'000'000;
}

std::string_view trimmed(std::string_view s, bool (*isTrimmed)(char))
{
    while (!s.empty() && isTrimmed(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isTrimmed(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string trimWhitespaceAndBreaks(std::string_view s)
{
    return std::string(
        trimmed(s, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }));
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    // Empty pieces are kept: "a,,b" gives "a", "", "b", and empty text gives one empty piece.
    for (;;) {
        size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return out;
        start = at + 1;
    }
}

}  // namespace tidvex::scansupport
