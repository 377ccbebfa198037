#pragma once

#include <QColor>
#include <QPointF>
#include "Views/Components/PaintedLayer.h"
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// A rounded rectangle filled with a linear gradient whose colours are spread evenly from
// `start` to `end`, points in unit coordinates of the shape (0,0 top leading, 1,1 bottom
// trailing), with an optional border drawn inside the shape. A corner radius of half the
// shorter side or more makes a capsule.
class GradientShape : public tidvex::PaintedLayer {  // qualified, so Qt 6.4's QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY shapeChanged)
    Q_PROPERTY(QPointF start READ start WRITE setStart NOTIFY shapeChanged)
    Q_PROPERTY(QPointF end READ end WRITE setEnd NOTIFY shapeChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY shapeChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY shapeChanged)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY shapeChanged)

public:
    explicit GradientShape(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList& v) { set(m_colors, v); }
    QPointF start() const { return m_start; }
    void setStart(const QPointF& v) { set(m_start, v); }
    QPointF end() const { return m_end; }
    void setEnd(const QPointF& v) { set(m_end, v); }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double v) { set(m_cornerRadius, v); }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& v) { set(m_borderColor, v); }
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double v) { set(m_borderWidth, v); }

Q_SIGNALS:
    void shapeChanged();

private:
    template <typename T>
    void set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT shapeChanged();
        update();
    }

    QVariantList m_colors;
    QPointF m_start{0.5, 0};
    QPointF m_end{0.5, 1};
    double m_cornerRadius = 0;
    QColor m_borderColor = Qt::transparent;
    double m_borderWidth = 0;
};

}  // namespace tidvex
