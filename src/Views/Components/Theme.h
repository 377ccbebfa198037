#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// The light and dark palettes of the system colours the components use, following
// ThemeManager's effective scheme, the reduce-motion switch (MotionPreferences) and whether
// endless loops may run (IdleMonitor).
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY paletteChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // Decorative endless loops (glows, floating symbols, breathing buttons) run only while this
    // holds: motion is on and the window is in use (input within the last 10 s, active,
    // shown). When it goes false they stop on their resting frame.
    Q_PROPERTY(bool ambientMotion READ ambientMotion NOTIFY ambientMotionChanged)
    // Some window of the application is on screen: indicators of work in progress (spinners,
    // progress sweeps) run only then.
    Q_PROPERTY(bool windowShown READ windowShown NOTIFY windowShownChanged)
    // Text and symbol colours.
    Q_PROPERTY(QColor primary READ primary NOTIFY paletteChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY paletteChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY paletteChanged)
    // Opaque fill of cards and controls.
    Q_PROPERTY(QColor controlBackground READ controlBackground NOTIFY paletteChanged)
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY paletteChanged)
    // The system accent: fill of bordered-prominent buttons.
    Q_PROPERTY(QColor accent READ accent NOTIFY paletteChanged)
    // The system red: destructive labels and symbols.
    Q_PROPERTY(QColor systemRed READ systemRed NOTIFY paletteChanged)
    // Fills of the translucent materials, thinnest first.
    Q_PROPERTY(QColor ultraThinMaterial READ ultraThinMaterial NOTIFY paletteChanged)
    Q_PROPERTY(QColor thinMaterial READ thinMaterial NOTIFY paletteChanged)
    Q_PROPERTY(QColor regularMaterial READ regularMaterial NOTIFY paletteChanged)
    Q_PROPERTY(QColor thickMaterial READ thickMaterial NOTIFY paletteChanged)
    // The ring around a control that has the keyboard focus.
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY paletteChanged)

public:
    explicit Theme(QObject* parent = nullptr);

    bool dark() const;
    bool reduceMotion() const;
    void setReduceMotion(bool on);
    bool ambientMotion() const;
    bool windowShown() const;

    QColor primary() const { return primaryColor(dark()); }
    QColor secondary() const { return secondaryColor(dark()); }
    QColor tertiary() const { return tertiaryColor(dark()); }
    QColor controlBackground() const { return controlBackgroundColor(dark()); }
    QColor windowBackground() const { return windowBackgroundColor(dark()); }
    QColor accent() const { return namedColor(QStringLiteral("accent"), dark()); }
    QColor systemRed() const { return namedColor(QStringLiteral("red"), dark()); }
    QColor ultraThinMaterial() const { return materialColor(QStringLiteral("ultraThin"), dark()); }
    QColor thinMaterial() const { return materialColor(QStringLiteral("thin"), dark()); }
    QColor regularMaterial() const { return materialColor(QStringLiteral("regular"), dark()); }
    QColor thickMaterial() const { return materialColor(QStringLiteral("thick"), dark()); }
    QColor focusRing() const { return focusRingColor(dark()); }

    // The colour with its opacity multiplied by `opacity` (a colour "at opacity x").
    Q_INVOKABLE static QColor withOpacity(const QColor& color, double opacity);
    // A named system colour ("red", "teal", "accent", ...) in the scheme `dark`; the
    // categories name their colours this way. Unknown names give the secondary colour.
    // Bindings pass Theme.dark, so they are evaluated again when the appearance changes;
    // fixed names have properties above.
    Q_INVOKABLE static QColor named(const QString& name, bool dark) { return namedColor(name, dark); }
    // Fill of a translucent material ("ultraThin", "thin", "regular", "thick") in the
    // scheme `dark`, for a material named by data (pass Theme.dark, as above).
    Q_INVOKABLE static QColor material(const QString& name, bool dark) { return materialColor(name, dark); }
    // The text and control colours of the scheme `dark`, for what follows another scheme
    // than the main window's (an alert over the Settings window, which follows the desktop).
    Q_INVOKABLE static QColor primaryFor(bool dark) { return primaryColor(dark); }
    Q_INVOKABLE static QColor controlBackgroundFor(bool dark) { return controlBackgroundColor(dark); }

    static QColor primaryColor(bool dark);
    static QColor secondaryColor(bool dark);
    static QColor tertiaryColor(bool dark);
    static QColor controlBackgroundColor(bool dark);
    static QColor windowBackgroundColor(bool dark);
    static QColor namedColor(const QString& name, bool dark);
    static QColor materialColor(const QString& name, bool dark);
    static QColor focusRingColor(bool dark);

Q_SIGNALS:
    void paletteChanged();
    void reduceMotionChanged();
    void ambientMotionChanged();
    void windowShownChanged();
};

}  // namespace tidvex
