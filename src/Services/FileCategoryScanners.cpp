/*
 * Turns lists of folders below the home and system roots into one CategoryResult per category. The
 * path lists stand apart from the scans because offeredPlaces() reads them too, so a path added to
 * a list reaches both the scan and the places on offer. Most scans go through their list in order,
 * collect items, sum their sizes and hand both over. Large files are found differently: the
 * settings are read first, then three folder trees are walked in parallel against those fixed
 * limits.
 */
#include "Services/ScanEngine.h"

#include <QDateTime>
#include <QString>
#include <climits>
#include <cmath>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Platform/DirectoryWalker.h"
#include "Platform/UserDefaults.h"
#include "Removal/HomeTrash.h"
#include "Services/ScanSupport.h"

// The categories found by looking at files: System Junk, User Cache, AI Apps, Mail
// Attachments, Trash Bins, Large & Old Files and Xcode Junk.
namespace tidvex {
namespace {

using Entry = DirectoryWalker::Entry;
using Action = DirectoryWalker::Action;
using namespace scansupport;

// An integer setting; a whole number stored as a double (as a slider writes it) counts too.
std::optional<int64_t> integerSetting(const UserDefaults& defaults, const QString& key)
{
    if (auto value = defaults.integerValue(key))
        return *value;
    // NaN and the infinities fail isfinite() and count as no setting, so the caller's default
    // applies. Other doubles lose their fraction: 250.0 gives 250 and 12.7 gives 12.
    if (auto value = defaults.doubleValue(key); value && std::isfinite(*value)) {
        // Converting a double outside the int64_t range is undefined behaviour, so values are
        // clamped first; 9.2e18 lies just below the limit of about 9.223e18.
        if (*value >= 9.2e18)
            return INT64_MAX;
        if (*value <= -9.2e18)
            return INT64_MIN;
        return int64_t(*value);
    }
    return std::nullopt;
}

}  // namespace

// These are containers: the scans offer what lies inside them, not the folders themselves. A
// category without such folders gets an empty list, which lets offeredPlaces() ask for every
// category. scanSystemJunk() recognises the two temporary folders by comparing strings, so their
// spelling here and there must stay the same.
std::vector<std::string> ScanEngine::listedFolders(CleaningCategory category) const
{
    switch (category) {
    case CleaningCategory::systemJunk:
        return {paths::system("/Library/Caches"), paths::system("/Library/Logs"), paths::system("/private/var/log"),
                homePath("/Library/Logs"),        paths::system("/tmp"),          paths::system("/private/var/tmp")};
    case CleaningCategory::userCache:
        return {homePath("/Library/Caches")};
    case CleaningCategory::mailAttachments:
        return {homePath("/Library/Mail Downloads"),
                homePath("/Library/Containers/com.apple.mail/Data/Library/Mail Downloads")};
    case CleaningCategory::trashBins:
        // The desktop's own Trash, where the uninstaller and Space Lens move things: its
        // entries, not the info files, the cache or the expunged folder beside them.
        return {homePath("/.Trash"), HomeTrash::filesFolder(m_home)};
    case CleaningCategory::largeFiles:
        return {homePath("/Downloads"), homePath("/Documents"), homePath("/Desktop")};
    default:
        return {};
    }
}

// Each of these paths is offered as one whole item. The last one also lies inside
// ~/Library/Caches, which scanUserCache() lists as well, so that scan has to remove duplicates.
std::vector<std::string> ScanEngine::userCacheToolCaches() const
{
    return {homePath("/.npm/_cacache"), homePath("/.cache/pip"), homePath("/.cache/yarn"), homePath("/.cache/pnpm"),
            homePath("/Library/Caches/pip")};
}

// Each row holds the shown name, the path, whether it starts selected, and a size in bytes that
// must be exceeded. Prompt history and conversations are the user's own content, so they start
// unselected. The two rows below ~/Library/Caches are also excluded by path in scanUserCache(); a
// new row there needs the same, or both categories will show it.
std::vector<ScanEngine::CleanupTarget> ScanEngine::cleanupTargets() const
{
    return {
        {"Ollama Logs", homePath("/.ollama/logs"), true, 1024},
        {"Ollama Cache", homePath("/Library/Caches/ollama"), true, 1024},
        {"Ollama Electron Cache", homePath("/Library/Caches/com.electron.ollama"), true, 1024},
        {"Ollama WebKit Data", homePath("/Library/WebKit/com.electron.ollama"), true, 1024},
        {"Ollama Saved State", homePath("/Library/Saved Application State/com.electron.ollama.savedState"), true, 1024},
        {"Ollama CLI Prompt History (Optional)", homePath("/.ollama/history"), false, 0},
        {"LM Studio Server Logs", homePath("/.lmstudio/server-logs"), true, 1024},
        {"LM Studio Conversations (Optional)", homePath("/.lmstudio/conversations"), false, 0},
    };
}

std::vector<std::string> ScanEngine::xcodeFolders() const
{
    return {
        homePath("/Library/Developer/Xcode/DerivedData"),
        homePath("/Library/Developer/Xcode/Archives"),
        homePath("/Library/Developer/CoreSimulator/Caches"),
        homePath("/Library/Caches/com.apple.dt.Xcode"),
    };
}

// Gathers the places of this file's scans and of the Brew, Node and Docker caches. The `listed`
// flag keeps apart folders whose contents are offered (true) and paths entered for themselves
// (false).
std::vector<ScanEngine::OfferedPlace> ScanEngine::offeredPlaces() const
{
    std::vector<OfferedPlace> places;
    auto add = [&](CleaningCategory category, const std::vector<std::string>& folders, bool listed) {
        for (const auto& folder : folders)
            places.push_back({category, folder, listed});
    };
    for (CleaningCategory category : Category::allCases())
        add(category, listedFolders(category), true);
    // User Cache is entered in two ways: its container folder came from the loop above, and its
    // tool caches follow here as single paths.
    add(CleaningCategory::userCache, userCacheToolCaches(), false);
    for (const auto& target : cleanupTargets())
        add(CleaningCategory::aiApps, {target.path}, false);
    add(CleaningCategory::xcodeJunk, xcodeFolders(), false);
    add(CleaningCategory::brewCache, {brewDefaultCache()}, false);
    for (const auto& manager : managerCaches())
        add(CleaningCategory::nodeCache, {manager.defaultPath}, false);
    add(CleaningCategory::dockerCache, dockerFolders(), false);
    return places;
}

CategoryResult ScanEngine::scanSystemJunk()
{
    std::vector<CleanableItem> items;
    for (const auto& folder : listedFolders(CleaningCategory::systemJunk)) {
        // Other programs work in the temporary folders right now.
        const bool temporary = folder == paths::system("/tmp") || folder == paths::system("/private/var/tmp");
        auto found = scanDirectory(folder, CleaningCategory::systemJunk, {}, temporary);
        std::move(found.begin(), found.end(), std::back_inserter(items));
    }
    // Summed in a statement of its own, because the order in which arguments are evaluated is
    // unspecified: inside the call below, the items might already have been moved away.
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::systemJunk, std::move(items), total);
}

