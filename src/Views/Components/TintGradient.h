#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// The two shared linear gradients, each a map {colors: [..], start: point, end: point}
// with the points in unit coordinates of the filled shape (0,0 top leading, 1,1 bottom
// trailing), as GradientShape takes them.
class TintGradient : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Tint.blue to Tint.purple, top leading to bottom trailing: primary call-to-action fill.
    Q_PROPERTY(QVariantMap accent READ accent CONSTANT)
    // Tint.red to Tint.red at opacity 0.8, top to bottom: remove and trash buttons.
    Q_PROPERTY(QVariantMap destructive READ destructive CONSTANT)

public:
    explicit TintGradient(QObject* parent = nullptr) : QObject(parent) {}

    static QVariantMap accent();
    static QVariantMap destructive();
    static QVariantMap make(const QList<QColor>& colors, QPointF start, QPointF end);
};

}  // namespace tidvex
