#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tidvex {

// One per-application rule of the related-file finder. Identifier and terms are kept
// normalised; forced paths only when something existed at them when the rule was built.
struct AppCondition {
    std::string bundleID;
    std::vector<std::string> includeTerms;
    std::vector<std::string> excludeTerms;
    std::optional<std::vector<std::string>> forceIncludePaths;
    std::optional<std::vector<std::string>> forceExcludePaths;

    AppCondition(std::string_view bundleID, const std::vector<std::string>& includeTerms,
                 const std::vector<std::string>& excludeTerms,
                 const std::optional<std::vector<std::string>>& forceIncludePaths = std::nullopt,
                 const std::optional<std::vector<std::string>>& forceExcludePaths = std::nullopt);
};

// Names and paths the related-file finder never collects. Prefixes are normalised.
struct SkipCondition {
    std::vector<std::string> skipPrefixes;
    std::vector<std::string> allowPrefixes;  // exempt from skipPrefixes
    std::vector<std::string> skipPaths;      // plain text prefixes of item paths
};

// The rule tables. Each is built on first use and never changes afterwards. Those built
// from the home folder (and the system root) are built once per home folder, so tests with
// a fixture home get tables of their own; in the program the home never changes.
const std::vector<AppCondition>& appConditions();
const std::vector<SkipCondition>& skipConditions();
// Home-folder dot paths holding credentials and tool settings: never collected, never
// removed by the uninstaller, never offered as orphans.
const std::vector<std::string>& highRiskHomeDotPaths();
// Folder names not entered directly below the Library folders (exact, case matters).
const std::set<std::string>& skipDeepSearch();
// Normalised name prefixes the orphan search never reports.
const std::vector<std::string>& skipReverse();

// True when `path` equals an entry of highRiskHomeDotPaths or lies below one (entry
// followed by "/"). The entries are tried with the home folder as written and with its
// links resolved, so a home reached through a link still protects its credentials.
bool isHighRiskHomeDotPath(std::string_view path);

}  // namespace tidvex
