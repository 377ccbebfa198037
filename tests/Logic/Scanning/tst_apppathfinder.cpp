/*
 * Checks how AppPathFinder decides that a file belongs to an application and which paths it
 * returns. matchesApp() is tried on bare names and filterSubpaths() on bare path sets, while
 * findPaths() and findPathsAsync() search folder trees that each test writes below a fixture.
 * init() sets up the fixture, two environment guards and the bundle of the example application
 * before each test function or data row, and cleanup() takes them down. Found paths are made
 * relative to the fixture and turned into ordered lists, so expected values can be written as
 * short literals.
 */
#include <QtTest>
#include <filesystem>
#include <optional>
#include <plist/plist.h>
#include <set>

#include "Guards.h"
#include "Logic/Scanning/AppPathFinder.h"
#include "Logic/Scanning/StringNormalization.h"
#include "Paths/Paths.h"
#include "TestSupport.h"

using namespace tidvex;
using Sensitivity = AppPathFinder::Sensitivity;
using Paths = std::set<std::string>;

// Needed for the sensitivity column, since QtTest stores the values of a data row by their meta
// type.
Q_DECLARE_METATYPE(Sensitivity)

namespace {

// Container metadata with the owner as its only key. The container test puts it into folders whose
// names say nothing about the application, so this key is the only link between the two.
std::string metadataPlist(const std::string& owner)
{
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "MCMMetadataIdentifier", plist_new_string(owner.c_str()));
    char* data = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &data, &length);
    // Binary output contains zero bytes, so the string is built from the length and not up to the
    // first zero.
    std::string bytes(data, length);
    std::free(data);
    plist_free(dict);
    return bytes;
}

// The set is already in byte order; the list form lets a failed QCOMPARE point at the first
// element that differs.
QStringList sorted(const Paths& paths)
{
    QStringList out;
    for (const auto& p : paths)
        out << QString::fromStdString(p);
    return out;
}

}  // namespace

class TestAppPathFinder : public QObject {
    Q_OBJECT
    test::HomeAndSystemRoot* m_fixture = nullptr;
    // Optional, so that the guards can start in init() and end in cleanup() instead of living as
    // long as the test object.
    std::optional<test::EnvironmentGuard> m_cacheHome, m_tmp;
    std::string m_home, m_root;

    // The bundle path is the one init() creates, so tests using this application expect the bundle
    // itself among the results. The two empty values are the entitlements and the team identifier.
    AppPathFinder::AppInfo editor() const
    {
        return {"Example Editor", "com.example.editor", m_root + "/Applications/Example Editor.app", std::nullopt,
                std::nullopt};
    }
    // Found paths relative to the fixture.
    Paths relative(const Paths& found) const
    {
        // A path that does not begin with the fixture's root is kept whole, so a stray result from
        // elsewhere on the disk shows up in the comparison. The extra 1 removes the slash after
        // the root.
        Paths out;
        for (const auto& p : found)
            out.insert(p.rfind(m_fixture->root() + "/", 0) == 0 ? p.substr(m_fixture->root().size() + 1) : p);
        return out;
    }
    Paths find(const AppPathFinder::AppInfo& info, Sensitivity sensitivity = Sensitivity::enhanced)
    {
        // Locations is built on each call, after init() has put the fixture and the environment
        // guards in place.
        return relative(AppPathFinder(info, Locations(), sensitivity).findPaths());
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = new test::HomeAndSystemRoot;
        m_home = m_fixture->home;
        m_root = m_fixture->systemRoot;
        // The guards begin after the fixture exists and are reset before it is deleted, so their
        // lifetime lies within the fixture's.
        m_cacheHome.emplace("XDG_CACHE_HOME", std::nullopt);
        m_tmp.emplace("TMPDIR", std::nullopt);
        m_fixture->mkdir("sys/Applications/Example Editor.app/Contents");
    }
    void cleanup()
    {
        m_cacheHome.reset();
        m_tmp.reset();
        delete m_fixture;
    }

