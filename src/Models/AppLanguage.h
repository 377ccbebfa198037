#pragma once

#include <QString>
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

}  // namespace Language

// Writes the language list the next launch reads.
namespace AppLanguagePreferences {
// system removes "AppleLanguages"; any other language stores the one-element list of its code.
void apply(AppLanguage language, UserDefaults& defaults);
}  // namespace AppLanguagePreferences

}  // namespace tidvex
