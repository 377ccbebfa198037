#pragma once

#include <QJSEngine>
#include <QtQml/qqmlregistration.h>

#include "ViewModels/Settings/AboutSettingsViewModel.h"
#include "ViewModels/Settings/CleaningSettingsModel.h"
#include "ViewModels/Settings/GeneralSettingsModel.h"
#include "ViewModels/Settings/ScheduleSettingsModel.h"
#include "ViewModels/Settings/SettingsThemeViewModel.h"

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

struct AboutSettingsViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::AboutSettingsViewModel)
    QML_NAMED_ELEMENT(AboutSettingsViewModel)
};

// The Settings window's colours as the QML singleton SettingsTheme, one per engine.
struct SettingsThemeForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::SettingsThemeViewModel)
    QML_NAMED_ELEMENT(SettingsTheme)
    QML_SINGLETON

public:
    static SettingsThemeViewModel* create(QQmlEngine*, QJSEngine*) { return new SettingsThemeViewModel; }
};

}  // namespace tidvex
