#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "ViewModels/Cleaning/CategoryTotal.h"

namespace tidvex {

// The dashboard's "Found so far" rows while a Smart Scan runs: the first eight of the
// store's results. A category that comes in is inserted where it belongs and the rows that
// stay are updated in place, so only the new row enters.
class LiveResultsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the dashboard's view model")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    static constexpr int maxRows = 8;

    enum Role {
        CategoryRole = Qt::UserRole + 1,  // index in CleaningCategory
        NameRole,                         // raw value, the localisation key
        IconRole,
        ColorRole,  // a colour name
        TotalSizeRole,
        SizeTextRole,
        LastRole,  // the final row shown, which has no divider below it
    };

    explicit LiveResultsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // `allResults` in the store's order; the first eight are shown.
    void setResults(const std::vector<CategoryTotal>& allResults);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::vector<CategoryTotal> m_rows;
};

}  // namespace tidvex
