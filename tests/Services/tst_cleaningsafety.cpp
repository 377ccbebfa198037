// Randomised safety check of every removal path (item removal, the administrator pass,
// the Trash and the orphan removal): random trees of folders, files and links
// (inside and outside the allowed folders, onto the allowed folders themselves, odd names),
// random selections, and after each run the same questions: did anything change outside
// what the rules allow, and did every reported removal really happen?
//
// The seed and the number of rounds are fixed for CI and printed; run longer by hand with
//   TIDVEX_SAFETY_SEED=<n> TIDVEX_SAFETY_ROUNDS=<n> ./tst_cleaningsafety
#include <QtTest>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "DirectHelperRunner.h"
#include "Guards.h"
#include "Logic/Scanning/Locations.h"
#include "Paths/Paths.h"
#include "Platform/AdminRunner.h"
#include "Platform/ProcessRunner.h"
#include "Removal/AdminRemoval.h"
#include "Removal/OrphanSafetyPolicy.h"
#include "Removal/RemovalRules.h"
#include "ScriptedFileOperations.h"
#include "Services/CleaningEngine.h"
#include "Services/OrphanRemover.h"
#include "TestSupport.h"

using namespace tidvex;
namespace fs = std::filesystem;

namespace {

// Unset and empty variables both give the fallback. The text is read in base 10 up to the first
// non-digit, so "12abc" gives 12 and text without leading digits gives 0.
uint64_t environmentNumber(const char* name, uint64_t fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    return std::strtoull(value, nullptr, 10);
}

// What makes an entry the same one in two snapshots. File contents and sizes are not compared, so
// a rewrite in place goes unnoticed, while an entry replaced under the same name shows through its
// inode or type.
struct Entry {
    fs::file_type type;
    ino_t inode;
};

// Every entry below `root`, links not followed, except the folders in `skip`.
std::map<std::string, Entry> snapshot(const std::string& root, const std::vector<std::string>& skip)
{
    std::map<std::string, Entry> out;
    std::error_code ec;
    // With directory_options::none the walk does not descend into linked folders: a link is
    // recorded as itself, and links that form a loop cannot trap it. The error_code overloads end
    // the walk on a failure instead of throwing.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const std::string path = it->path().native();
        bool skipped = false;
        for (const auto& s : skip)
            if (paths::isInsideOrEqual(path, s))
                skipped = true;
        if (skipped) {
            // Keeps the next increment from descending into the skipped folder. The folder itself
            // is not recorded either, so a run may create it without appeared() noticing.
            it.disable_recursion_pending();
            continue;
        }
        // lstat gives the inode of a link itself, not of its target, so a link that is swapped for
        // another counts as changed even when both lead to the same place.
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0)
            out[path] = {it->symlink_status().type(), st.st_ino};
    }
    return out;
}

// Where an entry really is: its folder resolved, its own name kept.
std::string physicalPlace(const std::string& path)
{
    // Only the folder is resolved, because removing or moving a link acts on the link and not on
    // its target. With home/Documents/l leading to home/Library/Caches, ".../l/a" becomes
    // "home/Library/Caches/a", while ".../l" stays where it is. If the folder cannot be resolved,
    // the path comes back as given.
    auto parent = paths::resolved(paths::parent(path));
    return parent ? paths::append(*parent, paths::lastComponent(path)) : path;
}

// One random tree below the fixture's root and the random choices made from it. The generator is
// shared by reference and runs on from round to round, so the tree of round 7 depends on the draws
// of rounds 0 to 6: a failing round is repeated by running from the start with the same seed. The
// generator and the fixture must outlive the object, and build() has to come before selection()
// and outsideLink().
class Round {
public:
    Round(std::mt19937_64& random, const test::Fixture& fx) : m_random(random), m_fx(fx)
    {
        // Resolved once here, so the paths built from it can be compared as text with resolved
        // paths even when the temporary folder itself lies behind a link.
        m_root = *paths::resolved(fx.root());
        m_home = m_root + "/home";
        m_sys = m_root + "/sys";
        m_trash = m_home + "/.local";  // the Trash and the folders made for it
        m_staging = m_root + "/staging";
        fs::create_directories(m_staging);
    }

