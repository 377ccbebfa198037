/*
 * Builds gradient maps for QML from Tint colours, with make() as the common packer for the accent
 * and destructive gradients.
 */
#include "Views/Components/TintGradient.h"

#include "Views/Components/Tint.h"

namespace tidvex {

QVariantMap TintGradient::make(const QList<QColor>& colors, QPointF start, QPointF end)
{
    QVariantList list;
    for (const QColor& c : colors)
        list.append(c);
    return {{"colors", list}, {"start", start}, {"end", end}};
}

QVariantMap TintGradient::accent()
{
    return make({Tint::blue(), Tint::purple()}, QPointF(0, 0), QPointF(1, 1));
}

QVariantMap TintGradient::destructive()
{
    // Tint::red() returns by value, so fading this copy leaves the first stop opaque.
    QColor faded = Tint::red();
    faded.setAlphaF(0.8f);
    return make({Tint::red(), faded}, QPointF(0.5, 0), QPointF(0.5, 1));
}

}  // namespace tidvex
