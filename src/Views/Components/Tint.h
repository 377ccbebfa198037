/*
 * Offers the palette's tint colours to QML as constant properties and to C++ as static getters
 * that need no object, which is how TintGradient reads them. The getters only forward to palette,
 * so a colour is changed there.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ViewModels/Palette.h"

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

    // The properties are CONSTANT and have no change signal, so these getters must keep returning
    // the same colours while the application runs.
    static QColor blue() { return palette::blue(); }
    static QColor green() { return palette::green(); }
    static QColor orange() { return palette::orange(); }
    static QColor purple() { return palette::purple(); }
    static QColor pink() { return palette::pink(); }
    static QColor cyan() { return palette::cyan(); }
    static QColor red() { return palette::red(); }
    static QColor yellow() { return palette::yellow(); }
};

}  // namespace tidvex