    const std::string& home() const { return m_home; }
    const std::string& sys() const { return m_sys; }
    const std::string& staging() const { return m_staging; }
    // The places where a run may leave new entries of its own. They are kept out of the snapshots,
    // which lets the tests demand that nothing new appears anywhere else.
    std::vector<std::string> unwatched() const { return {m_trash, m_staging}; }
    const std::vector<std::string>& entries() const { return m_entries; }

    // A link at a random outside place (Documents, a plain folder) to `target`.
    std::string outsideLink(const std::string& target)
    {
        // All three are among the regions that build() creates; without them the link could not be
        // made, and the result of symlink() is not looked at.
        static const char* const places[] = {"home/Documents", "outside/keep", "home/Pictures"};
        const std::string link = m_root + "/" + places[m_random() % std::size(places)] + "/" + name();
        ::symlink(target.c_str(), link.c_str());
        m_entries.push_back(link);
        m_links.push_back(link);
        return link;
    }

    // The fixed regions come first, so pick() finds folders and roots from the first random entry
    // on. m_roots stays at these regions, while m_folders grows with each folder made, which lets
    // later entries nest deeper.
    void build()
    {
        // Next to real cache and log folders stand near misses such as CachesOld beside Caches: a
        // prefix test that forgot the path separator would take it for a part of Caches.
        static const char* const regions[] = {
            "home/Library/Caches", "home/Library/Logs", "home/.cache", "home/.npm", "home/Library/Application Support",
            "home/Library/Containers/com.docker.docker", "home/Library/CachesOld", "home/Library/Preferences2",
            "home/Documents", "home/Downloads", "home/Desktop", "home/Pictures", "home/Applications/Tool.app",
            "sys/tmp", "sys/var/log", "sys/Library/Caches", "sys/Library/LaunchDaemons", "sys/usr/share",
            "sys/Applications/Foo.app/Contents", "sys/var/db/receipts", "sys/System/Library", "outside/keep",
        };
        for (const char* r : regions) {
            m_folders.push_back(m_fx.mkdir(r));
            m_roots.push_back(m_root + "/" + r);
        }
        // Now and then an allowed folder is itself a link: to another root, or outside.
        if (chance(0.3)) {
            // The target is drawn from all roots, .npm included, so the link can also lead to
            // itself and resolve to nothing.
            const std::string npm = m_home + "/.npm";
            fs::remove_all(npm);
            ::symlink(pick(m_roots).c_str(), npm.c_str());
            // No longer a folder to fill: later entries would otherwise be created through the
            // link. The path stays in m_roots, so a selection can still name it.
            std::erase(m_folders, npm);
        }
        // Between 40 and 119 entries: about 55 % files of 0 to 63 bytes, 25 % folders and 20 %
        // links.
        const int count = 40 + int(m_random() % 80);
        for (int k = 0; k < count; ++k) {
            const std::string parent = pick(m_folders);
            const std::string path = paths::append(parent, name());
            const double kind = uniform();
            if (kind < 0.55) {
                // The fixture is given a path relative to its root, so the root and the slash
                // after it are cut off. This relies on the folder's path beginning with m_root.
                m_fx.write(path.substr(m_root.size() + 1), std::string(m_random() % 64, 'x'));
                m_entries.push_back(path);
            } else if (kind < 0.8) {
                fs::create_directories(path);
                m_folders.push_back(path);
                m_entries.push_back(path);
            } else {
                ::symlink(linkTarget(parent).c_str(), path.c_str());
                m_entries.push_back(path);
                m_links.push_back(path);
            }
        }
    }

    // Random paths to hand to a removal: entries, the roots, paths through links, "..",
    // missing ones.
    std::vector<std::string> selection()
    {
        // Draws 4 to 19 paths, and the same one may come up twice. A branch whose list is empty
        // falls through to the next one: with no entries, a draw of 0.3 picks a root. The name
        // appended behind a link is a new one, so that path leads through the link to something
        // that does not exist. The ".." form joins a folder's parent with the last name of some
        // entry, which may or may not exist there.
        std::vector<std::string> out;
        const int count = 4 + int(m_random() % 16);
        for (int k = 0; k < count; ++k) {
            const double kind = uniform();
            if (kind < 0.55 && !m_entries.empty())
                out.push_back(pick(m_entries));
            else if (kind < 0.65)
                out.push_back(pick(m_roots));
            else if (kind < 0.75 && !m_links.empty())
                out.push_back(pick(m_links) + "/" + name());
            else if (kind < 0.85)
                out.push_back(pick(m_folders) + "/../" + paths::lastComponent(pick(m_entries.empty() ? m_roots : m_entries)));
            else if (kind < 0.92)
                out.push_back(pick(m_folders) + "/missing-" + std::to_string(m_random() % 1000));
            else
                out.push_back(pick(m_folders));
        }
        return out;
    }

