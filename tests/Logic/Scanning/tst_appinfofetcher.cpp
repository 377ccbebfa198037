/*
 * Lays out throwaway application bundles below a fixture's home and system root and checks what
 * AppInfoFetcher reports for them: which bundles are listed, in what order, and with what name,
 * icon path and size. init() puts a new fixture in place before each test function or data row,
 * and cleanup() deletes it. A test first writes its bundles through bundle() or app(), then asks
 * fetchInstalledApps() for the whole listing or fetchApp() for one path. Results are mostly
 * compared by bundle identifier, so each bundle in a test gets its own unless a duplicate is the
 * point.
 */
#include <QtTest>
#include <map>
#include <plist/plist.h>
#include <sys/stat.h>

#include "Logic/Scanning/AppInfoFetcher.h"
#include "Logic/Scanning/Locations.h"
#include "Paths/Paths.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

using Info = std::map<std::string, std::string>;

// An Info.plist with the given string values, XML or binary, written through libplist.
std::string plistBytes(const Info& values, bool binary)
{
    plist_t dict = plist_new_dict();
    // The dictionary takes ownership of each string node, so freeing the dictionary at the end
    // releases them too.
    for (const auto& [key, value] : values)
        plist_dict_set_item(dict, key.c_str(), plist_new_string(value.c_str()));
    char* data = nullptr;
    uint32_t length = 0;
    if (binary)
        plist_to_bin(dict, &data, &length);
    else
        plist_to_xml(dict, &data, &length);
    // The length is passed along because a binary property list contains zero bytes, at which a
    // plain C string would end.
    std::string bytes(data, length);
    std::free(data);
    plist_free(dict);
    return bytes;
}

// Sum of the allocated sizes of the regular files below `folder`, hidden ones left out.
int64_t allocatedBytes(const std::string& folder)
{
    // The expected value for the size tests, worked out independently of the fetcher.
    int64_t sum = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder); it != decltype(it)(); ++it) {
        // A hidden folder has to be cut off as well as skipped: with continue alone the iterator
        // would still walk into it and count its files.
        if (it->path().filename().string()[0] == '.') {
            it.disable_recursion_pending();
            continue;
        }
        // lstat looks at a link itself, so a link fails the regular-file test and its target is
        // not counted.
        struct stat st;
        // Blocks are units of 512 bytes, whatever the file system allocates in. A 100-byte file
        // that occupies 4096 bytes on disk reports 8 blocks and adds 4096, not 100.
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            sum += int64_t(st.st_blocks) * 512;
    }
    return sum;
}

}  // namespace

class TestAppInfoFetcher : public QObject {
    Q_OBJECT
    test::HomeAndSystemRoot* m_fixture = nullptr;
    // Taken from the current fixture in init(), for building the absolute paths that records are
    // compared with.
    std::string m_home, m_root;

    // A bundle at `relative` (below the fixture) with an Info.plist and one payload file.
    std::string bundle(const std::string& relative, const Info& info, bool binary = false, int64_t payload = 100)
    {
        // The property list needs exact bytes, while for the payload only the size matters.
        m_fixture->write(relative + "/Contents/Info.plist", plistBytes(info, binary));
        m_fixture->file(relative + "/Contents/MacOS/main", payload);
        return m_fixture->path(relative);
    }
    std::string app(const std::string& relative, const std::string& id, const std::string& name)
    {
        // The file name and CFBundleName are independent, which the sorting test uses: there 1.app
        // is called banana.
        return bundle(relative, {{"CFBundleIdentifier", id}, {"CFBundleName", name}});
    }
    static std::vector<std::string> ids(const std::vector<InstalledApp>& apps)
    {
        // Keeps the order of the listing, so one comparison checks both which applications are
        // present and how they are sorted.
        std::vector<std::string> out;
        for (const auto& a : apps)
            out.push_back(a.bundleIdentifier);
        return out;
    }
    static const InstalledApp* find(const std::vector<InstalledApp>& apps, const std::string& id)
    {
        // The pointer leads into the caller's vector and is valid only as long as that is. An
        // identifier that is not listed gives null.
        for (const auto& a : apps)
            if (a.bundleIdentifier == id)
                return &a;
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        // fetchInstalledApps() takes no path, so the fixture has to be in place before a test
        // calls it.
        m_fixture = new test::HomeAndSystemRoot;
        m_home = m_fixture->home;
        m_root = m_fixture->systemRoot;
    }
    void cleanup()
    {
        // QtTest calls this after a failed check too, where QCOMPARE has already left the test
        // function early.
        delete m_fixture;
    }