CategoryResult ScanEngine::scanUserCache()
{
    // Brew Cache and AI Apps list these folders themselves.
    const std::set<std::string> excluded{
        paths::standardize(homePath("/Library/Caches/Homebrew")),
        paths::standardize(homePath("/Library/Caches/com.electron.ollama")),
        paths::standardize(homePath("/Library/Caches/ollama")),
    };
    std::vector<CleanableItem> items;
    for (const auto& folder : listedFolders(CleaningCategory::userCache)) {
        auto found = scanDirectory(folder, CleaningCategory::userCache, excluded);
        std::move(found.begin(), found.end(), std::back_inserter(items));
    }
    for (const auto& path : userCacheToolCaches()) {
        report(path);
        const auto listed = statAt(path);
        // A missing or unreadable path is left out without an error, since few machines have all
        // of these tools.
        if (!listed || ::access(path.c_str(), R_OK) != 0)
            continue;
        int64_t size = 0;
        OptionalDate modified;
        if (S_ISDIR(listed->st_mode)) {
            size = folderSize(path);
            modified = fileModDate(path);
        } else {
            // lstat() does not follow a symbolic link, so a link reaching this branch counts with
            // its own size and date. If the entry has vanished since the first look, it is
            // skipped.
            struct stat st;
            if (::lstat(path.c_str(), &st) != 0)
                continue;
            size = st.st_size;
            modified = dateFrom(st.st_mtim);
        }
        if (size <= itemSizeFloor)
            continue;
        // The identity comes from the look taken before the size was measured, so an entry
        // exchanged during a long measurement is still recorded as the one first seen.
        items.emplace_back(paths::lastComponent(path), path, size, CleaningCategory::userCache, true, modified,
                           EntryIdentity::of(*listed));
    }
    // Must come before the sum: ~/Library/Caches/pip can arrive both as an entry of the listed
    // folder and as a tool cache, and would otherwise be counted twice.
    items = deduplicatedItems(std::move(items));
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::userCache, std::move(items), total);
}