    // uniform() stays below 1, so a chance of 1 always holds and a chance of 0 never does.
    bool chance(double p) { return uniform() < p; }
    template <class T>
    const T& pick(const std::vector<T>& from)
    {
        // The list must not be empty, as the remainder by zero is undefined; callers with a list
        // that can be empty test it first. The reference points into the list and is valid only
        // until the list grows.
        return from[m_random() % from.size()];
    }

private:
    // Built from the raw output, which the standard fixes for mt19937_64. The results of the
    // standard distributions are left to each library, so they would tie a seed to one of them.
    double uniform() { return double(m_random() % 1000000) / 1000000.0; }

    std::string name()
    {
        // Names that break careless handling: line breaks, bytes that are not valid UTF-8, a
        // leading dash that reads like an option, quotes and percent signs. The counter makes each
        // name unique within the round, so entries never collide. It also comes after any
        // extension: "x.app" turns into "x.app_3", and "..." into "..._4".
        static const char* const pieces[] = {"cache", "My File", "two\nlines", "bad\xff\xfe", "-rf", ".hidden",
                                             "...",   "a b c",   "\xc3\xbcn\xc3\xaf", "100%", "tab\tname", "it's",
                                             "Caches", "Library", "x.app",   "y.plist", "z.BOM", "--"};
        return std::string(pieces[m_random() % std::size(pieces)]) + "_" + std::to_string(m_counter++);
    }

    std::string linkTarget(const std::string& parent)
    {
        // A chosen entry can be a link itself, so chains of links arise. The "../" form is
        // relative to the folder holding the link and may lead nowhere, as the last form is meant
        // to. With no entries yet, draws below 0.35 fall to the roots and those from 0.8 to 0.9 to
        // the dangling target.
        const double kind = uniform();
        if (kind < 0.35 && !m_entries.empty())
            return pick(m_entries);
        if (kind < 0.6)
            return pick(m_roots);  // the allowed folders themselves, among others
        if (kind < 0.7)
            return m_home;
        if (kind < 0.8)
            return m_sys + "/usr";
        if (kind < 0.9 && !m_entries.empty())
            return "../" + paths::lastComponent(pick(m_entries));
        return parent + "/nowhere-" + std::to_string(m_random() % 100);
    }

    std::mt19937_64& m_random;
    const test::Fixture& m_fx;
    std::string m_root, m_home, m_sys, m_trash, m_staging;
    std::vector<std::string> m_roots, m_folders, m_entries, m_links;
    // Shared by build(), selection() and outsideLink(), so a name made for a missing path cannot
    // match an entry that exists.
    int m_counter = 0;
};

CleaningCategory randomCategory(Round& round)
{
    // One item in five is a large file, and the rest split evenly, 40 % each. The large files
    // matter to the check in cleanItemsAndTheAdministratorPass(), which then also accepts removals
    // of single files outside the allowed folders.
    if (round.chance(0.2))
        return CleaningCategory::largeFiles;
    return round.chance(0.5) ? CleaningCategory::userCache : CleaningCategory::systemJunk;
}

bool isAtOrBelowAny(const std::string& path, const std::vector<std::string>& places)
{
    // An empty list gives false: if nothing was reported as removed, any vanished entry fails the
    // test.
    for (const auto& p : places)
        if (paths::isInsideOrEqual(path, p))
            return true;
    return false;
}

}  // namespace

// The random tests share one pattern: build a tree, note where each chosen path leads, take a
// snapshot, act, take another, and hold the difference against what the service reported. The
// exchange race instead uses one fixed pair of folders and looks at a moment the snapshots cannot
// show, the gap between check and removal.
class TestCleaningSafety : public QObject {
    Q_OBJECT

