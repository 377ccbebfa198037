/*
 * Supplies the category screen with its localized texts and lets it show an item in the file
 * manager. The functions keep no state: each works from its arguments, and only revealRow() reads
 * the store. Category numbers arrive as plain integers and are checked before they become an enum
 * value; one that fails gives an empty string or no action.
 */
#include "CategoryDetailFigures.h"

#include "ViewModels/Cleaning/CleaningStore.h"

#include "Platform/ByteCountFormatter.h"
#include "Platform/Localization.h"
#include "ViewModels/Orphans/OrphanStore.h"

namespace tidvex {

namespace {

QString bytesText(int64_t bytes) { return QString::fromStdString(formatFileBytes(bytes)); }

bool validCategory(int category)
{
    // The lower bound is excluded and the upper one included: smartScan fails, dockerCache passes.
    // This relies on the order of the enumerators, so a category added after dockerCache is
    // refused until the bound moves.
    return category > int(CleaningCategory::smartScan) && category <= int(CleaningCategory::dockerCache);
}

const CategoryResult* resultOf(AppState* store, int category)
{
    // Null stands for a missing store, a category out of range and a category without a result
    // alike, so the caller needs a single test.
    if (!store || !validCategory(category))
        return nullptr;
    const auto& results = store->cleaning()->categoryResults();
    auto it = results.find(CleaningCategory(category));
    return it == results.end() ? nullptr : &it->second;
}

}  // namespace

void CategoryDetailFigures::revealRow(AppState* store, int category, int item)
{
    const CategoryResult* result = resultOf(store, category);
    // The index is checked against the current result, and an item without a path is skipped as
    // there is nothing to show.
    if (result && item >= 0 && size_t(item) < result->items.size() && !result->items[size_t(item)].path.empty())
        OrphanStore::Desktop().showItem(result->items[size_t(item)].path);
}

QString CategoryDetailFigures::itemsAndSizeText(int itemCount, qint64 totalSize)
{
    // The arguments fill the placeholders in order, and the counts are widened to match %lld.
    return localizedFormat("%lld items \u00B7 %@", {qlonglong(itemCount), bytesText(totalSize)});
}

QString CategoryDetailFigures::heroButtonTitle(bool busy, bool hasResult)
{
    if (busy)
        return localized("Scanning\u2026");
    return hasResult ? localized("Rescan") : localized("Scan");
}

QString CategoryDetailFigures::selectedHeaderText(int selected, int all)
{
    return localizedFormat("%lld of %lld selected", {qlonglong(selected), qlonglong(all)});
}

QString CategoryDetailFigures::cleanItemsText(int selected)
{
    return localizedFormat("Clean %lld items", {qlonglong(selected)});
}

QString CategoryDetailFigures::cleanConfirmationTitle(qint64 selectedBytes)
{
    return localizedFormat("Clean %@?", {bytesText(selectedBytes)});
}

QString CategoryDetailFigures::sortTitle(bool sortDescending)
{
    return sortDescending ? localized("Largest First") : localized("Smallest First");
}

QString CategoryDetailFigures::sortHelp(bool sortDescending)
{
    return sortDescending ? localized("Sorted: Largest First") : localized("Sorted: Smallest First");
}

QString CategoryDetailFigures::categoryName(int category)
{
    // Zero is let through here in addition to the range check; the description, icon and colour
    // below use the range check alone.
    return validCategory(category) || category == 0 ? localized(Category::rawValue(CleaningCategory(category)).c_str())
                                                    : QString();
}

QString CategoryDetailFigures::categoryDescription(int category)
{
    return validCategory(category) ? localized(Category::description(CleaningCategory(category)).c_str()) : QString();
}

QString CategoryDetailFigures::categoryIcon(int category)
{
    return validCategory(category) ? QString::fromStdString(Category::icon(CleaningCategory(category))) : QString();
}

QString CategoryDetailFigures::categoryColor(int category)
{
    return validCategory(category) ? QString::fromStdString(Category::color(CleaningCategory(category))) : QString();
}

}  // namespace tidvex
