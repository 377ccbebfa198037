#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tidvex {

class UserDefaults;

// The interface languages offered. The raw value is the language code the settings store;
// a change applies at the next launch.
enum class AppLanguage { system, english, japanese, simplifiedChinese, traditionalChinese, vietnamese };

namespace Language {

constexpr const char* appLanguageKey = "settings.general.appLanguage";
// The one-element list of the chosen code, read when the program starts; absent for
// "System Default".
constexpr const char* appleLanguagesKey = "AppleLanguages";

QString rawValue(AppLanguage language);
inline QString id(AppLanguage language) { return rawValue(language); }
// The English title the picker shows (a localization key).
const char* title(AppLanguage language);
const std::vector<AppLanguage>& allCases();
// Exactly one of the six codes, nothing else.
std::optional<AppLanguage> fromRawValue(const QString& raw);

// The stored choice when it is one of the codes; else the first entry of the program's own
// "AppleLanguages" list ("_" read as "-") when it equals a code exactly; else system.
AppLanguage current(const UserDefaults& defaults);

// The translation table offered for a language code as settings and desktops write it
// ("ja", "ja_JP.UTF-8", "zh-Hans", "zh_Hant_TW", "zh-TW", "zh_CN", "vi-VN", "en_GB"):
// "en", "ja", "zh_Hans", "zh_Hant" or "vi"; empty when none is offered for it.
QString tableName(const QString& code);

// The interface language of a launch: its translation table and the locale its dates and
// numbers are written in.
struct InterfaceLanguage {
    QString table;
    QString locale;
};
// The stored choice ("settings.general.appLanguage", else the first entry of
// "AppleLanguages"); for "System Default" the first of the desktop's languages that has a
// table; English when none has.
InterfaceLanguage interfaceLanguage(const UserDefaults& defaults, const QStringList& systemLanguages);
// The desktop's languages in order of preference: LANGUAGE (a colon-separated list), then
// the locale of messages (LC_ALL, LC_MESSAGES, LANG).
QStringList systemLanguages();

}  // namespace Language

// Writes the language list the next launch reads.
namespace AppLanguagePreferences {
// system removes "AppleLanguages"; any other language stores the one-element list of its code.
void apply(AppLanguage language, UserDefaults& defaults);
}  // namespace AppLanguagePreferences

}  // namespace tidvex
