#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Logic/Scanning/Conditions.h"
#include "Logic/Scanning/Locations.h"

namespace tidvex {

// Finds every file and folder that belongs to one application: the bundle, and whatever in
// the search locations matches its identifier or names (normalised), by the per-application
// rules and the skip rules, plus its sandbox containers; reduced to the top-most paths.
// The locations are searched in parallel on a pool of their own, the Library folders after
// all the others. Every path it answers belongs to the application; removes nothing.
class AppPathFinder {
public:
    struct AppInfo {
        std::string appName;
        std::string bundleIdentifier;
        std::string path;  // the bundle
        std::optional<std::vector<std::string>> entitlements;
        std::optional<std::string> teamIdentifier;
    };

    // Which name tests run: strict compares names for equality; enhanced adds containment
    // and the derived identifier terms; deep adds the company part and the team identifier.
    enum class Sensitivity { strict, enhanced, deep };

    using Completion = std::function<void(std::set<std::string>)>;

    AppPathFinder(AppInfo appInfo, Locations locations, Sensitivity sensitivity);

    // Returns at once. The completion is called once, on the main thread, with the found
    // paths. With a context object it is called only while that object lives (the caller's
    // weak hold); without one it is always called. Needs a running QCoreApplication.
    void findPathsAsync(Completion completion, QObject* context = nullptr) const;
    // The same search, waiting for its answer on the calling thread.
    std::set<std::string> findPaths() const;

    const AppInfo& appInfo() const { return m_appInfo; }
    const Locations& locations() const { return m_locations; }
    Sensitivity sensitivity() const { return m_sensitivity; }

    // The name test on a normalised name.
    bool matchesApp(std::string_view normalizedName) const;

    // Top-most paths of a set (standardised); a lone path inside a ".Trash" gives nothing.
    static std::set<std::string> filterSubpaths(const std::set<std::string>& paths);

private:
    struct Search;

    void start(const std::shared_ptr<Search>& search) const;
    // Walks the locations in parallel, then runs `then` on a pool thread.
    void searchLocations(const std::shared_ptr<Search>& search, std::vector<std::string> locations,
                         std::function<void()> then) const;
    void processLocation(Search& search, const std::string& folder, int currentDepth, int maxDepth,
                         bool isLibraryRootSearch) const;
    bool shouldSkipItem(Search& search, const std::string& normalizedName, const std::string& itemPath) const;
    std::vector<std::string> discoverContainers() const;
    void applyConditions(std::set<std::string>& collection) const;
    bool isLibraryDirectory(const std::string& path) const;
    // A search location, a folder above one, or a standard Library folder.
    bool isReserved(const std::string& path) const;
    void finish(const std::shared_ptr<Search>& search) const;

    AppInfo m_appInfo;
    Locations m_locations;
    Sensitivity m_sensitivity;
    std::string m_home;

    // Search terms, computed once.
    std::string m_normalizedBundleID;
    std::string m_bundleLastTwo;
    std::string m_normalizedAppName;
    std::string m_appNameLettersOnly;
    std::string m_pathComponentName;
    std::optional<std::string> m_companyName;
    std::optional<std::string> m_baseBundleID;
    std::optional<std::string> m_strippedAppName;
    std::vector<std::string> m_normalizedEntitlements;
    std::optional<std::string> m_normalizedTeamID;

    // The rules of appConditions that concern this application, in table order.
    std::vector<AppCondition> m_rules;
    const std::vector<SkipCondition>* m_skipConditions = nullptr;
    // Terms of 5 or more characters, by the kind of test they take part in.
    std::vector<std::string> m_identifierTerms;  // contained, every sensitivity
    std::vector<std::string> m_nameTerms;        // equal under strict, contained otherwise
    std::vector<std::string> m_enhancedTerms;    // contained, enhanced and deep
    std::vector<std::string> m_deepTerms;        // contained, deep only
};

}  // namespace tidvex
