/*
 * Checks that an autostart entry is written to, replaced in and removed from a config folder, and
 * that the program path inside it cannot alter the entry's meaning. Tests that touch the disk
 * build their own fixture folder and pass it as the config folder, so the real one stays
 * untouched. registerItem and unregisterItem return an optional error text, so std::nullopt means
 * success. The escaping tests call the static helpers directly and touch no files.
 */
#include <QtTest>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "Guards.h"
#include "Platform/LoginItemService.h"
#include "TestSupport.h"

using namespace tidvex;

class TestLoginItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registerWritesTheAutostartEntryAndUnregisterRemovesIt()
    {
        test::Fixture fx;
        const QString config = QString::fromStdString(fx.mkdir("config"));
        XdgAutostartLoginItem item(config, "/opt/Tidvex/bin/tidvex");
        QCOMPARE(item.entryPath(), config + "/autostart/com.vorlune.tidvex.desktop");

        QCOMPARE(item.registerItem(), std::nullopt);
        const std::string entry = test::readFile(fx.path("config/autostart/com.vorlune.tidvex.desktop"));
        // A match at position 0 is required: the group header has to be the first line of the
        // entry.
        QVERIFY(entry.rfind("[Desktop Entry]\n", 0) == 0);
        QVERIFY(entry.find("\nType=Application\n") != std::string::npos);
        // The newlines on both sides pin the whole line, so extra text before or after the quoted
        // path would fail.
        QVERIFY(entry.find("\nExec=\"/opt/Tidvex/bin/tidvex\"\n") != std::string::npos);
        // Registering again rewrites the same entry.
        QCOMPARE(item.registerItem(), std::nullopt);
        QCOMPARE(test::readFile(fx.path("config/autostart/com.vorlune.tidvex.desktop")), entry);

        QCOMPARE(item.unregisterItem(), std::nullopt);
        QVERIFY(!fx.exists("config/autostart/com.vorlune.tidvex.desktop"));
        // Nothing registered: unregistering is not an error.
        QCOMPARE(item.unregisterItem(), std::nullopt);
    }

    void execValueCannotBeBrokenByThePath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/tidvex" << R"("/usr/bin/tidvex")";
        QTest::newRow("space") << "/home/a b/tidvex" << R"("/home/a b/tidvex")";
        // Two layers of escaping apply. Quoting puts a backslash before each quote and dollar
        // sign, then the desktop file's string rule doubles that backslash, so one " ends up as
        // \\".
        QTest::newRow("quote and dollar") << R"(/x/"$HOME"/t)" << R"("/x/\\"\\$HOME\\"/t")";
        QTest::newRow("backtick") << "/x/`id`/t" << R"("/x/\\`id\\`/t")";
        // The same two layers turn one backslash into two and then four.
        QTest::newRow("backslash") << R"(/x\y/t)" << R"("/x\\\\y/t")";
        QTest::newRow("field code") << "/x/%f/t" << R"("/x/%%f/t")";
        // The program holds a real line break, the expected text a backslash and an n. Written
        // raw, the break would start a new line that reads as the key Hidden.
        QTest::newRow("line break cannot add a key") << "/x\nHidden=true/t" << R"("/x\nHidden=true/t")";
    }

    void execValueCannotBeBrokenByThePath()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(XdgAutostartLoginItem::execValue(program), exec);
        const auto entry = XdgAutostartLoginItem::desktopEntry(program.toStdString());
        QVERIFY(entry);
        // Exactly the six lines of the entry, whatever the path holds.
        QCOMPARE(entry->count('\n'), 6);
    }

    void failuresAreReported()
    {
        test::Fixture fx;
        // The path cannot be written into a desktop file.
        XdgAutostartLoginItem badName(QString::fromStdString(fx.mkdir("a")), "/opt/t\xff\xfe/tidvex");
        QVERIFY(badName.registerItem());
        // The refusal leaves nothing behind, not even the autostart folder.
        QVERIFY(!fx.exists("a/autostart"));
        // A relative or unknown program.
        QVERIFY(XdgAutostartLoginItem(QString::fromStdString(fx.mkdir("b")), "tidvex").registerItem());
        // "autostart" is a file, so no entry can be made inside it.
        fx.write("c/autostart", "not a folder");
        const auto error = XdgAutostartLoginItem(QString::fromStdString(fx.path("c")), "/usr/bin/tidvex").registerItem();
        QVERIFY(error);
        QVERIFY2(error->contains("autostart"), qPrintable(*error));
        // The file in the way is user data, so a failed registration must leave its content alone.
        QCOMPARE(test::readFile(fx.path("c/autostart")), std::string("not a folder"));
    }

    void aLinkAtTheEntryIsReplacedNotFollowed()
    {
        test::Fixture fx;
        const std::string outside = fx.write("outside/keep.desktop", "user file");
        fx.mkdir("config/autostart");
        fx.symlink("config/autostart/com.vorlune.tidvex.desktop", outside);
        XdgAutostartLoginItem item(QString::fromStdString(fx.path("config")), "/usr/bin/tidvex");
        QCOMPARE(item.registerItem(), std::nullopt);
        // Opening the entry path for writing would have gone through the link and overwritten this
        // file.
        QCOMPARE(test::readFile(outside), std::string("user file"));
        struct stat st {};
        // lstat looks at the entry itself. stat would follow a surviving link to the outside file
        // and report a regular file as well.
        QCOMPARE(::lstat(fx.path("config/autostart/com.vorlune.tidvex.desktop").c_str(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));

        ::unlink(fx.path("config/autostart/com.vorlune.tidvex.desktop").c_str());
        fx.symlink("config/autostart/com.vorlune.tidvex.desktop", outside);
        QCOMPARE(item.unregisterItem(), std::nullopt);
        // The link's target still exists here, so a link left in place would be noticed.
        QVERIFY(!fx.exists("config/autostart/com.vorlune.tidvex.desktop"));
        QCOMPARE(test::readFile(outside), std::string("user file"));
    }

    void defaultConfigFolderFollowsXdg()
    {
        const test::EnvironmentGuard config("XDG_CONFIG_HOME", "/srv/cfg");
        QCOMPARE(XdgAutostartLoginItem::defaultConfigFolder(), QString("/srv/cfg"));
        config.set("relative/cfg");  // not absolute: ignored
        // Just the ending is compared, because the folder before it depends on the account that
        // runs the test.
        QVERIFY(XdgAutostartLoginItem::defaultConfigFolder().endsWith("/.config"));
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestLoginItem)
#include "tst_loginitem.moc"
