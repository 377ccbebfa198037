/*
 * Finds application bundles below three root folders and returns them with name, identifier, icon
 * and size, sorted by name. The full listing walks each root, refuses system paths, reads each
 * bundle's property list, drops protected and repeated identifiers, then sizes and sorts what is
 * left. The lookup of one path applies the same refusals and the same metadata reader. A bundle's
 * identifier is known only once its metadata is read, so the path check comes before loading and
 * the identifier check after it.
 */
#include "Logic/Scanning/AppInfoFetcher.h"

#include <QThread>
#include <QThreadPool>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <sys/stat.h>

#include "Logic/Scanning/Locations.h"
#include "Logic/Utilities/FileSize.h"
#include "Logic/Utilities/NameOrder.h"
#include "Paths/Paths.h"
#include "Platform/DirectoryWalker.h"
#include "Platform/PropertyList.h"

namespace tidvex {
namespace {

struct AppRoot {
    std::string path;
    // Handed to the walker as its maximum depth for this root.
    int levelLimit;
};

bool isDirectoryFollowingLinks(const std::string& path)
{
    struct stat st;
    // stat follows links, so a link to a folder counts as one, while a dangling link makes the
    // call fail and gives false.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFileFollowingLinks(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "Foo.app" -> "Foo": the last component without its extension.
std::string stem(const std::string& path)
{
    std::string name = paths::lastComponent(path);
    std::string ext = paths::extension(name);
    // The extension comes without its dot, hence the extra 1: "Foo.app" has 7 characters, and 7 -
    // 3 - 1 keeps the 3 of "Foo".
    return ext.empty() ? name : name.substr(0, name.size() - ext.size() - 1);
}

std::optional<std::string> stringValue(const QVariantMap& info, const char* key)
{
    auto it = info.find(QString::fromLatin1(key));
    // A value of another type, such as a number, is treated like a missing key, so the caller's
    // fallback applies.
    if (it == info.end() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString().toStdString();
}

bool beginsWith(const std::string& text, const std::string& prefix)
{
    // An empty prefix matches nothing here; compare alone would find it at the start of every
    // text.
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

AppInfoFetcher& AppInfoFetcher::shared()
{
    static AppInfoFetcher instance;
    return instance;
}

const std::set<std::string>& AppInfoFetcher::protectedBundleIDs()
{
    static const std::set<std::string> ids{
        "com.apple.Safari",   "com.apple.finder",      "com.apple.AppStore",   "com.apple.systempreferences",
        "com.apple.Terminal", "com.apple.ActivityMonitor", "com.apple.dt.Xcode", "com.apple.mail",
        "com.apple.iCal",     "com.apple.AddressBook", "com.apple.Preview",    "com.apple.TextEdit",
        "com.apple.calculator", "com.apple.MobileSMS", "com.apple.FaceTime",   "com.apple.Music",
        "com.apple.TV",       "com.apple.Podcasts",    "com.apple.News",       "com.apple.Maps",
        "com.apple.Photos",   "com.apple.Notes",       "com.apple.reminders",  "com.apple.Stocks",
        "com.apple.Home",     "com.apple.weather",     "com.apple.clock",      "com.apple.Passwords"};
    return ids;
}

// A bundle below "/System" is never offered. The path is tested as given, standardised
// and with its links resolved, so "/Applications/../System/..." or a link into the system
// folder is refused too.
bool AppInfoFetcher::isSystemPath(const std::string& path)
{
    std::vector<std::string> forms{path, paths::standardize(path)};
    // When the path cannot be resolved, the two textual forms are still tested.
    if (auto real = paths::resolved(path))
        forms.push_back(*real);
    const std::string literal = "/System";
    // The system root can be redirected, so both the real "/System" and its place under the
    // current root are refused.
    const std::string injected = paths::system("/System");
    for (const auto& form : forms)
        if (beginsWith(form, literal) || beginsWith(form, injected))
            return true;
    return false;
}

std::optional<InstalledApp> AppInfoFetcher::loadAppInfo(const std::string& path)
{
    if (!isDirectoryFollowingLinks(path))
        return std::nullopt;
    QVariantMap info;
    for (const char* relative : {"/Contents/Info.plist", "/Info.plist"}) {
        const std::string plistPath = path + relative;
        if (!isFileFollowingLinks(plistPath))
            continue;
        if (auto value = plist::fromFile(plistPath, plist::bundleMetadataLimits());
            value && value->typeId() == QMetaType::QVariantMap)
            info = value->toMap();
        // The first property list that exists decides, even if it could not be read or is not a
        // dictionary. The map then stays empty and the fallbacks below fill in the details.
        break;
    }
    InstalledApp app;
    app.path = path;
    // Without an identifier the folder's name stands in: "Foo.app" gets "Foo", which is also what
    // the duplicate and protected checks then compare.
    app.bundleIdentifier = stringValue(info, "CFBundleIdentifier").value_or(stem(path));
    if (auto name = stringValue(info, "CFBundleDisplayName"))
        app.appName = *name;
    else if (auto name = stringValue(info, "CFBundleName"))
        app.appName = *name;
    else
        app.appName = stem(path);
    if (auto iconFile = stringValue(info, "CFBundleIconFile"); iconFile && !iconFile->empty()) {
        std::string icon = path + "/Contents/Resources/" + *iconFile;
        // The icon may be named without its extension: "AppIcon" is looked up as "AppIcon.icns".
        // The path is set only if that file exists.
        if (paths::extension(*iconFile).empty())
            icon += ".icns";
        if (isFileFollowingLinks(icon))
            app.iconPath = icon;
    }
    return app;
}

std::vector<InstalledApp> AppInfoFetcher::fetchInstalledApps() const
{
    // The order matters: when two roots hold the same identifier, the bundle from the earlier root
    // is kept.
    const std::vector<AppRoot> roots{{paths::system("/Applications"), 8},
                                     {home() + "/Applications", 8},
                                     {paths::system("/Users/Shared"), 6}};
    std::vector<InstalledApp> apps;
    std::set<std::string> taken;
    for (const auto& root : roots) {
        std::vector<std::string> bundles;
        DirectoryWalker::Options options;
        options.skipHidden = true;
        options.skipPackageContents = true;
        options.maxDepth = root.levelLimit;  // a folder at the limit is not entered
        DirectoryWalker::walk(root.path, options, [&](const DirectoryWalker::Entry& entry) {
            if (paths::extension(entry.name()) != "app")
                return DirectoryWalker::Action::proceed;
            bundles.push_back(entry.path());
            // A bundle is not entered, so an application nested inside another one is not listed
            // separately.
            return DirectoryWalker::Action::skipDescendants;
        });
        // Refusals come before any sizing, so a refused bundle is never walked.
        for (const auto& bundle : bundles) {
            if (isSystemPath(bundle))
                continue;
            auto app = loadAppInfo(bundle);
            // Checked before sizing as well, so duplicates and protected applications cost only a
            // metadata read.
            if (!app || taken.count(app->bundleIdentifier) || protectedBundleIDs().count(app->bundleIdentifier))
                continue;
            taken.insert(app->bundleIdentifier);
            apps.push_back(std::move(*app));
        }
    }

    // Bundles are sized in parallel on a pool of our own: the global pool may have only
    // two threads.
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
    // Blocks until every bundle is sized. Each call writes only its own element and the vector
    // does not change length meanwhile, so no lock is needed.
    QtConcurrent::blockingMap(&pool, apps, [](InstalledApp& app) {
        // A bundle whose size cannot be found stays in the list with 0.
        app.size = FileSizeCalculator::size(app.path).value_or(0);
    });

    // The shared name order; equal names keep the order they were found in.
    const QCollator collator = appNameCollator();
    // Each name is converted to a QString once here, rather than twice in every comparison of the
    // sort.
    std::vector<std::pair<QString, InstalledApp>> keyed;
    keyed.reserve(apps.size());
    for (auto& app : apps)
        keyed.emplace_back(QString::fromStdString(app.appName), std::move(app));
    // The stable sort is what keeps equal names in the order found; a plain sort could swap them.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    std::vector<InstalledApp> sorted;
    sorted.reserve(keyed.size());
    for (auto& entry : keyed)
        sorted.push_back(std::move(entry.second));
    return sorted;
}

std::optional<InstalledApp> AppInfoFetcher::fetchApp(const std::string& path) const
{
    // Both tests need only the path, so a refused one is turned away before its metadata is read.
    if (paths::extension(path) != "app" || isSystemPath(path))
        return std::nullopt;
    auto app = loadAppInfo(path);
    if (!app || protectedBundleIDs().count(app->bundleIdentifier))
        return std::nullopt;
    // Sizing comes last, once nothing can refuse the bundle any more.
    app->size = FileSizeCalculator::size(app->path).value_or(0);
    return app;
}

}  // namespace tidvex
