/*
 * Keeps the texts, icons and colours of the cleaning categories in one static table and answers
 * each lookup from it. Going from a category to its data indexes the table by the enum's value,
 * while going from a title to a category searches the rows. The lists of cases are built from the
 * same rows, so their order is the table's order.
 */
#include "Models/CleaningCategory.h"

#include <QtGlobal>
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
    // Each row must sit at its enum value: systemJunk is 1 and has to be the second row, or row()
    // would return another category's data. A new category needs the array size raised too. With a
    // row too few the code still compiles, and the last entry is a smartScan row with empty texts.
    static const std::array<Row, 12> rows{{
        {CleaningCategory::smartScan, QT_TRANSLATE_NOOP("Tidvex", "Smart Scan"), "sparkles", "accent", QT_TRANSLATE_NOOP("Tidvex", "Scan everything at once")},
        {CleaningCategory::systemJunk, QT_TRANSLATE_NOOP("Tidvex", "System Junk"), "gearshape.fill", "purple",
         QT_TRANSLATE_NOOP("Tidvex", "System caches, logs, and temporary files")},
        {CleaningCategory::userCache, QT_TRANSLATE_NOOP("Tidvex", "User Cache"), "internaldrive.fill", "blue",
         QT_TRANSLATE_NOOP("Tidvex", "Application caches and browser data")},
        {CleaningCategory::aiApps, QT_TRANSLATE_NOOP("Tidvex", "AI Apps"), "cpu.fill", "teal",
         QT_TRANSLATE_NOOP("Tidvex", "Local AI app logs, caches, and optional history")},
        {CleaningCategory::mailAttachments, QT_TRANSLATE_NOOP("Tidvex", "Mail Files"), "envelope.fill", "orange",
         QT_TRANSLATE_NOOP("Tidvex", "Downloaded mail attachments")},
        {CleaningCategory::trashBins, QT_TRANSLATE_NOOP("Tidvex", "Trash Bins"), "trash.fill", "red", QT_TRANSLATE_NOOP("Tidvex", "Files in your Trash")},
        {CleaningCategory::largeFiles, QT_TRANSLATE_NOOP("Tidvex", "Large & Old Files"), "doc.fill", "yellow",
         QT_TRANSLATE_NOOP("Tidvex", "Files over 100 MB or older than 1 year")},
        {CleaningCategory::purgeableSpace, QT_TRANSLATE_NOOP("Tidvex", "Purgeable Space"), "arrow.3.trianglepath", "green",
         QT_TRANSLATE_NOOP("Tidvex", "Reserved by macOS - freed automatically when space is needed")},
        {CleaningCategory::xcodeJunk, QT_TRANSLATE_NOOP("Tidvex", "Xcode Junk"), "hammer.fill", "cyan",
         QT_TRANSLATE_NOOP("Tidvex", "Derived data, archives, and simulators")},
        {CleaningCategory::brewCache, QT_TRANSLATE_NOOP("Tidvex", "Brew Cache"), "mug.fill", "mint", QT_TRANSLATE_NOOP("Tidvex", "Homebrew download cache")},
        {CleaningCategory::nodeCache, QT_TRANSLATE_NOOP("Tidvex", "Node Cache"), "leaf.fill", "pink",
         QT_TRANSLATE_NOOP("Tidvex", "npm, yarn, and pnpm download caches")},
        {CleaningCategory::dockerCache, QT_TRANSLATE_NOOP("Tidvex", "Docker Cache"), "shippingbox.fill", "indigo",
         QT_TRANSLATE_NOOP("Tidvex", "Docker images, containers, and build cache")},
    }};
    return rows;
}

const Row& row(CleaningCategory c) { return table()[static_cast<size_t>(c)]; }

}  // namespace

// The references point into the static table, so they stay valid until the program exits. The
// texts are untranslated English. ScheduleConfig stores the raw value, so changing a title makes
// its fromJson() reject settings saved with the old one.
const std::string& rawValue(CleaningCategory c) { return row(c).raw; }
const std::string& icon(CleaningCategory c) { return row(c).icon; }
const std::string& color(CleaningCategory c) { return row(c).color; }
const std::string& description(CleaningCategory c) { return row(c).description; }

const std::vector<CleaningCategory>& allCases()
{
    // The lambda runs once, on the first call; later calls return the same list.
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
    // Built anew on each call and returned by value: the twelve cases less two leave ten.
    std::vector<CleaningCategory> v;
    for (auto c : allCases())
        if (c != CleaningCategory::smartScan && c != CleaningCategory::purgeableSpace)
            v.push_back(c);
    return v;
}

std::optional<CleaningCategory> fromRawValue(std::string_view raw)
{
    // A linear search is enough for twelve rows. An empty text or "system junk" in lower case
    // matches nothing.
    for (const auto& r : table())
        if (r.raw == raw)
            return r.category;
    return std::nullopt;
}

}  // namespace tidvex::Category
