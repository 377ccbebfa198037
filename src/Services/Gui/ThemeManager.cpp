/*
 * Combines the stored appearance choice with the desktop's scheme into one dark or light answer.
 * Only m_systemDark is held as a member: rawValue reads the settings on each call, mode parses
 * that text and isDark resolves it. Both setters therefore compare isDark before and after their
 * change.
 */
#include "Services/Gui/ThemeManager.h"

#include <QColor>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>

#include "Platform/UserDefaults.h"

namespace tidvex {
namespace {

// Qt 6.4 has no colour-scheme API: a dark window colour in the desktop's palette is the
// best sign that the desktop prefers the dark scheme.
bool desktopPrefersDark()
{
    // Without a GUI application there is no palette to ask, and the answer is light.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    // Lightness runs from 0 to 255, so 40 counts as dark and 128 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace

ThemeManager::ThemeManager(QObject* parent)
    : QObject(parent), m_systemDark(desktopPrefersDark())
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // paletteChanged is deprecated in Qt 6; the warning is silenced for this connection alone.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        connect(app, &QGuiApplication::paletteChanged, this,
                [this] { setSystemDark(desktopPrefersDark()); });
        QT_WARNING_POP
    }
}

ThemeManager& ThemeManager::shared()
{
    static ThemeManager* instance = new ThemeManager;
    return *instance;
}

ThemeManager* ThemeManagerForeign::create(QQmlEngine*, QJSEngine*)
{
    ThemeManager* manager = &ThemeManager::shared();
    // The engine must not delete the application's one instance.
    QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
    return manager;
}

QString ThemeManager::rawValue() const
{
    return UserDefaults::standard().stringValue(storageKey).value_or(QStringLiteral("system"));
}

void ThemeManager::setRawValue(const QString& value)
{
    // Must be read before the store, as isDark looks at the settings afresh. Going from "system"
    // to "dark" on a dark desktop emits rawValueChanged only.
    const bool wasDark = isDark();
    UserDefaults::standard().set(storageKey, value);
    Q_EMIT rawValueChanged();
    if (isDark() != wasDark)
        Q_EMIT darkChanged();
}

AppearanceMode ThemeManager::mode() const
{
    return Appearance::fromRawValue(rawValue()).value_or(AppearanceMode::system);
}

std::optional<AppearanceMode> ThemeManager::preferredColorScheme() const
{
    const auto m = mode();
    if (m == AppearanceMode::system)
        return std::nullopt;
    return m;
}

void ThemeManager::setSystemDark(bool dark)
{
    if (m_systemDark == dark)
        return;
    const bool wasDark = isDark();
    m_systemDark = dark;
    Q_EMIT systemDarkChanged();
    // While light or dark is forced, the desktop's change leaves isDark as it was and this signal
    // stays silent.
    if (isDark() != wasDark)
        Q_EMIT darkChanged();
}

bool ThemeManager::isDark() const
{
    switch (mode()) {
    case AppearanceMode::light:
        return false;
    case AppearanceMode::dark:
        return true;
    case AppearanceMode::system:
        break;
    }
    return m_systemDark;
}

}  // namespace tidvex
