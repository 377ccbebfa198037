/*
 * Paints a blurred, coloured shape behind another item, reusing finished pictures where it can.
 * paint() insets and shifts the item's rectangle, looks the picture up in the shared BlurCache,
 * and only on a miss has blurredLayer() call drawShape() and blur the result.
 */
#include "Views/Components/SoftShadow.h"

#include <QDataStream>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "Views/Components/Blur.h"

namespace tidvex {

SoftShadow::SoftShadow(QQuickItem* parent) : PaintedLayer(parent)
{
    setAntialiasing(true);
}

int SoftShadow::margin() const
{
    // The larger offset widens all four edges, so the shape stays centred before it is moved:
    // offsets of 2 and -3.5 add 4.
    return blurMargin(m_blurRadius) + int(std::ceil(std::max(std::abs(m_offsetX), std::abs(m_offsetY))));
}

void SoftShadow::paint(QPainter* painter)
{
    if (m_color.alpha() == 0)
        return;
    const int m = margin();
    const QRectF shape =
        boundingRect().adjusted(m, m, -m, -m).translated(m_offsetX, m_offsetY);
    if (shape.width() <= 0 || shape.height() <= 0)
        return;
    // Everything the layer depends on: equal keys give equal pictures.
    const QSize pixels = (boundingRect().size() * pixelDensity()).toSize();
    // A new property that changes the picture must join this key, or stale shadows are drawn. The
    // margin can stay out because it follows from the radius and offsets.
    QByteArray key;
    QDataStream stream(&key, QIODevice::WriteOnly);
    stream << pixels.width() << pixels.height() << pixelDensity() << m_blurRadius << quint64(m_color.rgba64())
           << m_offsetX << m_offsetY << m_cornerRadius << m_glyph << m_fontFamily << m_fontPixelSize;
    QImage layer = BlurCache::shared().find(key);
    if (layer.isNull()) {
        layer = blurredLayer(m_blurRadius, m_color, [&](QPainter* p) { drawShape(p, shape); });
        if (layer.isNull())
            return;
        BlurCache::shared().insert(key, layer);
    }
    painter->drawImage(QPointF(0, 0), layer);
}

void SoftShadow::drawShape(QPainter* p, const QRectF& shape) const
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);
    if (!m_glyph.isEmpty()) {
        QFont font(m_fontFamily);
        font.setPixelSize(std::max(1, int(std::lround(m_fontPixelSize))));
        p->setFont(font);
        p->setPen(m_color);
        p->drawText(shape, Qt::AlignCenter, m_glyph);
    } else {
        // Limits the radius to half the shorter side: a 40 by 20 shape with cornerRadius 50 gets
        // 10, a capsule.
        const double r = std::min(m_cornerRadius, std::min(shape.width(), shape.height()) / 2);
        QPainterPath path;
        path.addRoundedRect(shape, r, r);
        p->fillPath(path, m_color);
    }
}

}  // namespace tidvex
