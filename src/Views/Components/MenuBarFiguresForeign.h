#pragma once

#include <QJSEngine>
#include <QtQml/qqmlregistration.h>

#include "Services/Gui/MenuBarFigures.h"

namespace tidvex {

// The tray popover's number rules as the QML singleton MenuBarFigures.
struct MenuBarFiguresForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::MenuBarFigures)
    QML_NAMED_ELEMENT(MenuBarFigures)
    QML_SINGLETON

public:
    static MenuBarFigures* create(QQmlEngine*, QJSEngine*) { return new MenuBarFigures(); }
};

}  // namespace tidvex