// Measures each target as scanUserCache() measures a tool cache, but takes the size floor, the
// name and the initial selection from the target's row.
CategoryResult ScanEngine::scanAIApps()
{
    std::vector<CleanableItem> items;
    for (const auto& target : cleanupTargets()) {
        report(target.path);
        const auto listed = statAt(target.path);
        if (!listed || ::access(target.path.c_str(), R_OK) != 0)
            continue;
        int64_t size = 0;
        OptionalDate modified;
        if (S_ISDIR(listed->st_mode)) {
            size = folderSize(target.path);
            modified = fileModDate(target.path);
        } else {
            struct stat st;
            if (::lstat(target.path.c_str(), &st) != 0)
                continue;
            size = st.st_size;
            modified = dateFrom(st.st_mtim);
        }
        // The floor itself does not qualify: with 1024, a log folder of 1024 bytes is skipped and
        // one of 1025 is listed. With 0, everything but an empty target is listed.
        if (size <= target.minimumSize)
            continue;
        items.emplace_back(target.name, target.path, size, CleaningCategory::aiApps, target.isSelected, modified,
                           EntryIdentity::of(*listed));
    }
    items = deduplicatedItems(std::move(items));
    int64_t total = CategoryResult::sumOfSizes(items);
    sortLargestFirst(items);
    return CategoryResult(CleaningCategory::aiApps, std::move(items), total);
}

CategoryResult ScanEngine::scanMailAttachments()
{
    std::vector<CleanableItem> items;
    for (const auto& folder : listedFolders(CleaningCategory::mailAttachments)) {
        auto found = scanDirectory(folder, CleaningCategory::mailAttachments, {});
        std::move(found.begin(), found.end(), std::back_inserter(items));
    }
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::mailAttachments, std::move(items), total);
}

// Both Trash folders share one result and one total; the entries stay in folder order, those of
// ~/.Trash first.
CategoryResult ScanEngine::scanTrash()
{
    std::vector<CleanableItem> items;
    for (const auto& folder : listedFolders(CleaningCategory::trashBins)) {
        auto found = scanDirectory(folder, CleaningCategory::trashBins, {});
        std::move(found.begin(), found.end(), std::back_inserter(items));
    }
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::trashBins, std::move(items), total);
}

