#pragma once

#include <QtQml/qqmlregistration.h>

#include "ViewModels/Onboarding/PermissionSheetViewModel.h"

namespace tidvex {

// The permission sheet's view model, made by the sheet. Its QML name stays the one the
// sheet compares its Body and PrimaryButton values under.
struct PermissionSheetViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::PermissionSheetViewModel)
    QML_NAMED_ELEMENT(PermissionSheetController)
};

}  // namespace tidvex