    // The name test, with the sensitivity table.
    void nameTest_data()
    {
        // The name column is written in the form names have once normalised, lower case without
        // spaces or punctuation; matchesApp() is handed it as it stands.
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Sensitivity>("sensitivity");
        QTest::addColumn<bool>("matches");
        // Each level accepts more than the one before. Rows that expect a refusal mostly use the
        // widest level that must still refuse, rows that expect a match the narrowest that must
        // accept.
        const auto s = Sensitivity::strict, e = Sensitivity::enhanced, d = Sensitivity::deep;
        // Four-character names never match by name, bundle file name or letters.
        QTest::newRow("short name") << "Bear" << "net.shiny.bear" << "Bear.app" << "bear" << d << false;
        QTest::newRow("short name inside") << "Bear" << "net.shiny.bear" << "Bear.app" << "bearnotes" << d << false;
        // A short name does not shut the application out: the identifier becomes netshinybear,
        // which is contained in netshinybearprefs, and that is enough even under strict.
        QTest::newRow("short name, identifier") << "Bear" << "net.shiny.bear" << "Bear.app" << "netshinybearprefs" << s << true;
        // Identifier containment under strict; names must be equal under strict.
        QTest::newRow("strict identifier") << "Example Editor" << "com.example.editor" << "Example Editor.app"
                                           << "comexampleeditor" << s << true;
        QTest::newRow("strict name equal") << "Example Editor" << "com.example.editor" << "Example Editor.app"
                                           << "exampleeditor" << s << true;
        // Contains exampleeditor but is not equal to it, and neither does it contain
        // comexampleeditor, so strict has nothing to accept it by.
        QTest::newRow("strict name contained") << "Example Editor" << "com.example.editor" << "Example Editor.app"
                                               << "exampleeditorbackups" << s << false;
        QTest::newRow("enhanced name contained") << "Example Editor" << "com.example.editor" << "Example Editor.app"
                                                 << "exampleeditorbackups" << e << true;
        // Neither the name Shown nor the identifier occurs in bundlenamecache. The match comes
        // from the bundle's file name, which normalises to bundlename.
        QTest::newRow("bundle file name") << "Shown" << "org.x.y" << "Bundle Name.app" << "bundlenamecache" << e << true;
        // Last two identifier components.
        QTest::newRow("last two, strict") << "Pad" << "com.acme.pad" << "Pad.app" << "acmepaddata" << s << false;
        // com.acme.pad gives acmepad, which is contained in acmepaddata. The whole identifier,
        // comacmepad, is not, and Pad is too short to match by name.
        QTest::newRow("last two, enhanced") << "Pad" << "com.acme.pad" << "Pad.app" << "acmepaddata" << e << true;
        QTest::newRow("last two, deep") << "Pad" << "com.acme.pad" << "Pad.app" << "acmepaddata" << d << true;
        // Base identifier of a helper and name without version.
        QTest::newRow("base identifier") << "Helper" << "com.example.app.Helper" << "Helper.app"
                                         << "comexampleappdata" << e << true;
        // Without the trailing 3 the name becomes photoeditor, which is contained in
        // photoeditorcache. Strict asks for equal names, so the next row is refused.
        QTest::newRow("stripped version, enhanced") << "Photo Editor 3" << "org.p.e" << "PE.app" << "photoeditorcache" << e
                                                    << true;
        QTest::newRow("stripped version, strict") << "Photo Editor 3" << "org.p.e" << "PE.app" << "photoeditorcache" << s
                                                  << false;
        // Company part only under deep.
        QTest::newRow("company, enhanced") << "Tool" << "com.vendorname.tool" << "Tool.app" << "vendornamestuff" << e
                                           << false;
        // Only vendorname, the middle part of the identifier, occurs in this name, so the match
        // rests on that part alone.
        QTest::newRow("company, deep") << "Tool" << "com.vendorname.tool" << "Tool.app" << "vendornamestuff" << d << true;
        // Rules: exclusions win, inclusions claim.
        QTest::newRow("chrome rule exclude") << "Google Chrome" << "com.google.Chrome" << "Google Chrome.app"
                                             << "itermgooglechrome" << e << false;
        // googleupdater contains neither googlechrome nor comgooglechrome, so only an inclusion
        // rule can claim it at this level.
        QTest::newRow("chrome rule include") << "Google Chrome" << "com.google.Chrome" << "Google Chrome.app"
                                             << "googleupdater" << e << true;
        QTest::newRow("rule needs equal identifier") << "IntelliJ IDEA" << "com.jetbrains.intellij" << "IntelliJ.app"
                                                     << "jcefcache" << d << false;
        // The rule is tied to the identifier jetbrains as a whole. Here it is equal and the rule
        // claims jcefcache even under strict; in the row above it is only one part of the
        // identifier and claims nothing, even under deep.
        QTest::newRow("rule identifier jetbrains") << "Toolbox" << "jetbrains" << "Toolbox.app" << "jcefcache" << s << true;
        // The application's own name is contained in this one, so an exclusion has to turn it
        // away. The rule text has capitals and hyphens and must be normalised before it can be
        // compared.
        QTest::newRow("normalised exclusion") << "Xcode" << "com.apple.dt.Xcode" << "Xcode.app"
                                              << normalizedForMatching("Cleaner-For-Xcode").c_str() << e << false;
        QTest::newRow("empty name never matches") << "Example Editor" << "com.example.editor" << "Example Editor.app"
                                                  << "" << d << false;
    }
    void nameTest()
    {
        QFETCH(QString, appName);
        QFETCH(QString, identifier);
        QFETCH(QString, bundle);
        QFETCH(QString, name);
        QFETCH(Sensitivity, sensitivity);
        QFETCH(bool, matches);
        // Nothing is created at this path: the test is about names, and only the last component of
        // the path plays a part.
        AppPathFinder finder({appName.toStdString(), identifier.toStdString(), "/x/" + bundle.toStdString(),
                              std::nullopt, std::nullopt},
                             Locations(), sensitivity);
        QCOMPARE(finder.matchesApp(name.toStdString()), matches);
    }

