#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <utility>

#include "Guards.h"
#include "Paths/Paths.h"
#include "ScriptedFileOperations.h"
#include "Services/CleaningEngine.h"
#include "TestSupport.h"
#include "ViewModels/AppStateDependencies.h"
#include "ViewModels/Uninstall/UninstallStore.h"

using namespace tidvex;

// The two moves to the Trash, Space Lens's (the engine's trashItems) and the uninstaller's
// (its trash job with the real move), judge the same places the same way: where the entry
// really is decides, a folder reached through a link is no reason to refuse, and a
// protected folder is refused under any name that reaches it.
class TestTrashMoves : public QObject {
    Q_OBJECT

    // home/Documents is a link to a folder on "another disk"; the system root holds usr.
    struct World {
        test::Fixture fx;
        std::string root, home, sys, data;
        std::optional<test::SystemRootGuard> sysGuard;
        std::optional<test::HomeGuard> homeGuard;
        std::optional<test::EnvironmentGuard> dataGuard;
        World()
        {
            root = *paths::resolved(fx.root());
            home = root + "/home";
            sys = root + "/sys";
            data = root + "/home/.local/share";
            fx.file("disk2/Documents/report.pdf", 10);
            fx.file("sys/usr/keep", 1);
            fx.file("sys/usr/share/doc/readme", 1);
            fx.file("sys/usr/lib/x86_64-linux-gnu/libc.so.6", 1);
            fx.file("sys/usr/local/tool", 1);
            fx.file("sys/usrx/keep", 1);
            fx.file("sys/bin/ls", 1);
            fx.file("sys/lib64/ld-linux-x86-64.so.2", 1);
            fx.file("sys/boot/vmlinuz", 1);
            fx.file("sys/etc/hosts", 1);
            fx.mkdir("home/Stuff");
            fx.symlink("home/Documents", root + "/disk2/Documents");
            fx.symlink("home/Stuff/usr-link", sys + "/usr");
            fx.symlink("home/Stuff/share-link", sys + "/usr/share");
            fx.symlink("home/Stuff/system", sys);
            sysGuard.emplace(sys);
            homeGuard.emplace(home);
            dataGuard.emplace("XDG_DATA_HOME", data);
        }
        std::vector<std::string> trashed() const { return paths::entryNames(data + "/Trash/files"); }
    };

    enum class Mover { spaceLens, uninstaller };

    // What became of `path`: "moved", or what the mover said when it kept it.
    static std::string moveWith(Mover mover, World& world, const std::string& path)
    {
        if (mover == Mover::spaceLens) {
            test::ScriptedFileOperations files(world.root);
            files.home = world.home;
            files.data = world.data;
            CleaningEngine engine(CleaningEngine::Dependencies{&files, nullptr, nullptr});
            const auto result = engine.trashItems({{path, 1}});
            return result.trashedCount == 1 && result.errors.empty() ? "moved" : paths::joined(result.errors, "\n");
        }
        const auto outcome = UninstallStore::trashDirectly(UninstallStore::listedNow({path}),
                                                           defaultStoreDependencies().moveToTrash, false);
        if (outcome.gone == std::vector<std::string>{path})
            return "moved";
        return outcome.failed == std::vector<std::string>{path} ? "failed" : "neither moved nor failed";
    }

private Q_SLOTS:
    void bothMovesJudgeTheRealPlace_data()
    {
        QTest::addColumn<int>("mover");
        QTest::addColumn<QString>("item");  // below the fixture
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QString>("watch");  // gone when moved, kept when refused
        struct Case {
            const char* name;
            const char* item;
            bool moves;
            const char* watch;
        };
        const Case cases[] = {
            {"file in a linked Documents", "home/Documents/report.pdf", true, "disk2/Documents/report.pdf"},
            {"link into usr", "home/Stuff/usr-link", false, "home/Stuff/usr-link"},
            {"usr through a linked folder", "home/Stuff/system/usr", false, "sys/usr/keep"},
            {"Documents under its other name", "disk2/Documents", false, "disk2/Documents/report.pdf"},
            // The operating system's own tree, whole; "usr/local" and look-alike names are not in it.
            {"usr/share", "sys/usr/share", false, "sys/usr/share/doc/readme"},
            {"a folder in usr/lib", "sys/usr/lib/x86_64-linux-gnu", false, "sys/usr/lib/x86_64-linux-gnu/libc.so.6"},
            {"a program in bin", "sys/bin/ls", false, "sys/bin/ls"},
            {"the loader in lib64", "sys/lib64/ld-linux-x86-64.so.2", false, "sys/lib64/ld-linux-x86-64.so.2"},
            {"a file in boot", "sys/boot/vmlinuz", false, "sys/boot/vmlinuz"},
            {"link into usr/share", "home/Stuff/share-link", false, "home/Stuff/share-link"},
            {"in usr/share through a linked folder", "home/Stuff/share-link/doc", false, "sys/usr/share/doc/readme"},
            {"usr/share through a linked system root", "home/Stuff/system/usr/share", false,
             "sys/usr/share/doc/readme"},
            {"a file in usr/local", "sys/usr/local/tool", true, "sys/usr/local/tool"},
            {"a folder named like usr", "sys/usrx", true, "sys/usrx/keep"},
            {"a file in etc", "sys/etc/hosts", true, "sys/etc/hosts"},
            {"etc itself", "sys/etc", false, "sys/etc/hosts"},
        };
        for (const Case& c : cases)
            for (const auto& [mover, label] :
                 {std::pair{Mover::spaceLens, "Space Lens"}, {Mover::uninstaller, "uninstaller"}})
                QTest::addRow("%s: %s", label, c.name) << int(mover) << c.item << c.moves << c.watch;
    }

