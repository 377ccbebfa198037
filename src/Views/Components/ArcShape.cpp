/*
 * Paints a circle, or a clockwise part of one, as a stroke or a pie, in one colour or an angular
 * gradient. paint() shrinks the item by its margin and calls draw() directly, or passes it to
 * paintBlurred() as a callback when a blur radius is set. draw() takes its gradient stops from
 * angularStops(), which turns clockwise degrees into Qt's counter-clockwise conical form.
 */
#include "Views/Components/ArcShape.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "Views/Components/Blur.h"

namespace tidvex {

ArcShape::ArcShape(QQuickItem* parent) : PaintedLayer(parent)
{
    setAntialiasing(true);
}

int ArcShape::blurMarginValue() const
{
    // A radius of 10 gives ceil(15) + 2 = 17, and a radius of 0 or less gives no margin.
    return blurMargin(m_blurRadius);
}

QGradientStops ArcShape::angularStops(const QList<QColor>& colors, double startDegrees, double endDegrees,
                                      double* conicalAngle)
{
    QGradientStops stops;
    if (colors.isEmpty())
        return stops;
    double span = endDegrees - startDegrees;
    if (span <= 0)
        span = 0.0001;
    if (span > 360)
        span = 360;
    // The conical gradient runs counter-clockwise on screen from its angle; starting it at
    // the clockwise end puts stop p of the angular gradient at (1 - p) * span / 360.
    *conicalAngle = -endDegrees;
    // A single colour makes `last` 0; the test in the loop then uses p = 0 instead of dividing by
    // it.
    const double last = colors.size() - 1;
    const double extent = span / 360.0;
    // Walking the colours backwards makes the positions rise from 0. With A to B over 0 to 90
    // degrees the angle is -90 and the extent 0.25, so B lands at 0 and A at 0.25.
    for (int i = int(colors.size()) - 1; i >= 0; --i) {
        const double p = last > 0 ? i / last : 0.0;
        stops.append({(1 - p) * extent, colors[i]});
    }
    if (extent < 1) {
        // Past the end the last colour continues, before the start the first one.
        const double middle = extent + (1 - extent) / 2;
        stops.append({middle, colors.first()});
        // The next double after `middle` gives the two end colours distinct positions, so the
        // unused part switches abruptly instead of fading. In the 90 degree example that happens
        // at 0.625.
        stops.append({std::nextafter(middle, 1.0), colors.last()});
        stops.append({1.0, colors.last()});
    }
    return stops;
}

void ArcShape::draw(QPainter* painter, const QRectF& frame) const
{
    const double side = std::min(frame.width(), frame.height());
    if (side <= 0)
        return;
    const QPointF centre = frame.center();
    const double from = std::clamp(m_trimFrom, 0.0, 1.0);
    const double to = std::clamp(m_trimTo, 0.0, 1.0);
    // Trims don't wrap past a full turn: from 0.75 to 0.25 draws nothing.
    if (to <= from)
        return;

    QBrush brush(m_color);
    QList<QColor> colors;
    for (const QVariant& v : m_gradientColors)
        colors.append(v.value<QColor>());
    if (colors.size() >= 2) {
        double angle = 0;
        const auto stops = angularStops(colors, m_gradientStart, m_gradientEnd, &angle);
        QConicalGradient gradient(centre, angle);
        gradient.setStops(stops);
        brush = QBrush(gradient);
    }

    painter->setRenderHint(QPainter::Antialiasing);
    if (m_filled) {
        const double r = side / 2;
        const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush);
        if (to - from >= 1) {
            painter->drawEllipse(box);
        } else {
            QPainterPath pie;
            pie.moveTo(centre);
            // Qt measures positive angles counter-clockwise, hence the minus signs. A trim from
            // 0.25 to 0.5 starts at -90 (6 o'clock) and sweeps -90 to 9 o'clock.
            pie.arcTo(box, -from * 360, -(to - from) * 360);
            pie.closeSubpath();
            painter->drawPath(pie);
        }
        return;
    }

    const double r = (side - m_lineWidth) / 2;
    if (r <= 0)
        return;
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    QPen pen(brush, m_lineWidth, Qt::SolidLine, m_roundCap ? Qt::RoundCap : Qt::FlatCap);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A whole turn is drawn as a closed ellipse, so it has no ends for the cap style to show on.
    if (to - from >= 1) {
        painter->drawEllipse(box);
        return;
    }
    QPainterPath arc;
    arc.arcMoveTo(box, -from * 360);
    arc.arcTo(box, -from * 360, -(to - from) * 360);
    painter->drawPath(arc);
}

void ArcShape::paint(QPainter* painter)
{
    const QRectF frame = boundingRect().adjusted(m_margin, m_margin, -m_margin, -m_margin);
    if (m_blurRadius <= 0) {
        draw(painter, frame);
        return;
    }
    // Same test as in draw(), which paints a one-entry gradient list in m_color too.
    if (m_gradientColors.size() >= 2)
        paintBlurred(painter, m_blurRadius, [&](QPainter* p) { draw(p, frame); });
    else  // one colour: only the coverage needs blurring
        paintBlurred(painter, m_blurRadius, m_color, [&](QPainter* p) { draw(p, frame); });
}

}  // namespace tidvex
