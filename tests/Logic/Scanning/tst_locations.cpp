/*
 * Checks the search lists that a Locations object builds when it is constructed. init sets up a
 * home, a system root and two environment variables first, because the lists are made from all of
 * them. The app list has 59 fixed places, the last two for the cache and temporary folders,
 * followed by one entry for each folder found in Application Support. A test that changes the
 * surroundings therefore constructs a new Locations to see the effect.
 */
#include <QCryptographicHash>
#include <QtTest>
#include <optional>
#include <set>

#include "Guards.h"
#include "Logic/Scanning/Locations.h"
#include "Paths/Paths.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

// Home shown as "~", the system root dropped, so the lists compare with the written tables.
std::string portable(const std::string& path, const std::string& homeFolder, const std::string& root)
{
    // Home becomes "~" while the root simply disappears, so the user's "~/Applications" and the
    // system's "/Applications" stay distinct in the tables.
    if (path.rfind(homeFolder, 0) == 0)
        return "~" + path.substr(homeFolder.size());
    if (path.rfind(root, 0) == 0)
        return path.substr(root.size());
    return path;
}

// The lines are joined in list order before hashing, so the digest also fixes the order of the
// search paths.
QByteArray digest(const std::vector<std::string>& lines)
{
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i)
        joined += (i ? "\n" : "") + lines[i];
    return QCryptographicHash::hash(QByteArray::fromStdString(joined), QCryptographicHash::Sha1).toHex();
}

}  // namespace

class TestLocations : public QObject {
    Q_OBJECT
    test::HomeAndSystemRoot* m_fixture = nullptr;
    // Optionals let the guards begin in init and end in cleanup for each test, instead of living
    // as long as the test object.
    std::optional<test::EnvironmentGuard> m_cacheHome, m_tmp;
    std::string m_home, m_root;

private Q_SLOTS:
    void init()
    {
        m_fixture = new test::HomeAndSystemRoot;
        m_home = m_fixture->home;
        m_root = m_fixture->systemRoot;
        // With the cache variable unset, the cache folder falls back to ".cache" in the home.
        // TMPDIR gets a fixed value so that the result does not depend on the machine.
        m_cacheHome.emplace("XDG_CACHE_HOME", std::nullopt);
        m_tmp.emplace("TMPDIR", "/var/tmp/tidvex-test");
    }
    void cleanup()
    {
        // The guards end before the fixture, since a test may have pointed the cache variable into
        // it.
        m_cacheHome.reset();
        m_tmp.reset();
        delete m_fixture;
    }

    void fixedListsAreTheWrittenTables()
    {
        Locations locations;
        QCOMPARE(locations.appSearch.name, std::string("Apps"));
        QCOMPARE(locations.reverseSearch.name, std::string("Reverse"));
        // The exact sizes are checked before the lists are indexed further down; a failure here
        // returns before an index could run past the end.
        QCOMPARE(locations.appSearch.paths.size(), size_t(59));
        QCOMPARE(locations.reverseSearch.paths.size(), size_t(22));
        std::vector<std::string> app, reverse;
        // Places 57 and 58 depend on the environment, so fixed words replace them in the digest.
        // Their real values are checked in cacheAndTemporaryFolders.
        for (size_t i = 0; i < locations.appSearch.paths.size(); ++i)
            app.push_back(i == 57 ? "<cache>" : i == 58 ? "<temp>" : portable(locations.appSearch.paths[i], m_home, m_root));
        for (const auto& p : locations.reverseSearch.paths)
            reverse.push_back(portable(p, m_home, m_root));
        QCOMPARE(digest(app), QByteArray("991dea3adcefac91348ce6e3f2b52b64a84eb2b7"));
        QCOMPARE(digest(reverse), QByteArray("bf73e14546f87ec6623af0dd1ba4259d1f6cb661"));
        QCOMPARE(digest(Locations::standardLibrarySubdirectories()), QByteArray("7ed874f233d72a69771fbb551226a757f0b38c2c"));
        // Landmarks that the uninstaller relies on.
        QCOMPARE(app[3], std::string("~/Applications"));
        QCOMPARE(app[34], std::string("/Applications"));
        QCOMPARE(app[38], std::string("/Library/Application Support"));
        // app[34] has lost its root through portable, so the raw entry is compared as well to show
        // that the system root really is put in front.
        QCOMPARE(locations.appSearch.paths[34], m_root + "/Applications");
    }

