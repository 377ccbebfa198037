#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ViewModels/Cleaning/CategoryItemsModel.h"

Q_MOC_INCLUDE("ViewModels/Cleaning/CleaningStore.h")

namespace tidvex {

class CleaningStore;

// The category screen's texts and state: the category's name, symbol and colour, the hero
// and toolbar titles, and the items it lists (CategoryItemsModel, which holds the rows, their
// order and the figures). The screen makes one and hands it the store, the category (index
// in CleaningCategory), the sort and the filter; every text notifies when what it reads
// changes. Main thread only.
class CategoryDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tidvex::CleaningStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(int category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(bool sortDescending READ sortDescending WRITE setSortDescending NOTIFY sortDescendingChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(tidvex::CategoryItemsModel* items READ items CONSTANT)
    // A scan or a clean is running.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString title READ title NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryDescription READ categoryDescription NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryIcon READ categoryIcon NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryColor READ categoryColor NOTIFY categoryChanged)
    Q_PROPERTY(QString heroButtonTitle READ heroButtonTitle NOTIFY heroButtonTitleChanged)
    Q_PROPERTY(QString itemsAndSizeText READ itemsAndSizeText NOTIFY figuresChanged)
    Q_PROPERTY(QString selectedHeaderText READ selectedHeaderText NOTIFY figuresChanged)
    Q_PROPERTY(QString cleanItemsText READ cleanItemsText NOTIFY figuresChanged)
    Q_PROPERTY(QString cleanConfirmationTitle READ cleanConfirmationTitle NOTIFY figuresChanged)
    Q_PROPERTY(QString sortTitle READ sortTitle NOTIFY sortDescendingChanged)
    Q_PROPERTY(QString sortHelp READ sortHelp NOTIFY sortDescendingChanged)

public:
    explicit CategoryDetailViewModel(QObject* parent = nullptr);

    CleaningStore* store() const { return m_items->store(); }
    void setStore(CleaningStore* store) { m_items->setStore(store); }
    int category() const { return m_items->category(); }
    void setCategory(int category) { m_items->setCategory(category); }
    bool sortDescending() const { return m_items->sortDescending(); }
    void setSortDescending(bool value) { m_items->setSortDescending(value); }
    QString searchText() const { return m_items->searchText(); }
    void setSearchText(const QString& text) { m_items->setSearchText(text); }
    CategoryItemsModel* items() const { return m_items; }

    bool busy() const;
    QString title() const { return categoryName(category()); }
    QString categoryDescription() const { return categoryDescription(category()); }
    QString categoryIcon() const { return categoryIcon(category()); }
    QString categoryColor() const { return categoryColor(category()); }
    QString heroButtonTitle() const { return heroButtonTitle(busy(), m_items->hasResult()); }
    QString itemsAndSizeText() const { return itemsAndSizeText(m_items->itemCount(), m_items->totalSize()); }
    QString selectedHeaderText() const { return selectedHeaderText(m_items->selectedCount(), m_items->itemCount()); }
    QString cleanItemsText() const { return cleanItemsText(m_items->selectedCount()); }
    QString cleanConfirmationTitle() const { return cleanConfirmationTitle(m_items->selectedSize()); }
    QString sortTitle() const { return sortTitle(sortDescending()); }
    QString sortHelp() const { return sortHelp(sortDescending()); }

    // Shows the item at `item` (its position in the category's result) in the file manager.
    Q_INVOKABLE void revealRow(int item) const;

    // ---- the rules behind the properties
    static QString itemsAndSizeText(int itemCount, qint64 totalSize);
    // "Scanning…" while busy, "Scan" before the first scan, else "Rescan".
    static QString heroButtonTitle(bool busy, bool hasResult);
    static QString selectedHeaderText(int selected, int all);
    static QString cleanItemsText(int selected);
    static QString cleanConfirmationTitle(qint64 selectedBytes);
    static QString sortTitle(bool sortDescending);
    static QString sortHelp(bool sortDescending);
    // The Smart Scan's name too (the window's title); "" for an unknown index.
    static QString categoryName(int category);
    static QString categoryDescription(int category);
    static QString categoryIcon(int category);
    static QString categoryColor(int category);

Q_SIGNALS:
    void storeChanged();
    void categoryChanged();
    void sortDescendingChanged();
    void searchTextChanged();
    void busyChanged();
    void heroButtonTitleChanged();
    void figuresChanged();

private:
    void followStore();

    CategoryItemsModel* m_items = nullptr;
    QMetaObject::Connection m_scanStateConnection;
};

}  // namespace tidvex
