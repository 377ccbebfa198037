/*
 * Links the interface languages to their stored codes and titles, and works out which translation
 * table a launch uses. One static table, indexed by the enum's value, backs the code and title
 * lookups. current() gives the stored choice, whereas interfaceLanguage() goes on to the desktop's
 * languages and runs each code through tableName() until one has a table. apply() writes the list
 * that both of them read.
 */
#include "Models/AppLanguage.h"

#include <QStringList>

#include "Platform/UserDefaults.h"

namespace tidvex {
namespace {

struct Row {
    AppLanguage language;
    const char* raw;
    const char* title;
};

const std::vector<Row>& table()
{
    // Rows must stay in the order of the enum, because rawValue() and title() use the enum's value
    // as the index. QT_TRANSLATE_NOOP only marks a title for extraction and leaves the English
    // text as it is.
    static const std::vector<Row> rows = {
        {AppLanguage::system, "system", QT_TRANSLATE_NOOP("Tidvex", "System Default")},
        {AppLanguage::english, "en", QT_TRANSLATE_NOOP("Tidvex", "English")},
        {AppLanguage::japanese, "ja", QT_TRANSLATE_NOOP("Tidvex", "Japanese")},
        {AppLanguage::simplifiedChinese, "zh-Hans", QT_TRANSLATE_NOOP("Tidvex", "Chinese (Simplified)")},
        {AppLanguage::traditionalChinese, "zh-Hant", QT_TRANSLATE_NOOP("Tidvex", "Chinese (Traditional)")},
        {AppLanguage::vietnamese, "vi", QT_TRANSLATE_NOOP("Tidvex", "Vietnamese")},
    };
    return rows;
}

}  // namespace

namespace Language {

QString rawValue(AppLanguage language) { return QString::fromLatin1(table()[size_t(language)].raw); }

const char* title(AppLanguage language) { return table()[size_t(language)].title; }

const std::vector<AppLanguage>& allCases()
{
    static const std::vector<AppLanguage> all = [] {
        std::vector<AppLanguage> out;
        for (const Row& row : table())
            out.push_back(row.language);
        return out;
    }();
    return all;
}

std::optional<AppLanguage> fromRawValue(const QString& raw)
{
    for (const Row& row : table())
        if (raw == QLatin1String(row.raw))
            return row.language;
    return std::nullopt;
}

AppLanguage current(const UserDefaults& defaults)
{
    // A stored "system" is a valid code and ends the search here, whatever the list holds. An
    // unknown code falls through to the list.
    if (auto stored = defaults.stringValue(QString::fromLatin1(appLanguageKey)))
        if (auto language = fromRawValue(*stored))
            return *language;
    // Only the program's own list counts, never the desktop's: a fresh installation
    // reports system.
    if (auto list = defaults.stringListValue(QString::fromLatin1(appleLanguagesKey)); list && !list->isEmpty()) {
        // "zh_Hans" becomes "zh-Hans" and matches, but a code with a region such as "ja-JP" equals
        // no row and leaves system.
        QString first = list->first();
        first.replace(QLatin1Char('_'), QLatin1Char('-'));
        if (auto language = fromRawValue(first))
            return *language;
    }
    return AppLanguage::system;
}

QString tableName(const QString& code)
{
    // "ll[_Script][_TT][.encoding][@modifier]", with "-" or "_" between the parts.
    QString name = code.trimmed();
    // indexOf() gives -1 when the mark is missing, and then the full length is kept. "zh_TW.UTF-8"
    // is cut to "zh_TW" before the split.
    name.truncate(name.indexOf(QLatin1Char('@')) < 0 ? name.size() : name.indexOf(QLatin1Char('@')));
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    const QStringList parts = name.replace(QLatin1Char('-'), QLatin1Char('_')).split(QLatin1Char('_'));
    const QString language = parts.first().toLower();
    if (language == QLatin1String("en") || language == QLatin1String("ja") || language == QLatin1String("vi"))
        return language;
    // Empty tells interfaceLanguage() to try the next code; "C" and "POSIX" end here as well.
    if (language != QLatin1String("zh"))
        return {};
    // An explicit script decides; else the regions that write traditional characters.
    for (const QString& part : parts.mid(1)) {
        // All parts are searched for a script before any region is looked at, so "zh_Hans_HK"
        // gives zh_Hans although HK alone would give zh_Hant.
        if (part.compare(QLatin1String("Hant"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("zh_Hant");
        if (part.compare(QLatin1String("Hans"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("zh_Hans");
    }
    for (const QString& part : parts.mid(1))
        if (part.compare(QLatin1String("TW"), Qt::CaseInsensitive) == 0
            || part.compare(QLatin1String("HK"), Qt::CaseInsensitive) == 0
            || part.compare(QLatin1String("MO"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("zh_Hant");
    // Plain "zh" and regions not named above, such as "zh_CN", end here.
    return QStringLiteral("zh_Hans");
}

InterfaceLanguage interfaceLanguage(const UserDefaults& defaults, const QStringList& systemLanguages)
{
    // The order of the candidates is their priority. Unlike in current(), a stored "system" is
    // passed over here, so the list still gets its turn.
    QStringList candidates;
    if (auto stored = defaults.stringValue(QString::fromLatin1(appLanguageKey)))
        if (auto language = fromRawValue(*stored); language && *language != AppLanguage::system)
            candidates << rawValue(*language);
    if (auto list = defaults.stringListValue(QString::fromLatin1(appleLanguagesKey)); list && !list->isEmpty())
        candidates << list->first();
    // A chosen language writes its dates as that language does; a desktop language keeps its
    // region (en_GB writes dates the British way).
    for (const QString& code : std::as_const(candidates))
        if (const QString table = tableName(code); !table.isEmpty())
            return {table, table};
    for (const QString& code : systemLanguages)
        if (const QString table = tableName(code); !table.isEmpty()) {
            // The table drops the region but the locale keeps it: "en-GB.UTF-8" gives table "en"
            // and locale "en_GB".
            QString locale = code;
            locale.truncate(locale.indexOf(QLatin1Char('.')) < 0 ? locale.size() : locale.indexOf(QLatin1Char('.')));
            locale.truncate(locale.indexOf(QLatin1Char('@')) < 0 ? locale.size() : locale.indexOf(QLatin1Char('@')));
            return {table, locale.replace(QLatin1Char('-'), QLatin1Char('_'))};
        }
    return {QStringLiteral("en"), QStringLiteral("en")};
}

QStringList systemLanguages()
{
    QStringList out;
    for (const QString& code : qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        out << code;
    // Only the first of these that is set and not empty counts, hence the break. LANGUAGE=vi:ja
    // with LANG=en_US.UTF-8 gives vi, ja, en_US.UTF-8.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const QString code = qEnvironmentVariable(variable); !code.isEmpty()) {
            out << code;
            break;
        }
    return out;
}

}  // namespace Language

namespace AppLanguagePreferences {

void apply(AppLanguage language, UserDefaults& defaults)
{
    // Only the list is written; appLanguageKey, which the readers look at first, is left alone.
    const QString key = QString::fromLatin1(Language::appleLanguagesKey);
    if (language == AppLanguage::system)
        defaults.remove(key);
    else
        defaults.set(key, QStringList{Language::rawValue(language)});
}

}  // namespace AppLanguagePreferences

}  // namespace tidvex
