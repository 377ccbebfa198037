#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <vector>

#include "Models/Date.h"

// Small facts about files and text that the scan engine's parts share. Not for use outside
// the engine.
namespace tidvex::scansupport {

// "Something exists at the path", links followed as the file manager does.
bool existsAt(const std::string& path);
// What is at the path, links followed: also the identity a listed item carries.
std::optional<struct stat> statAt(const std::string& path);

// File dates outside what a Date can hold (a few hundred years around 1970) are clamped
// rather than wrapped.
Date dateFrom(const struct timespec& ts);
int64_t millisecondsOf(const struct timespec& ts);

std::string_view trimmed(std::string_view s, bool (*isTrimmed)(char));
std::string trimWhitespaceAndBreaks(std::string_view s);
std::vector<std::string_view> split(std::string_view text, char separator);

// Runs body(0..count-1) on up to four threads (the caller's included) and returns when all
// are done. Used for independent walks inside one operation.
template <class Body>
void forEachInParallel(size_t count, const Body& body)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min({count, cores, size_t(4)});
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i)
            body(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;)
            body(i);
    };
    std::vector<std::thread> helpers;
    try {
        for (size_t w = 1; w < workers; ++w)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the ones started and this one share the work.
    }
    work();
    for (auto& t : helpers)
        t.join();
}

}  // namespace tidvex::scansupport
