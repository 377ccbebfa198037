/*
 * Paints a rounded rectangle from the item's properties: first the fill, then the border on top.
 * Without colours only the border is drawn.
 */
#include "Views/Components/GradientShape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tidvex {

GradientShape::GradientShape(QQuickItem* parent) : PaintedLayer(parent)
{
    setAntialiasing(true);
}

void GradientShape::paint(QPainter* painter)
{
    const QRectF rect = boundingRect();
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Limits the radius to half the shorter side: 50 in a 100 by 40 item becomes 20.
    const double r = std::min(m_cornerRadius, std::min(rect.width(), rect.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(rect, r, r);

    QList<QColor> colors;
    for (const QVariant& v : m_colors)
        colors.append(v.value<QColor>());
    // A single colour is filled directly, because the even spacing below divides by the count
    // minus one.
    if (colors.size() == 1) {
        painter->fillPath(path, colors.first());
    } else if (colors.size() >= 2) {
        const QPointF a(rect.left() + m_start.x() * rect.width(), rect.top() + m_start.y() * rect.height());
        const QPointF b(rect.left() + m_end.x() * rect.width(), rect.top() + m_end.y() * rect.height());
        QLinearGradient gradient(a, b);
        // Three colours land at 0, 0.5 and 1.
        for (int i = 0; i < colors.size(); ++i)
            gradient.setColorAt(double(i) / (colors.size() - 1), colors[i]);
        painter->fillPath(path, gradient);
    }

    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        // Inside the shape: stroke the outline inset by half the width.
        const double half = m_borderWidth / 2;
        // A pen is centred on its path, so a border 2 wide is inset by 1 and a radius of 20
        // becomes 19, which keeps its outer edge on the shape's outline.
        const QRectF inner = rect.adjusted(half, half, -half, -half);
        const double ri = std::max(0.0, r - half);
        QPainterPath border;
        border.addRoundedRect(inner, ri, ri);
        painter->setPen(QPen(m_borderColor, m_borderWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(border);
    }
}

}  // namespace tidvex
