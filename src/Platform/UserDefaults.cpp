/*
 * Keeps typed settings in memory and mirrors them to one JSON file. The constructor and reload()
 * go through load(), which sorts the file's entries into m_values (decoded) and m_unreadable (kept
 * raw); set() and remove() change these maps and rewrite the whole file through save(). Reads go
 * through object(), which tries m_values and then m_defaults, and the typed readers check the type
 * of what it returns. m_mutex guards the maps and is not recursive, so a method that holds it
 * calls only the helpers that expect it held.
 */
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#include "Paths/BoundedFile.h"
#include "Platform/Logger.h"

namespace tidvex {
namespace {

// JSON has no integer/double or data distinction, so each value is stored tagged:
// {"type": "bool"|"int"|"double"|"string"|"strings"|"data", "value": ...}.
QJsonObject encode(const QVariant& v)
{
    // The tag follows the variant's own type, because decode() relies on it to give that type
    // back: 3.0 is tagged as a double and returns as one, even if its JSON number reads 3.
    QJsonObject o;
    switch (v.typeId()) {
    case QMetaType::Bool:
        o["type"] = "bool";
        o["value"] = v.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        // All integer widths share one tag and are stored as text: a double would round
        // 9007199254740993 (2^53 + 1) to 9007199254740992.
        o["type"] = "int";
        o["value"] = QString::number(v.toLongLong());  // exact beyond 2^53
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        o["type"] = "double";
        o["value"] = v.toDouble();
        break;
    case QMetaType::QByteArray:
        o["type"] = "data";
        // Base64 is plain ASCII, so the Latin-1 conversion here and in decode() loses nothing.
        o["value"] = QString::fromLatin1(v.toByteArray().toBase64());
        break;
    case QMetaType::QStringList:
        o["type"] = "strings";
        o["value"] = QJsonArray::fromStringList(v.toStringList());
        break;
    case QMetaType::QVariantList: {
        // Items are turned into their text, so after a reload the list comes back as a
        // QStringList, not a QVariantList.
        o["type"] = "strings";
        QJsonArray a;
        for (const auto& item : v.toList())
            a.append(item.toString());
        o["value"] = a;
        break;
    }
    default:
        // A type without a case above is stored as its text and comes back as a string.
        o["type"] = "string";
        o["value"] = v.toString();
        break;
    }
    return o;
}

// Gives a value only when the tag and the JSON kind of the value agree. An unknown tag, a missing
// field or a mismatch gives nullopt, which makes load() keep the raw entry.
std::optional<QVariant> decode(const QJsonValue& j)
{
    if (!j.isObject())
        return std::nullopt;
    const QJsonObject o = j.toObject();
    const QString type = o["type"].toString();
    const QJsonValue value = o["value"];
    if (type == "bool" && value.isBool())
        return QVariant(value.toBool());
    // The whole text must parse as a signed 64-bit number; "12x" or a number out of range ends at
    // the final nullopt. The result is a LongLong even if an Int was stored.
    if (type == "int" && value.isString()) {
        bool ok = false;
        qint64 n = value.toString().toLongLong(&ok);
        if (ok)
            return QVariant(n);
    }
    if (type == "double" && value.isDouble())
        return QVariant(value.toDouble());
    if (type == "string" && value.isString())
        return QVariant(value.toString());
    if (type == "data" && value.isString())
        return QVariant(QByteArray::fromBase64(value.toString().toLatin1()));
    if (type == "strings" && value.isArray()) {
        QStringList list;
        // One item that is not a string rejects the whole list, so a shortened list is never
        // returned. An empty array is a valid empty list.
        for (const auto& item : value.toArray()) {
            if (!item.isString())
                return std::nullopt;
            list << item.toString();
        }
        return QVariant(list);
    }
    return std::nullopt;
}

// Callers hold standardMutex() while they use the returned pointer; it is null until standard() or
// resetStandard() fills it.
std::unique_ptr<UserDefaults>& standardInstance()
{
    static std::unique_ptr<UserDefaults> instance;
    return instance;
}

QMutex& standardMutex()
{
    static QMutex m;
    return m;
}

}  // namespace

UserDefaults::UserDefaults(QString filePath) : m_path(std::move(filePath)) { load(); }

QString UserDefaults::defaultFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as unset, so the location does not depend on the
    // working directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + "/.config";
    return base + "/tidvex/defaults.json";
}

UserDefaults& UserDefaults::standard()
{
    // The lock covers both the test and the creation, so two threads cannot each build a store.
    QMutexLocker lock(&standardMutex());
    auto& instance = standardInstance();
    if (!instance)
        instance = std::make_unique<UserDefaults>(defaultFilePath());
    return *instance;
}

// Destroys the previous store, so references handed out by standard() before this call must no
// longer be used.
void UserDefaults::resetStandard(const QString& filePath)
{
    QMutexLocker lock(&standardMutex());
    standardInstance() = std::make_unique<UserDefaults>(filePath);
}

