#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <cstddef>
#include <optional>
#include <string>

namespace tidvex {

// The program's settings store, in place of the platform's user defaults. Values keep
// their types (Bool, integer, double, string, list of strings, data), so a reader can tell
// "absent or of another type" from a real value. The file is JSON in the XDG config folder
// ($XDG_CONFIG_HOME/tidvex/defaults.json), written atomically on every change; reads come
// from memory and are safe from any thread.
class UserDefaults {
public:
    explicit UserDefaults(QString filePath);

    // The process-wide store. Tests point it elsewhere with resetStandard.
    static UserDefaults& standard();
    static void resetStandard(const QString& filePath);
    static QString defaultFilePath();

    QString filePath() const { return m_path; }

    // A settings file larger than this is not read (it is set aside like a damaged one).
    static constexpr std::size_t maxFileBytes = 4u << 20;

    // The stored value, or a registered default; invalid QVariant when neither.
    QVariant object(const QString& key) const;
    bool contains(const QString& key) const;
    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Defaults are used for absent keys and never written to the file.
    void registerDefaults(const QVariantMap& defaults);

    // Typed reads: absent when the key is missing or holds another type.
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QStringList> stringListValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;

    // Reads the file again (another process may have changed it).
    void reload();

private:
    void load();
    bool save();  // caller holds m_mutex
    void dropUnreadable(const QString& key);  // caller holds m_mutex
    // Moves the unusable file out of the way and logs why, once.
    void setAside(const std::string& reason);  // caller holds m_mutex

    QString m_path;
    mutable QMutex m_mutex;
    QVariantMap m_values;
    QVariantMap m_defaults;
    // Entries of the file that decode to no value, kept to be written back unchanged.
    QJsonObject m_unreadable;
};

}  // namespace tidvex
