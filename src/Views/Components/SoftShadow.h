#pragma once

#include <QColor>
#include "Views/Components/PaintedLayer.h"
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// The soft shadow (or glow) of a rounded rectangle, a circle or a symbol glyph: the shape
// filled with `color`, blurred by `blurRadius` and moved by the offsets. The shape is the
// item's rectangle less `margin` on every edge, so fill the casting item and set
// anchors.margins to -margin; margin grows with the blur and the offsets.
class SoftShadow : public tidvex::PaintedLayer {  // qualified, so Qt 6.4's QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shadowChanged)
    Q_PROPERTY(double blurRadius READ blurRadius WRITE setBlurRadius NOTIFY shadowChanged)
    Q_PROPERTY(double offsetX READ offsetX WRITE setOffsetX NOTIFY shadowChanged)
    Q_PROPERTY(double offsetY READ offsetY WRITE setOffsetY NOTIFY shadowChanged)
    // Corner radius of the shape; half the shorter side or more gives a capsule or circle.
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY shadowChanged)
    // When set, the shape is this text (a symbol glyph) in the given font, centred.
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph NOTIFY shadowChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY shadowChanged)
    Q_PROPERTY(double fontPixelSize READ fontPixelSize WRITE setFontPixelSize NOTIFY shadowChanged)
    Q_PROPERTY(int margin READ margin NOTIFY shadowChanged)

public:
    explicit SoftShadow(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QColor color() const { return m_color; }
    void setColor(const QColor& v) { set(m_color, v); }
    double blurRadius() const { return m_blurRadius; }
    void setBlurRadius(double v) { set(m_blurRadius, v); }
    double offsetX() const { return m_offsetX; }
    void setOffsetX(double v) { set(m_offsetX, v); }
    double offsetY() const { return m_offsetY; }
    void setOffsetY(double v) { set(m_offsetY, v); }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double v) { set(m_cornerRadius, v); }
    QString glyph() const { return m_glyph; }
    void setGlyph(const QString& v) { set(m_glyph, v); }
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString& v) { set(m_fontFamily, v); }
    double fontPixelSize() const { return m_fontPixelSize; }
    void setFontPixelSize(double v) { set(m_fontPixelSize, v); }
    int margin() const;

Q_SIGNALS:
    void shadowChanged();

private:
    void drawShape(QPainter* painter, const QRectF& shape) const;

    template <typename T>
    void set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT shadowChanged();
        update();
    }

    QColor m_color = Qt::black;
    double m_blurRadius = 0;
    double m_offsetX = 0;
    double m_offsetY = 0;
    double m_cornerRadius = 0;
    QString m_glyph;
    QString m_fontFamily;
    double m_fontPixelSize = 12;
};

}  // namespace tidvex
