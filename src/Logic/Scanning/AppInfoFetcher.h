#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Models/InstalledApp.h"

namespace tidvex {

// Lists the installed ".app" bundles of "/Applications", the home folder's "Applications"
// and "/Users/Shared", one record per bundle identifier, sorted by name; and turns one
// bundle handed over from outside into a record after the same refusals. System bundles
// (a path below "/System") and the protected applications of the operating system are
// never listed or handed out. Synchronous, stateless, callable from any thread.
class AppInfoFetcher {
public:
    static AppInfoFetcher& shared();

    std::vector<InstalledApp> fetchInstalledApps() const;
    // Absent when the path is no ".app", lies in the system folder, cannot be opened as a
    // bundle or is a protected application.
    std::optional<InstalledApp> fetchApp(const std::string& path) const;

    static const std::set<std::string>& protectedBundleIDs();

private:
    AppInfoFetcher() = default;
    // The record without its size; absent when the bundle cannot be opened.
    static std::optional<InstalledApp> loadAppInfo(const std::string& path);
    static bool isSystemPath(const std::string& path);
};

}  // namespace tidvex