// Offers regular files that are either larger than the threshold or both over 10 MiB and unchanged
// since the cut-off. All settings are read before the walks start, so the parallel tasks share
// only values that no longer change.
CategoryResult ScanEngine::scanLargeFiles()
{
    const UserDefaults& defaults = m_defaults ? *m_defaults : UserDefaults::standard();
    constexpr int64_t mebibyte = 1'048'576;
    constexpr int64_t oldFileFloor = 10 * mebibyte;

    // Unset means 100, a threshold of 104,857,600 bytes; zero or less means 1 MiB. The largest
    // count that can be multiplied without overflow is 8,796,093,022,207.
    const int64_t megabytes =
        integerSetting(defaults, QStringLiteral("settings.cleaning.largeFileThreshold")).value_or(100);
    // A threshold beyond the 64-bit range saturates: then no file qualifies by size alone.
    const int64_t threshold = megabytes <= 0                     ? mebibyte
                              : megabytes > INT64_MAX / mebibyte ? INT64_MAX
                                                                 : megabytes * mebibyte;

    int64_t months = integerSetting(defaults, QStringLiteral("settings.cleaning.oldFileMonths")).value_or(12);
    if (months < 1)
        months = 1;
    // Milliseconds since 1970; a month count the calendar cannot go back by leaves the
    // cut-off in the distant past, so no file counts as old.
    int64_t cutoff = INT64_MIN;
    // addMonths() takes an int, so the range is checked before the narrowing. With 12 months, a
    // file changed 13 months ago is old and one changed 11 months ago is not.
    if (months <= INT_MAX) {
        const QDateTime date = QDateTime::currentDateTime().addMonths(-int(months));
        if (date.isValid())
            cutoff = date.toMSecsSinceEpoch();
    }

    std::vector<std::string> excluded;
    for (const QString& folder : defaults.stringListValue(QStringLiteral("settings.cleaning.largeFileExcludedFolders"))
                                     .value_or(QStringList{})) {
        std::string standardized = paths::standardize(folder.toStdString());
        if (!standardized.empty())
            excluded.push_back(std::move(standardized));
    }
    const bool skipHidden = defaults.boolValue(QStringLiteral("settings.cleaning.skipHiddenFiles")).value_or(true);

    DirectoryWalker::Options options;
    options.skipPackageContents = true;
    options.skipHidden = skipHidden;

    // The three roots are walked side by side; their items are joined in root order.
    const std::vector<std::string> roots = listedFolders(CleaningCategory::largeFiles);
    // One slot per root, sized beforehand: each task writes only to its own vector, so no lock is
    // needed and no slot moves during the walks.
    std::vector<std::vector<CleanableItem>> found(roots.size());
    forEachInParallel(roots.size(), [&](size_t r) {
        std::vector<CleanableItem>& items = found[r];
        DirectoryWalker::walk(roots[r], options, [&](const Entry& entry) {
            // Checked first, so that an excluded folder is pruned with its whole subtree. Entry
            // paths are standardized like the settings' folders to make them comparable, a cost
            // avoided when nothing is excluded.
            if (!excluded.empty()) {
                const std::string standardized = paths::standardize(entry.path());
                for (const auto& folder : excluded)
                    if (paths::isInsideOrEqual(standardized, folder))
                        return Action::skipDescendants;
            }
            reportLazily([&] { return entry.path(); });
            if (!entry.isRegular())
                return Action::proceed;
            // The stat can be unavailable, and its file type is checked again because the size and
            // date used below come from it.
            const struct stat* st = entry.stat();
            if (!st || !S_ISREG(st->st_mode))
                return Action::proceed;
            const int64_t size = st->st_size;
            const bool large = size > threshold;
            // With the defaults, a 150 MiB file qualifies whatever its age, a 50 MiB file only if
            // unchanged for over 12 months, and one of exactly 10 MiB not at all.
            const bool oldAndBig = size > oldFileFloor && millisecondsOf(st->st_mtim) < cutoff;
            // Passed as unselected: size and age alone do not show that a file in the user's own
            // folders is junk.
            if (large || oldAndBig)
                items.emplace_back(std::string(entry.name()), entry.path(), size, CleaningCategory::largeFiles, false,
                                   dateFrom(st->st_mtim), EntryIdentity::of(*st));
            return Action::proceed;
        });
    });
    std::vector<CleanableItem> items;
    for (auto& rootItems : found)
        std::move(rootItems.begin(), rootItems.end(), std::back_inserter(items));
    // Each root's items arrive in walk order, so only a sort after joining ranks files from all
    // three roots together.
    sortLargestFirst(items);
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::largeFiles, std::move(items), total);
}

CategoryResult ScanEngine::scanXcodeJunk()
{
    std::vector<CleanableItem> items;
    // The whole folder list goes over in one call that appends to `items`; the total is then taken
    // from whatever was added, so it is zero when nothing was.
    appendFolderItems(items, xcodeFolders(), CleaningCategory::xcodeJunk);
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::xcodeJunk, std::move(items), total);
}

}  // namespace tidvex
