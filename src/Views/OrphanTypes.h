#pragma once

#include <QtQml/qqmlregistration.h>

#include "ViewModels/Orphans/OrphanListViewModel.h"

namespace tidvex {

// The orphaned files screen's own state, made by the screen each time it is shown.
struct OrphanListViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::OrphanListViewModel)
    QML_NAMED_ELEMENT(OrphanListViewModel)
};

}  // namespace tidvex
