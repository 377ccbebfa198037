#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <vector>

#include "Models/CleanableItem.h"

namespace tidvex {

class AppState;

// The items of one category's result, with the store's selection rule as a role. The
// category screen sets `store` and `category` (index in CleaningCategory).
class CategoryItemsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(tidvex::AppState* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(int category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        PathRole,
        SizeRole,
        LastModifiedRole,  // invalid when unknown
        SelectedRole,
        ScannerDefaultRole,
    };

    explicit CategoryItemsModel(QObject* parent = nullptr);

    AppState* store() const { return m_store; }
    void setStore(AppState* store);
    int category() const { return m_category; }
    void setCategory(int category);

    // Switches one row through the store's selection rule.
    Q_INVOKABLE void toggle(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void storeChanged();
    void categoryChanged();
    void countChanged();

private:
    void reload();
    void selectionChanged();

    QPointer<AppState> m_store;
    int m_category = 0;
    std::vector<CleanableItem> m_items;
};

}  // namespace tidvex
