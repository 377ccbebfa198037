/*
 * Builds at most two suggestion rows from the category totals and the access state, and hands them
 * to a view. suggestions is a pure step that makes the rows, and setSuggestions compares them with
 * those held and picks the smallest notice that fits: none, changed data or a full reset.
 */
#include "ViewModels/Cleaning/SuggestionsModel.h"

#include "Platform/ByteCountFormatter.h"
#include "Platform/Localization.h"

namespace tidvex {

std::vector<SuggestionsModel::Suggestion> SuggestionsModel::suggestions(const std::vector<CategoryTotal>& allResults,
                                                                        bool hasFullDiskAccess)
{
    std::vector<Suggestion> rows;
    // front() needs at least one total, so an empty list skips the category row.
    if (!allResults.empty()) {
        // The first of the largest wins, so equal sizes keep the category order.
        const CategoryTotal* largest = &allResults.front();
        // The strict comparison keeps the earlier of equals: for sizes 5, 9, 9 the second entry is
        // chosen and the third does not replace it.
        for (const auto& result : allResults)
            if (result.totalSize > largest->totalSize)
                largest = &result;
        // When the largest is zero nothing has been found, so no row is made.
        if (largest->totalSize > 0) {
            const QString size = QString::fromStdString(formatFileBytes(largest->totalSize));
            const QString name = localized(Category::rawValue(largest->category).c_str());
            rows.push_back({QString::fromStdString(Category::icon(largest->category)),
                            QString::fromStdString(Category::color(largest->category)),
                            format(Tidvex::tr("%@ is using %@"), {name, size}),
                            localized(Category::description(largest->category).c_str()), size});
        }
    }
    if (!hasFullDiskAccess)
        rows.push_back({"lock.shield.fill", "orange", Tidvex::tr("Grant Full Disk Access for full results"),
                        Tidvex::tr("Without it, most caches and uninstall flows fail."), QStringLiteral("Action")});
    return rows;
}

void SuggestionsModel::setSuggestions(std::vector<Suggestion> rows)
{
    // Rows compare field by field, so equal content leaves the view untouched.
    if (rows == m_rows)
        return;
    // Two empty lists were already equal above, so there is at least one row here and the last
    // index is not negative. Without a role list, dataChanged covers all roles.
    if (rows.size() == m_rows.size()) {
        m_rows = std::move(rows);
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        return;
    }
    // A different count means the access row or the category row came or went, possibly in front
    // of the other, so the whole model is reset. countChanged follows once the new rows can be
    // read.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

int SuggestionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SuggestionsModel::data(const QModelIndex& index, int role) const
{
    // Guards the vector access below against an index past the current rows, such as one kept from
    // a longer list.
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Suggestion& row = m_rows[size_t(index.row())];
    switch (role) {
    case IconRole:
        return row.icon;
    case TintRole:
        return row.tint;
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case PillRole:
        return row.pill;
    default:
        return {};
    }
}

QHash<int, QByteArray> SuggestionsModel::roleNames() const
{
    return {{IconRole, "icon"}, {TintRole, "tint"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}, {PillRole, "pill"}};
}

}  // namespace tidvex
