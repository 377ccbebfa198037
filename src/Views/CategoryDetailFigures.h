#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ViewModels/AppState.h"

namespace tidvex {

// The category screen's texts: the hero and toolbar titles and the category's name, symbol
// and colour. The rows, their order and the figures come from CategoryItemsModel.
class CategoryDetailFigures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CategoryDetailFigures(QObject* parent = nullptr) : QObject(parent) {}

    // Shows the item at `item` (its position in the category's result) in the file manager.
    Q_INVOKABLE static void revealRow(tidvex::AppState* store, int category, int item);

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
