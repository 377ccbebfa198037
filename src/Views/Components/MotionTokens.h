#pragma once

#include <QHash>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// The shared animations. Every entry is a map {duration: milliseconds, curve: the
// easing.bezierCurve list} played with Easing.BezierSpline (see MotionAnimation.qml), so
// springs keep their response and damping and the standard eases their exact curves.
class MotionTokens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Spring, response 0.3 s, damping fraction 0.7: hover and small state changes.
    Q_PROPERTY(QVariantMap snappy READ snappy CONSTANT)
    // Spring, response 0.5 s, damping fraction 0.85: content changes.
    Q_PROPERTY(QVariantMap gentle READ gentle CONSTANT)
    // Ease-out, 0.12 s: press feedback.
    Q_PROPERTY(QVariantMap press READ press CONSTANT)

public:
    explicit MotionTokens(QObject* parent = nullptr) : QObject(parent) {}

    QVariantMap snappy() const { return spring(0.3, 0.7); }
    QVariantMap gentle() const { return spring(0.5, 0.85); }
    QVariantMap press() const { return easeOut(0.12); }

    Q_INVOKABLE QVariantMap spring(double response, double dampingFraction) const;
    // The platform's standard curves: cubic Beziers (0.42,0 / 1,1), (0,0 / 0.58,1),
    // (0.42,0 / 0.58,1).
    Q_INVOKABLE QVariantMap easeIn(double seconds) const;
    Q_INVOKABLE QVariantMap easeOut(double seconds) const;
    Q_INVOKABLE QVariantMap easeInOut(double seconds) const;
    Q_INVOKABLE QVariantMap linear(double seconds) const;

private:
    static QVariantMap cubic(double seconds, double x1, double y1, double x2, double y2);
    mutable QHash<QPair<double, double>, QVariantMap> m_springs;
};

}  // namespace tidvex
