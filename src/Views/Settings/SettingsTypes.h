#pragma once

#include <QJSEngine>
#include <QtQml/qqmlregistration.h>

#include "ViewModels/Settings/AboutSettingsViewModel.h"
#include "ViewModels/Settings/CleaningSettingsViewModel.h"
#include "ViewModels/Settings/GeneralSettingsViewModel.h"
#include "ViewModels/Settings/ScheduleSettingsViewModel.h"
#include "ViewModels/Settings/SettingsThemeViewModel.h"

namespace tidvex {

// The Settings tabs' models as QML types. Each tab makes its own when it is built.
struct GeneralSettingsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::GeneralSettingsViewModel)
    QML_NAMED_ELEMENT(GeneralSettingsViewModel)
};

struct CleaningSettingsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::CleaningSettingsViewModel)
    QML_NAMED_ELEMENT(CleaningSettingsViewModel)
};

struct ScheduleSettingsModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::ScheduleSettingsViewModel)
    QML_NAMED_ELEMENT(ScheduleSettingsViewModel)
};

struct AboutSettingsViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::AboutSettingsViewModel)
    QML_NAMED_ELEMENT(AboutSettingsViewModel)
};

// The Settings window's colours as the QML singleton SettingsThemeViewModel, one per engine.
struct SettingsThemeForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::SettingsThemeViewModel)
    QML_NAMED_ELEMENT(SettingsThemeViewModel)
    QML_SINGLETON

public:
    static SettingsThemeViewModel* create(QQmlEngine*, QJSEngine*) { return new SettingsThemeViewModel; }
};

}  // namespace tidvex
