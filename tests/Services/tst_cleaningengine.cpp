#include <QtTest>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LogCapture.h"
#include "Paths/Paths.h"
#include "Platform/ProcessRunner.h"
#include "Platform/UserDefaults.h"
#include "Removal/RemovalRules.h"
#include "Removal/TreeRemover.h"
#include "ScriptedFileOperations.h"
#include "Services/CleaningEngine.h"
#include "Services/ScanEngine.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

// Stands in for the disk utility: records the call, "starts" or not.
class FakeDiskUtility : public ProcessRunner {
public:
    // True gives a started process with exit status 0; false gives one that never started, with
    // status -1 and the text the engine is expected to log.
    bool startable = true;
    std::vector<std::string> calls;
    ProcessResult run(const std::string& executable, const std::vector<std::string>& arguments,
                      const ProcessOptions&) override
    {
        // Executable and arguments are joined with single spaces, so a test can compare a whole
        // command as one string. An argument that itself holds a space could not be told from two
        // arguments.
        std::string call = executable;
        for (const auto& a : arguments)
            call += " " + a;
        // Recorded before startable is looked at, so a call that fails to start is listed too.
        calls.push_back(call);
        ProcessResult r;
        r.started = startable;
        r.startError = startable ? "" : "No such file or directory";
        r.exitStatus = startable ? 0 : -1;
        return r;
    }
};

// Builds an item as if it had been listed, with the last path component as its name. The size is
// only what the item claims; it need not match the file, and several tests rely on that.
CleanableItem item(const std::string& path, CleaningCategory category = CleaningCategory::userCache, int64_t size = 10)
{
    return CleanableItem(paths::lastComponent(path), path, size, category, true);
}

}  // namespace