    void levelLimitsOfTheRoots()
    {
        // The number in each name is the level below its root, with the bundle itself counted: a
        // to g are seven folders, so Level8.app is at level 8. Below Applications level 8 is
        // listed and 9 is not; below Users/Shared the last level is 6.
        app("sys/Applications/Utilities/Level2.app", "t.level2", "Level2");
        app("sys/Applications/a/b/c/d/e/f/g/Level8.app", "t.level8", "Level8");
        app("sys/Applications/a/b/c/d/e/f/g/h/Level9.app", "t.level9", "Level9");
        app("sys/Users/Shared/a/b/c/d/e/Shared6.app", "t.shared6", "Shared6");
        app("sys/Users/Shared/a/b/c/d/e/f/Shared7.app", "t.shared7", "Shared7");
        app("home/Applications/x/Home2.app", "t.home2", "Home2");
        const auto apps = AppInfoFetcher::shared().fetchInstalledApps();
        // The order follows the names, not the roots: Home2, Level2, Level8, Shared6.
        QCOMPARE(ids(apps), (std::vector<std::string>{"t.home2", "t.level2", "t.level8", "t.shared6"}));
    }

    void onlyExactAppDirectoriesOutsidePackages()
    {
        // Upper.APP fails on the case of its suffix, Inner.app and Nested.app lie inside other
        // packages, Hidden.app lies below a dot folder and NotABundle.app is a plain file. Only
        // Outer.app is left.
        app("sys/Applications/Upper.APP", "t.upper", "Upper");
        app("sys/Applications/Outer.app", "t.outer", "Outer");
        app("sys/Applications/Outer.app/Contents/Helpers/Inner.app", "t.inner", "Inner");
        app("sys/Applications/Kit.framework/Nested.app", "t.nested", "Nested");
        app("sys/Applications/.hidden/Hidden.app", "t.hidden", "Hidden");
        m_fixture->file("sys/Applications/NotABundle.app", 10);
        // A folder reached through a link is not entered.
        app("elsewhere/Linked/Behind.app", "t.behind", "Behind");
        m_fixture->symlink("sys/Applications/Linked", m_fixture->path("elsewhere/Linked"));
        QCOMPARE(ids(AppInfoFetcher::shared().fetchInstalledApps()), std::vector<std::string>{"t.outer"});
    }

    void infoPlistReading_data()
    {
        QTest::addColumn<bool>("binary");
        QTest::newRow("xml") << false;
        QTest::newRow("binary") << true;
    }
    void infoPlistReading()
    {
        QFETCH(bool, binary);
        // Both name keys are set here, and the display name must win over CFBundleName.
        bundle("sys/Applications/Display.app",
               {{"CFBundleIdentifier", "t.display"}, {"CFBundleDisplayName", "Shown Name"}, {"CFBundleName", "Plain"},
                {"CFBundleIconFile", "AppIcon"}},
               binary);
        // The property list says AppIcon without a suffix, yet the reported icon path must end in
        // AppIcon.icns.
        m_fixture->file("sys/Applications/Display.app/Contents/Resources/AppIcon.icns", 10);
        bundle("sys/Applications/NameOnly.app", {{"CFBundleIdentifier", "t.nameonly"}, {"CFBundleName", "Only Name"}},
               binary);
        // With no keys at all, the identifier and the name both come from the file name without
        // .app.
        bundle("sys/Applications/No Identifier.app", {}, binary);
        bundle("sys/Applications/Empty.app", {{"CFBundleIdentifier", "t.empty"}, {"CFBundleDisplayName", ""}}, binary);
        // Cut off inside a key, so it cannot be parsed. The bundle must still be listed, which
        // makes five.
        m_fixture->write("sys/Applications/Broken.app/Contents/Info.plist", "<plist><dict><key>");

        const auto apps = AppInfoFetcher::shared().fetchInstalledApps();
        QCOMPARE(apps.size(), size_t(5));
        // The empty display name counts as present and sorts first.
        QCOMPARE(apps.front().bundleIdentifier, std::string("t.empty"));
        QCOMPARE(apps.front().appName, std::string());
        const InstalledApp* display = find(apps, "t.display");
        // Leaves the test when the entry is missing, before the null pointer would be followed.
        QVERIFY(display);
        QCOMPARE(display->appName, std::string("Shown Name"));
        QCOMPARE(display->iconPath, m_root + "/Applications/Display.app/Contents/Resources/AppIcon.icns");
        QCOMPARE(display->path, m_root + "/Applications/Display.app");
        QCOMPARE(find(apps, "t.nameonly")->appName, std::string("Only Name"));
        QCOMPARE(find(apps, "t.nameonly")->iconPath, std::string());
        QVERIFY(find(apps, "No Identifier"));
        QCOMPARE(find(apps, "No Identifier")->appName, std::string("No Identifier"));
        // A broken property list leaves the file-name fallbacks.
        QVERIFY(find(apps, "Broken"));
        QCOMPARE(find(apps, "Broken")->appName, std::string("Broken"));
    }

