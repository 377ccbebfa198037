#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tidvex {

class UserDefaults;

// Typed reads of the settings the Settings tabs show. A key that is absent gives the
// default; a key that holds a value of another type also gives the default, is left in
// the store as it is until the user changes that setting, and is logged once (with the
// value) so it is never lost silently.
class SettingReader {
public:
    explicit SettingReader(UserDefaults& defaults) : m_defaults(defaults) {}

    UserDefaults& defaults() const { return m_defaults; }

    bool boolean(const QString& key, bool fallback) const;
    // A number stored as a floating-point value counts too, truncated, as the scanner reads it.
    int64_t integer(const QString& key, int64_t fallback) const;
    QString string(const QString& key, const QString& fallback) const;
    // Empty when absent.
    QStringList strings(const QString& key) const;

    // Logs, once per key, that the stored value cannot be used. `what` describes it.
    void noteUnusable(const QString& key, const QString& what) const;

private:
    void noteWrongType(const QString& key) const;

    UserDefaults& m_defaults;
    mutable QSet<QString> m_warned;
};

}  // namespace tidvex