    void entitlementsAndTeam()
    {
        // group.Shared-Box is compared as groupsharedbox. Strict accepts just the equal name,
        // enhanced also a longer name containing it, and the team identifier counts only under
        // deep.
        AppPathFinder::AppInfo info{"Tool", "org.t.t", "/x/Tool.app", std::vector<std::string>{"group.Shared-Box", ""},
                                    std::string("ABCDE12345")};
        AppPathFinder strict(info, Locations(), Sensitivity::strict);
        AppPathFinder enhanced(info, Locations(), Sensitivity::enhanced);
        AppPathFinder deep(info, Locations(), Sensitivity::deep);
        QVERIFY(strict.matchesApp("groupsharedbox"));
        QVERIFY(!strict.matchesApp("groupsharedboxdata"));
        QVERIFY(enhanced.matchesApp("groupsharedboxdata"));
        QVERIFY(!enhanced.matchesApp("abcde12345group"));
        QVERIFY(deep.matchesApp("abcde12345group"));
        // The empty entitlement is dropped, not contained in everything.
        QVERIFY(!deep.matchesApp("unrelated"));
    }

    void filterSubpaths_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");
        // Only /a/b/c lies below /a/b; the other two merely share its leading characters. In byte
        // order the space sorts before the slash, so "/a/b c/d" falls between /a/b and /a/b/c, and
        // comparing each path with just its predecessor would miss the nesting.
        QTest::newRow("nested") << QStringList{"/a/b", "/a/b/c", "/a/bc", "/a/b c/d"}
                                << QStringList{"/a/b", "/a/b c/d", "/a/bc"};
        // /a/./b/ becomes /a/b and /a//b/x becomes /a/b/x, which then lies below the first. As raw
        // text neither is a prefix of the other.
        QTest::newRow("standardised first") << QStringList{"/a/./b/", "/a//b/x"} << QStringList{"/a/b"};
        // A bundle in the trash with nothing else found leaves nothing to report, so the result is
        // empty. Once another path is found, as in the next row, the bundle stays in.
        QTest::newRow("lone trash item") << QStringList{"/h/.Trash/Foo.app"} << QStringList{};
        QTest::newRow("trash item with another")
            << QStringList{"/h/.Trash/Foo.app", "/h/Library/Foo"} << QStringList{"/h/.Trash/Foo.app", "/h/Library/Foo"};
    }
    void filterSubpaths()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        Paths in;
        for (const auto& p : input)
            in.insert(p.toStdString());
        // sorted() yields byte order, so the expected lists have to be written in that order too.
        QCOMPARE(sorted(AppPathFinder::filterSubpaths(in)), expected);
    }

    void walkRules()
    {
        const std::string lib = "home/Library/";
        m_fixture->file(lib + "Preferences/com.example.editor.plist", 10);
        // The matching folder is the whole answer; Sub below it must not be listed separately.
        m_fixture->mkdir(lib + "Application Support/Example Editor/Sub");
        m_fixture->file(lib + "Caches/com.example.editor/data", 10);
        // Third level of the Library: the holding folder is collected, unless it has a
        // standard Library name.
        m_fixture->file(lib + "Frameworks/Vendor/ExampleEditorKit", 10);
        m_fixture->file(lib + "Custom/Caches/example-editor.log", 10);
        // A holding folder with anything else in it (another tool's entry, a name the skip
        // rules keep) is not the application's: only the matching entries are collected.
        m_fixture->file(lib + "Frameworks/Mixed/ExampleEditorKit", 10);
        m_fixture->file(lib + "Frameworks/Mixed/OtherKit", 10);
        m_fixture->file(lib + "Frameworks/Browsed/ExampleEditorKit", 10);
        m_fixture->file(lib + "Frameworks/Browsed/.DS_Store", 10);
        // Not entered: a skipDeepSearch name right below the Library, and anything deeper
        // than the levels read.
        m_fixture->file(lib + "Mail/example editor", 10);
        // Custom, Deeper and Still are three levels, so the matching file sits on the fourth, one
        // below the last level read.
        m_fixture->file(lib + "Custom/Deeper/Still/example editor", 10);
        // Skipped by path and by name prefix.
        m_fixture->file("home/.config/example-editor/settings", 10);
        m_fixture->file(lib + "Caches/.DS_Store", 10);
        // The rest of the name would match the application; the prefix alone keeps it out.
        m_fixture->file(lib + "Caches/reminders-example-editor", 10);
        // Not related at all.
        m_fixture->file(lib + "Caches/Other Tool/x", 10);

        const Paths found = find(editor());
        // Vendor stands in for the single file it holds, while Mixed and Browsed give only the
        // matching entry.
        const Paths expected{"sys/Applications/Example Editor.app",
                             "home/Library/Preferences/com.example.editor.plist",
                             "home/Library/Application Support/Example Editor",
                             "home/Library/Caches/com.example.editor",
                             "home/Library/Frameworks/Vendor",
                             "home/Library/Frameworks/Mixed/ExampleEditorKit",
                             "home/Library/Frameworks/Browsed/ExampleEditorKit",
                             "home/Library/Custom/Caches/example-editor.log"};
        QCOMPARE(sorted(found), sorted(expected));
    }

    void symbolicLinksAreCollectedButNeverEntered()
    {
        // A link whose own name matches is collected as itself.
        m_fixture->mkdir("outside/target");
        // The target's name matches nothing, so the link can only be found by its own name.
        m_fixture->symlink("home/Library/Caches/Example Editor Link", m_fixture->path("outside/target"));
        // A link to a folder holding a match: the match lies outside and is not collected.
        m_fixture->file("outside/holder/com.example.editor.plist", 10);
        // The link's name does not match, but the file behind it does. If the search followed the
        // link, that file would turn up in the result below the link's path.
        m_fixture->symlink("home/Library/Preferences/holder", m_fixture->path("outside/holder"));
        m_fixture->symlink("home/Library/Caches/holder", m_fixture->path("outside/holder"));
        // A dangling link is passed over.
        m_fixture->symlink("home/Library/Caches/example-editor-dangling", m_fixture->path("nothing"));
        const Paths found = find(editor());
        QCOMPARE(sorted(found),
                 sorted(Paths{"sys/Applications/Example Editor.app", "home/Library/Caches/Example Editor Link"}));
    }

    void containersByMetadataAndName()
    {
        const std::string containers = "home/Library/Containers/";
        const std::string byMetadata = "0A1B2C3D-0000-4000-8000-00000000000A";
        // Its metadata differs from the application's identifier only in a capital E. It is
        // missing from the expected set, so owners are compared case-sensitively.
        const std::string wrongCase = "0A1B2C3D-0000-4000-8000-00000000000B";
        m_fixture->write(containers + byMetadata + "/.com.apple.containermanagerd.metadata.plist",
                         metadataPlist("com.example.editor"));
        m_fixture->write(containers + wrongCase + "/.com.apple.containermanagerd.metadata.plist",
                         metadataPlist("com.example.Editor"));
        m_fixture->mkdir(containers + "com.example.editor");
        // Found by metadata and name even with no search location at all.
        AppPathFinder finder(editor(), [] {
            // The lambda is called on the spot, because the search paths have to be emptied before
            // the finder receives its Locations.
            Locations l;
            l.appSearch.paths.clear();
            return l;
        }(), Sensitivity::enhanced);
        QCOMPARE(sorted(relative(finder.findPaths())),
                 sorted(Paths{"sys/Applications/Example Editor.app", "home/Library/Containers/" + byMetadata,
                              "home/Library/Containers/com.example.editor"}));
    }

    void forcedInclusionsOfTheRule()
    {
        // The bundle's file name gives only the four letters of Code, too short to match by name,
        // so this folder has to come from the application's rule.
        m_fixture->mkdir("home/Library/Application Support/Code/User");
        AppPathFinder::AppInfo code{"Visual Studio Code", "com.microsoft.VSCode", m_root + "/Applications/Code.app",
                                    std::nullopt, std::nullopt};
        m_fixture->mkdir("sys/Applications/Code.app");
        Locations none;
        // With no search paths left, a walk cannot find the folder by chance.
        none.appSearch.paths.clear();
        QCOMPARE(sorted(relative(AppPathFinder(code, none, Sensitivity::enhanced).findPaths())),
                 sorted(Paths{"sys/Applications/Code.app", "home/Library/Application Support/Code"}));
    }

    void bundleInTheTrash()
    {
        m_fixture->mkdir("home/.Trash/Gone Tool.app");
        AppPathFinder::AppInfo gone{"Gone Tool", "org.gone.tool", m_home + "/.Trash/Gone Tool.app", std::nullopt,
                                    std::nullopt};
        // The bundle exists and is found, but filterSubpaths() drops a trash item that is alone.
        QVERIFY(find(gone).empty());
        // With one leftover file the bundle is reported again, so the result holds both.
        m_fixture->file("home/Library/Preferences/org.gone.tool.plist", 10);
        QCOMPARE(find(gone).size(), size_t(2));
    }

    // Folders every application writes into are never collected whole, whether or not
    // another application's entry is in them at the moment: only this application's entries.
    void sharedFoldersGiveTheirMatchingEntries_data()
    {
        QTest::addColumn<bool>("othersPresent");
        QTest::newRow("beside other applications' entries") << true;
        QTest::newRow("alone in the shared folder") << false;
    }
    void sharedFoldersGiveTheirMatchingEntries()
    {
        QFETCH(bool, othersPresent);
        // Each pair is a shared folder and an entry in it. An entry with a slash is a folder of
        // the application, and that folder is expected, not the file inside it.
        const std::vector<std::pair<std::string, std::string>> shared{
            {"home/Library/Preferences/ByHost", "com.example.editor.0A1B2C3D.plist"},
            {"home/Library/Logs/DiagnosticReports", "Example Editor_2024-05-01-101010_host.crash"},
            {"home/Library/Application Support/CrashReporter", "Example Editor_0A1B2C3D.plist"},
            {"home/Library/Caches/com.crashlytics", "com.example.editor/session"},
            {"home/Library/Caches/org.sparkle-project.Sparkle", "Example Editor/update.zip"},
            {"sys/Library/Logs/DiagnosticReports", "Example Editor_2024-05-02-080000_host.crash"},
        };
        Paths expected{"sys/Applications/Example Editor.app"};
        for (const auto& [folder, entry] : shared) {
            m_fixture->file(folder + "/" + entry, 10);
            // Cuts the entry at its first slash: com.example.editor/session gives
            // com.example.editor. Without a slash find() returns npos and substr() keeps the whole
            // entry.
            expected.insert(folder + "/" + entry.substr(0, entry.find('/')));
            if (othersPresent) {
                m_fixture->file(folder + "/Other Tool_2024-05-01-101010_host.crash", 10);
                m_fixture->file(folder + "/org.other.tool/data", 10);
            }
        }
        // Repeated because a result that depended on the order in which folders are visited could
        // be right once by luck.
        for (int run = 0; run < 5; ++run)
            QCOMPARE(sorted(find(editor())), sorted(expected));
    }

    // A search location, a folder above one, or a standard Library folder is never itself
    // a related file, whatever the application is called or identified; what matches inside
    // such a folder still is. One fixture serves the whole table.
    void standardFoldersAreNeverCollected()
    {
        // Each word occurs in the name of a folder that must not be collected, such as Support in
        // Application Support. An application called or identified like this would claim that
        // folder if names alone decided.
        const std::vector<std::string> words{"Caches",     "Cache",        "Preferences", "Support", "Application",
                                             "Containers", "Launch",       "Agents",      "Daemon",  "State",
                                             "Storages",   "Services",     "WebKit",      "Library", "Shared",
                                             "local",      "CrashReporter"};
        // Gives each standard folder some content that no word matches, so the folders exist and
        // an unwanted hit can only be the folder itself.
        for (const auto& name : Locations::standardLibrarySubdirectories()) {
            m_fixture->file("home/Library/" + name + "/unrelated.item/x", 10);
            m_fixture->file("sys/Library/" + name + "/unrelated.item/x", 10);
        }
        for (const char* folder :
             {"home/Library/Application Support/CrashReporter", "home/Library/Caches/com.crashlytics",
              "home/Library/Logs/DiagnosticReports", "sys/Users/Shared/Library/Application Support",
              "sys/usr/local/share", "home/.cache"})
            m_fixture->file(std::string(folder) + "/unrelated.item/x", 10);
        // Built once, after the folders have been written, and used for all 34 searches: 17 words,
        // each as a name and as an identifier.
        const Locations locations;
        for (const auto& w : words) {
            // Only this word's files at a time: "Cache" would find "Caches Settings".
            const std::string settings = m_fixture->file("home/Library/Preferences/" + w + " Settings.plist", 10);
            const std::string bundle = m_fixture->mkdir("sys/Applications/" + w + ".app");
            // The word takes one role at a time and the other gets a neutral value, so a failure
            // tells which of the two let a folder through.
            for (bool asIdentifier : {false, true}) {
                const AppPathFinder::AppInfo info{asIdentifier ? "Tool Name" : w, asIdentifier ? w : "org.vendor.tool",
                                                  m_root + "/Applications/" + w + ".app", std::nullopt, std::nullopt};
                const Paths found = relative(AppPathFinder(info, locations, Sensitivity::deep).findPaths());
                const Paths expected{"sys/Applications/" + w + ".app",
                                     "home/Library/Preferences/" + w + " Settings.plist"};
                // Compared by hand so that the message can name the word and its role, which a
                // plain QCOMPARE inside the loop would not show.
                if (found != expected)
                    QFAIL(qPrintable(QString("%1 %2: %3")
                                         .arg(asIdentifier ? "identified" : "named", QString::fromStdString(w),
                                              sorted(found).join(", "))));
            }
            // Plain remove() is enough for the bundle as well, since it was created as an empty
            // folder. Left in place, Caches.app would be found again when the word is Cache.
            std::filesystem::remove(settings);
            std::filesystem::remove(bundle);
        }
    }

    void sameAnswerEveryRun()
    {
        // Reached by the Caches location as items and by the Library walk as third-level
        // matches: the items are the answer every time, never the folders holding them (some
        // hold another tool's file as well).
        Paths expected{"sys/Applications/Example Editor.app"};
        for (int i = 0; i < 30; ++i) {
            const std::string vendor = "home/Library/Caches/Vendor" + std::to_string(i);
            m_fixture->file(vendor + "/Example Editor Data", 10);
            // Every third folder, ten of the thirty, also holds a foreign file. The expected entry
            // is the same either way.
            if (i % 3 == 0)
                m_fixture->file(vendor + "/Other Tool Data", 10);
            expected.insert(vendor + "/Example Editor Data");
        }
        // These folders match nothing and must not appear in the result.
        for (int i = 0; i < 30; ++i)
            m_fixture->file("home/Library/Caches/Filler" + std::to_string(i) + "/x", 10);
        for (int run = 0; run < 20; ++run)
            QCOMPARE(sorted(find(editor())), sorted(expected));
    }

    void asyncAnswersOnceOnTheMainThread()
    {
        m_fixture->file("home/Library/Preferences/com.example.editor.plist", 10);
        int calls = 0;
        Paths answer;
        QThread* thread = nullptr;
        // A token for the life of the completion: the lambda holds a copy, so the weak pointer
        // expires only when the last copy of the lambda is gone.
        auto alive = std::make_shared<int>();
        const std::weak_ptr<int> searching = alive;
        // The finder is a temporary that is destroyed at the end of this statement, so the search
        // has to carry on without it. The completion refers to local variables and must not run
        // after this function has returned.
        AppPathFinder(editor(), Locations(), Sensitivity::enhanced).findPathsAsync([&, alive](Paths found) {
            ++calls;
            answer = std::move(found);
            thread = QThread::currentThread();
        });
        // Gives up the test's own reference, without which the token would never expire.
        alive.reset();
        QCOMPARE(calls, 0);  // never before returning
        // Processes events while it waits, which is what lets the queued answer arrive on this
        // thread.
        QTRY_COMPARE(calls, 1);
        QCOMPARE(thread, QCoreApplication::instance()->thread());
        // The bundle and the preference file.
        QCOMPARE(relative(answer).size(), size_t(2));
        // The search keeps its completion until it has ended and its queued answer has run:
        // once no copy is left, no second answer can come.
        QTRY_VERIFY(searching.expired());
        QCOMPARE(calls, 1);
        // The synchronous call gives the same answer.
        QCOMPARE(sorted(AppPathFinder(editor(), Locations(), Sensitivity::enhanced).findPaths()), sorted(answer));
    }

    void asyncSkipsAGoneContext()
    {
        int calls = 0;
        auto* context = new QObject;
        // The same kind of token as in the test above: it tells when the completion has been let
        // go, although it is never called.
        auto alive = std::make_shared<int>();
        const std::weak_ptr<int> searching = alive;
        AppPathFinder(editor(), Locations(), Sensitivity::enhanced)
            .findPathsAsync([&, alive](Paths) { ++calls; }, context);
        alive.reset();
        // No events have been processed since the search began, so a queued answer cannot have run
        // yet, even if the search is already over. Deleting the context here therefore always
        // comes before delivery.
        delete context;
        // Ended and its queued answer dropped: no copy of the completion is left.
        QTRY_VERIFY(searching.expired());
        // Checked only after the last copy of the completion has gone, so no later call can change
        // the count.
        QCOMPARE(calls, 0);
    }
};

QTEST_GUILESS_MAIN(TestAppPathFinder)
#include "tst_apppathfinder.moc"