    void firstRootWinsAndProtectedAreNeverListed()
    {
        // The same identifier below two roots gives one entry, and the copy in the system's
        // Applications folder is the one kept.
        app("sys/Applications/Dup.app", "t.dup", "Dup System");
        app("home/Applications/Dup.app", "t.dup", "Dup Home");
        app("sys/Applications/Safari.app", "com.apple.Safari", "Safari");
        // Differs from the protected identifier only in the case of one letter and is listed, so
        // protected identifiers are compared case-sensitively.
        app("sys/Applications/Other Safari.app", "com.apple.safari", "Other Safari");
        const auto apps = AppInfoFetcher::shared().fetchInstalledApps();
        QCOMPARE(ids(apps), (std::vector<std::string>{"t.dup", "com.apple.safari"}));
        QCOMPARE(apps.front().appName, std::string("Dup System"));
        // Adding or removing a protected identifier means changing this count as well.
        QCOMPARE(AppInfoFetcher::protectedBundleIDs().size(), size_t(28));
        QVERIFY(!AppInfoFetcher::shared().fetchApp(m_root + "/Applications/Safari.app"));
    }

    void sortedCaseInsensitivelyAndStably()
    {
        // Apple, apple and APPLE are equal when case is ignored, so they keep the order of their
        // roots: system, home, shared. That gives t.2, t.4, t.5, then banana and cherry.
        app("sys/Applications/1.app", "t.1", "banana");
        app("sys/Applications/2.app", "t.2", "Apple");
        app("sys/Applications/3.app", "t.3", "cherry");
        app("home/Applications/4.app", "t.4", "apple");
        app("sys/Users/Shared/5.app", "t.5", "APPLE");
        QCOMPARE(ids(AppInfoFetcher::shared().fetchInstalledApps()),
                 (std::vector<std::string>{"t.2", "t.4", "t.5", "t.1", "t.3"}));
    }

    void sizesAreAllocatedBytesOfTheWholeBundle()
    {
        const std::string path = bundle("sys/Applications/Big.app", {{"CFBundleIdentifier", "t.big"}}, false, 70000);
        m_fixture->file("sys/Applications/Big.app/Contents/Resources/deep/er/data", 12345);
        // Hidden, so allocatedBytes() leaves it out and the fetcher has to do the same.
        m_fixture->file("sys/Applications/Big.app/Contents/.hidden", 50000);
        const auto apps = AppInfoFetcher::shared().fetchInstalledApps();
        QCOMPARE(apps.size(), size_t(1));
        // Keeps the next comparison from passing with zero on both sides.
        QVERIFY(apps[0].size > 70000);
        QCOMPARE(apps[0].size, allocatedBytes(path));
    }

    void listingsGiveNewIds()
    {
        app("sys/Applications/A.app", "t.a", "A");
        const auto first = AppInfoFetcher::shared().fetchInstalledApps();
        const auto second = AppInfoFetcher::shared().fetchInstalledApps();
        QCOMPARE(first.size(), size_t(1));
        QCOMPARE(first[0].bundleIdentifier, second[0].bundleIdentifier);
        // The bundle did not change between the two calls, so the records differ only by what is
        // made anew for each listing.
        QVERIFY(!(first[0] == second[0]));
    }

    void systemBundlesAreRefused()
    {
        // The identifier is an ordinary one, so the refusal can only come from where the bundle
        // lies.
        const std::string calculator = app("sys/System/Applications/Calculator.app", "t.calculator", "Calculator");
        QVERIFY(!AppInfoFetcher::shared().fetchApp(calculator));
        // Reached through ".." or a link, a system bundle is refused too.
        QVERIFY(!AppInfoFetcher::shared().fetchApp(m_root + "/Applications/../System/Applications/Calculator.app"));
        m_fixture->symlink("sys/Applications/Calculator.app", calculator);
        QVERIFY(!AppInfoFetcher::shared().fetchApp(m_root + "/Applications/Calculator.app"));
        QVERIFY(AppInfoFetcher::shared().fetchInstalledApps().empty());
    }

    void singleBundleHandedIn()
    {
        // Lies outside the folders that are listed: fetchApp() accepts a bundle from there and
        // keeps the path as it was given.
        const std::string anywhere = app("downloads/Tool.app", "t.tool", "Tool");
        auto record = AppInfoFetcher::shared().fetchApp(anywhere);
        QVERIFY(record);
        QCOMPARE(record->bundleIdentifier, std::string("t.tool"));
        QCOMPARE(record->path, anywhere);
        QCOMPARE(record->size, allocatedBytes(anywhere));
        QVERIFY(!AppInfoFetcher::shared().fetchApp(m_fixture->path("downloads/Missing.app")));
        const std::string upper = app("downloads/Tool2.APP", "t.tool2", "Tool2");
        QVERIFY(!AppInfoFetcher::shared().fetchApp(upper));
        // A plain file with the right suffix is refused, just as in the listing.
        m_fixture->file("downloads/File.app", 10);
        QVERIFY(!AppInfoFetcher::shared().fetchApp(m_fixture->path("downloads/File.app")));
    }
};

QTEST_GUILESS_MAIN(TestAppInfoFetcher)
#include "tst_appinfofetcher.moc"
