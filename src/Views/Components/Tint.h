#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// The design palette: eight sRGB colours at full opacity, the same in light and dark.
class Tint : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor purple READ purple CONSTANT)
    Q_PROPERTY(QColor pink READ pink CONSTANT)
    Q_PROPERTY(QColor cyan READ cyan CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor yellow READ yellow CONSTANT)

public:
    explicit Tint(QObject* parent = nullptr) : QObject(parent) {}

    static QColor blue() { return QColor::fromRgbF(0.04f, 0.52f, 1.0f); }
    static QColor green() { return QColor::fromRgbF(0.18f, 0.78f, 0.47f); }
    static QColor orange() { return QColor::fromRgbF(1.0f, 0.58f, 0.04f); }
    static QColor purple() { return QColor::fromRgbF(0.55f, 0.32f, 0.87f); }
    static QColor pink() { return QColor::fromRgbF(1.0f, 0.3f, 0.5f); }
    static QColor cyan() { return QColor::fromRgbF(0.3f, 0.78f, 0.95f); }
    static QColor red() { return QColor::fromRgbF(1.0f, 0.27f, 0.23f); }
    static QColor yellow() { return QColor::fromRgbF(1.0f, 0.78f, 0.04f); }
};

}  // namespace tidvex
