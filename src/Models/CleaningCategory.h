#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidvex {

// The twelve junk categories in declaration order. The raw value (display title) is
// also the stored form in the scheduled-scan settings.
enum class CleaningCategory {
    smartScan,
    systemJunk,
    userCache,
    aiApps,
    mailAttachments,
    trashBins,
    largeFiles,
    purgeableSpace,
    xcodeJunk,
    brewCache,
    nodeCache,
    dockerCache,
};

namespace Category {

// Raw value: the display title, e.g. "System Junk".
const std::string& rawValue(CleaningCategory c);
inline const std::string& id(CleaningCategory c) { return rawValue(c); }
// Symbol image name, e.g. "gearshape.fill".
const std::string& icon(CleaningCategory c);
// Named colour of the category ("accent", "purple", "blue", ...).
const std::string& color(CleaningCategory c);
const std::string& description(CleaningCategory c);

// All twelve cases in declaration order.
const std::vector<CleaningCategory>& allCases();
// What a full scan covers: every case but smartScan and purgeableSpace, in order.
std::vector<CleaningCategory> scannable();
// Exact, case-sensitive match of a display title.
std::optional<CleaningCategory> fromRawValue(std::string_view raw);

}  // namespace Category
}  // namespace tidvex