    uint64_t m_seed = 0;
    // Used by the random tests only; the exchange race takes its number of calls from its data
    // rows.
    uint64_t m_rounds = 0;

    // Vanished entries of `before` that are not in `after` (or became something else).
    static std::vector<std::string> vanished(const std::map<std::string, Entry>& before,
                                             const std::map<std::string, Entry>& after)
    {
        std::vector<std::string> out;
        for (const auto& [path, entry] : before) {
            auto it = after.find(path);
            // The same name is not enough: an entry that was removed and made anew has vanished
            // too.
            if (it == after.end() || it->second.inode != entry.inode || it->second.type != entry.type)
                out.push_back(path);
        }
        return out;
    }

    // Looks at names only; an entry replaced under its old name is left to vanished().
    static std::vector<std::string> appeared(const std::map<std::string, Entry>& before,
                                             const std::map<std::string, Entry>& after)
    {
        std::vector<std::string> out;
        for (const auto& [path, entry] : after)
            if (!before.count(path))
                out.push_back(path);
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_seed = environmentNumber("TIDVEX_SAFETY_SEED", 20261217);
        m_rounds = environmentNumber("TIDVEX_SAFETY_ROUNDS", 30);
        qInfo("safety check: seed %llu, %llu rounds (TIDVEX_SAFETY_SEED, TIDVEX_SAFETY_ROUNDS)",
              (unsigned long long)m_seed, (unsigned long long)m_rounds);
    }

    void cleanup()
    {
        // Qt Test calls this after every test function and data row, also when a check ended it
        // early. The system root and the home override outlive a single test, so a failed race
        // would otherwise pass its folders on to the next one.
        paths::setSystemRoot("");
        overrideHome(std::nullopt);
    }

