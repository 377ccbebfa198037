#pragma once

#include <QJSEngine>
#include <QtQml/qqmlregistration.h>

#include "Services/Gui/ThemeManager.h"

namespace tidvex {

// ThemeManager::shared() as the QML singleton ThemeManager (the appearance pill's binding).
struct ThemeManagerForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::ThemeManager)
    QML_NAMED_ELEMENT(ThemeManager)
    QML_SINGLETON

public:
    static ThemeManager* create(QQmlEngine*, QJSEngine*)
    {
        ThemeManager* manager = &ThemeManager::shared();
        QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
        return manager;
    }
};

}  // namespace tidvex
