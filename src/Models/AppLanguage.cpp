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
    static const std::vector<Row> rows = {
        {AppLanguage::system, "system", "System Default"},
        {AppLanguage::english, "en", "English"},
        {AppLanguage::japanese, "ja", "Japanese"},
        {AppLanguage::simplifiedChinese, "zh-Hans", "Chinese (Simplified)"},
        {AppLanguage::traditionalChinese, "zh-Hant", "Chinese (Traditional)"},
        {AppLanguage::vietnamese, "vi", "Vietnamese"},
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
    if (auto stored = defaults.stringValue(QString::fromLatin1(appLanguageKey)))
        if (auto language = fromRawValue(*stored))
            return *language;
    // Only the program's own list counts, never the desktop's: a fresh installation
    // reports system.
    if (auto list = defaults.stringListValue(QString::fromLatin1(appleLanguagesKey)); list && !list->isEmpty()) {
        QString first = list->first();
        first.replace(QLatin1Char('_'), QLatin1Char('-'));
        if (auto language = fromRawValue(first))
            return *language;
    }
    return AppLanguage::system;
}

}  // namespace Language

namespace AppLanguagePreferences {

void apply(AppLanguage language, UserDefaults& defaults)
{
    const QString key = QString::fromLatin1(Language::appleLanguagesKey);
    if (language == AppLanguage::system)
        defaults.remove(key);
    else
        defaults.set(key, QStringList{Language::rawValue(language)});
}

}  // namespace AppLanguagePreferences

}  // namespace tidvex
