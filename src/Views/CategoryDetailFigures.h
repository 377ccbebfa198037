#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "Models/CleanableItem.h"
#include "ViewModels/AppState.h"

namespace tidvex {

// The category screen's rules and texts: the sorted and filtered rows, the row symbol,
// the hero and toolbar titles. QML binds to these; bindings name the store's own
// notifying properties (or a revision bumped on its signals) to be evaluated again.
class CategoryDetailFigures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CategoryDetailFigures(QObject* parent = nullptr) : QObject(parent) {}

    // Positions into `items`: sorted by size (stable, so equal sizes keep scanner order),
    // then kept when the name, or else the path, contains `searchText` ignoring case.
    static std::vector<size_t> visibleOrder(const std::vector<CleanableItem>& items, bool sortDescending,
                                            const QString& searchText);
    static QString fileIcon(const std::string& name, const std::string& path);

    // [{row (position in the result), name, path, size, sizeText, dateText, icon, selected}]
    Q_INVOKABLE static QVariantList rows(tidvex::AppState* store, int category, bool sortDescending,
                                         const QString& searchText);
    Q_INVOKABLE static bool hasResult(tidvex::AppState* store, int category);
    Q_INVOKABLE static int itemCount(tidvex::AppState* store, int category);
    Q_INVOKABLE static qint64 totalSize(tidvex::AppState* store, int category);
    // Switches the item at `row` of the category's result through the store's rule.
    Q_INVOKABLE static void toggleRow(tidvex::AppState* store, int category, int row);
    Q_INVOKABLE static void revealRow(tidvex::AppState* store, int category, int row);

    Q_INVOKABLE static QString itemsAndSizeText(int itemCount, qint64 totalSize);
    // "Scanning…" while busy, "Scan" before the first scan, else "Rescan".
    Q_INVOKABLE static QString heroButtonTitle(bool busy, bool hasResult);
    Q_INVOKABLE static QString selectedHeaderText(int selected, int all);
    Q_INVOKABLE static QString cleanItemsText(int selected);
    Q_INVOKABLE static QString cleanConfirmationTitle(qint64 selectedBytes);
    Q_INVOKABLE static QString sortTitle(bool sortDescending);
    Q_INVOKABLE static QString sortHelp(bool sortDescending);
    Q_INVOKABLE static QString categoryName(int category);
    Q_INVOKABLE static QString categoryDescription(int category);
    Q_INVOKABLE static QString categoryIcon(int category);
    Q_INVOKABLE static QString categoryColor(int category);
};

}  // namespace tidvex
