/*
 * Gathers the paths of one application in two rounds on a thread pool and hands the result over
 * once. The constructor turns the application's names and identifiers into search terms, which
 * stay unchanged afterwards, so pool threads read them without a lock. A search starts with the
 * bundle path, walks the ordinary locations, then the Library folders, and ends in finish, which
 * adds containers, applies the rules and reduces the set. What the threads share is a Search
 * object, whose mutex guards the growing set.
 */
#include "Logic/Scanning/AppPathFinder.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QVariantMap>
#include <atomic>
#include <future>
#include <mutex>
#include <sys/stat.h>

#include "Logic/Scanning/StringNormalization.h"
#include "Paths/Paths.h"
#include "Platform/PropertyList.h"

namespace tidvex {
namespace {

// Counted in characters after normalisation. It does not apply to entitlements or to the include
// terms of a rule, so a four-letter name can still be searched for through a rule.
constexpr std::size_t kMinimumTermLength = 5;

QThreadPool& finderPool()
{
    // The static is built on first use, and call_once sets its size before a caller gets it. With
    // 2 cores the limit is max(4, 2) = 4, with 10 it is 10.
    static QThreadPool pool;
    static std::once_flag once;
    std::call_once(once, [] { pool.setMaxThreadCount(std::max(4, QThread::idealThreadCount())); });
    return pool;
}

bool isLongEnough(const std::string& term) { return characterCount(term) >= kMinimumTermLength; }

bool beginsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Rule paths may end in "/", while the walk builds paths without one. Both must have the same
// spelling, or the set would hold a folder twice and erase would miss it. The root "/" is left as
// it is.
std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

// The state of one run, kept alive by the tasks that capture it. The finder is a copy, so the
// object the caller used may be destroyed while the search is still going.
struct AppPathFinder::Search {
    std::shared_ptr<const AppPathFinder> finder;
    std::mutex mutex;
    std::set<std::string> collectionSet;
    std::function<void(std::set<std::string>)> deliver;
};

AppPathFinder::AppPathFinder(AppInfo appInfo, Locations locations, Sensitivity sensitivity)
    : m_appInfo(std::move(appInfo)), m_locations(std::move(locations)), m_sensitivity(sensitivity), m_home(home())
{
    const std::string& id = m_appInfo.bundleIdentifier;
    m_normalizedBundleID = normalizedForMatching(id);
    m_bundleLastTwo = bundleLastTwoComponents(id);
    m_normalizedAppName = normalizedForMatching(m_appInfo.appName);
    m_appNameLettersOnly = lettersOnly(m_appInfo.appName);
    // The bundle's file name can differ from the application's name, so it gives a term of its
    // own: "/Applications/Foo.app" leads to "Foo".
    std::string bundleName = paths::lastComponent(m_appInfo.path);
    for (size_t at; (at = bundleName.find(".app")) != std::string::npos;)
        bundleName.erase(at, 4);
    m_pathComponentName = normalizedForMatching(bundleName);
    m_companyName = bundleCompanyName(id);
    if (auto base = baseBundleIdentifier(id))
        m_baseBundleID = normalizedForMatching(*base);
    // Kept only when it differs from the full name; otherwise the same term would be tested twice.
    if (std::string stripped = normalizedForMatching(strippingTrailingVersion(m_appInfo.appName));
        !stripped.empty() && stripped != m_normalizedAppName)
        m_strippedAppName = stripped;
    // Entitlements that normalise to nothing are dropped, because an empty term cannot tell one
    // application from another.
    if (m_appInfo.entitlements)
        for (const auto& entitlement : *m_appInfo.entitlements)
            if (std::string n = normalizedForMatching(entitlement); !n.empty())
                m_normalizedEntitlements.push_back(std::move(n));
    if (m_appInfo.teamIdentifier)
        m_normalizedTeamID = normalizedForMatching(*m_appInfo.teamIdentifier);

    // Both identifiers went through the same normalisation, so equality is enough. Table order is
    // kept because matchesApp lets the first rule that hits decide.
    if (!m_normalizedBundleID.empty())
        for (const auto& rule : appConditions())
            if (rule.bundleID == m_normalizedBundleID)
                m_rules.push_back(rule);
    m_skipConditions = &skipConditions();

    if (isLongEnough(m_normalizedBundleID))
        m_identifierTerms.push_back(m_normalizedBundleID);
    for (const auto* term : {&m_normalizedAppName, &m_pathComponentName, &m_appNameLettersOnly})
        if (isLongEnough(*term))
            m_nameTerms.push_back(*term);
    // The last-two-components term is wrapped in an optional only to give the three list elements
    // one type; absent terms and short ones drop out in the same test.
    for (const auto& term : {std::optional(m_bundleLastTwo), m_baseBundleID, m_strippedAppName})
        if (term && isLongEnough(*term))
            m_enhancedTerms.push_back(*term);
    for (const auto& term : {m_companyName, m_normalizedTeamID})
        if (term && isLongEnough(*term))
            m_deepTerms.push_back(*term);
}

// The tests run from the most specific to the broadest and the first hit decides. The name must
// already be normalised like the terms, since nothing is converted here.
bool AppPathFinder::matchesApp(std::string_view n) const
{
    const bool strict = m_sensitivity == Sensitivity::strict;
    // For the term "notes", the name "notesbackup" matches by containment under enhanced and deep,
    // but fails the equality test under strict.
    auto matches = [&](const std::string& term) {
        return strict ? (!n.empty() && n == term) : containsCharacters(n, term);
    };
    // Exclusions come first and end the whole test, even for a name holding the application's
    // identifier. With Chrome's rule, "monochrome" is refused although it contains "chrome";
    // "googlechrome" meets no exclusion and is accepted.
    for (const auto& rule : m_rules) {
        for (const auto& term : rule.excludeTerms)
            if (containsCharacters(n, term))
                return false;
        for (const auto& term : rule.includeTerms)
            if (containsCharacters(n, term))
                return true;
    }
    for (const auto& entitlement : m_normalizedEntitlements)
        if (matches(entitlement))
            return true;
    // Containment is used even under strict, so a name that adds something around the full
    // identifier is still found.
    for (const auto& term : m_identifierTerms)
        if (containsCharacters(n, term))
            return true;
    for (const auto& term : m_nameTerms)
        if (matches(term))
            return true;
    if (strict)
        return false;
    for (const auto& term : m_enhancedTerms)
        if (containsCharacters(n, term))
            return true;
    if (m_sensitivity != Sensitivity::deep)
        return false;
    for (const auto& term : m_deepTerms)
        if (containsCharacters(n, term))
            return true;
    return false;
}

// Decides both the round a location is walked in and how deep. The comparison is exact, so a
// location spelled with a trailing slash would be treated as an ordinary one.
bool AppPathFinder::isLibraryDirectory(const std::string& path) const
{
    return path == m_home + "/Library" || path == paths::system("/Library");
}

bool AppPathFinder::isReserved(const std::string& path) const
{
    return m_locations.reservedFolders.count(paths::standardize(path)) > 0;
}

// A skipped item is neither collected nor entered. For a path already in the set nothing is lost,
// since filterSubpaths would drop whatever lies below it.
bool AppPathFinder::shouldSkipItem(Search& search, const std::string& n, const std::string& itemPath) const
{
    {
        // The lock covers the lookup alone, so the longer string tests below do not hold up other
        // threads.
        std::lock_guard lock(search.mutex);
        if (search.collectionSet.count(itemPath))
            return true;
    }
    for (const auto& skip : *m_skipConditions) {
        for (const auto& prefix : skip.skipPaths)
            if (beginsWith(itemPath, prefix))
                return true;
        // Prefixes are tested on the normalised name, paths on the full path. "remindersbackup"
        // starts with "reminders" and with no allowed prefix, so it is skipped.
        for (const auto& prefix : skip.skipPrefixes) {
            if (!beginsWith(n, prefix))
                continue;
            bool allowed = false;
            for (const auto& allow : skip.allowPrefixes)
                allowed = allowed || beginsWith(n, allow);
            if (!allowed)
                return true;
        }
    }
    return false;
}

void AppPathFinder::processLocation(Search& search, const std::string& folder, int depth, int maxDepth,
                                    bool isLibraryRootSearch) const
{
    // In the Library's third level a match may stand for the folder holding it (a vendor
    // folder no other location reaches). That folder is collected only when everything in
    // it is a fresh match: anything else there (another application's entry, a name the
    // skip rules keep, an entry a search location already collected, which marks a folder
    // other applications share) means only the matching entries are collected.
    const bool holdingFolderLevel = isLibraryRootSearch && depth == 2
                                    && !Locations::isStandardLibrarySubdirectory(paths::lastComponent(folder));
    bool everyEntryMatches = true;
    std::vector<std::string> collect;
    std::vector<std::string> descend;
    for (const auto& name : paths::entryNames(folder, true)) {
        const std::string itemPath = paths::append(folder, name);
        // stat follows links, so a link to a folder counts as a folder in the name test; the
        // isSymlink check further down keeps the walk out of it.
        struct stat st;
        if (::stat(itemPath.c_str(), &st) != 0) {
            everyEntryMatches = false;
            continue;  // nothing there (a dangling link)
        }
        const bool isDirectory = S_ISDIR(st.st_mode);
        std::string ext = paths::extension(name);
        // Only files lose their extension: "com.foo.plist" has 13 characters, minus 5 and the dot
        // leaves "com.foo". In a folder name the last part usually belongs to the identifier and
        // stays.
        const std::string n = normalizedForMatching(
            isDirectory || ext.empty() ? std::string_view(name) : std::string_view(name).substr(0, name.size() - ext.size() - 1));

        if (shouldSkipItem(search, n, itemPath)) {
            everyEntryMatches = false;
            continue;
        }
        // A folder every application shares is never taken whole, whatever the name;
        // what matches inside it is found on the way down.
        if (isReserved(itemPath))
            everyEntryMatches = false;
        else if (matchesApp(n))
            collect.push_back(itemPath);
        else
            everyEntryMatches = false;
        // Links are tested and collected as themselves but never entered: what lies behind
        // one is not inside the searched folders.
        if (isDirectory && depth < maxDepth && !paths::isSymlink(itemPath)
            && !(isLibraryRootSearch && depth == 0 && skipDeepSearch().count(name)))
            descend.push_back(itemPath);
    }
    // If a vendor folder holds just "Foo" and "Foo Helper" and both match, the folder replaces
    // them; with an unrelated "Bar" beside them the two entries stay. The empty check matters
    // because a folder without entries leaves everyEntryMatches true.
    if (holdingFolderLevel && everyEntryMatches && !collect.empty() && !isReserved(folder))
        collect.assign(1, folder);
    // Matches are published in one batch after the loop. The lock cannot be held during the loop,
    // because shouldSkipItem takes the same non-recursive mutex.
    if (!collect.empty()) {
        std::lock_guard lock(search.mutex);
        search.collectionSet.insert(collect.begin(), collect.end());
    }
    for (const auto& sub : descend)
        processLocation(search, sub, depth + 1, maxDepth, isLibraryRootSearch);
}

std::vector<std::string> AppPathFinder::discoverContainers() const
{
    std::vector<std::string> found;
    const std::string containers = m_home + "/Library/Containers";
    for (const auto& name : paths::entryNames(containers, false)) {
        const std::string entry = paths::append(containers, name);
        // A UUID in text form has 36 characters with its dashes. Such a name says nothing about
        // the owner, so the metadata is read and its identifier compared exactly, without
        // normalisation.
        if (characterCount(name) == 36 && name.find('-') != std::string::npos) {
            auto metadata =
                plist::fromFile(entry + "/.com.apple.containermanagerd.metadata.plist", plist::bundleMetadataLimits());
            if (metadata && metadata->typeId() == QMetaType::QVariantMap) {
                QVariant owner = metadata->toMap().value(QStringLiteral("MCMMetadataIdentifier"));
                if (owner.typeId() == QMetaType::QString && owner.toString().toStdString() == m_appInfo.bundleIdentifier)
                    found.push_back(entry);
            }
        }
        // Equality, not containment, so the container of an extension with a longer identifier is
        // not taken here. An entry found by both tests is harmless: finish puts the list into a
        // set.
        if (isLongEnough(m_normalizedBundleID) && normalizedForMatching(name) == m_normalizedBundleID)
            found.push_back(entry);
    }
    return found;
}

void AppPathFinder::applyConditions(std::set<std::string>& collection) const
{
    for (const auto& rule : m_rules) {
        // Existence is tested again because the table is built once and a path may have gone
        // since. Inclusions run before exclusions, so a path in both lists of one rule ends up
        // removed.
        if (rule.forceIncludePaths)
            for (const auto& path : *rule.forceIncludePaths)
                if (struct stat st; ::stat(path.c_str(), &st) == 0)
                    collection.insert(withoutTrailingSlash(path));
        if (rule.forceExcludePaths)
            for (const auto& path : *rule.forceExcludePaths)
                collection.erase(withoutTrailingSlash(path));
    }
}

std::set<std::string> AppPathFinder::filterSubpaths(const std::set<std::string>& input)
{
    std::set<std::string> standardized;
    for (const auto& path : input)
        standardized.insert(paths::standardize(path));
    // In sorted order a folder comes before everything below it, so a path is kept unless
    // one of its ancestors was.
    std::set<std::string> result;
    // From "/a/b", "/a/b/c" and "/a/bc" the second is dropped, as its parent was kept; the third
    // stays, because whole parents are compared and not text prefixes.
    for (const auto& path : standardized) {
        bool inside = false;
        for (std::string up = paths::parent(path); !inside && up != "/" && up != "."; up = paths::parent(up))
            inside = result.count(up) > 0;
        if (!inside)
            result.insert(path);
    }
    if (result.size() == 1 && result.begin()->find(".Trash") != std::string::npos)
        return {};
    return result;
}

void AppPathFinder::start(const std::shared_ptr<Search>& search) const
{
    // No task runs yet, so no lock is needed. Being in the set from the start, the bundle is
    // skipped when a walk meets it.
    search->collectionSet.insert(m_appInfo.path);
    // The Library walks go second, so they see everything the other locations collected
    // whatever the timing: the answer is the same every run.
    std::vector<std::string> others;
    std::vector<std::string> libraries;
    for (const auto& location : m_locations.appSearch.paths)
        (isLibraryDirectory(location) ? libraries : others).push_back(location);
    // The captured search carries the state through both rounds; nothing here captures this, which
    // may be gone by then.
    searchLocations(search, std::move(others), [search, libraries = std::move(libraries)] {
        search->finder->searchLocations(search, libraries, [search] { search->finder->finish(search); });
    });
}

void AppPathFinder::searchLocations(const std::shared_ptr<Search>& search, std::vector<std::string> locations,
                                    std::function<void()> then) const
{
    // Never on the calling thread, and no pool thread ever waits for another.
    if (locations.empty()) {
        finderPool().start(std::move(then));
        return;
    }
    // With three locations the count goes 3, 2, 1, 0, and whichever task ends last runs the
    // continuation. An empty list has no task to reach zero, hence the separate branch above.
    auto remaining = std::make_shared<std::atomic<int>>(int(locations.size()));
    for (auto& location : locations) {
        finderPool().start([search, remaining, then, location = std::move(location)] {
            const AppPathFinder& finder = *search->finder;
            const bool library = finder.isLibraryDirectory(location);
            finder.processLocation(*search, location, 0, library ? 2 : 1, library);
            if (--*remaining == 0)
                then();
        });
    }
}

void AppPathFinder::finish(const std::shared_ptr<Search>& search) const
{
    // Every location's work has ended; nothing else touches the set any more.
    const auto containers = discoverContainers();
    std::set<std::string> collection;
    {
        std::lock_guard lock(search->mutex);
        search->collectionSet.insert(containers.begin(), containers.end());
        collection = std::move(search->collectionSet);
    }
    // The order matters. Rules come after the containers so they can exclude one, and reserved
    // folders go after the rules so a forced path cannot bring one back. Reduction is last: a
    // shared folder still in the set would swallow the entries found inside it.
    applyConditions(collection);
    for (auto it = collection.begin(); it != collection.end();)
        it = isReserved(*it) ? collection.erase(it) : std::next(it);
    search->deliver(filterSubpaths(collection));
}

void AppPathFinder::findPathsAsync(Completion completion, QObject* context) const
{
    auto search = std::make_shared<Search>();
    search->finder = std::make_shared<const AppPathFinder>(*this);
    // A null guard alone could mean that no context was given or that it has died; this flag tells
    // the two apart.
    const bool weak = context != nullptr;
    QPointer<QObject> guard(context);
    search->deliver = [completion = std::move(completion), weak, guard](std::set<std::string> found) {
        QCoreApplication* app = QCoreApplication::instance();
        // Without an application object there is no event loop to post to, so the completion runs
        // directly on the pool thread.
        if (!app) {
            completion(std::move(found));
            return;
        }
        QMetaObject::invokeMethod(
            app,
            [completion, weak, guard, found = std::move(found)]() mutable {
                // Tested inside the posted call, so a context destroyed between posting and
                // running is noticed.
                if (weak && !guard)
                    return;
                completion(std::move(found));
            },
            Qt::QueuedConnection);
    };
    start(search);
}

// Blocks until finish delivers. It must not be called from a task of the finder pool, where it
// would hold a thread the search itself needs.
std::set<std::string> AppPathFinder::findPaths() const
{
    auto search = std::make_shared<Search>();
    search->finder = std::make_shared<const AppPathFinder>(*this);
    // std::function needs a copyable callable and a promise can only be moved, so the promise is
    // held through a shared pointer.
    auto promise = std::make_shared<std::promise<std::set<std::string>>>();
    auto answer = promise->get_future();
    search->deliver = [promise](std::set<std::string> found) { promise->set_value(std::move(found)); };
    start(search);
    return answer.get();
}

}  // namespace tidvex
