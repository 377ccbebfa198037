#pragma once

#include <QtQml/qqmlregistration.h>

#include "ViewModels/Onboarding/PermissionSheetViewModel.h"

namespace tidvex {

// The permission sheet's view model, made by the sheet, under its C++ name (the sheet
// compares its Body and PrimaryButton values under it).
struct PermissionSheetViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::PermissionSheetViewModel)
    QML_NAMED_ELEMENT(PermissionSheetViewModel)
};

}  // namespace tidvex
