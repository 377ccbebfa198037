/*
 * Supplies the tables that steer the search for an application's files: rules for single
 * applications, paths and names to skip, and Library folders not to enter. Tables that contain
 * home or system paths are built through perEnvironment, once for each pair of home folder and
 * system root; the fixed name lists are plain statics. Both kinds are handed out as references to
 * storage that lasts for the run, so callers may keep pointers to them. Credential paths come from
 * RemovalRules, which keeps search and removal on one list.
 */
#include "Logic/Scanning/Conditions.h"

#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>

#include "Logic/Scanning/Locations.h"
#include "Logic/Scanning/StringNormalization.h"
#include "Paths/Paths.h"
#include "Removal/RemovalRules.h"

namespace tidvex {
namespace {

// Something exists at the path (links followed).
bool existsFollowingLinks(const std::string& path)
{
    // Any failure of stat counts as absent, including a path below a folder that may not be
    // searched. For a path written with a trailing slash, stat succeeds only if it leads to a
    // folder, so a plain file of that name does not pass.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Keeps "no list given" apart from "nothing on the list exists": the first stays absent, the
// second becomes an empty list. A list with one folder that is not on this machine therefore comes
// back present with zero entries.
std::optional<std::vector<std::string>> existingPaths(const std::optional<std::vector<std::string>>& given)
{
    if (!given)
        return std::nullopt;
    std::vector<std::string> kept;
    for (const auto& path : *given)
        if (existsFollowingLinks(path))
            kept.push_back(path);
    return kept;
}

// A table built from the home folder and the system root, once for each pair. In the
// program both stay the same for the whole run, so this is build-once-on-first-use; tests
// that inject another home get tables of their own. Entries are never freed, so the
// references handed out stay valid.
template <class T, class Build>
const T& perEnvironment(Build build)
{
    // The statics belong to one instantiation, and each lambda has a type of its own, so every
    // accessor gets its own mutex and map. That is what allows the build of skipConditions to call
    // highRiskHomeDotPaths while its own lock is held.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<const T>> built;
    // A path cannot contain a NUL character, so the separator keeps pairs distinct. Without it,
    // home "/a" with root "/b/c" and home "/a/b" with root "/c" would both give the key "/a/b/c".
    std::string key = home();
    key += '\0';
    key += paths::systemRoot();
    // Held while the table is built, so a second thread waits for the finished table and does not
    // build another. A build function must not ask for its own table, because the mutex is not
    // recursive.
    std::lock_guard lock(mutex);
    auto& slot = built[key];
    // The slot is created empty by the lookup. If the build throws, it stays empty and the next
    // call tries again.
    if (!slot)
        slot = std::make_unique<const T>(build());
    return *slot;
}

}  // namespace

// Brings a table row into the form the search compares with. Identifier and terms go through the
// same normalisation as the names found on disk, so rows can be written in their usual spelling.
// The path lists are reduced here to what exists, which happens once, when the table is built.
AppCondition::AppCondition(std::string_view bundleID_, const std::vector<std::string>& includeTerms_,
                           const std::vector<std::string>& excludeTerms_,
                           const std::optional<std::vector<std::string>>& forceIncludePaths_,
                           const std::optional<std::vector<std::string>>& forceExcludePaths_)
    : bundleID(normalizedForMatching(bundleID_)),
      forceIncludePaths(existingPaths(forceIncludePaths_)),
      forceExcludePaths(existingPaths(forceExcludePaths_))
{
    for (const auto& term : includeTerms_)
        includeTerms.push_back(normalizedForMatching(term));
    for (const auto& term : excludeTerms_)
        excludeTerms.push_back(normalizedForMatching(term));
}

// A rule applies when its identifier equals the application's after normalisation. Its terms come
// before the general ones: an exclude term refuses a name, an include term accepts it. A row
// without include terms, such as the one for Teams, only refuses, and names it does not refuse go
// on to the general tests. Include terms have no minimum length, which is how "zoom" and "okta"
// work with four characters.
const std::vector<AppCondition>& appConditions()
{
    return perEnvironment<std::vector<AppCondition>>([] {
        const std::string h = home();
        using Paths = std::optional<std::vector<std::string>>;
        // Exclude terms mostly guard against include terms that are part of other words. In the
        // row with "logi", the name "loginitems" contains "login" and is refused, while
        // "logioptions" contains neither "login" nor "logic" and is accepted. Likewise "vscode" is
        // contained in "vscodeinsiders", so the row for the plain edition has to exclude the
        // other. When adding a short include term, look for longer names that contain it.
        return std::vector<AppCondition>{
            AppCondition("com.apple.dt.xcode", {"com.apple.dt", "xcode", "simulator"},
                         {"com.robotsandpencils.xcodesapp", "com.xcodesorg.xcodesapp",
                          "com.oneminutegames.xcodecleaner", "io.hyperapp.xcodecleaner", "available-xcodes",
                          "xcodes", "cleaner for xcode"},
                         Paths({h + "/Library/Containers/com.apple.iphonesimulator.ShareExtension"})),
            AppCondition("com.robotsandpencils.xcodesapp", {},
                         {"com.apple.dt.xcode", "com.oneminutegames.xcodecleaner", "io.hyperapp.xcodecleaner"}),
            AppCondition("com.xcodesorg.xcodesapp", {},
                         {"com.apple.dt.xcode", "com.oneminutegames.xcodecleaner", "io.hyperapp.xcodecleaner"}),
            AppCondition("io.hyperapp.xcodecleaner", {},
                         {"com.robotsandpencils.xcodesapp", "com.oneminutegames.xcodecleaner",
                          "com.apple.dt.xcode", "xcodes.json"}),
            AppCondition("us.zoom.xos", {"zoom"}, {}),
            AppCondition("com.microsoft.teams2", {}, {"office"}),
            AppCondition("com.brave.browser", {"brave"}, {}),
            AppCondition("com.google.chrome", {"google", "chrome"}, {"iterm", "chromefeaturestate", "monochrome"}),
            AppCondition("com.microsoft.edgemac", {}, {"vscode", "rdc", "appcenter", "office", "oneauth"}),
            AppCondition("org.mozilla.firefox", {"firefox"}, {"thunderbird"}),
            AppCondition("org.mozilla.firefox.nightly", {"mozilla", "firefox"}, {"thunderbird"}),
            AppCondition("org.mozilla.thunderbird", {}, {"firefox"}),
            AppCondition("company.thebrowser.Browser", {"firestore"}, {},
                         Paths({h + "/Library/Application Support/Arc/", h + "/Library/Caches/Arc/"})),
            AppCondition("com.microsoft.VSCode", {"vscode"}, {"vscodeinsiders", "insiders"},
                         Paths({h + "/Library/Application Support/Code/"})),
            AppCondition("com.microsoft.VSCodeInsiders", {"vscodeinsiders", "insiders"}, {},
                         Paths({h + "/Library/Application Support/Code - Insiders/"})),
            AppCondition("com.github.githubclient", {"comgithubelectron"}, {}),
            AppCondition("jetbrains", {"jcef"}, {},
                         Paths({h + "/Library/Application Support/JetBrains/", h + "/Library/Caches/JetBrains/",
                                h + "/Library/Logs/JetBrains/"})),
            AppCondition("com.native-instruments.nativeaccess", {"comnative", "nativeinstruments"}, {}),
            AppCondition("com.logi.optionsplus", {"logi", "logipluginservice"}, {"login", "logic"}),
            AppCondition("com.1password.1password", {"waveboxapp", "sidekick"}, {}),
            AppCondition("eu.exelban.stats", {}, {"video"}),
            AppCondition("me.mhaeuser.BatteryToolkit", {"memhaeuser"}, {}),
            AppCondition("com.okta.mobile", {"okta"}, {}),
            AppCondition("com.now.gg.BlueStacks", {"bst_boost_interprocess"}, {}),
            AppCondition("com.electron.sdm", {"strongdm"}, {}),
            AppCondition("com.facebook.archon.developerid", {"archon.loginhelper"}, {}),
        };
    });
}

// Each suffix is appended to the home folder as it stands, so it has to bring its own leading
// slash. A suffix added in RemovalRules appears here and in the skip paths without a change in
// this table.
const std::vector<std::string>& highRiskHomeDotPaths()
{
    return perEnvironment<std::vector<std::string>>([] {
        const std::string h = home();
        std::vector<std::string> list;
        for (const auto& suffix : RemovalRules::credentialSuffixes())
            list.push_back(h + suffix);
        return list;
    });
}

// Builds a single condition that applies to every application. The result is a list because the
// search loops over conditions, so another one with its own exceptions can be added beside it.
const std::vector<SkipCondition>& skipConditions()
{
    return perEnvironment<std::vector<SkipCondition>>([] {
        const std::string h = home();
        SkipCondition skip;
        // Compared with normalised names and not normalised here, unlike the terms of an
        // AppCondition. New entries must be written in that form, lower case and without
        // separators, as "mobiledocuments" stands for "Mobile Documents".
        skip.skipPrefixes = {"mobiledocuments", "reminders", "dsstore", "comapplepasswordmanager"};
        // Consulted only after a skip prefix has hit, to lift that hit. An allow prefix does not
        // make a name match; the name test still has to accept it.
        skip.allowPrefixes = {"comappleconfigurator", "comappledt",             "comappleiwork",
                              "comapplesfsymbols",    "comappletestflight",     "comapplesharedfilelist",
                              "comapplelssharedfilelist"};
        // Tested as the beginning of an item's full path, so an entry for a folder also covers
        // what lies below it. Paths outside the home folder go through paths::system, so they
        // follow the same system root that is part of the table's key.
        skip.skipPaths = {
            h + "/.Trash",
            h + "/.local/share/Trash/files",
            h + "/.local/share/Trash/info",
            paths::system("/Library/SystemExtensions"),
            paths::system("/System/Volumes/Preboot/Cryptexes/App/System/Library/CoreServices/"
                          "PasswordManagerBrowserExtensionHelper.app/Contents/MacOS/"
                          "PasswordManagerBrowserExtensionHelper"),
            h + "/Library/Application Support/Chromium/NativeMessagingHosts/com.apple.passwordmanager.json",
            h + "/Library/Application Support/Google/Chrome/NativeMessagingHosts/com.apple.passwordmanager.json",
        };
        // Makes the folder walk pass over credential locations, neither collecting nor entering
        // them, even when their names match an application.
        for (const auto& path : highRiskHomeDotPaths())
            skip.skipPaths.push_back(path);
        return std::vector<SkipCondition>{skip};
    });
}

// Names are compared exactly, with case and spaces, and only for entries directly inside a Library
// folder. Such a folder is still tested by name; only its contents are left out. "Fonts" directly
// in the Library is not entered, while a "Fonts" one level further down is. A search location that
// itself lies inside one of these folders is walked as usual.
const std::set<std::string>& skipDeepSearch()
{
    // Nothing here depends on the home folder or the system root, so one static for the whole run
    // is enough. Its initialisation is thread-safe, which matters because pool threads ask for it
    // during the walks.
    static const std::set<std::string> names{
        "Apple", "Audio", "Bluetooth", "ColorSync", "Components", "CoreAnalytics", "CoreMediaIO",
        "DirectoryServices", "Filesystems", "GPUBundles", "Graphics", "KernelCollections",
        "OSAnalytics", "OpenDirectory", "Sandbox", "Security", "SystemExtensions",
        "SystemMigration", "SystemProfiler", "StagedDriverExtensions", "StagedExtensions",
        "StartupItems", "Accessibility", "Accounts", "AppleMediaServices", "Assistant",
        "Assistants", "Autosave Information", "Biome", "Calendars", "CallServices", "CloudStorage",
        "Contacts", "Cookies", "DataAccess", "DataDeliveryServices", "DoNotDisturb",
        "DuetExpertCenter", "Finance", "FinanceBackup", "FrontBoard", "GameKit",
        "GroupContainersAlias", "HomeKit", "IdentityServices", "IntelligencePlatform", "Intents",
        "KeyboardServices", "LanguageModeling", "LockdownMode", "Mail", "MediaAnalysis",
        "Messages", "Metadata", "Mobile Documents", "MobileDevice", "News", "Passes",
        "PersonalizationPortrait", "Photos", "PrivateCloudCompute", "Reminders", "ResponseKit",
        "Safari", "SafariSafeBrowsing", "SafariSandboxBroker", "ScreenRecordings", "StatusKit",
        "Suggestions", "SyncedPreferences", "Translation", "UnifiedAssetFramework", "Weather",
        "homeenergyd", "studentd", "Developer", "Perl", "Ruby", "Java", "Python", "Catacomb",
        "InstallerSandboxes", "Trial", "Updates", "Staging", "ContainerManager",
        "Daemon Containers", "ColorPickers", "Colors", "Compositions", "Contextual Menu Items",
        "Documentation", "DriverExtensions", "Favorites", "FontCollections", "Fonts",
        "Image Capture", "Input Methods", "Jupyter", "Keyboard", "Keyboard Layouts", "Keychains",
        "Managed Preferences", "PDF Services", "Printers", "QuickLook", "Receipts",
        "Screen Savers", "ScriptingAdditions", "Scripts", "Sharing", "Shortcuts", "Sounds",
        "Speech", "Spelling", "Spotlight", "User Pictures", "User Template", "Video", "WebServer",
        "Workflows", "com.apple.AppleMediaServices", "com.apple.WatchListKit",
        "com.apple.aiml.instrumentation", "com.apple.appleaccountd",
        "com.apple.bluetooth.services.cloud", "com.apple.bluetoothuser", "com.apple.familycircled",
        "com.apple.iTunesCloud", "com.apple.internal.ck", "com.apple.cloudpaird",
        "com.apple.iCloudHelper", "com.apple.nsurlsessiond", "com.apple.sbd", "com.apple.touristd",
        "com.apple.AMPLibraryAgent", "com.apple.bird", "com.apple.coreduetd", "com.apple.homed",
        "com.apple.photoanalysisd", "com.apple.routined", "com.apple.siriactionsd",
        "com.apple.suggestd", "com.apple.AppStoreComponents", "com.apple.ScreenTimeUI",
        "com.apple.TelephonyUtilities", "com.apple.WebInspector"
    };
    return names;
}

// The entries are written in normalised form, in lower case and without separators. Taken as
// prefixes, short ones reach far: "mobile" also covers "mobiledocuments" and "mobilesync", and
// "logi" also covers "login" and "logic". Removing a longer entry may therefore change nothing,
// while adding a short one can affect many unrelated names.
const std::vector<std::string>& skipReverse()
{
    static const std::vector<std::string> prefixes{
        "apple", "temporary", "btserver", "proapps", "scripteditor", "ilife", "livefsd",
        "siritoday", "addressbook", "animoji", "appstore", "askpermission", "callhistory",
        "clouddocs", "diskimages", "dock", "facetime", "fileprovider", "instruments", "knowledge",
        "mobilesync", "syncservices", "homeenergyd", "icloud", "icdd", "networkserviceproxy",
        "familycircle", "geoservices", "installation", "passkit", "sharedimagecache", "desktop",
        "mbuseragent", "swiftpm", "baseband", "coresimulator", "photoslegacyupgrade",
        "photosupgrade", "siritts", "ipod", "globalpreferences", "apmanalytics", "apmexperiment",
        "avatarcache", "byhost", "contextstoreagent", "mobilemeaccounts", "mobiledocuments",
        "mobile", "intentbuilderc", "loginwindow", "momc", "replayd", "sharedfilelistd", "clang",
        "audiocomponent", "csexattrcryptoservice", "livetranscriptionagent", "sandboxhelper",
        "statuskitagent", "betaenrollmentd", "contentlinkingd", "diagnosticextensionsd", "gamed",
        "heard", "homed", "itunescloudd", "lldb", "mds", "mediaanalysisd", "metrickitd",
        "mobiletimerd", "proactived", "ptpcamerad", "studentd", "talagent", "watchlistd",
        "apptranslocation", "xcrun", "dsstore", "caches", "crashreporter", "trash", "tidvex",
        "vorlune", "amsdatamigratortool", "arfilecache", "assistant", "chromium", "cloudkit",
        "webkit", "databases", "diagnostic", "cache", "gamekit", "homebrew", "logi", "microsoft",
        "mozilla", "sync", "google", "sentinel", "hexnode", "sentry", "tvappservices", "reminders",
        "pbs", "notarytool", "differentialprivacy", "storeassetd", "webpush", "storedownloadd",
        "fsck", "crash", "python", "discrecording", "photossearch", "pylint", "jamf",
        "scopedbookmarkagent", "anonymous", "identifier", "isolated", "nobackup",
        "privacypreservingmeasurement", "symbols", "stickersd", "privatecloudcomputed", "tipsd",
        "controlcenter", "contactsd", "staticcheck", "index", "segment", "sparkle",
        "summaryevents", "launchdarkly", "identityservicesd", "embeddedbinaryvalidationutility",
        "aaprofilepicture", "minilauncher", "jna", "automator", "locationaccessstored",
        "spotlight", "cef"
    };
    return prefixes;
}

// Asks RemovalRules directly and does not search the list above, so the path is judged by the
// rules that removal has. The rules object is made for the current home folder on each call, so
// nothing from an earlier home is kept.
bool isHighRiskHomeDotPath(std::string_view path) { return RemovalRules(home()).isCredentialPath(path); }

}  // namespace tidvex
