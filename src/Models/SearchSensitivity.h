#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tidvex {

// How widely the uninstaller's related-file search matches. Stored as its raw value under
// "settings.general.searchSensitivity".
enum class SearchSensitivity { strict, enhanced, deep };

namespace Sensitivity {

constexpr const char* settingKey = "settings.general.searchSensitivity";

// "Strict", "Enhanced", "Deep" (also the localization keys of the option titles).
QString rawValue(SearchSensitivity sensitivity);
// The line shown under the option (a localization key).
const char* description(SearchSensitivity sensitivity);
const std::vector<SearchSensitivity>& allCases();
std::optional<SearchSensitivity> fromRawValue(const QString& raw);

}  // namespace Sensitivity
}  // namespace tidvex