// Item removal: the allowed roots by components, the large-file rule, links, the double
// resolution, permission deferral, progress order, and the purge.
class TestCleaningEngine : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Fixture> m_fx;
    std::unique_ptr<test::ScriptedFileOperations> m_files;
    // Built anew on each call, so a home changed by useHome() is taken into account.
    RemovalRules rules() const { return RemovalRules(m_files->homeDirectory()); }
    FakeDiskUtility m_disk;
    // Holds plain pointers to m_files and m_disk, so both must outlive it. Members are destroyed
    // in reverse order of declaration, which puts the engine first.
    std::unique_ptr<CleaningEngine> m_engine;
    std::string m_root, m_home, m_sys;

    // Declared outside the slots section, so QtTest does not run it as a test.
    void useHome(const std::string& home)
    {
        m_files->home = home;
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::Fixture>();
        // Refusal lines show resolved paths. Taking the root in resolved form keeps the expected
        // strings equal even when the temporary folder is itself reached through a link.
        m_root = *paths::resolved(m_fx->root());
        m_home = m_fx->mkdir("home");
        m_sys = m_fx->mkdir("sys");
        // From here on, system places such as /tmp are looked for below the fixture's "sys" folder
        // instead of on the real machine.
        paths::setSystemRoot(m_sys);
        m_files = std::make_unique<test::ScriptedFileOperations>(m_root);
        m_files->home = m_home;
        // Assigning a fresh value drops the calls and the startable flag of the previous test,
        // while the address handed to the engine on the next line stays the same.
        m_disk = FakeDiskUtility();
        m_engine = std::make_unique<CleaningEngine>(CleaningEngine::Dependencies{m_files.get(), nullptr, &m_disk});
        // Comes last, so that lines logged during the set-up do not count in tests that compare
        // the whole log.
        test::clearLog();
    }

    void cleanup()
    {
        // Checked after every test, so a violation fails even a test that does not look for one.
        // The conditional keeps front() from being called on an empty vector.
        QVERIFY2(m_files->violations.empty(), m_files->violations.empty() ? "" : m_files->violations.front().c_str());
        paths::setSystemRoot("");
        // The engine goes before the file operations it points to, and the fixture with the files
        // goes last.
        m_engine.reset();
        m_files.reset();
        m_fx.reset();
    }

    void allowedRoots_data()
    {
        QTest::addColumn<QString>("relative");  // below the fixture; "home/..." or "sys/..."
        QTest::addColumn<bool>("allowed");
        QTest::newRow("in Caches") << "home/Library/Caches/com.x" << true;
        // A root named directly counts as allowed. A link that leads to a whole root is refused
        // instead, see linkToAWholeRootIsRefused().
        QTest::newRow("Caches itself") << "home/Library/Caches" << true;
        // "CachesOld" begins with the text "Caches", so a plain string prefix test would let it
        // through. Only a comparison of whole path components tells the two apart.
        QTest::newRow("sibling CachesOld") << "home/Library/CachesOld/com.x" << false;
        QTest::newRow("Library itself") << "home/Library" << false;
        QTest::newRow(".npm itself") << "home/.npm" << true;
        // The same trap for a single file: ".npmrc" begins with ".npm" but is a separate entry
        // beside it.
        QTest::newRow(".npmrc beside it") << "home/.npmrc" << false;
        QTest::newRow("in .cache") << "home/.cache/pip/x" << true;
        QTest::newRow("in Application Support") << "home/Library/Application Support/App/x" << true;
        QTest::newRow("in DerivedData") << "home/Library/Developer/Xcode/DerivedData/P" << true;
        QTest::newRow("Developer elsewhere") << "home/Library/Developer/Other" << false;
        QTest::newRow("Pictures") << "home/Pictures/p.jpg" << false;
        QTest::newRow("home itself") << "home" << false;
        // Rows starting with "sys/" stand for absolute system paths, because init() made that
        // folder the system root. Both spellings of the log folder, with and without "private",
        // must be accepted.
        QTest::newRow("system var/log") << "sys/var/log/syslog" << true;
        QTest::newRow("system private/var/log") << "sys/private/var/log/syslog" << true;
        QTest::newRow("system tmp") << "sys/tmp/x" << true;
        QTest::newRow("system tmpfoo") << "sys/tmpfoo/x" << false;
        QTest::newRow("system Library/Caches") << "sys/Library/Caches/x" << true;
        QTest::newRow("system Library") << "sys/Library/Preferences/x" << false;
        // Read as text this lies below Caches, but the ".." leads to Library/Preferences2/x. The
        // rule must judge where the path ends up.
        QTest::newRow("dot-dot out of Caches") << "home/Library/Caches/../Preferences2/x" << false;
        // Only what lies in "files" and "info" may go. The Trash folder itself, its size cache and
        // its "expunged" folder are refused in the rows below.
        QTest::newRow("desktop Trash entry") << "home/.local/share/Trash/files/Old Project" << true;
        QTest::newRow("desktop Trash info file") << "home/.local/share/Trash/info/Old Project.trashinfo" << true;
        QTest::newRow("desktop Trash cache") << "home/.local/share/Trash/directorysizes" << false;
        QTest::newRow("desktop Trash expunged") << "home/.local/share/Trash/expunged/x" << false;
        QTest::newRow("desktop Trash itself") << "home/.local/share/Trash" << false;
        QTest::newRow("other data folder") << "home/.local/share/applications/x.desktop" << false;
        // Tool folders offered whole: they and what is in them, nothing beside or above.
        QTest::newRow("model server logs") << "home/.ollama/logs" << true;
        QTest::newRow("in model server logs") << "home/.ollama/logs/server.log" << true;
        QTest::newRow("model server folder") << "home/.ollama" << false;
        QTest::newRow("model server models") << "home/.ollama/models/blobs/x" << false;
        QTest::newRow("model server keys") << "home/.ollama/id_ed25519" << false;
        QTest::newRow("logs look-alike") << "home/.ollama/logsOld/x" << false;
        QTest::newRow("in chat server logs") << "home/.lmstudio/server-logs/a.log" << true;
        QTest::newRow("chat models") << "home/.lmstudio/models/x" << false;
        QTest::newRow("container build cache") << "home/.docker/buildx/cache/x" << true;
        QTest::newRow("container credentials") << "home/.docker/config.json" << false;
        QTest::newRow("container build state") << "home/.docker/buildx/instances/x" << false;
    }

    void allowedRoots()
    {
        QFETCH(QString, relative);
        QFETCH(bool, allowed);
        // Apart from the home and sys folders, nothing named in the table is created, so the
        // verdict has to come from the path alone, whether or not the entry exists.
        QCOMPARE(rules().isSafeToDelete(m_root + "/" + relative.toStdString()), allowed);
    }

    void realSystemFoldersOnlyThroughTheRoot()
    {
        // With a fixture root set, the real "/tmp" is not an allowed place.
        QVERIFY(!rules().isSafeToDelete("/tmp/x"));
        QVERIFY(!rules().isSafeToDelete("/var/log/syslog"));
        // Clearing the root in the middle of the test makes the real folders the allowed ones. The
        // rules are only asked here and nothing is removed, so using real paths does no harm.
        paths::setSystemRoot("");
        QVERIFY(rules().isSafeToDelete("/tmp/x"));
        QVERIFY(rules().isSafeToDelete("/private/var/log/x"));
        // Shows that clearing the root opens only the listed system places and not the whole file
        // system.
        QVERIFY(!rules().isSafeToDelete("/etc/passwd"));
    }

    void largeFileRule_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("below Downloads") << "home/Downloads/big.iso" << true;
        QTest::newRow("deep below Documents") << "home/Documents/a/b/old.mov" << true;
        QTest::newRow("below Desktop") << "home/Desktop/x" << true;
        // Unlike the cache roots, these folders may never be named themselves; an entry has to lie
        // below them.
        QTest::newRow("Downloads itself") << "home/Downloads" << false;
        QTest::newRow("DownloadsOld") << "home/DownloadsOld/x" << false;
        QTest::newRow("Movies") << "home/Movies/film.mov" << false;
        // The general rule accepts this path and the large-file rule does not, so the category of
        // an item decides which places are open to it.
        QTest::newRow("in Caches") << "home/Library/Caches/x" << false;
    }

    void largeFileRule()
    {
        QFETCH(QString, relative);
        QFETCH(bool, allowed);
        QCOMPARE(rules().isExplicitSingleFileDeletable(m_root + "/" + relative.toStdString()), allowed);
    }

    void anEntryExchangedAfterTheChecksStays()
    {
        // "app" in the caches passes every check; right before the removal it is exchanged
        // with a folder of Documents. The removal holds what is there, finds another entry
        // than the one judged, and refuses it with a line.
        const std::string app = m_fx->mkdir("home/Library/Caches/app");
        m_fx->file("home/Library/Caches/app/blob", 1);
        const std::string twin = m_fx->mkdir("home/Documents/twin");
        m_fx->file("home/Documents/twin/precious", 1);
        // The hook runs after the engine's checks and just before the removal. The exchange leaves
        // an entry at both paths, so a check for mere existence would notice nothing.
        m_files->beforeAct = [&](const std::string& path) {
            if (path == app)
                QCOMPARE(test::exchange(app, twin), 0);
        };
        auto result = m_engine->cleanItems({CleanableItem("app", app, 7, CleaningCategory::userCache, true)}, {});
        QCOMPARE(result.itemsCleaned, 0);
        QCOMPARE(result.errors, std::vector<std::string>{"app at " + app + ": changed since it was checked"});
        // The two files have changed places, which proves that the exchange took place and that
        // neither folder was emptied.
        QVERIFY(m_fx->exists("home/Library/Caches/app/precious"));
        QVERIFY(m_fx->exists("home/Documents/twin/blob"));
    }

    void anEntryExchangedSinceTheScanStays_data()
    {
        // The category travels as an int and is cast back in the test, which spares registering
        // the enum with Qt's meta-type system.
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("exchanged");  // below home: listed, then exchanged before the clean
        QTest::addColumn<QString>("kept");  // below home: listed and left alone
        QTest::newRow("folder listing") << int(CleaningCategory::userCache) << "Library/Caches/app"
                                        << "Library/Caches/other";
        QTest::newRow("tool cache") << int(CleaningCategory::userCache) << ".cache/pip"
                                    << "Library/Caches/other";
        QTest::newRow("fixed folder") << int(CleaningCategory::xcodeJunk) << "Library/Developer/Xcode/DerivedData"
                                      << "Library/Developer/Xcode/Archives";
        // The two .iso names make the test create big files instead of folders, and they lie in
        // two different folders open to the large-file rule.
        QTest::newRow("large file") << int(CleaningCategory::largeFiles) << "Downloads/big.iso"
                                    << "Documents/old.iso";
    }
    void anEntryExchangedSinceTheScanStays()
    {
        // A scan lists two entries; before the clean one of them is exchanged with a folder
        // of Documents, which then sits at the listed path. The clean removes the other and
        // refuses what is not the entry the scan found, with a line.
        QFETCH(int, category);
        QFETCH(QString, exchanged);
        QFETCH(QString, kept);
        for (const QString& rel : {exchanged, kept}) {
            // The large-file row needs entries of 150,000,000 bytes, which a sparse file claims
            // without filling the disk. The other rows become folders with a 2000-byte blob
            // inside.
            if (rel.endsWith(".iso"))
                m_fx->sparse("home/" + rel.toStdString(), 150'000'000);
            else
                m_fx->file("home/" + rel.toStdString() + "/blob", 2000);
        }
        const std::string twin = m_fx->mkdir("home/Documents/twin");
        m_fx->file("home/Documents/twin/precious", 1);
        const std::string swapped = m_home + "/" + exchanged.toStdString();
        const std::string other = m_home + "/" + kept.toStdString();

        // The settings file lies in the fixture, so the user's own preferences cannot change what
        // the scan lists.
        UserDefaults defaults(QString::fromStdString(m_fx->path("defaults.json")));
        ScanEngine scanner(m_home, &defaults);
        std::vector<CleanableItem> listed;
        // The scan may find more than the two entries made above, so the others are dropped.
        // Binding the loop to the items of the returned result keeps that result alive until the
        // loop ends.
        for (const CleanableItem& found : scanner.scanCategory(CleaningCategory(category), {}).items)
            if (found.path == swapped || found.path == other)
                listed.push_back(found);
        // Both entries must really have been listed; otherwise the checks below would say nothing
        // about the clean.
        QCOMPARE(listed.size(), size_t(2));

        // Done between scan and clean, so the entry now at the path no longer matches the one the
        // scan recorded. Here the items come from the scanner, whereas the previous test builds
        // its item by hand and exchanges the entry during the clean.
        QCOMPARE(test::exchange(swapped, twin), 0);
        const auto result = m_engine->cleanItems(listed, {});
        QCOMPARE(result.cleanedPaths, std::set<std::string>{other});
        QVERIFY(!paths::exists(other));
        const std::string name = paths::lastComponent(swapped);
        QCOMPARE(result.errors, std::vector<std::string>{name + " at " + swapped + ": changed since it was checked"});
        QVERIFY(paths::exists(swapped + "/precious"));
        // After the exchange this path holds the entry that was listed, a file in the large-file
        // row and a folder in the others. It must survive as well, because nobody chose that path.
        QVERIFY(paths::exists(twin));
    }

    void overLongPathsGetALine()
    {
        // Deeper than PATH_MAX: made one folder at a time through descriptors.
        const std::string base = m_fx->mkdir("home/Library/Caches/deep");
        std::string path = base;
        // 200 characters stay below the usual limit of 255 for one name, so only the length of the
        // whole path can be at fault.
        const std::string name(200, 'd');
        int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        // Each round adds 201 characters, the slash included. With a PATH_MAX of 4096 the loop
        // stops once the path has 4196 characters or more, well past what a single call accepts.
        while (path.size() < PATH_MAX + 100) {
            // Made relative to the open parent, so the kernel only ever sees the short name.
            // mkdir() with the whole path would fail before the wanted depth is reached.
            QCOMPARE(::mkdirat(fd, name.c_str(), 0700), 0);
            // The child must be opened while the parent's descriptor is still open, since that
            // descriptor is the only handle on the place.
            const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            QVERIFY(next >= 0);
            fd = next;
            path += "/" + name;
        }
        ::close(fd);
        auto result = m_engine->cleanItems({CleanableItem("deep", path, 1, CleaningCategory::userCache, true)}, {});
        QCOMPARE(result.itemsCleaned, 0);
        QCOMPARE(result.errors, std::vector<std::string>{"deep at " + path + ": File name too long"});
        auto trash = m_engine->trashItems({{path, 1}});
        QCOMPARE(trash.trashedCount, 0);
        // Trashing words its line differently from cleaning: only the last path component and the
        // error, without "at" and the path.
        QCOMPARE(trash.errors, std::vector<std::string>{name + ": File name too long"});
        // The path is turned down before any removal or move to the Trash is recorded.
        QVERIFY(m_files->removed.empty() && m_files->trashed.empty());
        // Only a walk through descriptors takes it down again.
        QVERIFY(!TreeRemover::removeTree(base));
    }

    void emptyListReturnsAtOnce()
    {
        int calls = 0;
        // With nothing to do the progress handler is not called at all, not even with 1.0.
        auto result = m_engine->cleanItems({}, [&](double) { ++calls; });
        QCOMPARE(calls, 0);
        QCOMPARE(result.freedSpace, int64_t(0));
        QCOMPARE(result.itemsCleaned, 0);
        QVERIFY(result.errors.empty() && result.cleanedPaths.empty() && result.permissionDeniedItems.empty());
    }

    void progressComesBeforeEachItem()
    {
        const std::string a = m_fx->write("home/Library/Caches/a", "a");
        const std::string refused = m_fx->write("home/Pictures/b", "b");
        const std::string c = m_fx->write("home/Library/Caches/c", "c");
        // The three items cover the three outcomes: removed, refused by the rules, and failed with
        // an error. Progress must be reported for all of them.
        m_files->removeErrors[c] = EBUSY;
        std::vector<std::string> order = {a, refused, c};
        std::vector<double> reported;
        std::vector<bool> presentWhenReported;
        m_engine->cleanItems({item(a), item(refused), item(c)}, [&](double fraction) {
            // The number of reports so far is the index of the item about to be handled, so this
            // line has to come before the push to reported. The entry "a" is the telling one: it
            // is gone after its turn, so finding it here proves that the report came first.
            presentWhenReported.push_back(paths::exists(order[reported.size()]));
            reported.push_back(fraction);
        });
        // The fraction counts the item being started: 1 of 3, 2 of 3, then 3 of 3 = 1.0. The last
        // report therefore arrives before the last item is dealt with.
        QCOMPARE(reported, (std::vector<double>{1.0 / 3.0, 2.0 / 3.0, 1.0}));
        QCOMPARE(presentWhenReported, (std::vector<bool>{true, true, true}));
    }

    void removesWhatIsAllowedAndReportsTheRest()
    {
        const std::string cache = m_fx->file("home/Library/Caches/com.app/blob", 100);
        const std::string folder = paths::parent(cache);
        const std::string sibling = m_fx->file("home/Library/CachesOld/keep", 5);
        const std::string pictures = m_fx->file("home/Pictures/keep.jpg", 5);
        // Only a path and no file behind it, as when an entry disappears between the scan and the
        // clean.
        const std::string gone = m_root + "/home/Library/Caches/never-there";
        auto result = m_engine->cleanItems(
            {item(folder, CleaningCategory::userCache, 4242), item(sibling), item(gone), item(pictures)}, {});
        QVERIFY(!paths::exists(folder));
        QVERIFY(paths::exists(sibling) && paths::exists(pictures));
        QCOMPARE(result.itemsCleaned, 1);
        QCOMPARE(result.freedSpace, int64_t(4242));  // the recorded size, not the size on disk
        QCOMPARE(result.cleanedPaths, std::set<std::string>{folder});
        // The line gives the listed path and then the resolved one. No link is involved here, so
        // both halves are the same.
        const std::vector<std::string> lines{"Skipped symlink or unsafe path: " + sibling + " -> " + sibling,
                                             "Skipped symlink or unsafe path: " + pictures + " -> " + pictures};
        QCOMPARE(result.errors, lines);
        // The missing item is silent: only the two refusals are logged.
        QCOMPARE(test::loggedLines(), (std::vector<std::string>{"warning|cleanItems(_:progressHandler:)|" + lines[0],
                                                                 "warning|cleanItems(_:progressHandler:)|" + lines[1]}));
    }

    // An entry of the desktop's Trash goes together with its info file and its line of the
    // folder-size cache; nothing else of the Trash folder changes.
    void desktopTrashEntryGoesWithItsInfoFile()
    {
        const std::string trash = "home/.local/share/Trash";
        // The item is the folder "Old Project"; the file inside it is only there to give it
        // content.
        const std::string entry = paths::parent(m_fx->file(trash + "/files/Old Project/data", 5000));
        m_fx->write(trash + "/info/Old Project.trashinfo",
                    "[Trash Info]\nPath=/home/u/Old%20Project\nDeletionDate=2026-01-02T10:00:00\n");
        const std::string kept = m_fx->file(trash + "/files/kept.iso", 2000);
        m_fx->write(trash + "/info/kept.iso.trashinfo", "[Trash Info]\nPath=/home/u/kept.iso\n");
        m_fx->write(trash + "/expunged/half-gone", "x");
        // Names in the size cache are percent-encoded, so the entry "Old Project" has to be
        // matched with "Old%20Project". The line for "Other" belongs to no entry here and must
        // still survive.
        m_fx->write(trash + "/directorysizes", "5000 1767348000 Old%20Project\n9000 1767348001 Other\n");
        ::chmod(m_fx->path(trash + "/directorysizes").c_str(), 0600);

        auto result = m_engine->cleanItems({item(entry, CleaningCategory::trashBins, 5000)}, {});
        QCOMPARE(result.itemsCleaned, 1);
        QVERIFY(result.errors.empty());
        QVERIFY(!paths::exists(entry));
        QVERIFY(!m_fx->exists(trash + "/info/Old Project.trashinfo"));
        QVERIFY(paths::exists(kept) && m_fx->exists(trash + "/info/kept.iso.trashinfo"));
        QVERIFY(m_fx->exists(trash + "/expunged/half-gone"));
        // Only the line of the removed entry is gone; the other is kept byte for byte.
        QCOMPARE(test::readFile(m_fx->path(trash + "/directorysizes")), std::string("9000 1767348001 Other\n"));
        struct stat st {};
        QCOMPARE(::stat(m_fx->path(trash + "/directorysizes").c_str(), &st), 0);
        // The cache was set to 0600 before the clean. Rewriting it must not widen its permissions.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        // The four are files, info, expunged and directorysizes. A temporary file left over from
        // the rewrite would make five.
        QCOMPARE(paths::entryNames(m_fx->path(trash)).size(), size_t(4));  // no temporary file left

        // A cache without a line for the entry, or no cache at all, is left as it is.
        const std::string second = m_fx->file(trash + "/files/second", 3000);
        // This entry has neither an info file nor a line in the cache, and it must still be
        // removed.
        m_engine->cleanItems({item(second, CleaningCategory::trashBins, 3000)}, {});
        QVERIFY(!paths::exists(second));
        QCOMPARE(test::readFile(m_fx->path(trash + "/directorysizes")), std::string("9000 1767348001 Other\n"));
    }

    // An info "file" that is a link is not followed, nor removed: the entry alone goes, and
    // the clean says why the info file stayed.
    void desktopTrashInfoLinkIsNotFollowed()
    {
        const std::string outside = m_fx->write("home/Documents/notes.trashinfo", "mine");
        const std::string entry = m_fx->file("home/.local/share/Trash/files/notes", 2000);
        const std::string link = m_fx->symlink("home/.local/share/Trash/info/notes.trashinfo", outside);
        auto result = m_engine->cleanItems({item(entry, CleaningCategory::trashBins, 2000)}, {});
        // The entry counts as cleaned although the result also carries an error line, so a
        // non-empty error list does not mean that nothing was removed.
        QCOMPARE(result.itemsCleaned, 1);
        QVERIFY(!paths::exists(entry));
        QCOMPARE(result.errors,
                 std::vector<std::string>{"Trash info file " + link + ": not a regular file, left in place"});
        QCOMPARE(test::readFile(outside), std::string("mine"));
        QVERIFY(paths::isSymlink(link));
    }

    // The info folder is exchanged for a link to a folder holding a file of the same name
    // after the info file was checked and before it goes: that file stays, the real info
    // file too, and the clean says the info file was left.
    void desktopTrashInfoFolderSwappedBeforeTheUnlink()
    {
        const std::string trash = "home/.local/share/Trash";
        const std::string entry = m_fx->file(trash + "/files/notes", 2000);
        const std::string info = m_fx->write(trash + "/info/notes.trashinfo", "[Trash Info]\n");
        const std::string outside = m_fx->write("home/Documents/notes/notes.trashinfo", "mine");
        // The link lies beside the real info folder, ready to change places with it in one step.
        const std::string swapped = m_fx->symlink(trash + "/info.swap", m_fx->path("home/Documents/notes"));
        // The hook is also called for the info file's own path, not just for the item. At that
        // moment the check of the info file is over and its removal has not begun.
        m_files->beforeAct = [&](const std::string& path) {
            if (path == info)
                QCOMPARE(test::exchange(m_fx->path(trash + "/info"), swapped), 0);
        };
        auto result = m_engine->cleanItems({item(entry, CleaningCategory::trashBins, 2000)}, {});
        QCOMPARE(result.itemsCleaned, 1);
        QVERIFY(!paths::exists(entry));
        QCOMPARE(test::readFile(outside), std::string("mine"));
        // After the exchange the real info folder goes by the name "info.swap", so this is the
        // true info file, which must be left as well.
        QVERIFY(m_fx->exists(trash + "/info.swap/notes.trashinfo"));
        QCOMPARE(result.errors,
                 std::vector<std::string>{"Trash info file " + info + ": changed since it was checked, left in place"});
    }

    // A folder above the Trash is exchanged for a link to a folder holding a Trash and a
    // folder-size cache of its own after the info file was checked: the cache is not
    // rewritten through the link.
    void desktopTrashParentSwappedBeforeTheCacheIsRewritten()
    {
        const std::string trash = "home/.local/share/Trash";
        const std::string entry = m_fx->file(trash + "/files/notes", 2000);
        const std::string info = m_fx->write(trash + "/info/notes.trashinfo", "[Trash Info]\n");
        const std::string sizes = "2000 1767348000 notes\n9000 1767348001 Other\n";
        m_fx->write(trash + "/directorysizes", sizes);
        // Has the same text as the real cache, including a line for "notes". A rewrite that went
        // through the link would drop that line and show up in the comparison below.
        const std::string outside = m_fx->write("home/Documents/share/Trash/directorysizes", sizes);
        const std::string swapped = m_fx->symlink("home/.local/share.swap", m_fx->path("home/Documents/share"));
        m_files->beforeAct = [&](const std::string& path) {
            if (path == info)
                QCOMPARE(test::exchange(m_fx->path("home/.local/share"), swapped), 0);
        };
        auto result = m_engine->cleanItems({item(entry, CleaningCategory::trashBins, 2000)}, {});
        QCOMPARE(result.itemsCleaned, 1);
        QVERIFY(!paths::exists(entry));
        QCOMPARE(test::readFile(outside), sizes);
        // Besides the unchanged text, no temporary file may have been created in the folder behind
        // the link.
        QCOMPARE(paths::entryNames(paths::parent(outside)), std::vector<std::string>{"directorysizes"});
    }

    void freedSpaceDoesNotWrapAround()
    {
        // A sparse file on a tmpfs /tmp can claim almost 8 EiB: the total stops at the
        // largest count instead of turning negative.
        const std::string huge = m_fx->write("sys/tmp/sparse.img", "s");
        const std::string small = m_fx->write("sys/tmp/small", "s");
        // Both files hold one byte; only the recorded sizes count. Adding 4096 to INT64_MAX would
        // overflow a signed number, so the sum has to stay at INT64_MAX.
        auto result = m_engine->cleanItems({item(huge, CleaningCategory::systemJunk, INT64_MAX),
                                            item(small, CleaningCategory::systemJunk, 4096)},
                                           {});
        QCOMPARE(result.itemsCleaned, 2);
        QCOMPARE(result.freedSpace, INT64_MAX);
    }

    void largeFilesFollowTheirOwnRule()
    {
        const std::string download = m_fx->file("home/Downloads/big.iso", 3);
        const std::string movie = m_fx->file("home/Movies/film.mov", 3);
        const std::string downloads = m_root + "/home/Downloads";
        // This file could be cleaned as a user cache. Listed as a large file it is judged by the
        // other rule alone and refused.
        const std::string cache = m_fx->file("home/Library/Caches/x", 3);
        auto result = m_engine->cleanItems({item(download, CleaningCategory::largeFiles),
                                            item(movie, CleaningCategory::largeFiles),
                                            item(cache, CleaningCategory::largeFiles)},
                                           {});
        QCOMPARE(result.cleanedPaths, std::set<std::string>{download});
        QCOMPARE(result.errors.size(), size_t(2));
        QVERIFY(paths::exists(movie) && paths::exists(cache));
        // The folder itself is not deletable under this rule.
        result = m_engine->cleanItems({item(downloads, CleaningCategory::largeFiles)}, {});
        QCOMPARE(result.errors, std::vector<std::string>{"Skipped symlink or unsafe path: " + downloads + " -> " + downloads});
        QVERIFY(paths::exists(downloads));
    }

    void linksDeleteTheirTargetOnlyInsideTheRoots()
    {
        const std::string document = m_fx->write("home/Documents/thesis.tex", "t");
        const std::string log = m_fx->write("home/Library/Logs/app.log", "l");
        const std::string toDocument = m_fx->symlink("home/Library/Caches/doc-link", document);
        const std::string toLog = m_fx->symlink("home/Library/Caches/log-link", log);
        auto result = m_engine->cleanItems({item(toDocument), item(toLog)}, {});
        // The verdict falls on the target: the link itself lies in Caches, but the thesis it leads
        // to does not lie in an allowed root.
        QCOMPARE(result.errors, std::vector<std::string>{"Skipped symlink or unsafe path: " + toDocument + " -> " + document});
        QVERIFY(paths::exists(document));
        QVERIFY(!paths::exists(log));
        QVERIFY(paths::isSymlink(toLog));  // the link stays
        // cleanedPaths names the item as it was listed, here the link, while removedEntries on the
        // next line names the file that really went.
        QCOMPARE(result.cleanedPaths, std::set<std::string>{toLog});
        QCOMPARE(result.removedEntries, std::set<std::string>{log});  // what went, for the other lists
    }

    void linkToAWholeRootIsRefused()
    {
        const std::string support = m_fx->mkdir("home/Library/Application Support");
        m_fx->write("home/Library/Application Support/App/state", "s");
        const std::string link = m_fx->symlink("home/Library/Caches/support", support);
        // A cache root that is itself a link to another root.
        m_fx->mkdir("home/Library/Caches");
        // Makes ".npm", a root in its own right, lead to another root. Both ends are allowed when
        // named directly, yet going through the link would empty all of Caches.
        const std::string npm = m_fx->symlink("home/.npm", m_root + "/home/Library/Caches");
        auto result = m_engine->cleanItems({item(link), item(npm)}, {});
        QCOMPARE(result.errors, (std::vector<std::string>{"Skipped symlink or unsafe path: " + link + " -> " + support,
                                                          "Skipped symlink or unsafe path: " + npm + " -> " + m_root +
                                                              "/home/Library/Caches"}));
        QVERIFY(paths::exists(m_root + "/home/Library/Application Support/App/state"));
        QVERIFY(paths::exists(m_root + "/home/Library/Caches/support"));

        // Named directly, a root may go as a whole.
        ::unlink(npm.c_str());
        const std::string realNpm = m_fx->write("home/.npm/_cacache/x", "x");
        // The same path as before, but ".npm" is now a real folder, so the listed path and the
        // resolved one agree and the whole root may go.
        result = m_engine->cleanItems({item(m_root + "/home/.npm")}, {});
        QCOMPARE(result.itemsCleaned, 1);
        QVERIFY(!paths::exists(realNpm));
    }

    void homeReachedThroughALink()
    {
        m_fx->write("real-home/Library/Caches/app/x", "x");
        m_fx->write("real-home/Documents/keep", "k");
        m_fx->symlink("real-home/Library/Caches/docs", m_root + "/real-home/Documents");
        const std::string home = m_fx->symlink("linked-home", m_root + "/real-home");
        // The engine was built in init() with the other home. The test holds only if the home is
        // asked for at the time of the clean and not remembered from construction.
        useHome(home);
        const std::string cache = home + "/Library/Caches/app";
        const std::string docs = home + "/Library/Caches/docs";
        auto result = m_engine->cleanItems({item(cache), item(docs)}, {});
        // The cache resolves to a path below "real-home" while the home is called "linked-home".
        // It still counts as inside, so a link at the home itself is accepted, and the result
        // keeps the listed spelling.
        QCOMPARE(result.cleanedPaths, std::set<std::string>{cache});
        QVERIFY(!paths::exists(m_root + "/real-home/Library/Caches/app"));
        // A link below the home never widens the list.
        QCOMPARE(result.errors, std::vector<std::string>{"Skipped symlink or unsafe path: " + docs + " -> " + m_root +
                                                         "/real-home/Documents"});
        QVERIFY(paths::exists(m_root + "/real-home/Documents/keep"));
    }

    void resolutionChangeAbortsTheItem()
    {
        const std::string first = m_fx->write("home/Library/Caches/first/x", "1");
        const std::string document = m_fx->write("home/Documents/keep", "k");
        const std::string link = m_fx->symlink("home/Library/Caches/current", paths::parent(first));
        // The count tells which resolution of the path has just finished; 0 is the first. The link
        // is pointed at Documents right after it, so the second resolution gives another answer
        // than the one that was judged.
        m_files->afterResolve = [&](const std::string& path, int count) {
            if (path == link && count == 0) {
                ::unlink(link.c_str());
                ::symlink(paths::parent(document).c_str(), link.c_str());
            }
        };
        auto result = m_engine->cleanItems({item(link)}, {});
        QCOMPARE(result.errors,
                 std::vector<std::string>{"Aborting delete: path resolution changed between check and unlink for " + link});
        QCOMPARE(result.itemsCleaned, 0);
        // The item is given up before any removal, so both the old target and the new one remain.
        QVERIFY(m_files->removed.empty());
        QVERIFY(paths::exists(first) && paths::exists(document));
        QCOMPARE(test::loggedLines(), std::vector<std::string>{"warning|cleanItems(_:progressHandler:)|" + result.errors[0]});
    }

    void removalErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("deferred");
        // EACCES and EPERM are the errors that more rights could overcome, so those items are set
        // aside for the administrator pass. The other errors in the table are reported as plain
        // failures.
        QTest::newRow("EACCES") << EACCES << true;
        QTest::newRow("EPERM") << EPERM << true;
        QTest::newRow("EROFS") << EROFS << false;
        QTest::newRow("EBUSY") << EBUSY << false;
        QTest::newRow("EIO") << EIO << false;
    }

    void removalErrors()
    {
        QFETCH(int, error);
        QFETCH(bool, deferred);
        const std::string locked = m_fx->write("home/Library/Logs/locked.log", "l");
        const std::string fine = m_fx->write("home/Library/Logs/fine.log", "f");
        m_files->removeErrors[locked] = error;
        CleanableItem lockedItem = item(locked, CleaningCategory::systemJunk, 77);
        // Differs from the file name "locked.log", which shows that the error line uses the item's
        // name and not the last path component.
        lockedItem.name = "Locked Log";
        auto result = m_engine->cleanItems({lockedItem, item(fine)}, {});
        QCOMPARE(result.cleanedPaths, std::set<std::string>{fine});
        // Taken from the standard library instead of being written out, so the expected text
        // matches the platform's own wording.
        const std::string description = std::error_code(error, std::generic_category()).message();
        if (deferred) {
            QVERIFY(result.errors.empty());
            QCOMPARE(result.permissionDeniedItems.size(), size_t(1));
            // The deferred item comes back as it was handed in, so the later pass has its path,
            // name and recorded size.
            QVERIFY(result.permissionDeniedItems[0] == lockedItem);
            QCOMPARE(result.permissionDeniedItems[0].size, int64_t(77));
            QCOMPARE(result.permissionDeniedItems[0].name, std::string("Locked Log"));
            QCOMPARE(test::loggedLines(),
                     std::vector<std::string>{"info|cleanItems(_:progressHandler:)|Deferring to admin pass: " + locked});
        } else {
            QVERIFY(result.permissionDeniedItems.empty());
            const std::string line = "Locked Log at " + locked + ": " + description;
            QCOMPARE(result.errors, std::vector<std::string>{line});
            QCOMPARE(test::loggedLines(),
                     std::vector<std::string>{"error|cleanItems(_:progressHandler:)|Clean failed: " + line});
        }
    }

    void otherUsersTemporaryFilesAreNeverEscalated()
    {
        const std::string theirs = m_fx->write("sys/tmp/their-socket-dir/x", "x");
        const std::string mine = m_fx->write("sys/var/tmp/my-build/y", "y");
        const std::string theirFolder = paths::parent(theirs), myFolder = paths::parent(mine);
        // Both folders would fail with the same error, so only the owner can explain why one is
        // deferred and the other is not.
        m_files->removeErrors[theirFolder] = EACCES;
        m_files->removeErrors[myFolder] = EACCES;
        m_files->uid = 1000;
        m_files->owners[theirFolder] = 1001;
        m_files->owners[myFolder] = 1000;
        // The owner is scripted for the file inside as well as for the folder, because the entries
        // below an item count too.
        m_files->owners[mine] = 1000;  // the whole tree is the user's own
        auto result = m_engine->cleanItems({item(theirFolder, CleaningCategory::systemJunk),
                                            item(myFolder, CleaningCategory::systemJunk)},
                                           {});
        QCOMPARE(result.permissionDeniedItems.size(), size_t(1));
        QCOMPARE(result.permissionDeniedItems[0].path, myFolder);
        // Checked before the removal is tried: the other user's folder is never touched.
        QCOMPARE(result.errors, std::vector<std::string>{"their-socket-dir at " + theirFolder + ": belongs to another user"});
        QVERIFY(std::find(m_files->removed.begin(), m_files->removed.end(), theirFolder) == m_files->removed.end());
    }

    void anotherUsersEntryDeepInATemporaryFolderStays()
    {
        if (::getuid() != 0)
            QSKIP("needs root to hand a folder to another user");
        // Run as root (as under "sudo tidvex"), where no permission error ever warns: the
        // other user's folder deep inside the user's own is skipped while walking and
        // reported, and the item is not handed to the administrator pass.
        const std::string theirs = m_fx->write("sys/tmp/mine/build/theirs/data", "t");
        m_fx->write("sys/tmp/mine/build/mine.o", "m");
        // The owner is changed on disk and not in the script, because the walk down the tree meets
        // the real entries. 4242 only has to differ from the user running the test.
        QCOMPARE(::chown(paths::parent(theirs).c_str(), 4242, 4242), 0);
        const std::string mine = m_root + "/sys/tmp/mine";
        m_files->uid = 0;
        auto result = m_engine->cleanItems({item(mine, CleaningCategory::systemJunk)}, {});
        // Part of the folder was removed, but the item still does not count as cleaned because the
        // folder itself remains.
        QCOMPARE(result.itemsCleaned, 0);
        QVERIFY(result.permissionDeniedItems.empty());
        QCOMPARE(result.errors, std::vector<std::string>{"mine at " + mine + ": holds another user's entries, which were kept"});
        QVERIFY(m_fx->exists("sys/tmp/mine/build/theirs/data"));
        QVERIFY(!m_fx->exists("sys/tmp/mine/build/mine.o"));

        // Refused for lack of permission, the item is still not escalated.
        m_fx->write("sys/tmp/mine/build/mine.o", "m");
        // The first round already removed mine.o, so it was written again. Now the removal of the
        // whole item fails with EACCES, which would normally defer it.
        m_files->removeErrors[mine] = EACCES;
        result = m_engine->cleanItems({item(mine, CleaningCategory::systemJunk)}, {});
        QVERIFY(result.permissionDeniedItems.empty());
        QCOMPARE(result.errors.size(), size_t(1));
        QVERIFY(m_fx->exists("sys/tmp/mine/build/theirs/data"));
    }

    void badPathsNeverReachTheFileSystem()
    {
        m_fx->write("home/Library/Caches/x", "x");
        std::string withNul = m_root + "/home/Library/Caches/x";
        // The length has to be given, or the string would end at its first character, the NUL: 1
        // for the NUL, 7 for "/../../" and 9 for "Documents" make 17. A C call would stop at the
        // NUL and see the existing file Caches/x.
        withNul += std::string("\0/../../Documents", 17);
        auto result = m_engine->cleanItems({item(withNul), item("")}, {});
        QCOMPARE(result.itemsCleaned, 0);
        // Such items are passed over silently, like an entry that is already gone.
        QVERIFY(result.errors.empty());
        QVERIFY(m_fx->exists("home/Library/Caches/x"));
    }

    void purgeableItems_data()
    {
        QTest::addColumn<qint64>("before");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<qint64>("gain");
        QTest::newRow("gain") << qint64(10'000'000'000) << qint64(12'500'000'000) << qint64(2'500'000'000);
        // 9,000,000,000 less 10,000,000,000 is negative. Other programs may fill the disk during
        // the purge, so a drop is reported as 0 and not as negative freed space.
        QTest::newRow("drop") << qint64(10'000'000'000) << qint64(9'000'000'000) << qint64(0);
        QTest::newRow("same") << qint64(5'000'000) << qint64(5'000'000) << qint64(0);
        QTest::newRow("small gain") << qint64(1'000'000) << qint64(6'000'000) << qint64(5'000'000);
    }

    void purgeableItems()
    {
        QFETCH(qint64, before);
        QFETCH(qint64, after);
        QFETCH(qint64, gain);
        // The readings are handed out in order: the first is taken before the purge, the second
        // after it.
        m_files->freeSpaces = {before, after};
        // The item has no path. Its category sends it to the purge, where an ordinary item with an
        // empty path would be passed over. The recorded 123 bytes are not used; the measured gain
        // is.
        CleanableItem purge("Purgeable Space", "", 123, CleaningCategory::purgeableSpace, true);
        auto result = m_engine->cleanItems({purge}, {});
        // The executable is looked for below the system root, so the expected command begins with
        // the fixture's "sys" folder.
        QCOMPARE(m_disk.calls, std::vector<std::string>{m_sys + "/usr/sbin/diskutil apfs purgePurgeable /"});
        QCOMPARE(result.freedSpace, int64_t(gain));
        QCOMPARE(result.itemsCleaned, gain > 0 ? 1 : 0);
        // The empty path is listed as cleaned in all rows, even with no gain, whereas itemsCleaned
        // goes up only when space was won.
        QCOMPARE(result.cleanedPaths, std::set<std::string>{""});
        QVERIFY(result.errors.empty());
    }

    void purgeThatCannotRunOrMeasure()
    {
        m_disk.startable = false;
        QCOMPARE(m_engine->purgePurgeableSpace(), int64_t(0));
        auto lines = test::loggedLines();
        QCOMPARE(lines.size(), size_t(1));
        QCOMPARE(QString::fromStdString(lines[0]),
                 QString("error|purgePurgeableSpace()|diskutil purge failed: No such file or directory"));

        // A failed reading is no measurement, before or after.
        m_disk.startable = true;
        test::clearLog();
        // Two readings for each of the two calls: the first call lacks the one before, the second
        // the one after. Taking a missing reading for 0 would credit the first call with
        // 9,000,000,000 bytes.
        m_files->freeSpaces = {std::nullopt, int64_t(9'000'000'000), int64_t(1'000), std::nullopt};
        QCOMPARE(m_engine->purgePurgeableSpace(), int64_t(0));
        QCOMPARE(m_engine->purgePurgeableSpace(), int64_t(0));
        lines = test::loggedLines();
        // One warning for each failed reading. The first call must therefore go on to its second
        // reading, or the second call would start with the wrong value.
        QCOMPARE(lines.size(), size_t(2));
        // Only the start is compared, since the rest of the line is the system's error text.
        QVERIFY(lines[0].rfind("warning|getCurrentFreeSpace()|Cannot read filesystem attributes: ", 0) == 0);
    }

    void realDiskUtilityIsAbsent()
    {
        // With the real runner the purge cannot start on Linux: logged, no gain.
        CleaningEngine engine(CleaningEngine::Dependencies{m_files.get(), nullptr, nullptr});
        // A null runner in the dependencies makes the engine use the real one, and a failed start
        // has to give 0.
        QCOMPARE(engine.purgePurgeableSpace(), int64_t(0));
        auto lines = test::loggedLines();
        QVERIFY(!lines.empty());
        // The last line is tested, so other lines logged before the failed start do not matter.
        QVERIFY(lines.back().rfind("error|purgePurgeableSpace()|diskutil purge failed: ", 0) == 0);
    }
};

// Runs the tests without a GUI, so no display is needed. The .moc file has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCleaningEngine)
#include "tst_cleaningengine.moc"
