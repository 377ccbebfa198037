#pragma once

#include <chrono>
#include <optional>

namespace tidvex {

// A point in time with sub-second precision, as file dates and run dates are kept.
using Date = std::chrono::system_clock::time_point;
using OptionalDate = std::optional<Date>;

}  // namespace tidvex
