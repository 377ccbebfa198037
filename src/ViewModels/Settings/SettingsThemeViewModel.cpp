/*
 * Every colour is worked out from the desktop's dark flag at the moment it is read, so no colour
 * is stored here and a single paletteChanged is enough to refresh them all.
 */
#include "ViewModels/Settings/SettingsThemeViewModel.h"

#include "Services/Gui/ThemeManager.h"
#include "ViewModels/Palette.h"

namespace tidvex {

SettingsThemeViewModel::SettingsThemeViewModel(QObject* parent) : QObject(parent)
{
    connect(&ThemeManager::shared(), &ThemeManager::systemDarkChanged, this, &SettingsThemeViewModel::paletteChanged);
}

bool SettingsThemeViewModel::dark() const { return ThemeManager::shared().systemDark(); }
QColor SettingsThemeViewModel::primary() const { return palette::primary(dark()); }
QColor SettingsThemeViewModel::secondary() const { return palette::secondary(dark()); }
QColor SettingsThemeViewModel::tertiary() const { return palette::tertiary(dark()); }
QColor SettingsThemeViewModel::windowBackground() const { return palette::windowBackground(dark()); }
QColor SettingsThemeViewModel::groupBackground() const
{
    // The last number is alpha out of 255: about 5% white in dark mode, about 3% black in light
    // mode, so the card tints what lies under it.
    return dark() ? QColor(255, 255, 255, 13) : QColor(0, 0, 0, 8);
}
QColor SettingsThemeViewModel::separator() const { return dark() ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 26); }
QColor SettingsThemeViewModel::accent() const { return palette::named(QStringLiteral("accent"), dark()); }

}  // namespace tidvex
