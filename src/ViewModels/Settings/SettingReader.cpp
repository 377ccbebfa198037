/*
 * Typed reads that ask the store for the value in the wanted type first and look at the raw value
 * only when that gives nothing. The second look tells an absent key, which silently gives the
 * fallback, from a key of another type, which is also reported. Reports go through one function
 * that remembers the keys already logged.
 */
#include "ViewModels/Settings/SettingReader.h"

#include <QVariant>
#include <cmath>

#include "Platform/Logger.h"
#include "Platform/UserDefaults.h"

namespace tidvex {

void SettingReader::noteUnusable(const QString& key, const QString& what) const
{
    // The set belongs to this reader, so another reader logs the same key once more.
    if (m_warned.contains(key))
        return;
    m_warned.insert(key);
    Logger::shared().log("Setting " + key.toStdString() + " holds " + what.toStdString() +
                             "; the default is shown until it is changed",
                         LogLevel::warning, "SettingsView");
}

void SettingReader::noteWrongType(const QString& key) const
{
    const QVariant value = m_defaults.object(key);
    // QVariant turns a string list into text only when it has exactly one element, so lists are
    // joined here.
    QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                            : value.toString();
    noteUnusable(key, QStringLiteral("a value of another type (%1: \"%2\")")
                          .arg(QString::fromLatin1(value.typeName()), text));
}

bool SettingReader::boolean(const QString& key, bool fallback) const
{
    if (auto value = m_defaults.boolValue(key))
        return *value;
    if (m_defaults.object(key).isValid())
        noteWrongType(key);
    return fallback;
}

int64_t SettingReader::integer(const QString& key, int64_t fallback) const
{
    if (auto value = m_defaults.integerValue(key))
        return *value;
    // The bound lies just below 2^63 (about 9.22e18), as converting a larger double to int64_t is
    // undefined. 3.9 gives 3 and -3.9 gives -3; NaN and infinities fall through to the warning.
    if (auto value = m_defaults.doubleValue(key); value && std::isfinite(*value) && std::abs(*value) < 9.2e18)
        return int64_t(*value);
    if (m_defaults.object(key).isValid())
        noteWrongType(key);
    return fallback;
}

QString SettingReader::string(const QString& key, const QString& fallback) const
{
    if (auto value = m_defaults.stringValue(key))
        return *value;
    if (m_defaults.object(key).isValid())
        noteWrongType(key);
    return fallback;
}

QStringList SettingReader::strings(const QString& key) const
{
    if (auto value = m_defaults.stringListValue(key))
        return *value;
    if (m_defaults.object(key).isValid())
        noteWrongType(key);
    return {};
}

}  // namespace tidvex
