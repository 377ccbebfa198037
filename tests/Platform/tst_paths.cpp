/*
 * Pins down how paths are normalised, compared and looked up. Text rules are covered by tables of
 * input and expected output, while links, permissions and program lookup run against real files in
 * a fixture. The HOME variable and the system root are shared by the whole process, so the tests
 * that change them set them back at their end.
 */
#include <QtTest>
#include <sys/stat.h>

#include "Platform/Paths.h"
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
        // A relative path has no known starting folder, so a/.. is not cancelled out.
        QTest::newRow("relative parent kept") << "a/../b" << "a/../b";
        // The parent does not exist, so there is no link to resolve and sub/.. is dropped by text.
        QTest::newRow("missing parent by text") << "/no-such-dir-xyz/sub/../x" << "/no-such-dir-xyz/x";
        QTest::newRow("parent of root") << "/.." << "/";
        // Empty input stays empty and does not turn into the root or the current folder.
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
        // HOME belongs to the whole process, so its value is kept and put back after the last
        // comparison.
        const QByteArray saved = qgetenv("HOME");
        qputenv("HOME", "/home/someone");
        QCOMPARE(paths::standardize("~"), std::string("/home/someone"));
        QCOMPARE(paths::standardize("~/Downloads/"), std::string("/home/someone/Downloads"));
        // Only a leading tilde of the user's own home is expanded.
        QCOMPARE(paths::standardize("/a/~/b"), std::string("/a/~/b"));
        qputenv("HOME", saved);
    }

    void parentResolvesThroughLinks()
    {
        test::Fixture fx;
        fx.mkdir("real/inner");
        // Dropping link/.. by text would give x directly under the fixture root. Following the
        // link gives real/inner, then its parent real, so the result is real/x. The expected side
        // is resolved too, since the fixture's own path may contain links.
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
        // As plain text /a/bc does start with /a/b, but the component bc is not b. A bare prefix
        // test would get this row wrong.
        QTest::newRow("shared prefix only") << "/a/bc" << "/a/b" << false << false;
        QTest::newRow("folder with slash") << "/a/b/c" << "/a/b/" << true << true;
        QTest::newRow("equal with slash") << "/a/b/" << "/a/b" << true << false;
        QTest::newRow("parent") << "/a" << "/a/b" << false << false;
        // The root already ends in a slash, so a test that appends another and looks for // would
        // miss /x.
        QTest::newRow("root holds all") << "/x" << "/" << true << true;
        // An empty folder contains nothing; treating it as a prefix would make it contain every
        // path.
        QTest::newRow("empty folder") << "/x" << "" << false << false;
        QTest::newRow("relative") << "a/b" << "/" << false << false;
    }
    void insideTestsCompareComponents()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, insideOrEqual);
        QFETCH(bool, strictlyInside);
        QCOMPARE(paths::isInsideOrEqual(path.toStdString(), folder.toStdString()), insideOrEqual);
        QCOMPARE(paths::isStrictlyInside(path.toStdString(), folder.toStdString()), strictlyInside);
    }

    void systemRootPrefixesFixedPaths()
    {
        // The trailing slash must not double up: /fixture/sys/ joined with /Library/Caches has a
        // single slash at the seam.
        paths::setSystemRoot("/fixture/sys/");
        QCOMPARE(paths::system("/Library/Caches"), std::string("/fixture/sys/Library/Caches"));
        paths::setSystemRoot("/");
        QCOMPARE(paths::system("/tmp"), std::string("/tmp"));
        // An empty root means no prefix, as / does. Ending on it also leaves later code in this
        // process with the real paths.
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
        // A folder's execute bit means it may be searched, so a test of the permission bits alone
        // would accept this one.
        fx.mkdir("bin/folder");
        ::chmod(fx.path("bin/folder").c_str(), 0755);
        QVERIFY(paths::isExecutableFile(tool));
        QVERIFY(!paths::isExecutableFile(plain));
        QVERIFY(!paths::isExecutableFile(fx.path("bin/folder")));
        QVERIFY(!paths::isExecutableFile(fx.path("bin/missing")));
    }

    // Our libexec programs: the installed folder first, beside the executable second; a
    // file that cannot be run does not count.
    void libexecProgramsAreFoundInstalledFirst()
    {
        test::Fixture fx;
        // Writes a small script and sets its mode explicitly, so that whether it can be run
        // depends on the mode given here.
        auto program = [&](const std::string& relative, mode_t mode) {
            const std::string path = fx.write(relative, "#!/bin/sh\n");
            ::chmod(path.c_str(), mode);
            return path;
        };
        const std::string beside = program("build/bin/tidvex-window", 0755);
        const std::string installed = program("usr/libexec/tidvex/tidvex-window", 0755);
        // The same name exists in both folders, but the installed copy has mode 0644. The lookup
        // has to pass over it and go on to the runnable one beside the executable.
        program("usr/libexec/tidvex/tidvex-plain", 0644);
        const std::string besidePlain = program("build/bin/tidvex-plain", 0755);
        const std::string libexec = fx.path("usr/libexec/tidvex"), bin = fx.path("build/bin");
        QCOMPARE(paths::findProgram("tidvex-window", libexec, bin), installed);
        // An installed folder that does not exist is no error; the search moves on to the second
        // folder.
        QCOMPARE(paths::findProgram("tidvex-window", fx.path("nowhere"), bin), beside);
        QCOMPARE(paths::findProgram("tidvex-plain", libexec, bin), besidePlain);
        QCOMPARE(paths::findProgram("tidvex-missing", libexec, bin), std::string());
        // Empty folder names find nothing, rather than being joined into a path such as
        // /tidvex-window.
        QCOMPARE(paths::findProgram("tidvex-window", "", ""), std::string());
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