    void bothMovesJudgeTheRealPlace()
    {
        QFETCH(int, mover);
        QFETCH(QString, item);
        QFETCH(bool, moves);
        QFETCH(QString, watch);
        World world;
        const std::string path = world.root + "/" + item.toStdString();
        const std::string refusal =
            Mover(mover) == Mover::spaceLens ? "Refusing to trash protected path: " + path : "failed";
        QCOMPARE(moveWith(Mover(mover), world, path), moves ? "moved" : refusal);
        QCOMPARE(world.fx.exists(watch.toStdString()), !moves);
        QCOMPARE(world.trashed().size(), size_t(moves ? 1 : 0));
    }

    void aProtectedFolderPutInTheChosenPlaceStays_data()
    {
        QTest::addColumn<bool>("exchanged");  // else renamed there and a new empty Documents made
        QTest::newRow("exchanged with the chosen folder") << true;
        QTest::newRow("renamed into the chosen place") << false;
    }

    void aProtectedFolderPutInTheChosenPlaceStays()
    {
        // Space Lens's engine is made before anything can be chosen. Between the choice of
        // "Stuff/album" and the judgement (at the judge's first resolution) the real Documents
        // takes the album's place, so "Documents" names another folder when the judge looks:
        // only the identities taken when the engine was made still tell what the entry is.
        QFETCH(bool, exchanged);
        test::Fixture fx;
        const std::string root = *paths::resolved(fx.root());
        const std::string documents = fx.mkdir("home/Documents");
        fx.file("home/Documents/letter", 1);
        const std::string album = fx.mkdir("home/Stuff/album");
        test::ScriptedFileOperations files(root);
        files.home = root + "/home";
        files.data = root + "/home/.local/share";
        CleaningEngine engine(CleaningEngine::Dependencies{&files, nullptr, nullptr});
        bool replaced = false;
        files.afterResolve = [&](const std::string&, int) {
            if (std::exchange(replaced, true))
                return;
            if (exchanged) {
                QCOMPARE(test::exchange(documents, album), 0);
            } else {
                QCOMPARE(::rename(documents.c_str(), album.c_str()), 0);
                QCOMPARE(::mkdir(documents.c_str(), 0700), 0);
            }
        };
        const auto result = engine.trashItems({{album, 1}});
        QVERIFY(replaced);
        QCOMPARE(result.errors, std::vector<std::string>{"Refusing to trash protected path: " + album});
        QCOMPARE(result.trashedCount, 0);
        QVERIFY(fx.exists("home/Stuff/album/letter"));
        QVERIFY(paths::entryNames(files.data + "/Trash/files").empty());
        QVERIFY(files.violations.empty());
    }
};

QTEST_GUILESS_MAIN(TestTrashMoves)
#include "tst_trashmoves.moc"
