#pragma once

#include <QImage>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSGNode>
#include <QtQml/qqmlregistration.h>

#include "Views/Components/Blur.h"

namespace tidvex {

// Base of the painted items. An item narrower or lower than one pixel (a bar growing from
// nothing) draws nothing instead of asking for an empty texture. Known to QML only as a
// base, so that the tools see the painted items as the items they are.
class PaintedLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PaintedLayer(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}

protected:
    // Draws an image as large as fits, aspect kept, centred (icons of files and applications).
    void paintImageFitted(QPainter* painter, const QImage& image) const
    {
        if (image.isNull())
            return;
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF target = QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio);
        const QRectF rect(QPointF((width() - target.width()) / 2, (height() - target.height()) / 2), target);
        painter->drawImage(rect, image);
    }

    qreal pixelDensity() const { return window() ? window()->effectiveDevicePixelRatio() : 1.0; }

    // What `draw` draws into a layer the size of the item, at the window's pixel density,
    // blurred by `radius`: the glows and soft shadows.
    template <typename Draw>
    QImage blurredLayer(double radius, Draw&& draw) const
    {
        const qreal dpr = pixelDensity();
        QImage layer((boundingRect().size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        if (layer.isNull())
            return layer;
        layer.setDevicePixelRatio(dpr);
        layer.fill(Qt::transparent);
        {
            QPainter p(&layer);
            draw(&p);
        }
        blurImage(layer, radius * dpr);
        return layer;
    }
    // The same for a shape drawn in `color` alone (a shadow): only its coverage is blurred,
    // then coloured once.
    template <typename Draw>
    QImage blurredLayer(double radius, const QColor& color, Draw&& draw) const
    {
        const qreal dpr = pixelDensity();
        QImage coverage((boundingRect().size() * dpr).toSize(), QImage::Format_Alpha8);
        if (coverage.isNull())
            return coverage;
        coverage.setDevicePixelRatio(dpr);
        coverage.fill(0);
        {
            QPainter p(&coverage);
            draw(&p);
        }
        blurImage(coverage, radius * dpr);
        return colourised(coverage, color);
    }
    template <typename Draw>
    void paintBlurred(QPainter* painter, double radius, Draw&& draw) const
    {
        const QImage layer = blurredLayer(radius, std::forward<Draw>(draw));
        if (!layer.isNull())
            painter->drawImage(QPointF(0, 0), layer);
    }
    template <typename Draw>
    void paintBlurred(QPainter* painter, double radius, const QColor& color, Draw&& draw) const
    {
        const QImage layer = blurredLayer(radius, color, std::forward<Draw>(draw));
        if (!layer.isNull())
            painter->drawImage(QPointF(0, 0), layer);
    }

    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override
    {
        if (width() < 1 || height() < 1) {
            delete oldNode;
            return nullptr;
        }
        return QQuickPaintedItem::updatePaintNode(oldNode, data);
    }
};

}  // namespace tidvex
