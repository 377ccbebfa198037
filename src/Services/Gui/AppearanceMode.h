#pragma once

#include <QString>
#include <array>
#include <optional>

namespace tidvex {

// The main window's appearance choice. Declaration order is also the order of the
// appearance pill's segments.
enum class AppearanceMode { system, light, dark };

namespace Appearance {

QString rawValue(AppearanceMode mode);
// Exact, case-sensitive match of a raw value; anything else is absent.
std::optional<AppearanceMode> fromRawValue(const QString& raw);
const std::array<AppearanceMode, 3>& allCases();
// Position in allCases().
int index(AppearanceMode mode);

}  // namespace Appearance
}  // namespace tidvex
