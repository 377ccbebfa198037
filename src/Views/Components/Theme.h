#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// The light and dark palettes of the system colours the components use, following
// ThemeManager's effective scheme, and the reduce-motion switch (MotionPreferences).
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY paletteChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // Text and symbol colours.
    Q_PROPERTY(QColor primary READ primary NOTIFY paletteChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY paletteChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY paletteChanged)
    // Opaque fill of cards and controls.
    Q_PROPERTY(QColor controlBackground READ controlBackground NOTIFY paletteChanged)
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY paletteChanged)
    // The system accent: fill of bordered-prominent buttons.
    Q_PROPERTY(QColor accent READ accent NOTIFY paletteChanged)

public:
    explicit Theme(QObject* parent = nullptr);

    bool dark() const;
    bool reduceMotion() const;
    void setReduceMotion(bool on);

    QColor primary() const { return primaryColor(dark()); }
    QColor secondary() const { return secondaryColor(dark()); }
    QColor tertiary() const { return tertiaryColor(dark()); }
    QColor controlBackground() const { return controlBackgroundColor(dark()); }
    QColor windowBackground() const { return windowBackgroundColor(dark()); }
    QColor accent() const { return namedColor(QStringLiteral("accent"), dark()); }

    // The colour with its opacity multiplied by `opacity` (a colour "at opacity x").
    Q_INVOKABLE static QColor withOpacity(const QColor& color, double opacity);
    // A named system colour ("red", "teal", "accent", ...) in the current scheme; the
    // categories name their colours this way. Unknown names give the secondary colour.
    Q_INVOKABLE QColor named(const QString& name) const { return namedColor(name, dark()); }
    // Fill of a translucent material ("ultraThin", "thin", "regular", "thick").
    Q_INVOKABLE QColor material(const QString& name) const { return materialColor(name, dark()); }

    static QColor primaryColor(bool dark);
    static QColor secondaryColor(bool dark);
    static QColor tertiaryColor(bool dark);
    static QColor controlBackgroundColor(bool dark);
    static QColor windowBackgroundColor(bool dark);
    static QColor namedColor(const QString& name, bool dark);
    static QColor materialColor(const QString& name, bool dark);

Q_SIGNALS:
    void paletteChanged();
    void reduceMotionChanged();
};

}  // namespace tidvex
