#pragma once

#include <QtQml/qqmlregistration.h>

#include "ViewModels/Uninstall/AppFilesModel.h"
#include "ViewModels/Uninstall/AppListModel.h"

namespace tidvex {

// The uninstaller screens' list models, each made by its screen.
struct AppListModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::AppListModel)
    QML_NAMED_ELEMENT(AppListModel)
};

struct AppFilesModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::AppFilesModel)
    QML_NAMED_ELEMENT(AppFilesModel)
};

}  // namespace tidvex