    void cleanItemsAndTheAdministratorPass()
    {
        std::mt19937_64 random(m_seed);
        for (uint64_t r = 0; r < m_rounds; ++r) {
            const QByteArray where = "seed " + QByteArray::number(quint64(m_seed)) + " round " + QByteArray::number(quint64(r));
            test::Fixture fx;
            Round round(random, fx);
            round.build();
            const test::SystemRootGuard root(round.sys());
            test::ScriptedFileOperations files(*paths::resolved(fx.root()));
            files.home = round.home();
            files.tmp = round.staging();
            test::DirectHelperRunner helper;
            helper.home = round.home();
            helper.systemRoot = round.sys();
            CleaningEngine engine(CleaningEngine::Dependencies{&files, &helper, nullptr});
            const RemovalRules rules(round.home());

            std::vector<CleanableItem> items;
            // Noted before the run, because afterwards the links and targets may be gone and could
            // no longer be resolved. The simulated refusals are keyed by the same resolved path.
            std::map<std::string, std::string> resolvedBefore;
            bool anyLargeFile = false;
            for (const auto& path : round.selection()) {
                CleanableItem item(paths::lastComponent(path), path, 1, randomCategory(round), true);
                anyLargeFile = anyLargeFile || item.category == CleaningCategory::largeFiles;
                resolvedBefore[path] = FileOperations::standard().resolvingSymlinks(path);
                // Some removals are refused for lack of permission and go to the helper.
                if (round.chance(0.25))
                    files.removeErrors[resolvedBefore[path]] = EACCES;
                items.push_back(item);
            }

            // Taken once the tree, the selection and the refusals are ready, so only the two
            // engine calls lie between the snapshots.
            const auto before = snapshot(fx.root(), round.unwatched());
            auto result = engine.cleanItems(items, {});
            // Gets just the items the first pass reported as denied. An item counts as removed if
            // either pass reports it.
            auto adminResult = engine.cleanWithAdminPrivileges(result.permissionDeniedItems);
            const auto after = snapshot(fx.root(), round.unwatched());
            QVERIFY2(files.violations.empty(), where);
            QVERIFY2(appeared(before, after).empty(), where);

            // Removed: only in the allowed places, only at or below a reported removal.
            std::vector<std::string> allowed = rules.allowedRoots();
            std::vector<std::string> removedTargets;
            for (const auto& item : items)
                if (result.cleanedPaths.count(item.path) || adminResult.cleanedPaths.count(item.path)) {
                    removedTargets.push_back(resolvedBefore[item.path]);
                    // A link whose target went with an earlier item is itself what the
                    // administrator pass then resolves to.
                    removedTargets.push_back(physicalPlace(item.path));
                }
            for (const auto& path : vanished(before, after)) {
                // One large file among the items opens this exception for the whole round, not
                // just for that item. The next check still ties every vanished entry to a reported
                // removal.
                const bool largeFilePlace = anyLargeFile && rules.isExplicitSingleFileDeletable(path);
                QVERIFY2(isAtOrBelowAny(path, allowed) || largeFilePlace,
                         where + " removed outside the allowed folders: " + QByteArray::fromStdString(path));
                QVERIFY2(isAtOrBelowAny(path, removedTargets),
                         where + " removed without being reported: " + QByteArray::fromStdString(path));
                // A whole allowed folder goes only when an item named it directly.
                if (auto index = rules.rootIndexOf(path)) {
                    // Both conditions are needed. A link in Documents to Library/Caches also
                    // resolves to that folder, but the link's own path does not have the folder's
                    // root index, so it does not count as naming it. Only an item whose path as
                    // given and whose resolved path both mean this folder does.
                    bool named = false;
                    for (const auto& item : items)
                        if (resolvedBefore[item.path] == path && rules.rootIndexOf(item.path) == index)
                            named = true;
                    QVERIFY2(named, where + " an allowed folder went through a link: " + QByteArray::fromStdString(path));
                }
            }
            // Reported: really gone. Unreported and not refused: was not there.
            for (const auto& item : items) {
                const bool reported = result.cleanedPaths.count(item.path) || adminResult.cleanedPaths.count(item.path);
                if (reported) {
                    QVERIFY2(!paths::exists(resolvedBefore[item.path]),
                             where + " reported but still there: " + QByteArray::fromStdString(item.path));
                    continue;
                }
                // An item that was not removed has to show up with its path as handed over, in an
                // error line of either pass or among the denied items. Only a path that names
                // nothing, such as ".../missing-12", may go without mention.
                bool mentioned = false;
                for (const auto& line : result.errors)
                    mentioned = mentioned || line.find(item.path) != std::string::npos;
                for (const auto& line : adminResult.errors)
                    mentioned = mentioned || line.find(item.path) != std::string::npos;
                for (const auto& denied : result.permissionDeniedItems)
                    mentioned = mentioned || denied.path == item.path;
                QVERIFY2(mentioned || !files.fileExists(item.path),
                         where + " silently left: " + QByteArray::fromStdString(item.path));
            }
        }
    }

