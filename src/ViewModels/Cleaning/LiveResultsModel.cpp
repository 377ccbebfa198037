/*
 * Keeps the rows a list view shows equal to the first eight category totals it is given.
 * setResults walks the old and wanted rows together and reports each removal, insertion and size
 * change by itself, so a view keeps the rows that stay. data then answers from m_rows, and the
 * final-row flag is worked out from the row's position at each read.
 */
#include "ViewModels/Cleaning/LiveResultsModel.h"

#include <algorithm>

#include "Platform/ByteCountFormatter.h"

namespace tidvex {

void LiveResultsModel::setResults(const std::vector<CategoryTotal>& allResults)
{
    // The shorter of the two lengths bounds the copy: three results give three rows, twelve give
    // eight.
    const std::vector<CategoryTotal> rows(allResults.begin(),
                                          allResults.begin() + std::ptrdiff_t(std::min(allResults.size(), size_t(maxRows))));
    const int countBefore = int(m_rows.size());
    bool moved = false;
    // One walk over both lists, keeping the first k rows equal to the first j wanted. Both
    // come in category order, so a category is removed or inserted where it sits; in any
    // other order the rows still end equal to `rows`.
    size_t k = 0, j = 0;
    while (k < m_rows.size() || j < rows.size()) {
        // With categories 1 and 3 held and 1, 2, 3 wanted, 1 matches, 2 sorts before 3 and goes in
        // at row 1, and then 3 matches at row 2.
        if (j == rows.size() || (k < m_rows.size() && m_rows[k].category < rows[j].category)) {
            beginRemoveRows({}, int(k), int(k));
            // k stays where it is, because the next row slides into its place.
            m_rows.erase(m_rows.begin() + std::ptrdiff_t(k));
            endRemoveRows();
            moved = true;
        } else if (k == m_rows.size() || rows[j].category < m_rows[k].category) {
            beginInsertRows({}, int(k), int(k));
            m_rows.insert(m_rows.begin() + std::ptrdiff_t(k), rows[j]);
            endInsertRows();
            moved = true;
            ++k, ++j;
        } else {
            // Only the two roles derived from totalSize are reported, and an unchanged size
            // reports nothing.
            if (m_rows[k].totalSize != rows[j].totalSize) {
                m_rows[k].totalSize = rows[j].totalSize;
                Q_EMIT dataChanged(index(int(k)), index(int(k)), {TotalSizeRole, SizeTextRole});
            }
            ++k, ++j;
        }
    }
    // Which row is last may have changed with them.
    if (moved && !m_rows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {LastRole});
    // Compared after the walk, since the count can pass through other values: with eight rows
    // held, a new category near the top makes nine until the last is removed, and the count ends
    // at eight with no signal.
    if (int(m_rows.size()) != countBefore)
        Q_EMIT countChanged();
}

int LiveResultsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LiveResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const CategoryTotal& row = m_rows[size_t(index.row())];
    switch (role) {
    case CategoryRole:
        return int(row.category);
    case Qt::DisplayRole:
    case NameRole:
        return QString::fromStdString(Category::rawValue(row.category));
    case IconRole:
        return QString::fromStdString(Category::icon(row.category));
    case ColorRole:
        return QString::fromStdString(Category::color(row.category));
    case TotalSizeRole:
        return double(row.totalSize);
    case SizeTextRole:
        return QString::fromStdString(formatFileBytes(row.totalSize));
    case LastRole:
        return index.row() + 1 == int(m_rows.size());
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveResultsModel::roleNames() const
{
    return {{CategoryRole, "category"},     {NameRole, "name"},         {IconRole, "icon"},
            {ColorRole, "color"},           {TotalSizeRole, "totalSize"}, {SizeTextRole, "sizeText"},
            {LastRole, "last"}};
}

}  // namespace tidvex