    void cacheAndTemporaryFolders()
    {
        Locations withTmp;
        QCOMPARE(withTmp.tempDir, std::string("/var/tmp/tidvex-test"));
        QCOMPARE(withTmp.appSearch.paths[58], withTmp.tempDir);
        QCOMPARE(withTmp.cacheDir, m_home + "/.cache");
        QCOMPARE(withTmp.appSearch.paths[57], withTmp.cacheDir);

        // Changing the variables does not affect withTmp, which has already been built; the second
        // object below reads them anew.
        m_tmp->set(std::nullopt);
        m_cacheHome->set(m_fixture->path("xdg-cache"));
        Locations without;
        QCOMPARE(without.tempDir, std::string());
        QCOMPARE(without.appSearch.paths.size(), size_t(59));
        // Without TMPDIR the place is kept with an empty string rather than left out, so the size
        // stays 59 and the appended folders still start at index 59. Code that walks the list has
        // to expect an empty entry.
        QCOMPARE(without.appSearch.paths[58], std::string());
        QCOMPARE(without.cacheDir, m_fixture->path("xdg-cache"));
    }

    void applicationSupportSubfoldersAreAppended()
    {
        const std::string support = "home/Library/Application Support/";
        // Eleven vendor folders, ".hidden" and the link to a folder make the 13 expected below.
        // The two plain files, the link to a file and the dangling link add nothing.
        for (int i = 0; i < 11; ++i)
            m_fixture->mkdir(support + "Vendor " + std::to_string(i));
        m_fixture->mkdir(support + ".hidden");
        m_fixture->file(support + "plain.txt", 3);
        m_fixture->file(support + "other.plist", 3);
        m_fixture->mkdir("elsewhere/dir");
        m_fixture->symlink(support + "link-to-dir", m_fixture->path("elsewhere/dir"));
        m_fixture->symlink(support + "link-to-file", m_fixture->path(support + "plain.txt"));
        m_fixture->symlink(support + "dangling", m_fixture->path("nothing"));

        Locations locations;
        QCOMPARE(locations.appSearch.paths.size(), size_t(59 + 13));
        // Skips the 59 fixed places. A set is enough because the order of the appended folders is
        // not part of this check.
        std::set<std::string> extra(locations.appSearch.paths.begin() + 59, locations.appSearch.paths.end());
        QVERIFY(extra.count(m_home + "/Library/Application Support/.hidden"));
        QVERIFY(extra.count(m_home + "/Library/Application Support/link-to-dir"));
        QVERIFY(!extra.count(m_home + "/Library/Application Support/link-to-file"));
        QVERIFY(!extra.count(m_home + "/Library/Application Support/plain.txt"));
        QVERIFY(!extra.count(m_home + "/Library/Application Support/dangling"));
        const auto names = Locations::listAppSupportDirectories();
        QCOMPARE(names.size(), size_t(13));

        // A second Locations sees the folder as it is now.
        m_fixture->mkdir(support + "Newcomer");
        QCOMPARE(Locations().appSearch.paths.size(), size_t(59 + 14));
    }

    void missingSupportFolderAddsNothing()
    {
        // The fixture's home has no Application Support folder here, and that gives an empty list
        // rather than a failure.
        QVERIFY(Locations::listAppSupportDirectories().empty());
        QCOMPARE(Locations().appSearch.paths.size(), size_t(59));
    }

    void standardNamesAreExact()
    {
        QVERIFY(Locations::isStandardLibrarySubdirectory("Caches"));
        QVERIFY(Locations::isStandardLibrarySubdirectory("Frameworks"));
        // Names are compared with their case, so "caches" is not taken for "Caches".
        QVERIFY(!Locations::isStandardLibrarySubdirectory("caches"));
        QVERIFY(!Locations::isStandardLibrarySubdirectory("Vendor"));
    }
};

QTEST_GUILESS_MAIN(TestLocations)
#include "tst_locations.moc"