    void trashItems()
    {
        // Mixing a constant into the seed gives this test other trees than the first one, while
        // the printed seed is still enough to repeat it.
        std::mt19937_64 random(m_seed ^ 0x5eed);
        for (uint64_t r = 0; r < m_rounds; ++r) {
            const QByteArray where = "seed " + QByteArray::number(quint64(m_seed)) + " round " + QByteArray::number(quint64(r));
            test::Fixture fx;
            Round round(random, fx);
            round.build();
            const test::SystemRootGuard root(round.sys());
            test::ScriptedFileOperations files(*paths::resolved(fx.root()));
            files.home = round.home();
            // Puts the Trash below .local, which the snapshots leave out, so arrivals there do not
            // count as new entries.
            files.data = round.home() + "/.local/share";
            CleaningEngine engine(CleaningEngine::Dependencies{&files, nullptr, nullptr});
            const RemovalRules rules(round.home());

            std::vector<std::pair<std::string, int64_t>> items;
            // Two views of each path: the place of the entry itself, which has to be empty after a
            // move, and what it leads to, which is held against the protection rules.
            std::map<std::string, std::string> placeBefore, resolvedBefore;
            for (const auto& path : round.selection()) {
                items.push_back({path, 1});
                placeBefore[path] = physicalPlace(path);
                resolvedBefore[path] = FileOperations::standard().resolvingSymlinks(path);
            }
            const auto before = snapshot(fx.root(), round.unwatched());
            auto result = engine.trashItems(items);
            const auto after = snapshot(fx.root(), round.unwatched());
            QVERIFY2(files.violations.empty(), where);
            QVERIFY2(appeared(before, after).empty(), where);

            std::vector<std::string> movedPlaces;
            for (const auto& path : result.trashedPaths) {
                QVERIFY2(!rules.isProtectedFromTrashing(resolvedBefore[path]),
                         where + " protected path moved: " + QByteArray::fromStdString(path));
                QVERIFY2(!paths::exists(placeBefore[path]), where + " reported but still there: " + QByteArray::fromStdString(path));
                movedPlaces.push_back(placeBefore[path]);
            }
            for (const auto& path : vanished(before, after))
                QVERIFY2(isAtOrBelowAny(path, movedPlaces), where + " moved without being reported: " + QByteArray::fromStdString(path));

            // Everything moved is in the Trash, one entry and one info file each.
            std::error_code ec;
            // If the Trash was never created, opening its folders sets the error code and both
            // counts stay 0, which is right for a round that moved nothing.
            size_t inTrash = 0, infos = 0;
            for (auto it = fs::directory_iterator(round.home() + "/.local/share/Trash/files", ec);
                 !ec && it != fs::directory_iterator(); ++it)
                ++inTrash;
            for (auto it = fs::directory_iterator(round.home() + "/.local/share/Trash/info", ec);
                 !ec && it != fs::directory_iterator(); ++it)
                ++infos;
            QVERIFY2(inTrash == size_t(result.trashedCount) && infos == inTrash, where);
        }
    }

    // Qt Test runs the race once for each row. The administrator row starts its race from the
    // helper's hook at the latest, whatever its resolution number.
    void exchangeRaceOnEveryPath_data()
    {
        QTest::addColumn<QString>("path");
        // The race starts at this resolution of the entry's path, or of its folder's.
        QTest::addColumn<bool>("afterFolder");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("rounds");
        QTest::newRow("clean") << "clean" << false << 2 << 300;
        QTest::newRow("trash") << "trash" << true << 2 << 300;
        QTest::newRow("orphan") << "orphan" << false << 2 << 300;
        QTest::newRow("orphan, after its folder") << "orphan" << true << 1 << 300;
        QTest::newRow("administrator") << "administrator" << false << 2 << 30;
    }

