#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <vector>

#include "Models/CategoryResult.h"
#include "Models/CleanableItem.h"

namespace tidvex {

class CleaningStore;

// The items of one category's result as the category screen lists them: sorted by size,
// filtered by the search text, with the store's selection rule as a role. Rows are read
// from the store's result in place, never copied. A change of one item's selection updates
// that row alone, a bulk change the selection role of the rows; only a new result, a new
// sort or a new filter lays the list out again. The screen sets `store` and `category`
// (index in CleaningCategory). Main thread only.
class CategoryItemsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tidvex::CleaningStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(int category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(bool sortDescending READ sortDescending WRITE setSortDescending NOTIFY sortDescendingChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // Rows shown: the items the filter keeps.
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // The whole result, whatever the filter.
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY resultChanged)
    Q_PROPERTY(qint64 totalSize READ totalSize NOTIFY resultChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedFiguresChanged)
    Q_PROPERTY(qint64 selectedSize READ selectedSize NOTIFY selectedFiguresChanged)
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        PathRole,
        SizeRole,
        LastModifiedRole,  // invalid when unknown
        SelectedRole,
        ScannerDefaultRole,
        ItemIndexRole,  // position in the category's result
        SizeTextRole,
        DateTextRole,  // "" when unknown
        IconRole,
    };

    explicit CategoryItemsModel(QObject* parent = nullptr);

    CleaningStore* store() const { return m_store; }
    void setStore(CleaningStore* store);
    int category() const { return m_category; }
    void setCategory(int category);
    bool sortDescending() const { return m_sortDescending; }
    void setSortDescending(bool value);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

    bool hasResult() const { return result() != nullptr; }
    int itemCount() const;
    qint64 totalSize() const;
    int selectedCount() const;
    qint64 selectedSize() const;

    // Switches the item of a shown row through the store's selection rule.
    Q_INVOKABLE void toggle(int row);
    // The position in the result of a shown row's item, -1 for none.
    Q_INVOKABLE int itemIndex(int row) const;

    // Rows in display order: the items the filter keeps, sorted by size (ties in scanner
    // order). One word a row: the item's position in the low `positionBits`, above it the
    // size's place in the order whenever the sizes' spread fits, so a large category is
    // sorted as plain numbers in the one buffer the rows keep.
    struct RowOrder {
        std::vector<uint64_t> keys;
        int positionBits = 0;
        // Whether the keys carry the sizes; otherwise they are positions sorted by size.
        bool packed = false;
        bool descending = true;
        int64_t low = 0, high = 0;  // the rows' smallest and largest size

        size_t size() const { return keys.size(); }
        uint32_t position(size_t row) const { return uint32_t(keys[row] & ((uint64_t(1) << positionBits) - 1)); }
        // The row of the item at `position`, -1 when the filter left it out.
        int rowOf(const std::vector<CleanableItem>& items, uint32_t position) const;
        // Distance of a size in [low, high] from the first row's size.
        uint64_t rank(int64_t size) const
        {
            return descending ? uint64_t(high) - uint64_t(size) : uint64_t(size) - uint64_t(low);
        }
        // Whether the item at position `a` comes before the one at `b`.
        bool before(const std::vector<CleanableItem>& items, uint64_t a, uint64_t b) const;
    };
    static RowOrder rowOrder(const std::vector<CleanableItem>& items, bool sortDescending, const QString& searchText);
    // Positions into `items`, in the order of rowOrder.
    static std::vector<uint32_t> visibleOrder(const std::vector<CleanableItem>& items, bool sortDescending,
                                              const QString& searchText);
    static QString fileIcon(const std::string& name, const std::string& path);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void storeChanged();
    void categoryChanged();
    void sortDescendingChanged();
    void searchTextChanged();
    void countChanged();
    void resultChanged();
    void selectedFiguresChanged();

private:
    const CategoryResult* result() const;
    // Follows the store's results: lays the rows out again only when this category's changed.
    void resultsChanged();
    void relayout();
    void itemSelectionChanged(int category, int item);

    QPointer<CleaningStore> m_store;
    int m_category = 0;
    bool m_sortDescending = true;
    QString m_searchText;
    // What the rows were laid out from, to tell a new result from another category's.
    struct Shown {
        bool present = false;
        QUuid resultId;
        size_t itemCount = 0;
        QUuid firstId, lastId;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown m_shown;
    RowOrder m_order;  // row → position in the result
};

}  // namespace tidvex
