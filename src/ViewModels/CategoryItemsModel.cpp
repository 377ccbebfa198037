/*
 * Presents the items of one cleaning category of an AppState as rows for a Qt view. Changing the
 * store or the category, or a signal that the results changed, leads to reload, which copies the
 * items into m_items. Selection is not copied: data asks the store for it each time, and toggle
 * sends changes back there. The store's selection signal then makes the views read that role
 * again.
 */
#include "ViewModels/CategoryItemsModel.h"

#include <QDateTime>
#include <QFile>

#include "ViewModels/AppState.h"

namespace tidvex {

CategoryItemsModel::CategoryItemsModel(QObject* parent) : QAbstractListModel(parent) {}

void CategoryItemsModel::setStore(AppState* store)
{
    if (m_store == store)
        return;
    // Without this the former store would go on triggering reloads of a model that no longer shows
    // it.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &AppState::categoryResultsChanged, this, &CategoryItemsModel::reload);
        connect(m_store, &AppState::selectionChanged, this, &CategoryItemsModel::selectionChanged);
    }
    reload();
    Q_EMIT storeChanged();
}

void CategoryItemsModel::setCategory(int category)
{
    if (m_category == category)
        return;
    m_category = category;
    reload();
    Q_EMIT categoryChanged();
}

void CategoryItemsModel::reload()
{
    std::vector<CleanableItem> items;
    if (m_store) {
        // A category without results is simply absent from the map and leaves the model empty.
        auto it = m_store->categoryResults().find(CleaningCategory(m_category));
        if (it != m_store->categoryResults().end())
            items = it->second.items;
    }
    // Equal rows avoid a model reset, which would make views drop their current state. Only the
    // selection is refreshed then.
    const bool sameRows = items.size() == m_items.size() && std::equal(items.begin(), items.end(), m_items.begin());
    if (sameRows) {
        selectionChanged();
        return;
    }
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    Q_EMIT countChanged();
}

void CategoryItemsModel::selectionChanged()
{
    // The guard is needed because with no rows the last index would be -1.
    if (!m_items.empty())
        Q_EMIT dataChanged(index(0), index(int(m_items.size()) - 1), {SelectedRole});
}

void CategoryItemsModel::toggle(int row)
{
    if (m_store && row >= 0 && row < int(m_items.size()))
        m_store->toggleItem(m_items[size_t(row)]);
}

int CategoryItemsModel::rowCount(const QModelIndex& parent) const
{
    // In a flat list only the invalid root has children, so a valid parent must report none.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant CategoryItemsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_items.size()))
        return {};
    const CleanableItem& item = m_items[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return QFile::decodeName(QByteArray::fromStdString(item.name));
    case PathRole:
        return QFile::decodeName(QByteArray::fromStdString(item.path));
    case SizeRole:
        return qint64(item.size);
    case LastModifiedRole:
        if (!item.lastModified)
            return {};
        return QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(item.lastModified->time_since_epoch()).count());
    case SelectedRole:
        // The store's answer is the live selection. Without a store, the scanner's own default
        // stands in for it.
        return m_store ? m_store->isItemSelected(item) : item.isSelected;
    case ScannerDefaultRole:
        return item.isSelected;
    default:
        return {};
    }
}

QHash<int, QByteArray> CategoryItemsModel::roleNames() const
{
    return {{NameRole, "name"},          {PathRole, "path"},         {SizeRole, "size"},
            {LastModifiedRole, "lastModified"}, {SelectedRole, "isSelected"}, {ScannerDefaultRole, "scannerDefault"}};
}

}  // namespace tidvex
