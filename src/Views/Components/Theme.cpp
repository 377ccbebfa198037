#include "Views/Components/Theme.h"

#include <QHash>
#include <algorithm>

#include "Services/Gui/MotionPreferences.h"
#include "Services/Gui/ThemeManager.h"

namespace tidvex {

Theme::Theme(QObject* parent) : QObject(parent)
{
    connect(&ThemeManager::shared(), &ThemeManager::darkChanged, this, &Theme::paletteChanged);
    connect(&MotionPreferences::shared(), &MotionPreferences::reduceMotionChanged, this,
            &Theme::reduceMotionChanged);
}

bool Theme::dark() const { return ThemeManager::shared().isDark(); }
bool Theme::reduceMotion() const { return MotionPreferences::shared().reduceMotion(); }
void Theme::setReduceMotion(bool on) { MotionPreferences::shared().setReduceMotion(on); }

QColor Theme::withOpacity(const QColor& color, double opacity)
{
    QColor c = color;
    c.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return c;
}

// Label colours are black or white at the platform's label opacities.
QColor Theme::primaryColor(bool dark)
{
    return dark ? QColor::fromRgbF(1, 1, 1, 0.85f) : QColor::fromRgbF(0, 0, 0, 0.85f);
}
QColor Theme::secondaryColor(bool dark)
{
    return dark ? QColor::fromRgbF(1, 1, 1, 0.55f) : QColor::fromRgbF(0, 0, 0, 0.5f);
}
QColor Theme::tertiaryColor(bool dark)
{
    return dark ? QColor::fromRgbF(1, 1, 1, 0.25f) : QColor::fromRgbF(0, 0, 0, 0.26f);
}
QColor Theme::controlBackgroundColor(bool dark)
{
    return dark ? QColor(0x1e, 0x1e, 0x1e) : QColor(0xff, 0xff, 0xff);
}
QColor Theme::windowBackgroundColor(bool dark)
{
    return dark ? QColor(0x32, 0x32, 0x32) : QColor(0xec, 0xec, 0xec);
}

QColor Theme::namedColor(const QString& name, bool dark)
{
    struct Pair {
        QColor light;
        QColor dark;
    };
    static const QHash<QString, Pair> table{
        {"accent", {QColor(0x00, 0x7a, 0xff), QColor(0x0a, 0x84, 0xff)}},
        {"blue", {QColor(0x00, 0x7a, 0xff), QColor(0x0a, 0x84, 0xff)}},
        {"red", {QColor(0xff, 0x3b, 0x30), QColor(0xff, 0x45, 0x3a)}},
        {"orange", {QColor(0xff, 0x95, 0x00), QColor(0xff, 0x9f, 0x0a)}},
        {"yellow", {QColor(0xff, 0xcc, 0x00), QColor(0xff, 0xd6, 0x0a)}},
        {"green", {QColor(0x28, 0xcd, 0x41), QColor(0x32, 0xd7, 0x4b)}},
        {"mint", {QColor(0x00, 0xc7, 0xbe), QColor(0x63, 0xe6, 0xe2)}},
        {"teal", {QColor(0x59, 0xad, 0xc4), QColor(0x6a, 0xc4, 0xdc)}},
        {"cyan", {QColor(0x55, 0xbe, 0xf0), QColor(0x5a, 0xc8, 0xf5)}},
        {"indigo", {QColor(0x58, 0x56, 0xd6), QColor(0x5e, 0x5c, 0xe6)}},
        {"purple", {QColor(0xaf, 0x52, 0xde), QColor(0xbf, 0x5a, 0xf2)}},
        {"pink", {QColor(0xff, 0x2d, 0x55), QColor(0xff, 0x37, 0x5f)}},
        {"brown", {QColor(0xa2, 0x84, 0x5e), QColor(0xac, 0x8e, 0x68)}},
        {"gray", {QColor(0x8e, 0x8e, 0x93), QColor(0x98, 0x98, 0x9d)}},
    };
    auto it = table.constFind(name);
    if (it == table.constEnd())
        return secondaryColor(dark);
    return dark ? it->dark : it->light;
}

QColor Theme::materialColor(const QString& name, bool dark)
{
    // No blur behind windows here: a material is a translucent fill of the window colour
    // family, thicker materials more opaque.
    double opacity = 0.55;
    if (name == QLatin1String("thin"))
        opacity = 0.7;
    else if (name == QLatin1String("regular"))
        opacity = 0.8;
    else if (name == QLatin1String("thick"))
        opacity = 0.9;
    const QColor base = dark ? QColor(0x28, 0x28, 0x2b) : QColor(0xfa, 0xfa, 0xfa);
    return withOpacity(base, opacity);
}

// The accent, strong enough to stand out on the control fills and the window colour of
// either scheme.
QColor Theme::focusRingColor(bool dark)
{
    return withOpacity(namedColor(QStringLiteral("accent"), dark), dark ? 0.9 : 0.75);
}

}  // namespace tidvex
