#pragma once

#include <QColor>
#include <QString>

// The design's colours as plain values, for the view models that hand colours to the
// screens; the QML singletons Tint and Theme publish the same values.
namespace tidvex::palette {

// The eight tints: sRGB at full opacity, the same in light and dark.
QColor blue();
QColor green();
QColor orange();
QColor purple();
QColor pink();
QColor cyan();
QColor red();
QColor yellow();

// The colour with its opacity multiplied by `opacity` (a colour "at opacity x").
QColor withOpacity(const QColor& color, double opacity);

// The system colours in the light or dark scheme.
QColor primary(bool dark);
QColor secondary(bool dark);
QColor tertiary(bool dark);
QColor controlBackground(bool dark);
QColor windowBackground(bool dark);
// A named system colour ("red", "teal", "accent", ...); unknown names give the secondary colour.
QColor named(const QString& name, bool dark);
// Fill of a translucent material ("ultraThin", "thin", "regular", "thick").
QColor material(const QString& name, bool dark);

}  // namespace tidvex::palette
