/*
 * Checks path normalization, containment tests, the system root prefix, executable detection and
 * the choice of companion and launch programs. Table-driven slots take their rows from the
 * matching _data slot, while the others build their cases inline. Tests that need real links,
 * modes or folders create them in a local Fixture, so expected paths are built with the same
 * fx.path calls as the inputs. The environment and the system root are process-wide, so tests that
 * change them do so under a guard object.
 */
#include <QtTest>
#include <sys/stat.h>

#include "Guards.h"
#include "Paths/Paths.h"
#include "TestSupport.h"

using namespace tidvex;

class TestPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardizeByText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("doubled separators") << "/a//b///c" << "/a/b/c";
        QTest::newRow("current folder") << "/a/./b/." << "/a/b";
        QTest::newRow("trailing slash") << "/a/b/" << "/a/b";
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("many slashes") << "///" << "/";
        QTest::newRow("relative keeps dots up") << "a/./b" << "a/b";
        // The parent step survives here, although the same step in an absolute path is collapsed.
        // Only the single-dot part of a relative path is dropped, as in the row above.
        QTest::newRow("relative parent kept") << "a/../b" << "a/../b";
        // Nothing exists at this path, so no link can be followed and ".." simply removes "sub".
        // An existing folder is treated differently, as parentResolvesThroughLinks shows.
        QTest::newRow("missing parent by text") << "/no-such-dir-xyz/sub/../x" << "/no-such-dir-xyz/x";
        // The root is its own parent, so the result stays "/" and does not become empty.
        QTest::newRow("parent of root") << "/.." << "/";
        // Empty input stays empty; it becomes neither "/" nor ".".
        QTest::newRow("empty") << "" << "";
    }
    void standardizeByText()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(paths::standardize(input.toStdString())), expected);
    }

    void standardizeExpandsTildeFromHome()
    {
        const test::EnvironmentGuard home("HOME", "/home/someone");
        // The tilde is replaced both alone and before a slash, and the trailing slash of the
        // second input is still removed afterwards.
        QCOMPARE(paths::standardize("~"), std::string("/home/someone"));
        QCOMPARE(paths::standardize("~/Downloads/"), std::string("/home/someone/Downloads"));
        // Only a leading tilde of the user's own home is expanded.
        QCOMPARE(paths::standardize("/a/~/b"), std::string("/a/~/b"));
    }

    void parentResolvesThroughLinks()
    {
        test::Fixture fx;
        fx.mkdir("real/inner");
        fx.symlink("link", fx.path("real/inner"));
        // link/.. is the link target's parent, not the folder holding the link.
        QCOMPARE(paths::standardize(fx.path("link/../x")),
                 *paths::resolved(fx.path("real")) + "/x");
    }

    void insideTestsCompareComponents_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("insideOrEqual");
        QTest::addColumn<bool>("strictlyInside");
        QTest::newRow("equal") << "/a/b" << "/a/b" << true << false;
        QTest::newRow("below") << "/a/b/c" << "/a/b" << true << true;
        // A plain string prefix test would accept this row, since "/a/bc" starts with "/a/b". The
        // match has to end at a component boundary.
        QTest::newRow("shared prefix only") << "/a/bc" << "/a/b" << false << false;
        QTest::newRow("folder with slash") << "/a/b/c" << "/a/b/" << true << true;
        // A trailing slash makes no difference on either side, so the two are equal and the strict
        // test is false.
        QTest::newRow("equal with slash") << "/a/b/" << "/a/b" << true << false;
        QTest::newRow("parent") << "/a" << "/a/b" << false << false;
        QTest::newRow("root holds all") << "/x" << "/" << true << true;
        // An empty folder contains nothing; it is not taken as the root, which would hold "/x".
        QTest::newRow("empty folder") << "/x" << "" << false << false;
        // A relative path is inside no absolute folder, not even the root.
        QTest::newRow("relative") << "a/b" << "/" << false << false;
    }
    void insideTestsCompareComponents()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, insideOrEqual);
        QFETCH(bool, strictlyInside);
        // Both functions run on each row, so the table also fixes how they relate: they differ
        // only where path and folder are the same place.
        QCOMPARE(paths::isInsideOrEqual(path.toStdString(), folder.toStdString()), insideOrEqual);
        QCOMPARE(paths::isStrictlyInside(path.toStdString(), folder.toStdString()), strictlyInside);
    }

    void systemRootPrefixesFixedPaths()
    {
        // The root ends in a slash and the path begins with one, yet the result must have a single
        // slash at the joint.
        const test::SystemRootGuard guard("/fixture/sys/");
        QCOMPARE(paths::system("/Library/Caches"), std::string("/fixture/sys/Library/Caches"));
        // Both "/" and the empty string mean no prefix, so a fixed path comes back unchanged and
        // without a doubled slash.
        paths::setSystemRoot("/");
        QCOMPARE(paths::system("/tmp"), std::string("/tmp"));
        paths::setSystemRoot("");
        QCOMPARE(paths::system("/tmp"), std::string("/tmp"));
    }

    void executableMeansARegularExecutableFile()
    {
        test::Fixture fx;
        const std::string tool = fx.write("bin/tool", "#!/bin/sh\n");
        ::chmod(tool.c_str(), 0755);
        const std::string plain = fx.write("bin/plain", "data");
        ::chmod(plain.c_str(), 0644);
        // The folder gets the same 0755 mode as the tool, so a check of the execute bits alone
        // would accept it; the file type has to be checked as well.
        fx.mkdir("bin/folder");
        ::chmod(fx.path("bin/folder").c_str(), 0755);
        QVERIFY(paths::isExecutableFile(tool));
        QVERIFY(!paths::isExecutableFile(plain));
        QVERIFY(!paths::isExecutableFile(fx.path("bin/folder")));
        QVERIFY(!paths::isExecutableFile(fx.path("bin/missing")));
    }

    // A companion program ("tidvex-window", "tidvex-admin-helper") is taken beside the
    // running program first (the build tree; the window program beside the helper), then in
    // the libexec folder relative to it (a copy installed under any prefix), then in the
    // configured one; nothing that is not an executable file counts.
    void companionProgramIsFoundRelativeToTheProgram_data()
    {
        QTest::addColumn<QString>("executable");  // the running program, fixture-relative
        QTest::addColumn<QStringList>("executables");  // fixture paths made executable files
        QTest::addColumn<QStringList>("plainFiles");  // fixture paths made non-executable files
        QTest::addColumn<QString>("expected");  // fixture-relative, or "" for none
        const QString configured = "prefix/libexec/tidvex/tidvex-admin-helper";
        const QString beside = "build/bin/tidvex-admin-helper";
        const QString moved = "moved/libexec/tidvex/tidvex-admin-helper";
        // Both candidates are usable here, so this row settles the order: the one beside the
        // program wins over the configured one.
        QTest::newRow("build tree, both")
            << "build/bin/tidvex" << QStringList{configured, beside} << QStringList{} << beside;
        QTest::newRow("build tree, configured only")
            << "build/bin/tidvex" << QStringList{configured} << QStringList{} << configured;
        // A file of the right name without execute permission does not end the search, which goes
        // on to the configured folder.
        QTest::newRow("beside not executable")
            << "build/bin/tidvex" << QStringList{configured} << QStringList{beside} << configured;
        QTest::newRow("neither") << "build/bin/tidvex" << QStringList{} << QStringList{beside} << "";
        // From moved/bin the relative place is moved/libexec/tidvex, and it wins although the
        // configured copy exists too. A relocated copy therefore does not pick up the helper of
        // another installation.
        QTest::newRow("installed elsewhere, from bin")
            << "moved/bin/tidvex" << QStringList{configured, moved} << QStringList{} << moved;
        // The running program already sits in the libexec folder, so the helper is found beside
        // it, in the first place looked in.
        QTest::newRow("installed elsewhere, from libexec")
            << "moved/libexec/tidvex/tidvex-window" << QStringList{configured, moved} << QStringList{} << moved;
        QTest::newRow("installed elsewhere, helper missing")
            << "moved/bin/tidvex" << QStringList{configured} << QStringList{} << configured;
    }
    void companionProgramIsFoundRelativeToTheProgram()
    {
        QFETCH(QString, executable);
        QFETCH(QStringList, executables);
        QFETCH(QStringList, plainFiles);
        QFETCH(QString, expected);
        test::Fixture fx;
        for (const auto& e : executables)
            ::chmod(fx.write(e.toStdString(), "#!/bin/sh\n").c_str(), 0755);
        // The content is the same as for the executable files, so the mode alone makes these
        // unusable.
        for (const auto& f : plainFiles)
            ::chmod(fx.write(f.toStdString(), "#!/bin/sh\n").c_str(), 0644);
        const paths::InstallLayout layout{fx.path("prefix/bin"), fx.path("prefix/libexec/tidvex")};
        const std::string found =
            paths::companionProgram("tidvex-admin-helper", layout, fx.path(executable.toStdString()));
        // An empty expectation means an empty result, so it is compared as it stands and not
        // turned into a fixture path.
        QCOMPARE(found, expected.isEmpty() ? std::string() : fx.path(expected.toStdString()));
    }

    // The places looked in, each once, for the error that names them.
    void companionFoldersAreListedOnce()
    {
        test::Fixture fx;
        const paths::InstallLayout layout{fx.path("prefix/bin"), fx.path("prefix/libexec/tidvex")};
        QCOMPARE(paths::companionFolders(layout, fx.path("build/bin/tidvex")),
                 (std::vector<std::string>{fx.path("build/bin"), fx.path("build/libexec/tidvex"),
                                           fx.path("prefix/libexec/tidvex")}));
        // From prefix/bin the relative libexec folder is the configured one, so two folders remain
        // instead of three.
        QCOMPARE(paths::companionFolders(layout, fx.path("prefix/bin/tidvex")),
                 (std::vector<std::string>{fx.path("prefix/bin"), fx.path("prefix/libexec/tidvex")}));
        // Here the program's own folder equals the configured one and is listed once, in first
        // position. The relative place is still worked out from the parent of that folder, which
        // gives prefix/libexec/libexec/tidvex even though nothing is there.
        QCOMPARE(
            paths::companionFolders(layout, fx.path("prefix/libexec/tidvex/tidvex-window")),
            (std::vector<std::string>{fx.path("prefix/libexec/tidvex"), fx.path("prefix/libexec/libexec/tidvex")}));
        // No executable known: the configured folder alone.
        QCOMPARE(paths::companionFolders(layout, ""), std::vector<std::string>{fx.path("prefix/libexec/tidvex")});
    }

    // A relaunch or the login item starts the installed command when this is the installed
    // program, and the running executable otherwise (a build tree, a missing command).
    void launchProgramIsTheInstalledCommandWhenInstalled()
    {
        test::Fixture fx;
        const std::string command = fx.write("prefix/bin/tidvex", "#!/bin/sh\n");
        ::chmod(command.c_str(), 0755);
        const paths::InstallLayout layout{fx.path("prefix/bin"), fx.path("prefix/libexec/tidvex")};
        QCOMPARE(paths::launchProgram(layout, command), command);
        QCOMPARE(paths::launchProgram(layout, fx.path("prefix/libexec/tidvex/tidvex-window")), command);
        // No file has been written at build/bin/tidvex yet, so the fallback returns the running
        // path as given without requiring it to exist.
        QCOMPARE(paths::launchProgram(layout, fx.path("build/bin/tidvex")), fx.path("build/bin/tidvex"));
        // "prefix/binary" is not inside "prefix/bin".
        QCOMPARE(paths::launchProgram(layout, fx.path("prefix/binary/tidvex")), fx.path("prefix/binary/tidvex"));
        ::chmod(command.c_str(), 0644);
        // The command has just lost its execute bits, so the window program falls back to itself
        // even though it lies in the installed layout.
        QCOMPARE(paths::launchProgram(layout, fx.path("prefix/libexec/tidvex/tidvex-window")),
                 fx.path("prefix/libexec/tidvex/tidvex-window"));
        // A copy installed under another prefix starts its own command, from either folder.
        const std::string moved = fx.write("moved/bin/tidvex", "#!/bin/sh\n");
        ::chmod(moved.c_str(), 0755);
        ::chmod(command.c_str(), 0755);
        QCOMPARE(paths::launchProgram(layout, fx.path("moved/libexec/tidvex/tidvex-window")), moved);
        QCOMPARE(paths::launchProgram(layout, moved), moved);
        // A build tree's window program starts the command beside it.
        const std::string built = fx.write("build/bin/tidvex", "#!/bin/sh\n");
        ::chmod(built.c_str(), 0755);
        // The earlier build/bin check expected the running path back; now a command exists beside
        // the window program and is preferred to it.
        QCOMPARE(paths::launchProgram(layout, fx.path("build/bin/tidvex-window")), built);
    }

    void applicationIdNamesTheDesktopEntry()
    {
        QCOMPARE(paths::applicationId(), std::string("com.vorlune.tidvex"));
        QCOMPARE(paths::desktopEntryName(), std::string("com.vorlune.tidvex.desktop"));
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
