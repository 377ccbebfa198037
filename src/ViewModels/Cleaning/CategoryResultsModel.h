#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "Models/CleaningCategory.h"

namespace tidvex {

class CleaningStore;

// The store's non-empty results in their fixed order (allResults), one row per category,
// with the selection figures as roles so that rows redraw when the selection changes.
class CategoryResultsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the store")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        CategoryRole = Qt::UserRole + 1,  // index in CleaningCategory
        NameRole,                         // raw value, the localisation key
        IconRole,
        ItemCountRole,
        TotalSizeRole,
        SelectedCountRole,
        SelectedSizeRole,
        AllSelectedRole,
        ItemsCountTextRole,  // "%lld items"
    };

    explicit CategoryResultsModel(CleaningStore* store);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString itemsCountText(int count);

Q_SIGNALS:
    void countChanged();

private:
    void refresh();
    void selectionChangedIn(int category);

    QPointer<CleaningStore> m_store;
    std::vector<CleaningCategory> m_rows;
};

}  // namespace tidvex
