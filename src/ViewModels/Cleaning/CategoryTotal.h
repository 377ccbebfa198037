#pragma once

#include <cstdint>

#include "Models/CleaningCategory.h"

namespace tidvex {

// A category's result as the dashboard's lists read it: its category and total, without its
// items.
struct CategoryTotal {
    CleaningCategory category = CleaningCategory::smartScan;
    int64_t totalSize = 0;

    bool operator==(const CategoryTotal&) const = default;
};

}  // namespace tidvex
