/*
 * Builds the folder lists that the application search and the orphan search walk, and the set of
 * folders that never count as an application's own file. The constructor and the static helpers it
 * calls each ask home() separately, so an override has to be in place before a Locations is
 * constructed and stay unchanged until it is finished. The cache and temporary folders are filled
 * in first because the application list contains them, and the reserved set comes last because it
 * is derived from both lists. A finished object keeps its paths when the home changes later.
 */
#include "Logic/Scanning/Locations.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>

#include "Paths/Paths.h"

namespace tidvex {
namespace {

std::mutex& homeMutex()
{
    static std::mutex m;
    return m;
}

// Hold homeMutex() for as long as the returned reference is in use, since overrideHome replaces
// the string behind it.
std::optional<std::string>& homeOverride()
{
    static std::optional<std::string> folder;
    return folder;
}

std::string withoutTrailingSlash(std::string path)
{
    // The size test keeps "/" as it is and leaves an empty path empty, while "/home/u//" becomes
    // "/home/u".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

std::string home()
{
    // Static initialisation is thread-safe by itself, so it can run before the lock, which guards
    // only the override. The real home is read even while an override is set.
    static const std::string real = withoutTrailingSlash(paths::homeDirectory());
    std::lock_guard lock(homeMutex());
    return homeOverride() ? *homeOverride() : real;
}

void overrideHome(std::optional<std::string> folder)
{
    std::lock_guard lock(homeMutex());
    if (folder)
        folder = withoutTrailingSlash(std::move(*folder));
    homeOverride() = std::move(folder);
}

const std::vector<std::string>& Locations::standardLibrarySubdirectories()
{
    static const std::vector<std::string> names{
        "Application Scripts", "Application Support", "Caches",        "Containers",
        "Group Containers",    "HTTPStorages",        "Internet Plug-Ins", "LaunchAgents",
        "LaunchDaemons",       "Logs",                "Preferences",   "PreferencePanes",
        "PrivilegedHelperTools", "Saved Application State", "Services", "WebKit",
        "Extensions",          "Frameworks"};
    return names;
}

bool Locations::isStandardLibrarySubdirectory(const std::string& name)
{
    const auto& names = standardLibrarySubdirectories();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::pair<std::string, std::string> Locations::darwinCT()
{
    // The user's cache folder as the freedesktop base-directory rules give it: an absolute
    // $XDG_CACHE_HOME, else ~/.cache.
    std::string cache;
    // An unset, empty or relative value falls through to the home-based default.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        cache = withoutTrailingSlash(xdg);
    else
        cache = home() + "/.cache";
    // Taken as written: a trailing "/" stays, and an unset variable gives an empty string that
    // also ends up in the application search list.
    const char* tmp = std::getenv("TMPDIR");
    return {cache, tmp ? std::string(tmp) : std::string()};
}

std::vector<std::string> Locations::listAppSupportDirectories()
{
    const std::string folder = home() + "/Library/Application Support";
    std::vector<std::string> names;
    for (std::string& name : paths::entryNames(folder)) {
        struct stat st;
        // stat follows links, so a link to a folder is listed, while a dangling link fails the
        // call and is left out.
        if (::stat(paths::append(folder, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            names.push_back(std::move(name));
    }
    return names;
}

Locations::Locations()
{
    std::tie(cacheDir, tempDir) = darwinCT();
    const std::string h = home();
    auto sys = [](const char* path) { return paths::system(path); };

    appSearch.name = "Apps";
    appSearch.paths = {
        h + "/.config",
        h + "/Documents",
        h + "/Desktop",
        h + "/Applications",
        h + "/Library",
        h + "/Library/Application Scripts",
        h + "/Library/Application Support",
        h + "/Library/Application Support/CrashReporter",
        h + "/Library/Application Support/com.apple.sharedfilelist/com.apple.LSSharedFileList.ApplicationRecentDocuments",
        h + "/Library/Containers",
        h + "/Library/Caches",
        h + "/Library/Caches/com.apple.helpd/Generated",
        h + "/Library/Caches/com.crashlytics",
        h + "/Library/Caches/com.google.SoftwareUpdate",
        h + "/Library/Caches/com.google.Keystone",
        h + "/Library/Caches/org.sparkle-project.Sparkle",
        h + "/Library/Caches/com.segment.analytics",
        h + "/Library/Caches/SentryCrash",
        h + "/Library/Caches/Rollbar",
        h + "/Library/Caches/Amplitude",
        h + "/Library/Caches/Realm",
        h + "/Library/Caches/Parse",
        h + "/Library/Group Containers",
        h + "/Library/HTTPStorages",
        h + "/Library/Internet Plug-Ins",
        h + "/Library/LaunchAgents",
        h + "/Library/Logs",
        h + "/Library/Logs/DiagnosticReports",
        h + "/Library/Preferences",
        h + "/Library/PreferencePanes",
        h + "/Library/Preferences/ByHost",
        h + "/Library/Saved Application State",
        h + "/Library/Services",
        h + "/Library/WebKit",
        sys("/Applications"),
        sys("/Users/Shared"),
        sys("/Users/Shared/Library/Application Support"),
        sys("/Library"),
        sys("/Library/Application Support"),
        sys("/Library/Application Support/CrashReporter"),
        sys("/Library/Caches"),
        sys("/Library/Extensions"),
        sys("/Library/Internet Plug-Ins"),
        sys("/Library/LaunchAgents"),
        sys("/Library/LaunchDaemons"),
        sys("/Library/Logs"),
        sys("/Library/Logs/DiagnosticReports"),
        sys("/Library/Preferences"),
        sys("/Library/PrivilegedHelperTools"),
        sys("/private/var/db/receipts"),
        sys("/private/tmp"),
        sys("/usr/local/bin"),
        sys("/usr/local/etc"),
        sys("/usr/local/opt"),
        sys("/usr/local/sbin"),
        sys("/usr/local/share"),
        sys("/usr/local/var"),
        cacheDir,
        tempDir,
    };
    // The copy must be taken before the listed Application Support folders are appended. Taken
    // afterwards, it would reserve each application's own folder there and so rule it out as a
    // related file.
    std::vector<std::string> reserved = appSearch.paths;
    // A listed folder that is also a fixed entry, such as "CrashReporter", appears twice in the
    // list.
    for (const auto& name : listAppSupportDirectories())
        appSearch.paths.push_back(h + "/Library/Application Support/" + name);

    reverseSearch.name = "Reverse";
    reverseSearch.paths = {
        h + "/Library/Application Scripts",
        h + "/Library/Application Support",
        h + "/Library/Application Support/Caches",
        h + "/Library/Application Support/com.apple.sharedfilelist/com.apple.LSSharedFileList.ApplicationRecentDocuments",
        h + "/Library/Containers",
        h + "/Library/Caches",
        h + "/Library/HTTPStorages",
        h + "/Library/Internet Plug-Ins",
        h + "/Library/LaunchAgents",
        h + "/Library/Logs",
        h + "/Library/Preferences",
        h + "/Library/PreferencePanes",
        h + "/Library/Preferences/ByHost",
        h + "/Library/Saved Application State",
        h + "/Library/WebKit",
        sys("/Users/Shared/Library/Application Support"),
        sys("/Library/Application Support"),
        sys("/Library/Application Support/CrashReporter"),
        sys("/Library/Internet Plug-Ins"),
        sys("/Library/LaunchAgents"),
        sys("/Library/LaunchDaemons"),
        sys("/Library/PrivilegedHelperTools"),
    };

    reserved.insert(reserved.end(), reverseSearch.paths.begin(), reverseSearch.paths.end());
    // Adds standard subfolders that neither search list names, such as "Frameworks", below both
    // Library folders.
    for (const auto& name : standardLibrarySubdirectories()) {
        reserved.push_back(h + "/Library/" + name);
        reserved.push_back(paths::system("/Library") + "/" + name);
    }
    for (const auto& folder : reserved) {
        // Drops the empty or relative path that $TMPDIR may have supplied; the upward walk below
        // needs an absolute one.
        if (folder.empty() || folder.front() != '/')
            continue;
        // Inserts the folder and then its parents up to "/", stopping early at one already in the
        // set. That is enough because each earlier walk went on until its ancestors were all
        // present. After "/home/u/.config" has added "/home/u", "/home" and "/", the walk for
        // "/home/u/Documents" adds that folder and stops at "/home/u".
        for (std::string path = paths::standardize(folder); reservedFolders.insert(path).second && path != "/";)
            path = paths::parent(path);
    }
}

}  // namespace tidvex
