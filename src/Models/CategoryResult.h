#pragma once

#include <QUuid>
#include <cstdint>
#include <vector>

#include "Models/ByteCount.h"
#include "Models/CleanableItem.h"

namespace tidvex {

// The result of scanning one category. totalSize is the sum of the items' sizes, except
// for purgeable space, whose total is the purgeable figure alone.
struct CategoryResult {
    QUuid id = QUuid::createUuid();
    CleaningCategory category = CleaningCategory::smartScan;
    std::vector<CleanableItem> items;
    int64_t totalSize = 0;

    CategoryResult() = default;
    CategoryResult(CleaningCategory category_, std::vector<CleanableItem> items_, int64_t totalSize_)
        : category(category_), items(std::move(items_)), totalSize(totalSize_)
    {
    }

    static int64_t sumOfSizes(const std::vector<CleanableItem>& items)
    {
        int64_t sum = 0;
        for (const auto& item : items)
            sum = saturatingAdd(sum, item.size);
        return sum;
    }
};

}  // namespace tidvex
