#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>
#include <optional>

#include "Services/Gui/AppearanceMode.h"

class QJSEngine;
class QQmlEngine;

namespace tidvex {

// The one holder of the main window's appearance choice, stored as text under
// "Tidvex.Appearance" (default "system"). Lives on the main thread.
class ThemeManager : public QObject {
    Q_OBJECT
    // The stored text, unchanged; "system" when nothing (or no text) is stored.
    Q_PROPERTY(QString rawValue READ rawValue WRITE setRawValue NOTIFY rawValueChanged)
    // The stored text as a mode's raw value; anything unknown counts as "system".
    Q_PROPERTY(QString mode READ modeRawValue NOTIFY rawValueChanged)
    // Whether the desktop currently prefers a dark scheme (used while the mode is system).
    Q_PROPERTY(bool systemDark READ systemDark WRITE setSystemDark NOTIFY systemDarkChanged)
    // The scheme the main window shows: forced by light/dark, else the desktop's.
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)

public:
    static constexpr const char* storageKey = "Tidvex.Appearance";

    explicit ThemeManager(QObject* parent = nullptr);

    static ThemeManager& shared();

    QString rawValue() const;
    void setRawValue(const QString& value);

    AppearanceMode mode() const;
    QString modeRawValue() const { return Appearance::rawValue(mode()); }
    // Light or dark when one is forced; absent means follow the system.
    std::optional<AppearanceMode> preferredColorScheme() const;

    bool systemDark() const { return m_systemDark; }
    void setSystemDark(bool dark);
    bool isDark() const;

Q_SIGNALS:
    void rawValueChanged();
    void systemDarkChanged();
    void darkChanged();

private:
    bool m_systemDark = false;
};

// shared() as the QML singleton ThemeManager (the appearance pill's binding). Registered
// through this wrapper: Qt 6.4 constructs a default-constructible singleton itself and
// would ignore a create() on the class, giving each engine a copy of its own.
struct ThemeManagerForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::ThemeManager)
    QML_NAMED_ELEMENT(ThemeManager)
    QML_SINGLETON

public:
    static ThemeManager* create(QQmlEngine*, QJSEngine*);
};

}  // namespace tidvex
