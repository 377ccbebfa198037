#pragma once

#include <QBrush>
#include <QColor>
#include "Views/Components/PaintedLayer.h"
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// A circle inscribed in the item (less `margin` on every edge), stroked or filled, trimmed
// to a part of a turn. Angles and trims run clockwise from 3 o'clock, as the rings and
// donuts describe them; rotate the item to start elsewhere. The stroke lies inside the
// frame: its middle runs at (side - lineWidth) / 2 from the centre. With `gradientColors`
// the paint is an angular gradient from gradientStartAngle to gradientEndAngle (degrees).
// A blur radius turns the shape into its soft glow; give it a margin of blurMargin.
class ArcShape : public tidvex::PaintedLayer {  // qualified, so Qt 6.4's QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double trimFrom READ trimFrom WRITE setTrimFrom NOTIFY shapeChanged)
    Q_PROPERTY(double trimTo READ trimTo WRITE setTrimTo NOTIFY shapeChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(QVariantList gradientColors READ gradientColors WRITE setGradientColors NOTIFY shapeChanged)
    Q_PROPERTY(double gradientStartAngle READ gradientStartAngle WRITE setGradientStartAngle NOTIFY shapeChanged)
    Q_PROPERTY(double gradientEndAngle READ gradientEndAngle WRITE setGradientEndAngle NOTIFY shapeChanged)
    Q_PROPERTY(bool roundCap READ roundCap WRITE setRoundCap NOTIFY shapeChanged)
    Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY shapeChanged)
    Q_PROPERTY(double blurRadius READ blurRadius WRITE setBlurRadius NOTIFY shapeChanged)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY shapeChanged)
    Q_PROPERTY(int blurMargin READ blurMarginValue NOTIFY blurMarginChanged)

public:
    explicit ArcShape(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    double trimFrom() const { return m_trimFrom; }
    void setTrimFrom(double v) { set(m_trimFrom, v); }
    double trimTo() const { return m_trimTo; }
    void setTrimTo(double v) { set(m_trimTo, v); }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double v) { set(m_lineWidth, v); }
    QColor color() const { return m_color; }
    void setColor(const QColor& c) { set(m_color, c); }
    QVariantList gradientColors() const { return m_gradientColors; }
    void setGradientColors(const QVariantList& c) { set(m_gradientColors, c); }
    double gradientStartAngle() const { return m_gradientStart; }
    void setGradientStartAngle(double v) { set(m_gradientStart, v); }
    double gradientEndAngle() const { return m_gradientEnd; }
    void setGradientEndAngle(double v) { set(m_gradientEnd, v); }
    bool roundCap() const { return m_roundCap; }
    void setRoundCap(bool v) { set(m_roundCap, v); }
    bool filled() const { return m_filled; }
    void setFilled(bool v) { set(m_filled, v); }
    double blurRadius() const { return m_blurRadius; }
    void setBlurRadius(double v)
    {
        const int before = blurMarginValue();
        set(m_blurRadius, v);
        if (blurMarginValue() != before)
            Q_EMIT blurMarginChanged();
    }
    double margin() const { return m_margin; }
    void setMargin(double v) { set(m_margin, v); }
    int blurMarginValue() const;

    // Stops of a QConicalGradient reproducing an angular gradient of `colors` running
    // clockwise from startDegrees to endDegrees; the conical gradient's own start angle goes
    // to `conicalAngle`. Outside the span the nearer end colour continues.
    static QGradientStops angularStops(const QList<QColor>& colors, double startDegrees, double endDegrees,
                                       double* conicalAngle);

Q_SIGNALS:
    void shapeChanged();
    void blurMarginChanged();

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
    void draw(QPainter* painter, const QRectF& frame) const;

    double m_trimFrom = 0;
    double m_trimTo = 1;
    double m_lineWidth = 1;
    QColor m_color = Qt::black;
    QVariantList m_gradientColors;
    double m_gradientStart = 0;
    double m_gradientEnd = 360;
    bool m_roundCap = false;
    bool m_filled = false;
    double m_blurRadius = 0;
    double m_margin = 0;
};

}  // namespace tidvex
