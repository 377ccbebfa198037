/*
 * Presents the store's category results to a list view, keeping only the category of each row and
 * looking up every figure in the store when a role is asked for. The store's signals drive it:
 * changed results go through refresh, which resets the list only if the set of rows differs, and a
 * changed selection redraws one row. Between two signals the rows can lag behind the store, so
 * data answers with an empty value for a category that is no longer there.
 */
#include "ViewModels/Cleaning/CategoryResultsModel.h"

#include "Platform/Localization.h"
#include "ViewModels/Cleaning/CleaningStore.h"

#include <algorithm>

namespace tidvex {

CategoryResultsModel::CategoryResultsModel(CleaningStore* store) : QAbstractListModel(store), m_store(store)
{
    connect(store, &CleaningStore::categoryResultsChanged, this, &CategoryResultsModel::refresh);
    connect(store, &CleaningStore::itemSelectionChanged, this, &CategoryResultsModel::selectionChangedIn);
    // The signals tell only of later changes, so results the store already holds are picked up
    // here.
    refresh();
}

void CategoryResultsModel::selectionChangedIn(int category)
{
    // Only that category's row, and only its selection figures.
    auto it = std::find(m_rows.begin(), m_rows.end(), CleaningCategory(category));
    // A category without a row, such as one whose total is 0, has nothing to redraw.
    if (it == m_rows.end())
        return;
    const QModelIndex row = index(int(it - m_rows.begin()));
    Q_EMIT dataChanged(row, row, {SelectedCountRole, SelectedSizeRole, AllSelectedRole});
}

void CategoryResultsModel::refresh()
{
    // The categories of allResults, read in place: their items are not copied.
    std::vector<CleaningCategory> rows;
    if (m_store)
        for (CleaningCategory category : Category::scannable()) {
            auto it = m_store->categoryResults().find(category);
            if (it != m_store->categoryResults().end() && it->second.totalSize > 0)
                rows.push_back(category);
        }
    // A reset makes a view drop its state, such as the current row, so it is kept for a changed
    // set of categories. The same categories with new sizes take the branch below, which names no
    // roles and so refreshes all of them.
    if (rows != m_rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        Q_EMIT countChanged();
    } else if (!m_rows.empty()) {
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
    }
}

int CategoryResultsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CategoryResultsModel::data(const QModelIndex& index, int role) const
{
    // m_store turns null once the store is destroyed, while a view may still hold this model.
    if (!m_store || !index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const CleaningCategory category = m_rows[size_t(index.row())];
    auto it = m_store->categoryResults().find(category);
    if (it == m_store->categoryResults().end())
        return {};
    const CategoryResult& result = it->second;
    switch (role) {
    case CategoryRole:
        return int(category);
    case Qt::DisplayRole:
    case NameRole:
        return QString::fromStdString(Category::rawValue(category));
    case IconRole:
        return QString::fromStdString(Category::icon(category));
    case ItemCountRole:
        return int(result.items.size());
    case TotalSizeRole:
        return qint64(result.totalSize);
    case SelectedCountRole:
        return m_store->selectedCountInCategory(category);
    case SelectedSizeRole:
        return qint64(m_store->selectedSizeInCategory(category));
    case AllSelectedRole:
        // With 3 items, a selected count of 3 gives true and 2 gives false.
        return m_store->selectedCountInCategory(category) == int(result.items.size());
    case ItemsCountTextRole:
        return itemsCountText(int(result.items.size()));
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryResultsModel::roleNames() const
{
    return {{CategoryRole, "category"},           {NameRole, "name"},
            {IconRole, "icon"},                   {ItemCountRole, "itemCount"},
            {TotalSizeRole, "totalSize"},         {SelectedCountRole, "selectedCount"},
            {SelectedSizeRole, "selectedSize"},   {AllSelectedRole, "allSelected"},
            {ItemsCountTextRole, "itemsCountText"}};
}

QString CategoryResultsModel::itemsCountText(int count)
{
    // The count goes in twice: once to choose the plural form and once as the number put in place
    // of %lld.
    return format(Tidvex::tr("%lld items", nullptr, pluralCount(count)), {qlonglong(count)});
}

}  // namespace tidvex
