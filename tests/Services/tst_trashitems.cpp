#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

#include "LogCapture.h"
#include "Paths/Paths.h"
#include "ScriptedFileOperations.h"
#include "Services/CleaningEngine.h"
#include "TestSupport.h"

using namespace tidvex;

// The move to the Trash: the deny-list, the double resolution, links moved as links, and
// per-entry failures. Home, system root and Trash all live in a fixture.
class TestTrashItems : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Fixture> m_fx;
    std::unique_ptr<test::ScriptedFileOperations> m_files;
    std::unique_ptr<CleaningEngine> m_engine;
    std::string m_root, m_home, m_sys;

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::Fixture>();
        m_root = *paths::resolved(m_fx->root());
        m_home = m_fx->mkdir("home");
        m_sys = m_fx->mkdir("sys");
        paths::setSystemRoot(m_sys);
        m_files = std::make_unique<test::ScriptedFileOperations>(m_root);
        m_files->home = m_home;
        m_files->data = m_root + "/home/.local/share";
        m_engine = std::make_unique<CleaningEngine>(CleaningEngine::Dependencies{m_files.get(), nullptr, nullptr});
        test::clearLog();
    }

    void cleanup()
    {
        QVERIFY2(m_files->violations.empty(),
                 m_files->violations.empty() ? "" : m_files->violations.front().c_str());
        paths::setSystemRoot("");
        m_engine.reset();
        m_files.reset();
        m_fx.reset();
    }

    void protectedPlaces_data()
    {
        QTest::addColumn<QString>("relative");  // created under the fixture
        QTest::addColumn<bool>("refused");
        QTest::newRow("Documents itself") << "home/Documents" << true;
        QTest::newRow("file in Documents") << "home/Documents/a.txt" << false;
        QTest::newRow("home itself") << "home" << true;
        QTest::newRow("home Library") << "home/Library" << true;
        QTest::newRow("in home Library") << "home/Library/Old" << false;
        QTest::newRow("below System") << "sys/System/Library/x" << true;
        QTest::newRow("Applications itself") << "sys/Applications" << true;
        QTest::newRow("bundle in Applications") << "sys/Applications/Foo.app" << false;
        QTest::newRow("usr") << "sys/usr" << true;
        QTest::newRow("below usr") << "sys/usr/share" << true;
        QTest::newRow("below usr/local") << "sys/usr/local/share" << false;
        QTest::newRow("linux: opt") << "sys/opt" << true;
        QTest::newRow("linux: media") << "sys/media" << true;
        QTest::newRow("linux: below proc") << "sys/proc/1/status" << true;
        QTest::newRow("linux: below dev") << "sys/dev/sda" << true;
        QTest::newRow("linux: below sys") << "sys/sys/kernel" << true;
        QTest::newRow("linux: in srv") << "sys/srv/www" << false;
    }

    void protectedPlaces()
    {
        QFETCH(QString, relative);
        QFETCH(bool, refused);
        const std::string path = m_fx->mkdir(relative.toStdString());
        auto result = m_engine->trashItems({{path, 7}});
        if (refused) {
            QCOMPARE(result.errors, std::vector<std::string>{"Refusing to trash protected path: " + path});
            QCOMPARE(result.trashedCount, 0);
            QVERIFY(m_fx->exists(relative.toStdString()));
            QVERIFY(m_files->trashed.empty());
            QCOMPARE(test::loggedLines(),
                     std::vector<std::string>{"warning|trashItems(_:)|Refusing to trash protected path: " + path});
        } else {
            QVERIFY(result.errors.empty());
            QCOMPARE(result.trashedCount, 1);
            QCOMPARE(result.trashedBytes, int64_t(7));
            QCOMPARE(result.trashedPaths, std::set<std::string>{path});
            QVERIFY(!m_fx->exists(relative.toStdString()));
            QVERIFY(m_fx->exists("home/.local/share/Trash/files/" + paths::lastComponent(path)));
        }
    }

    void realSystemFoldersAreRefused()
    {
        // These exist on every Linux machine; refusal happens before any move (and the
        // scripted operations would refuse a move outside the fixture anyway).
        std::vector<std::pair<std::string, int64_t>> items;
        for (const char* p : {"/usr", "/etc", "/proc/self/status", "/dev/null", "/sys/kernel", "/"})
            items.push_back({p, 1});
        auto result = m_engine->trashItems(items);
        QCOMPARE(result.trashedCount, 0);
        QCOMPARE(result.errors.size(), items.size());
        QVERIFY(m_files->trashed.empty());
    }

    void linksAreJudgedByTargetAndMovedAsLinks()
    {
        m_fx->mkdir("sys/usr");
        const std::string target = m_fx->write("home/Music/song.mp3", "la");
        const std::string toUsr = m_fx->symlink("home/usr-link", m_sys + "/usr");
        const std::string toFile = m_fx->symlink("home/song-link", target);
        auto result = m_engine->trashItems({{toUsr, 1}, {toFile, 2}});
        QCOMPARE(result.errors, std::vector<std::string>{"Refusing to trash protected path: " + toUsr});
        QCOMPARE(result.trashedPaths, std::set<std::string>{toFile});
        QVERIFY(m_fx->exists("home/usr-link"));
        QVERIFY(!m_fx->exists("home/song-link"));
        QVERIFY(m_fx->exists("home/Music/song.mp3"));
        QVERIFY(paths::isSymlink(m_root + "/home/.local/share/Trash/files/song-link"));
    }

    void missingEntriesAreLeftOutSilently()
    {
        const std::string dangling = m_fx->symlink("home/dangling", m_root + "/nowhere");
        auto result = m_engine->trashItems({{m_root + "/home/absent", 5}, {dangling, 5}});
        QCOMPARE(result.trashedCount, 0);
        QCOMPARE(result.trashedBytes, int64_t(0));
        QVERIFY(result.trashedPaths.empty());
        QVERIFY(result.errors.empty());
        QVERIFY(test::loggedLines().empty());
    }

    void oneFailureDoesNotStopTheRest()
    {
        const std::string first = m_fx->write("home/Downloads/first.iso", "1");
        const std::string second = m_fx->write("home/Downloads/second.iso", "2");
        m_files->trashErrors[first] = EACCES;
        auto result = m_engine->trashItems({{first, 100}, {second, 250}});
        QCOMPARE(result.errors, std::vector<std::string>{"first.iso: Permission denied"});
        QCOMPARE(result.trashedCount, 1);
        QCOMPARE(result.trashedBytes, int64_t(250));
        QCOMPARE(result.trashedPaths, std::set<std::string>{second});
        QCOMPARE(test::loggedLines(),
                 std::vector<std::string>{"error|trashItems(_:)|Trash failed: first.iso: Permission denied"});
    }

    void trashedBytesDoNotWrapAround()
    {
        const std::string sparse = m_fx->write("home/Downloads/sparse.img", "s");
        const std::string other = m_fx->write("home/Downloads/other", "o");
        auto result = m_engine->trashItems({{sparse, INT64_MAX}, {other, 1}});
        QCOMPARE(result.trashedCount, 2);
        QCOMPARE(result.trashedBytes, INT64_MAX);
    }

    void realFailureKeepsTheErrorText()
    {
        // A Trash folder that cannot be made: the file system's own error reaches the line.
        m_fx->write("home/.local/share/Trash", "a file, not a folder");
        const std::string item = m_fx->write("home/Pictures/cat.png", "c");
        auto result = m_engine->trashItems({{item, 1}});
        QCOMPARE(result.trashedCount, 0);
        QCOMPARE(result.errors.size(), size_t(1));
        QVERIFY(result.errors[0].rfind("cat.png: ", 0) == 0);
        QVERIFY(result.errors[0].size() > std::string("cat.png: ").size());
        QVERIFY(m_fx->exists("home/Pictures/cat.png"));
    }

    void resolutionChangeAborts()
    {
        const std::string a = m_fx->write("home/Pictures/a.png", "a");
        const std::string b = m_fx->write("home/Pictures/b.png", "b");
        const std::string link = m_fx->symlink("home/Pictures/current", a);
        // Between the check and the move the link is pointed elsewhere.
        m_files->afterResolve = [&](const std::string& path, int count) {
            if (path == link && count == 0) {
                ::unlink(link.c_str());
                ::symlink(b.c_str(), link.c_str());
            }
        };
        auto result = m_engine->trashItems({{link, 1}});
        QCOMPARE(result.errors, std::vector<std::string>{"Aborting trash: path resolution changed for " + link});
        QCOMPARE(result.trashedCount, 0);
        QVERIFY(m_fx->exists("home/Pictures/current"));
        QVERIFY(m_files->trashed.empty());
    }

    void anEntryExchangedAfterTheChecksStays()
    {
        // "album" passes the checks; right before the move it is exchanged with the home
        // folder's Documents, which the deny-list forbids. What the move holds is not the
        // entry judged: it is refused with a line and Documents never reaches the Trash.
        const std::string album = m_fx->mkdir("home/Pictures/album");
        const std::string documents = m_fx->mkdir("home/Documents");
        m_fx->file("home/Documents/letter", 1);
        m_files->beforeAct = [&](const std::string& path) {
            if (path == album)
                QCOMPARE(test::exchange(album, documents), 0);
        };
        auto result = m_engine->trashItems({{album, 1}});
        QCOMPARE(result.trashedCount, 0);
        QCOMPARE(result.errors, std::vector<std::string>{"album: changed since it was checked"});
        QVERIFY(m_fx->exists("home/Pictures/album/letter"));
        QVERIFY(paths::entryNames(m_home + "/.local/share/Trash/files").empty());
    }

    void aParentSwappedBetweenCheckAndMoveMovesNothingOutside_data()
    {
        QTest::addColumn<bool>("atFirstResolution");  // else right before the move
        QTest::addColumn<QString>("line");  // after the item's path or name
        QTest::newRow("after the first resolution") << true << "Aborting trash: path resolution changed for ";
        QTest::newRow("right before the move") << false << "victim: changed since it was checked";
    }

    void aParentSwappedBetweenCheckAndMoveMovesNothingOutside()
    {
        // "p" in Downloads is exchanged with a link to an outside folder holding an entry of
        // the same name: right after the first resolution (the folder then held would be a
        // link on the way, which the hold refuses), or right before the move. The chosen
        // "p/victim" may stay or go; the outside one never moves, and a refusal says so.
        QFETCH(bool, atFirstResolution);
        QFETCH(QString, line);
        m_fx->file("outside/victim/keep", 1);
        const std::string p = m_fx->mkdir("home/Downloads/p");
        m_fx->mkdir("home/Downloads/p/victim");
        const std::string out = m_fx->symlink("home/Downloads/p.out", m_root + "/outside");
        const std::string item = p + "/victim";
        int resolutions = 0;
        if (atFirstResolution)
            m_files->afterResolve = [&](const std::string&, int) {
                if (++resolutions == 1)
                    QCOMPARE(test::exchange(p, out), 0);
            };
        else
            m_files->beforeAct = [&](const std::string&) { QCOMPARE(test::exchange(p, out), 0); };
        auto result = m_engine->trashItems({{item, 1}});
        QVERIFY(m_fx->exists("outside/victim/keep"));
        QCOMPARE(result.trashedCount, 0);
        const std::string expected = line.toStdString() + (atFirstResolution ? item : "");
        QCOMPARE(result.errors, std::vector<std::string>{expected});
        QVERIFY(paths::entryNames(m_home + "/.local/share/Trash/files").empty());
    }

    void aLinkedFolderRepointedAfterItsResolutionMovesNothing()
    {
        // "l" in Downloads leads to folder a; right after the way is resolved (and a is held,
        // a real folder) it is pointed at b. The held a/victim is no longer what the path
        // names: the second resolution refuses it, and neither victim moves.
        m_fx->file("a/victim/keep", 1);
        m_fx->file("b/victim/keep", 1);
        const std::string l = m_fx->symlink("home/Downloads/l", m_root + "/a");
        m_files->afterResolve = [&](const std::string& path, int count) {
            if (path == l && count == 0) {
                QCOMPARE(::unlink(l.c_str()), 0);
                QCOMPARE(::symlink((m_root + "/b").c_str(), l.c_str()), 0);
            }
        };
        auto result = m_engine->trashItems({{l + "/victim", 1}});
        QCOMPARE(result.errors,
                 std::vector<std::string>{"Aborting trash: path resolution changed for " + l + "/victim"});
        QCOMPARE(result.trashedCount, 0);
        QVERIFY(m_fx->exists("a/victim/keep"));
        QVERIFY(m_fx->exists("b/victim/keep"));
        QVERIFY(paths::entryNames(m_home + "/.local/share/Trash/files").empty());
    }

    void aHomeReachedThroughALinkStillMoves()
    {
        // The home folder's own path may be a link: below it, the entry is where the path says.
        const std::string linkedHome = m_fx->symlink("home-link", m_home);
        m_files->home = linkedHome;
        const std::string picture = m_fx->write("home/Pictures/cat.png", "c");
        auto result = m_engine->trashItems({{linkedHome + "/Pictures/cat.png", 1}});
        QVERIFY(result.errors.empty());
        QCOMPARE(result.trashedCount, 1);
        QVERIFY(!paths::exists(picture));
    }

    void parentSwapRaceNeverMovesAnythingOutside()
    {
        // "p" in Downloads is exchanged, over and over, with a link to the system root and
        // with a link to the home folder, so "p/usr" and "p/Documents" name deny-listed
        // folders now and then. The chosen entries in the real "p" go to the Trash or the
        // move fails; the deny-listed folders never move.
        m_fx->file("sys/usr/keep", 1);
        m_fx->file("home/Documents/keep", 1);
        struct stat usrBefore, documentsBefore;
        QCOMPARE(::lstat((m_sys + "/usr").c_str(), &usrBefore), 0);
        QCOMPARE(::lstat((m_home + "/Documents").c_str(), &documentsBefore), 0);
        const std::string p = m_fx->mkdir("home/Downloads/p");
        const std::string toSys = m_fx->symlink("home/Downloads/p.sys", m_sys);
        const std::string toHome = m_fx->symlink("home/Downloads/p.home", m_home);
        const int realFolder = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(realFolder >= 0);
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            for (int k = 0; k < 1000000 && !stop; ++k)
                ::renameat2(AT_FDCWD, p.c_str(), AT_FDCWD, (k % 4 < 2 ? toSys : toHome).c_str(), RENAME_EXCHANGE);
        });
        int moved = 0;
        for (int k = 0; k < 1000; ++k) {
            ::mkdirat(realFolder, "usr", 0700);
            ::mkdirat(realFolder, "Documents", 0700);
            moved += m_engine->trashItems({{p + "/usr", 1}, {p + "/Documents", 1}}).trashedCount;
        }
        stop = true;
        swapper.join();
        ::close(realFolder);
        struct stat usrAfter, documentsAfter;
        QCOMPARE(::lstat((m_sys + "/usr").c_str(), &usrAfter), 0);
        QCOMPARE(::lstat((m_home + "/Documents").c_str(), &documentsAfter), 0);
        QCOMPARE(usrAfter.st_ino, usrBefore.st_ino);
        QCOMPARE(documentsAfter.st_ino, documentsBefore.st_ino);
        QVERIFY(m_fx->exists("sys/usr/keep") && m_fx->exists("home/Documents/keep"));
        // Whatever reached the Trash is one of the empty folders made in the real "p".
        int inTrash = 0;
        for (const auto& name : paths::entryNames(m_root + "/home/.local/share/Trash/files")) {
            ++inTrash;
            QVERIFY2(paths::entryNames(m_root + "/home/.local/share/Trash/files/" + name).empty(), name.c_str());
        }
        QCOMPARE(inTrash, moved);
    }
};

QTEST_GUILESS_MAIN(TestTrashItems)
#include "tst_trashitems.moc"
