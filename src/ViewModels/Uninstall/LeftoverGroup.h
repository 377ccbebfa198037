#pragma once

#include <QColor>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidvex {

// The kinds the related files of one application are sorted into on the files screen, in
// the order its sections appear.
enum class LeftoverGroup {
    application,
    caches,
    appSupport,
    preferences,
    logs,
    containers,
    launchAgents,
    other,
};

namespace LeftoverGroups {

// The display name ("Application Support"); also the section title's translation key.
const std::string& rawValue(LeftoverGroup group);
inline const std::string& id(LeftoverGroup group) { return rawValue(group); }
// Exact, case-sensitive match of a display name.
std::optional<LeftoverGroup> fromRawValue(std::string_view raw);
// All eight kinds in declaration order.
const std::vector<LeftoverGroup>& allCases();
QColor tint(LeftoverGroup group);
// Symbol image name, e.g. "internaldrive.fill".
const std::string& icon(LeftoverGroup group);

// The kind of one found file by its path (without a trailing slash): a bundle first, then
// the first folder name, matched exactly and only as a folder above the file, that names a
// kind; anything else is Other Files.
LeftoverGroup categorize(std::string_view path);

}  // namespace LeftoverGroups
}  // namespace tidvex
