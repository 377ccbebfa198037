// The cleaning store's selection: the rule over the overlays and the figures kept with it.
#include "ViewModels/Cleaning/CleaningStore.h"

#include <map>
#include <string>

namespace tidvex {

// Brings every item back to its own default by dropping the user's overrides in both directions.
void CleaningStore::clearOverlays()
{
    if (m_selectedCleanupItems.isEmpty() && m_deselectedItems.isEmpty())
        return;
    m_selectedCleanupItems.clear();
    m_deselectedItems.clear();
    // The figures are recounted before any signal goes out, so whoever answers one reads the new
    // values.
    for (const auto& [category, result] : m_categoryResults)
        recountSelection(category);
    Q_EMIT selectionChanged();
    // An index of -1 stands for the whole category, where toggleItem sends the index of a single
    // item.
    for (const auto& [category, result] : m_categoryResults)
        Q_EMIT itemSelectionChanged(int(category), -1);
}

// Adds up the kept figures of one category from its items. It must follow any change of the items
// or overlays that does not adjust the figures itself, or the sizes shown would no longer match
// the selection.
void CleaningStore::recountSelection(CleaningCategory category)
{
    auto it = m_categoryResults.find(category);
    // Without a result there are no figures either, and the readers below then answer 0.
    if (it == m_categoryResults.end()) {
        m_selectionFigures.erase(category);
        return;
    }
    SelectionFigures figures;
    for (const CleanableItem& item : it->second.items)
        if (isItemSelected(item)) {
            figures.size += item.size;
            ++figures.count;
        }
    m_selectionFigures[category] = figures;
}

// Finds an item by its id, as the caller's copy may come from an earlier listing. Gives nothing if
// no category holds it.
std::optional<CleaningStore::ItemPlace> CleaningStore::placeOf(const CleanableItem& item) const
{
    auto find = [&item](const CategoryResult& result) -> std::optional<size_t> {
        for (size_t i = 0; i < result.items.size(); ++i)
            if (result.items[i].id == item.id)
                return i;
        return std::nullopt;
    };
    // Its own category first: that is where the screens take it from.
    auto own = m_categoryResults.find(item.category);
    if (own != m_categoryResults.end())
        if (auto index = find(own->second))
            return ItemPlace{item.category, *index};
    for (const auto& [category, result] : m_categoryResults)
        if (category != item.category)
            if (auto index = find(result))
                return ItemPlace{category, *index};
    return std::nullopt;
}

// ---------------------------------------------------------------- selection rule

bool CleaningStore::isItemSelected(const CleanableItem& item) const
{
    // The overlays hold only departures from the item's default. An item selected by default
    // counts unless it is in m_deselectedItems, and any other counts only if it is in
    // m_selectedCleanupItems.
    return item.isSelected ? !m_deselectedItems.contains(item.id) : m_selectedCleanupItems.contains(item.id);
}

void CleaningStore::toggleItem(const CleanableItem& item)
{
    // Read before the overlays change, because the sign of the adjustment below depends on it.
    const bool selected = isItemSelected(item);
    // An existing override is taken back and otherwise one is added. An item unselected by default
    // is inserted by the first toggle and removed by the second, which leaves no trace.
    if (selected && item.isSelected)
        m_deselectedItems.insert(item.id);
    else if (selected)
        m_selectedCleanupItems.remove(item.id);
    else if (item.isSelected)
        m_deselectedItems.remove(item.id);
    else
        m_selectedCleanupItems.insert(item.id);

    const std::optional<ItemPlace> place = placeOf(item);
    if (place) {
        // The stored item's size is used, not that of the copy passed in, so the figures stay
        // equal to what recountSelection would add up.
        const CleanableItem& stored = m_categoryResults.at(place->category).items[place->index];
        SelectionFigures& figures = m_selectionFigures[place->category];
        // With 2 items of 30 in all selected, toggling one of size 10 off leaves 1 and 20. This
        // spares a walk over the category's items for the recount.
        figures.size += selected ? -stored.size : stored.size;
        figures.count += selected ? -1 : 1;
    }
    Q_EMIT selectionChanged();
    if (place)
        Q_EMIT itemSelectionChanged(int(place->category), int(place->index));
}

// The bulk operations change the overlays for every item of the category and publish the
// change once, whatever the number of items: a screen answering each item in turn would
// make a large category freeze the window.
void CleaningStore::selectAllInCategory(CleaningCategory category)
{
    auto it = m_categoryResults.find(category);
    if (it == m_categoryResults.end())
        return;
    bool changed = false;
    SelectionFigures figures;
    for (const CleanableItem& item : it->second.items) {
        if (item.isSelected) {
            // remove tells whether the id was there, so changed turns true only if an override
            // really went.
            changed |= m_deselectedItems.remove(item.id);
        } else if (!m_selectedCleanupItems.contains(item.id)) {
            m_selectedCleanupItems.insert(item.id);
            changed = true;
        }
        // Every item ends up selected, so all are counted without asking isItemSelected.
        figures.size += item.size;
        ++figures.count;
    }
    m_selectionFigures[category] = figures;
    // Selecting all where everything was selected already sends no signal.
    if (changed) {
        Q_EMIT selectionChanged();
        Q_EMIT itemSelectionChanged(int(category), -1);
    }
}

void CleaningStore::deselectAllInCategory(CleaningCategory category)
{
    auto it = m_categoryResults.find(category);
    if (it == m_categoryResults.end())
        return;
    bool changed = false;
    for (const CleanableItem& item : it->second.items) {
        if (!item.isSelected) {
            changed |= m_selectedCleanupItems.remove(item.id);
        } else if (!m_deselectedItems.contains(item.id)) {
            m_deselectedItems.insert(item.id);
            changed = true;
        }
    }
    // Nothing remains selected, so the figures are zero without counting.
    m_selectionFigures[category] = SelectionFigures{};
    if (changed) {
        Q_EMIT selectionChanged();
        Q_EMIT itemSelectionChanged(int(category), -1);
    }
}

// Swaps in a new listing of a category while keeping the user's choices. They are matched by path,
// so they carry over even if the new items have other ids.
void CleaningStore::replaceResultKeepingChoices(CategoryResult result)
{
    const CleaningCategory category = result.category;
    // What the old listing showed for each path, selected or not.
    std::map<std::string, bool> shown;
    if (const auto it = m_categoryResults.find(category); it != m_categoryResults.end())
        for (const CleanableItem& item : it->second.items)
            shown[item.path] = isItemSelected(item);
    // Belongs between the two loops: the choices have been read by now, and running it later could
    // wipe the overrides set below for ids found in both listings.
    clearSelectionState(category);
    for (const CleanableItem& item : result.items) {
        // An entry no screen has shown yet comes unselected: a clean must not take away for
        // good what was just moved to the Trash to stay recoverable.
        const auto seen = shown.find(item.path);
        const bool selected = seen != shown.end() && seen->second;
        // An override is written only where the choice differs from the default. An item selected
        // by default whose path was shown unselected goes into m_deselectedItems, and one whose
        // choice equals its default needs no entry.
        if (item.isSelected && !selected)
            m_deselectedItems.insert(item.id);
        else if (!item.isSelected && selected)
            m_selectedCleanupItems.insert(item.id);
    }
    // Comes last, since it recounts with the overlays just written and then announces the new
    // result.
    storeResult(std::move(result));
}

// Finds the ids to drop through the category's current items, so it must run before that result is
// replaced or removed.
void CleaningStore::clearSelectionState(CleaningCategory category)
{
    auto it = m_categoryResults.find(category);
    if (it == m_categoryResults.end())
        return;
    bool changed = false;
    for (const CleanableItem& item : it->second.items) {
        // The compound assignment does not short-circuit, so both removals run whatever the first
        // one returns.
        changed |= m_selectedCleanupItems.remove(item.id);
        changed |= m_deselectedItems.remove(item.id);
    }
    recountSelection(category);
    if (changed) {
        Q_EMIT selectionChanged();
        Q_EMIT itemSelectionChanged(int(category), -1);
    }
}

int64_t CleaningStore::selectedSizeInCategory(CleaningCategory category) const
{
    auto it = m_selectionFigures.find(category);
    // Answers from the kept figures without walking the items, so list rows can ask for it at each
    // redraw.
    return it == m_selectionFigures.end() ? 0 : it->second.size;
}

int CleaningStore::selectedCountInCategory(CleaningCategory category) const
{
    auto it = m_selectionFigures.find(category);
    return it == m_selectionFigures.end() ? 0 : it->second.count;
}

// Returns full copies in the fixed order of Category::scannable, leaving out categories whose
// total is 0. Code that needs only the figures reads the map in place instead.
std::vector<CategoryResult> CleaningStore::allResults() const
{
    std::vector<CategoryResult> results;
    for (CleaningCategory category : Category::scannable()) {
        auto it = m_categoryResults.find(category);
        if (it != m_categoryResults.end() && it->second.totalSize > 0)
            results.push_back(it->second);
    }
    return results;
}

qint64 CleaningStore::totalSelectedSize() const
{
    // The categories allResults keeps, without copying their items.
    int64_t sum = 0;
    for (CleaningCategory category : Category::scannable()) {
        auto it = m_categoryResults.find(category);
        // Skips what allResults skips, so the sum covers the same items that cleanAll would take.
        if (it != m_categoryResults.end() && it->second.totalSize > 0)
            sum += selectedSizeInCategory(category);
    }
    return sum;
}

// Keeps the order of the results and of their items, and returns copies that later changes of the
// store do not reach.
std::vector<CleanableItem> CleaningStore::selectedItemsOf(const std::vector<CategoryResult>& results) const
{
    std::vector<CleanableItem> items;
    for (const CategoryResult& result : results)
        for (const CleanableItem& item : result.items)
            if (isItemSelected(item))
                items.push_back(item);
    return items;
}

}  // namespace tidvex
