/*
 * Works out the Settings colours from the system's dark flag at every read. Nothing is stored, so
 * one paletteChanged signal is enough to have them all read again.
 */
#include "Views/Settings/SettingsTheme.h"

#include "Services/Gui/ThemeManager.h"
#include "Views/Components/Theme.h"

namespace tidvex {

SettingsTheme::SettingsTheme(QObject* parent) : QObject(parent)
{
    connect(&ThemeManager::shared(), &ThemeManager::systemDarkChanged, this, &SettingsTheme::paletteChanged);
}

bool SettingsTheme::dark() const { return ThemeManager::shared().systemDark(); }
QColor SettingsTheme::primary() const { return Theme::primaryColor(dark()); }
QColor SettingsTheme::secondary() const { return Theme::secondaryColor(dark()); }
QColor SettingsTheme::tertiary() const { return Theme::tertiaryColor(dark()); }
QColor SettingsTheme::windowBackground() const { return Theme::windowBackgroundColor(dark()); }
QColor SettingsTheme::groupBackground() const
{
    // The last number is opacity out of 255: about 5% white or 3% black, so the background shows
    // through.
    return dark() ? QColor(255, 255, 255, 13) : QColor(0, 0, 0, 8);
}
QColor SettingsTheme::separator() const { return dark() ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 26); }
QColor SettingsTheme::accent() const { return Theme::namedColor(QStringLiteral("accent"), dark()); }

}  // namespace tidvex