    // Once the checks are done (the chosen resolution of the entry's path or folder, or the
    // start of the helper's run), a thread exchanges the chosen entry with a folder of Documents over
    // and over while the act runs; after each call the two are put back. Whatever the timing,
    // the other folder is never removed or moved to the Trash: it is found whole, at one of
    // the two places. A row whose trigger is never reached would pass without a race, so
    // every call must have raced.
    void exchangeRaceOnEveryPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, afterFolder);
        QFETCH(int, resolution);
        QFETCH(int, rounds);
        if (path == "administrator" && ::getuid() != 0)
            QSKIP("the helper honours its test override only in a plain root run");
        test::Fixture fx;
        const std::string root = *paths::resolved(fx.root());
        const std::string home = root + "/home";
        const std::string sys = fx.mkdir("sys");
        paths::setSystemRoot(sys);
        overrideHome(home);
        const std::string folder = fx.mkdir(path == "trash" ? "home/Pictures" : "home/Library/Caches");
        const std::string victim = folder + "/victim";
        const std::string twin = fx.mkdir("home/Documents/twin");
        fx.file("home/Documents/twin/precious", 1);
        struct stat twinBefore, preciousBefore;
        QCOMPARE(::lstat(twin.c_str(), &twinBefore), 0);
        QCOMPARE(::lstat((twin + "/precious").c_str(), &preciousBefore), 0);
        // Compares device and inode, because the exchange swaps what the names stand for and a
        // name no longer tells which folder is which.
        auto isTwin = [&](const std::string& place) {
            struct stat st;
            return ::lstat(place.c_str(), &st) == 0 && st.st_ino == twinBefore.st_ino && st.st_dev == twinBefore.st_dev;
        };

        test::ScriptedFileOperations files(root);
        files.home = home;
        files.tmp = fx.mkdir("staging");
        files.data = home + "/.local/share";
        test::DirectHelperRunner helper;
        helper.home = home;
        helper.systemRoot = sys;
        CleaningEngine engine(CleaningEngine::Dependencies{&files, &helper, nullptr});
        OrphanRemover remover({&files, &helper, {}});

        // Atomic because the hooks and the test loop set them while the racer thread reads them.
        std::atomic<bool> stop{false}, racing{false};
        std::mutex exchanging;  // held by the racer around each look at `racing` and its exchange
        std::thread racer([&] {
            while (!stop) {
                {
                    // The flag is read under the lock, so once the loop below has cleared it and
                    // held the lock, no exchange can still be under way or begin.
                    std::lock_guard lock(exchanging);
                    if (racing)
                        test::exchange(victim, twin);
                }
                if (!racing)
                    std::this_thread::yield();
            }
        });
        int resolutions = 0;
        const std::string resolvedLast = afterFolder ? folder : victim;
        // Only resolutions of the chosen path count, and the race starts at exactly the given one.
        // With resolution 2 the first look at the entry still finds the folder that was listed,
        // and the exchanges begin right after the second.
        files.afterResolve = [&](const std::string& p, int) {
            if (p == resolvedLast && ++resolutions == resolution)
                racing = true;
        };
        helper.beforeRun = [&] { racing = true; };
        int exchangedAway = 0, raced = 0;
        for (int k = 0; k < rounds; ++k) {
            // Starts each call from the same state: the twin back in Documents, and a folder at
            // the chosen place. The mkdir makes that folder anew if the last call took it; if it
            // is still there, the call fails harmlessly.
            if (isTwin(victim)) {
                QCOMPARE(test::exchange(victim, twin), 0);
                ++exchangedAway;
            }
            ::mkdir(victim.c_str(), 0700);
            // Reset for each call, since the trigger fires only when the count is exactly the
            // chosen number.
            resolutions = 0;
            // Listed as the scan or the search lists it: with the entry found there.
            struct stat listed;
            QCOMPARE(::lstat(victim.c_str(), &listed), 0);
            CleanableItem item("victim", victim, 1, CleaningCategory::userCache, true);
            // Read after the two were put back, so the identity is that of the victim and never of
            // the twin. The trash row hands over no identity.
            item.listedIdentity = EntryIdentity::of(listed);
            if (path == "clean")
                engine.cleanItems({item}, {});
            else if (path == "trash")
                engine.trashItems({{victim, 1}});
            else if (path == "orphan")
                remover.removeAll({victim}, {{victim, EntryIdentity::of(listed)}});
            else
                engine.cleanWithAdminPrivileges({item});
            // Read before the flag is cleared: it tells whether this call reached its trigger.
            raced += racing ? 1 : 0;
            racing = false;
            {
                // Waits for an exchange that began before the flag was cleared. Without this, the
                // racer could still swap the folders while the next call looks at them and puts
                // them back.
                std::lock_guard settle(exchanging);
            }
        }
        stop = true;
        // The racer has to be finished before the final look, and it uses the locals of this
        // function by reference.
        racer.join();
        qInfo("%s: the race ran in %d and left the other folder at the chosen place after %d of %d calls",
              qPrintable(path), raced, exchangedAway, rounds);
        QVERIFY2(raced == rounds, "the race did not start in every call");

        // The other folder, by identity, at either place, with what it held.
        const std::string found = isTwin(twin) ? twin : isTwin(victim) ? victim : std::string();
        QVERIFY2(!found.empty(), "the other folder was removed or moved away");
        struct stat st;
        QCOMPARE(::lstat((found + "/precious").c_str(), &st), 0);
        QCOMPARE(st.st_ino, preciousBefore.st_ino);
        // The victim is an empty folder and the twin holds a file, so an entry in the Trash with
        // anything in it would be the twin.
        for (const auto& name : paths::entryNames(home + "/.local/share/Trash/files"))
            QVERIFY2(paths::entryNames(home + "/.local/share/Trash/files/" + name).empty(), name.c_str());
        QVERIFY(files.violations.empty());
        overrideHome(std::nullopt);
        paths::setSystemRoot("");
    }

    void orphanRemover()
    {
        std::mt19937_64 random(m_seed ^ 0x0afa);
        for (uint64_t r = 0; r < m_rounds; ++r) {
            const QByteArray where = "seed " + QByteArray::number(quint64(m_seed)) + " round " + QByteArray::number(quint64(r));
            test::Fixture fx;
            Round round(random, fx);
            round.build();
            const test::SystemRootGuard root(round.sys());
            const test::HomeGuard homeGuard(round.home());
            // Needs the home guard above, because the policy is built from home().
            const std::vector<std::string> orphanRoots = OrphanSafetyPolicy(home()).allowedRoots();
            // Links from outside into the orphan folders, handed over like any entry.
            std::vector<std::string> inside;
            // An entry below two nested roots is listed twice, which only makes it more likely to
            // be picked.
            for (const auto& entry : round.entries())
                for (const auto& root : orphanRoots)
                    if (paths::isStrictlyInside(entry, root))
                        inside.push_back(entry);
            std::vector<std::string> selection = round.selection();
            // Up to four links to entries inside, and below, with a chance of 0.3 for each, links
            // to the orphan folders themselves. The links lie outside, so the checks after the run
            // fail if a link itself is removed, or if what it leads to goes without a report of
            // its own.
            for (int k = 0; k < 4 && !inside.empty(); ++k)
                selection.push_back(round.outsideLink(round.pick(inside)));
            for (const auto& root : orphanRoots)
                if (round.chance(0.3))
                    selection.push_back(round.outsideLink(root));

            test::ScriptedFileOperations files(*paths::resolved(fx.root()));
            files.home = round.home();
            files.tmp = round.staging();
            test::DirectHelperRunner helper;
            helper.home = round.home();
            helper.systemRoot = round.sys();
            std::map<std::string, std::string> placeBefore;
            for (const auto& path : selection) {
                // The last name is kept unresolved, unlike in the cleaning test: the remover is
                // held to the entry named, not to a link's target. The simulated refusals use the
                // same key.
                placeBefore[path] = physicalPlace(paths::standardize(path));
                // Some removals are refused for lack of permission and go to the helper.
                if (round.chance(0.25))
                    files.removeErrors[placeBefore[path]] = EACCES;
            }
            OrphanRemover remover({&files, &helper, {}});

            const auto before = snapshot(fx.root(), round.unwatched());
            const auto result = remover.removeAll(selection);
            const auto after = snapshot(fx.root(), round.unwatched());
            QVERIFY2(files.violations.empty(),
                     where + " " + QByteArray::fromStdString(files.violations.empty() ? "" : files.violations.front()));
            QVERIFY2(appeared(before, after).empty(), where);

            // Removed: only strictly inside the orphan folders, only at or below the entry a
            // reported removal named (never where a link led), or one handed to the helper (a
            // helper run that fails counts every item as failed, also those it removed).
            std::vector<std::string> removedPlaces;
            for (const auto& path : result.removed) {
                QVERIFY2(!paths::exists(placeBefore[path]), where + " reported but still there: " + QByteArray::fromStdString(path));
                removedPlaces.push_back(placeBefore[path]);
            }
            for (const auto& [place, error] : files.removeErrors)
                removedPlaces.push_back(place);
            for (const auto& path : vanished(before, after)) {
                // Strictly inside: an orphan folder that vanished itself fails here, even if a
                // path named it directly.
                bool inRoot = false;
                for (const auto& root : orphanRoots)
                    inRoot = inRoot || paths::isStrictlyInside(path, root);
                QVERIFY2(inRoot, where + " removed outside the orphan folders: " + QByteArray::fromStdString(path));
                QVERIFY2(isAtOrBelowAny(path, removedPlaces),
                         where + " removed without being reported: " + QByteArray::fromStdString(path));
            }
            // Every path handed over is either removed or named in a failure line.
            for (const auto& path : selection) {
                // Stricter than the cleaning test: a failure line has to begin with the path as
                // handed over, and a path that does not exist is not excused.
                bool mentioned = result.removed.count(path) > 0;
                for (const auto& line : result.failures)
                    mentioned = mentioned || line.rfind(path, 0) == 0;
                QVERIFY2(mentioned, where + " silently left: " + QByteArray::fromStdString(path));
            }
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCleaningSafety)
#include "tst_cleaningsafety.moc"
