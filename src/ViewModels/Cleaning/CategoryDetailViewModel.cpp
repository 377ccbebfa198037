/*
 * Turns the state of a CategoryItemsModel and its store into the texts and flags a category screen
 * binds to. Setters go down to the item model, and its signals come back up as the notifications
 * of the properties that read them. The store's scan state does not pass through that model, so
 * followStore subscribes to it afresh on each store change. The static functions hold the wording
 * rules and read no object state.
 */
#include "ViewModels/Cleaning/CategoryDetailViewModel.h"

#include "ViewModels/FileBytesText.h"
#include "Platform/Localization.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Orphans/OrphanStore.h"

namespace tidvex {

namespace {

// Accepts the indexes after smartScan up to and including dockerCache; the upper bound has to move
// if the enum gains a value after it.
bool validCategory(int category)
{
    return category > int(CleaningCategory::smartScan) && category <= int(CleaningCategory::dockerCache);
}

}  // namespace

CategoryDetailViewModel::CategoryDetailViewModel(QObject* parent)
    : QObject(parent), m_items(new CategoryItemsModel(this))
{
    // Goes through followStore rather than signal to signal, because the scan state connection has
    // to move to the new store first.
    connect(m_items, &CategoryItemsModel::storeChanged, this, &CategoryDetailViewModel::followStore);
    connect(m_items, &CategoryItemsModel::categoryChanged, this, &CategoryDetailViewModel::categoryChanged);
    connect(m_items, &CategoryItemsModel::sortDescendingChanged, this, &CategoryDetailViewModel::sortDescendingChanged);
    connect(m_items, &CategoryItemsModel::searchTextChanged, this, &CategoryDetailViewModel::searchTextChanged);
    // The hero title reads both hasResult and busy, so it is announced from resultChanged here and
    // from busyChanged below.
    connect(m_items, &CategoryItemsModel::resultChanged, this, &CategoryDetailViewModel::heroButtonTitleChanged);
    connect(m_items, &CategoryItemsModel::resultChanged, this, &CategoryDetailViewModel::figuresChanged);
    connect(m_items, &CategoryItemsModel::selectedFiguresChanged, this, &CategoryDetailViewModel::figuresChanged);
    connect(this, &CategoryDetailViewModel::busyChanged, this, &CategoryDetailViewModel::heroButtonTitleChanged);
}

void CategoryDetailViewModel::followStore()
{
    // Without this the previous store would go on raising busyChanged. On the first call the
    // handle is empty and disconnect does nothing.
    disconnect(m_scanStateConnection);
    if (CleaningStore* cleaning = store())
        m_scanStateConnection =
            connect(cleaning, &CleaningStore::scanStateChanged, this, &CategoryDetailViewModel::busyChanged);
    Q_EMIT storeChanged();
    // The new store may be in another phase without sending scanStateChanged; this also refreshes
    // the hero title.
    Q_EMIT busyChanged();
}

bool CategoryDetailViewModel::busy() const
{
    const CleaningStore* cleaning = store();
    return cleaning && (cleaning->scanPhase() == CleaningStore::ScanPhase::scanning ||
                        cleaning->scanPhase() == CleaningStore::ScanPhase::cleaning);
}

void CategoryDetailViewModel::revealRow(int item) const
{
    const CleaningStore* cleaning = store();
    if (!cleaning || !validCategory(category()))
        return;
    auto it = cleaning->categoryResults().find(CleaningCategory(category()));
    if (it == cleaning->categoryResults().end())
        return;
    const auto& items = it->second.items;
    // `item` counts in the result, not in the sorted rows, and may be stale after a new scan, so
    // it is checked against the current size.
    if (item >= 0 && size_t(item) < items.size() && !items[size_t(item)].path.empty())
        OrphanStore::Desktop().showItem(items[size_t(item)].path);
}

QString CategoryDetailViewModel::itemsAndSizeText(int itemCount, qint64 totalSize)
{
    // The count goes in twice: through pluralCount to choose the plural form, and as the value for
    // %lld.
    return format(Tidvex::tr("%lld items \u00B7 %@", nullptr, pluralCount(itemCount)), {qlonglong(itemCount), fileBytesText(totalSize)});
}

QString CategoryDetailViewModel::heroButtonTitle(bool busy, bool hasResult)
{
    if (busy)
        return Tidvex::tr("Scanning\u2026");
    return hasResult ? Tidvex::tr("Rescan") : Tidvex::tr("Scan");
}

QString CategoryDetailViewModel::selectedHeaderText(int selected, int all)
{
    return format(Tidvex::tr("%lld of %lld selected"), {qlonglong(selected), qlonglong(all)});
}

QString CategoryDetailViewModel::cleanItemsText(int selected)
{
    return format(Tidvex::tr("Clean %lld items", nullptr, pluralCount(selected)), {qlonglong(selected)});
}

QString CategoryDetailViewModel::cleanConfirmationTitle(qint64 selectedBytes)
{
    return format(Tidvex::tr("Clean %@?"), {fileBytesText(selectedBytes)});
}

QString CategoryDetailViewModel::sortTitle(bool sortDescending)
{
    return sortDescending ? Tidvex::tr("Largest First") : Tidvex::tr("Smallest First");
}

QString CategoryDetailViewModel::sortHelp(bool sortDescending)
{
    return sortDescending ? Tidvex::tr("Sorted: Largest First") : Tidvex::tr("Sorted: Smallest First");
}

QString CategoryDetailViewModel::categoryName(int category)
{
    // Lets index 0 through besides the valid ones; any other index gives an empty string.
    return validCategory(category) || category == 0 ? localized(Category::rawValue(CleaningCategory(category)).c_str())
                                                    : QString();
}

QString CategoryDetailViewModel::categoryDescription(int category)
{
    return validCategory(category) ? localized(Category::description(CleaningCategory(category)).c_str()) : QString();
}

QString CategoryDetailViewModel::categoryIcon(int category)
{
    return validCategory(category) ? QString::fromStdString(Category::icon(CleaningCategory(category))) : QString();
}

QString CategoryDetailViewModel::categoryColor(int category)
{
    return validCategory(category) ? QString::fromStdString(Category::color(CleaningCategory(category))) : QString();
}

}  // namespace tidvex
