#pragma once

#include <QtQml/qqmlregistration.h>

#include "Services/Gui/PermissionCoordinator.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/Uninstall/UninstallStore.h"
#include "ViewModels/Cleaning/CategoryItemsModel.h"
#include "ViewModels/Cleaning/CategoryResultsModel.h"
#include "ViewModels/Cleaning/ScanActivity.h"

namespace tidvex {

// The store, its feature stores and their companions as QML types. The screens never
// create the store: the application hands its one store to the window, and the rest are
// reached through it.
struct AppStateForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_UNCREATABLE("The application creates the one store")
};

struct CleaningStoreForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::CleaningStore)
    QML_NAMED_ELEMENT(CleaningStore)
    QML_UNCREATABLE("Owned by the store")
};

struct UninstallStoreForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::UninstallStore)
    QML_NAMED_ELEMENT(UninstallStore)
    QML_UNCREATABLE("Owned by the store")
};

struct OrphanStoreForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::OrphanStore)
    QML_NAMED_ELEMENT(OrphanStore)
    QML_UNCREATABLE("Owned by the store")
};

struct ScanActivityForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::ScanActivity)
    QML_NAMED_ELEMENT(ScanActivity)
    QML_UNCREATABLE("Owned by the store")
};

struct CategoryResultsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::CategoryResultsModel)
    QML_NAMED_ELEMENT(CategoryResultsModel)
    QML_UNCREATABLE("Owned by the store")
};

// The category screen makes one for the category it shows.
struct CategoryItemsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::CategoryItemsModel)
    QML_NAMED_ELEMENT(CategoryItemsModel)
};

struct PermissionCoordinatorForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::PermissionCoordinator)
    QML_NAMED_ELEMENT(PermissionCoordinator)
    QML_UNCREATABLE("The one coordinator is PermissionCoordinator::shared()")
};

}  // namespace tidvex
