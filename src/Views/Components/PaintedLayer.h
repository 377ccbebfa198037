#pragma once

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