void UserDefaults::load()
{
    QMutexLocker lock(&m_mutex);
    // Emptied first so that a reload also forgets keys that are gone from the file. Registered
    // defaults are not touched.
    m_values.clear();
    m_unreadable = QJsonObject();
    // Read without blocking, a regular file only, within a bound: a FIFO, a device or a
    // huge file in its place is treated like a damaged file.
    const BoundedFile file = BoundedFile::read(QFile::encodeName(m_path).toStdString(), maxFileBytes);
    // No file is a normal start with an empty store: nothing is logged or set aside.
    if (file.outcome == BoundedFile::Outcome::missing)
        return;
    // Stays null unless the file was read and parsed, so the one isObject() test further down ends
    // the load for every kind of unusable file.
    QJsonDocument doc;
    if (file.outcome == BoundedFile::Outcome::read) {
        QJsonParseError error;
        doc = QJsonDocument::fromJson(QByteArray::fromStdString(file.bytes), &error);
        if (!doc.isObject())
            setAside("is not valid JSON: " + error.errorString().toStdString());
    } else {
        setAside("cannot be read: " + file.error);
    }
    if (!doc.isObject())
        return;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (auto v = decode(it.value())) {
            m_values.insert(it.key(), *v);
        } else {
            // Kept as found and written back with the file, so an unreadable value is never
            // dropped by the next save; readers see the key as absent and use their default.
            m_unreadable.insert(it.key(), it.value());
            Logger::shared().log("Setting " + it.key().toStdString() + " in " + m_path.toStdString() +
                                     " cannot be read; it is kept and the default is used",
                                 LogLevel::warning, "UserDefaults.load()");
        }
    }
}

void UserDefaults::setAside(const std::string& reason)
{
    // A damaged file is set aside rather than overwritten, so nothing is lost; never over an
    // earlier damaged copy: each one keeps its own name.
    QString aside = m_path + ".damaged";
    // exists() follows links and is false for a dangling one, hence the isSymLink() test. The
    // names tried are .damaged, .damaged-2, .damaged-3 and so on.
    for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = m_path + ".damaged-" + QString::number(n);
    // rename() replaces an existing target, which is why a free name is looked for first.
    const bool moved = ::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(aside).constData()) == 0;
    Logger::shared().log("Settings file " + m_path.toStdString() + " " + reason +
                             (moved ? "; set aside as " + aside.toStdString() + ", defaults used"
                                    : "; defaults used"),
                         LogLevel::warning, "UserDefaults.load()");
}

// Forgets the raw entry of a key that is being set or removed, after logging its old content; does
// nothing for a key without one.
void UserDefaults::dropUnreadable(const QString& key)
{
    auto it = m_unreadable.find(key);
    if (it == m_unreadable.end())
        return;
    // A QJsonDocument holds only an array or an object at its top, so the value is wrapped in an
    // array and the brackets are cut off again: [5] is logged as 5.
    const QByteArray old = QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact);
    Logger::shared().log("Setting " + key.toStdString() + " replaced; its unreadable value was " +
                             old.mid(1, old.size() - 2).toStdString(),
                         LogLevel::warning, "UserDefaults.set(_:forKey:)");
    m_unreadable.erase(it);
}

void UserDefaults::reload() { load(); }

// Writes the full state, not just the changed key. On failure the change stays in memory, a
// warning is logged and false is returned.
bool UserDefaults::save()
{
    QJsonObject root;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        root.insert(it.key(), encode(it.value()));
    // A decoded value wins over a raw entry with the same key.
    for (auto it = m_unreadable.constBegin(); it != m_unreadable.constEnd(); ++it)
        if (!root.contains(it.key()))
            root.insert(it.key(), it.value());
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed
    // write leaves the old settings file as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        Logger::shared().log("Cannot write settings " + m_path.toStdString() + ": " +
                                 file.errorString().toStdString(),
                             LogLevel::warning, "UserDefaults.save()");
        return false;
    }
    return true;
}

QVariant UserDefaults::object(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_values.constFind(key);
    if (it != m_values.cend())
        return *it;
    return m_defaults.value(key);
}

// True only for a value held in m_values: neither a registered default nor an unreadable entry
// counts.
bool UserDefaults::contains(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.contains(key);
}

void UserDefaults::set(const QString& key, const QVariant& value)
{
    // An invalid variant means removal. This comes before the lock because remove() takes the same
    // mutex and would deadlock.
    if (!value.isValid()) {
        remove(key);
        return;
    }
    QMutexLocker lock(&m_mutex);
    dropUnreadable(key);
    m_values.insert(key, value);
    save();
}

void UserDefaults::remove(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    // Noted before dropUnreadable() erases the entry: the file must be rewritten even if only the
    // raw entry existed. An unknown key causes no write.
    const bool hadUnreadable = m_unreadable.contains(key);
    dropUnreadable(key);
    if (m_values.remove(key) > 0 || hadUnreadable)
        save();
}

// Merges into the earlier defaults; a key registered again takes the newer value.
void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        m_defaults.insert(it.key(), it.value());
}

// Nothing is converted: an integer 1 or the string "true" gives nullopt.
std::optional<bool> UserDefaults::boolValue(const QString& key) const
{
    QVariant v = object(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return std::nullopt;
}

std::optional<qint64> UserDefaults::integerValue(const QString& key) const
{
    QVariant v = object(key);
    // Both Int and LongLong occur: a value set as Int keeps that type in memory, but is a LongLong
    // once loaded from the file.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
        return v.toLongLong();
    default:
        return std::nullopt;
    }
}

// Integers are accepted too, so a stored 5 reads as 5.0.
std::optional<double> UserDefaults::doubleValue(const QString& key) const
{
    QVariant v = object(key);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toDouble();
    default:
        return std::nullopt;
    }
}

std::optional<QString> UserDefaults::stringValue(const QString& key) const
{
    QVariant v = object(key);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return std::nullopt;
}

std::optional<QStringList> UserDefaults::stringListValue(const QString& key) const
{
    QVariant v = object(key);
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList();
    // A list set as a QVariantList keeps that form until the file is loaded again. Here, unlike in
    // encode(), an item that is not a string rejects the list.
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList out;
        for (const auto& item : v.toList()) {
            if (item.typeId() != QMetaType::QString)
                return std::nullopt;
            out << item.toString();
        }
        return out;
    }
    return std::nullopt;
}

std::optional<QByteArray> UserDefaults::dataValue(const QString& key) const
{
    QVariant v = object(key);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return std::nullopt;
}

}  // namespace tidvex
