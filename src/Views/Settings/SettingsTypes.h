#pragma once

#include <QtQml/qqmlregistration.h>

#include "ViewModels/Settings/CleaningSettingsModel.h"
#include "ViewModels/Settings/GeneralSettingsModel.h"
#include "ViewModels/Settings/ScheduleSettingsModel.h"

namespace tidvex {

// The Settings tabs' models as QML types. Each tab makes its own when it is built.
struct GeneralSettingsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::GeneralSettingsModel)
    QML_NAMED_ELEMENT(GeneralSettingsModel)
};

struct CleaningSettingsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::CleaningSettingsModel)
    QML_NAMED_ELEMENT(CleaningSettingsModel)
};

struct ScheduleSettingsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::ScheduleSettingsModel)
    QML_NAMED_ELEMENT(ScheduleSettingsModel)
};

}  // namespace tidvex
