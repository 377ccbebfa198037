#pragma once

#include <QImage>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QSGNode>

namespace tidvex {

// Base of the painted items. An item narrower or lower than one pixel (a bar growing from
// nothing) draws nothing instead of asking for an empty texture.
class PaintedLayer : public QQuickPaintedItem {
    Q_OBJECT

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
