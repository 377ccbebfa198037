#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// The Settings window's colours. Unlike the main window (Theme, which applies the
// appearance chosen in the toolbar), the Settings window follows the desktop's scheme.
class SettingsThemeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY paletteChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY paletteChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY paletteChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY paletteChanged)
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY paletteChanged)
    // A form section's card.
    Q_PROPERTY(QColor groupBackground READ groupBackground NOTIFY paletteChanged)
    Q_PROPERTY(QColor separator READ separator NOTIFY paletteChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY paletteChanged)

public:
    explicit SettingsThemeViewModel(QObject* parent = nullptr);

    bool dark() const;
    QColor primary() const;
    QColor secondary() const;
    QColor tertiary() const;
    QColor windowBackground() const;
    QColor groupBackground() const;
    QColor separator() const;
    QColor accent() const;

Q_SIGNALS:
    void paletteChanged();
};

}  // namespace tidvex
