#include "Models/CleaningCategory.h"

#include <array>

namespace tidvex::Category {
namespace {

struct Row {
    CleaningCategory category;
    std::string raw;
    std::string icon;
    std::string color;
    std::string description;
};

const std::array<Row, 12>& table()
{
    static const std::array<Row, 12> rows{{
        {CleaningCategory::smartScan, "Smart Scan", "sparkles", "accent", "Scan everything at once"},
        {CleaningCategory::systemJunk, "System Junk", "gearshape.fill", "purple",
         "System caches, logs, and temporary files"},
        {CleaningCategory::userCache, "User Cache", "internaldrive.fill", "blue",
         "Application caches and browser data"},
        {CleaningCategory::aiApps, "AI Apps", "cpu.fill", "teal",
         "Local AI app logs, caches, and optional history"},
        {CleaningCategory::mailAttachments, "Mail Files", "envelope.fill", "orange",
         "Downloaded mail attachments"},
        {CleaningCategory::trashBins, "Trash Bins", "trash.fill", "red", "Files in your Trash"},
        {CleaningCategory::largeFiles, "Large & Old Files", "doc.fill", "yellow",
         "Files over 100 MB or older than 1 year"},
        {CleaningCategory::purgeableSpace, "Purgeable Space", "arrow.3.trianglepath", "green",
         "Reserved by macOS - freed automatically when space is needed"},
        {CleaningCategory::xcodeJunk, "Xcode Junk", "hammer.fill", "cyan",
         "Derived data, archives, and simulators"},
        {CleaningCategory::brewCache, "Brew Cache", "mug.fill", "mint", "Homebrew download cache"},
        {CleaningCategory::nodeCache, "Node Cache", "leaf.fill", "pink",
         "npm, yarn, and pnpm download caches"},
        {CleaningCategory::dockerCache, "Docker Cache", "shippingbox.fill", "indigo",
         "Docker images, containers, and build cache"},
    }};
    return rows;
}

const Row& row(CleaningCategory c) { return table()[static_cast<size_t>(c)]; }

}  // namespace

const std::string& rawValue(CleaningCategory c) { return row(c).raw; }
const std::string& icon(CleaningCategory c) { return row(c).icon; }
const std::string& color(CleaningCategory c) { return row(c).color; }
const std::string& description(CleaningCategory c) { return row(c).description; }

const std::vector<CleaningCategory>& allCases()
{
    static const std::vector<CleaningCategory> cases = [] {
        std::vector<CleaningCategory> v;
        for (const auto& r : table())
            v.push_back(r.category);
        return v;
    }();
    return cases;
}

std::vector<CleaningCategory> scannable()
{
    std::vector<CleaningCategory> v;
    for (auto c : allCases())
        if (c != CleaningCategory::smartScan && c != CleaningCategory::purgeableSpace)
            v.push_back(c);
    return v;
}

std::optional<CleaningCategory> fromRawValue(std::string_view raw)
{
    for (const auto& r : table())
        if (r.raw == raw)
            return r.category;
    return std::nullopt;
}

}  // namespace tidvex::Category
