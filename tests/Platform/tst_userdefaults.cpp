/*
 * Covers a settings store kept in a JSON file: typed values, registered defaults and recovery from
 * files it cannot use. Setting or removing a key saves the file, so most tests write through one
 * instance and read back through a new one on the same path. Whatever cannot be read as a whole is
 * renamed aside, while single bad entries stay in the file until their key is set or removed.
 */
#include <QtTest>
#include <fstream>
#include <sstream>

#include <QElapsedTimer>
#include <sys/stat.h>

#include "LogCapture.h"
#include "Platform/UserDefaults.h"
#include "TestSupport.h"

using namespace tidvex;

class TestUserDefaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesKeepTheirTypesAcrossReloads()
    {
        test::Fixture fx;
        // Neither config nor tidvex exists yet, so the first save has to create both folders.
        const QString file = QString::fromStdString(fx.path("config/tidvex/defaults.json"));
        {
            UserDefaults d(file);
            d.set("flag", true);
            // This is 2^53 + 1. Passed through a double it would come back as
            // 9,007,199,254,740,992.
            d.set("big", qint64(9'007'199'254'740'993));  // beyond a double's exact range
            d.set("ratio", 0.25);
            d.set("name", QString("caf\u00e9"));
            d.set("folders", QStringList{"/a", "/b c"});
            // The length is given because the data starts with a NUL byte; without it the array
            // would end up empty.
            d.set("blob", QByteArray("\x00\x01\xff", 3));
        }
        UserDefaults d(file);
        QCOMPARE(d.boolValue("flag"), std::optional<bool>(true));
        QCOMPARE(d.integerValue("big"), std::optional<qint64>(9'007'199'254'740'993));
        QCOMPARE(d.doubleValue("ratio"), std::optional<double>(0.25));
        QCOMPARE(d.stringValue("name"), std::optional<QString>(QString("caf\u00e9")));
        QCOMPARE(d.stringListValue("folders"), std::optional<QStringList>(QStringList{"/a", "/b c"}));
        QCOMPARE(d.dataValue("blob"), std::optional<QByteArray>(QByteArray("\x00\x01\xff", 3)));
        // Another type reads as absent, so callers fall back to their defaults.
        QCOMPARE(d.integerValue("flag"), std::nullopt);
        // No conversion takes place, so a nonzero integer is not read as true.
        QCOMPARE(d.boolValue("big"), std::nullopt);
        QCOMPARE(d.stringListValue("name"), std::nullopt);
        QCOMPARE(d.integerValue("missing"), std::nullopt);
        d.remove("flag");
        // Read by a new instance while d still exists, so the removal must already be in the file.
        QVERIFY(!UserDefaults(file).contains("flag"));
    }

    void registeredDefaultsAreReadButNeverWritten()
    {
        test::Fixture fx;
        const QString file = QString::fromStdString(fx.path("defaults.json"));
        UserDefaults d(file);
        d.registerDefaults({{"settings.general.menuBarMonitor", true}});
        QCOMPARE(d.boolValue("settings.general.menuBarMonitor"), std::optional<bool>(true));
        // contains looks at stored values only, although boolValue has just answered from the
        // registered default.
        QVERIFY(!d.contains("settings.general.menuBarMonitor"));
        d.set("settings.general.menuBarMonitor", false);
        QCOMPARE(d.boolValue("settings.general.menuBarMonitor"), std::optional<bool>(false));
        d.set("other", 1);
        // The key is in the file because it was set to false above; a value chosen by the user is
        // saved even where a default exists.
        QVERIFY(test::readFile(file.toStdString()).find("menuBarMonitor") != std::string::npos);
    }

    void malformedFileIsKeptAside()
    {
        test::Fixture fx;
        // The text breaks off after the key, so the document as a whole cannot be parsed.
        const std::string path = fx.write("defaults.json", "{\"oops\": ");
        const QString file = QString::fromStdString(path);
        {
            UserDefaults d(file);
            QVERIFY(!d.contains("oops"));
            // The copy exists as soon as the constructor is done, before any save could overwrite
            // the damaged content.
            QCOMPARE(test::readFile(path + ".damaged"), std::string("{\"oops\": "));
            d.set("fresh", 1);
        }
        QCOMPARE(UserDefaults(file).integerValue("fresh"), std::optional<qint64>(1));
        // A second damaged file does not replace the first one set aside.
        fx.write("defaults.json", "[1, 2");
        // Constructing the store is what moves the damaged file. As .damaged is taken, the next
        // free name is .damaged-2.
        UserDefaults again(file);
        QCOMPARE(test::readFile(path + ".damaged"), std::string("{\"oops\": "));
        QCOMPARE(test::readFile(path + ".damaged-2"), std::string("[1, 2"));
    }

    // What could stand in the file's place: each is set aside at once with one journal line,
    // and the defaults are used. A FIFO must not block, a device must not be read forever.
    void whatIsNotASmallRegularFileIsSetAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("100 MB") << "huge";
        QTest::newRow("folder") << "folder";
    }
    void whatIsNotASmallRegularFileIsSetAside()
    {
        QFETCH(QString, kind);
        test::Fixture fx;
        const std::string path = fx.path("defaults.json");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        else if (kind == "zero")
            fx.symlink("defaults.json", "/dev/zero");
        else if (kind == "huge")
            fx.sparse("defaults.json", 100'000'000);
        else
            fx.mkdir("defaults.json");
        // Cleared right before the constructor runs, so the single line expected below can only
        // come from it.
        test::clearLog();
        QElapsedTimer timer;
        timer.start();
        UserDefaults d(QString::fromStdString(path));
        // Opening the FIFO in blocking mode or reading /dev/zero to its end would never get this
        // far.
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!d.contains("anything"));
        // The original is moved, not copied, which frees the name for the next save. For /dev/zero
        // it is the link that moves.
        QVERIFY(!fx.exists("defaults.json"));
        QVERIFY(fx.exists("defaults.json.damaged"));
        const auto lines = test::loggedLines();
        QCOMPARE(lines.size(), size_t(1));
        // The line has to name the full path, so that the user can find the file that was set
        // aside.
        QVERIFY2(lines[0].find(path + " cannot be read: ") != std::string::npos, lines[0].c_str());
        // The next save writes a fresh file in its place.
        d.set("flag", true);
        QCOMPARE(UserDefaults(QString::fromStdString(path)).boolValue("flag"), std::optional<bool>(true));
    }

    void aLinkToARegularFileIsFollowed()
    {
        test::Fixture fx;
        // An entry is an object with a type and a value; a bare value is not accepted.
        const std::string real = fx.write("real.json", R"({"flag": {"type": "bool", "value": true}})");
        fx.symlink("defaults.json", real);
        UserDefaults d(QString::fromStdString(fx.path("defaults.json")));
        QCOMPARE(d.boolValue("flag"), std::optional<bool>(true));
        QVERIFY(!fx.exists("defaults.json.damaged"));
    }

    void entriesOfUnknownShapeAreSkipped()
    {
        test::Fixture fx;
        // Integers are stored as text, so "12" reads as 12 and "twelve" fails. plain lacks the
        // type and value object, and list fails as a whole because one item is not a string. The
        // good entry is read all the same.
        const std::string path = fx.write(
            "defaults.json",
            R"({"good": {"type": "int", "value": "12"}, "bad": {"type": "int", "value": "twelve"},
                "plain": 5, "list": {"type": "strings", "value": ["a", 3]}})");
        UserDefaults d(QString::fromStdString(path));
        QCOMPARE(d.integerValue("good"), std::optional<qint64>(12));
        QVERIFY(!d.contains("bad"));
        QVERIFY(!d.contains("plain"));
        QVERIFY(!d.contains("list"));
    }

    void unreadableEntriesSurviveSavesUntilReplaced()
    {
        test::Fixture fx;
        const std::string path = fx.write(
            "defaults.json", R"({"list": {"type": "strings", "value": ["a", 3]}, "n": {"type": "int", "value": "1"}})");
        {
            UserDefaults d(QString::fromStdString(path));
            QCOMPARE(d.stringListValue("list"), std::nullopt);  // readers use their default
            // Saving rewrites the file, so the entry that could not be read has to be carried
            // along or it would be lost here.
            d.set("other", true);                                // a save of another key
            // A readable key is removed in the same session, which must not take the unreadable
            // one with it.
            d.remove("n");
        }
        const std::string kept = test::readFile(path);
        QVERIFY2(kept.find("\"list\"") != std::string::npos && kept.find("\"other\"") != std::string::npos,
                 kept.c_str());
        {
            UserDefaults d(QString::fromStdString(path));
            d.set("list", QStringList{"b"});  // the user's own change replaces it
        }
        UserDefaults d(QString::fromStdString(path));
        QCOMPARE(d.stringListValue("list"), std::optional<QStringList>(QStringList{"b"}));
        // Another save after the replacement: the old unreadable entry must not come back over the
        // new value.
        d.set("other2", 1);
        QCOMPARE(UserDefaults(QString::fromStdString(path)).stringListValue("list"), std::optional<QStringList>(QStringList{"b"}));
        // Removing an unreadable key removes it from the file as well.
        fx.write("second.json", R"({"bad": 7})");
        {
            UserDefaults e(QString::fromStdString(fx.path("second.json")));
            // contains would answer false for this key, yet remove must still act on it, since the
            // entry lives on in the file.
            e.remove("bad");
        }
        QVERIFY(test::readFile(fx.path("second.json")).find("bad") == std::string::npos);
    }

    void standardCanBeRedirected()
    {
        test::Fixture fx;
        const QString file = QString::fromStdString(fx.path("std.json"));
        // Has to come before standard() is used, so that the value lands in the fixture's file and
        // not in the user's own settings.
        UserDefaults::resetStandard(file);
        UserDefaults::standard().set("k", QString("v"));
        QCOMPARE(UserDefaults(file).stringValue("k"), std::optional<QString>("v"));
    }
};

QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_userdefaults.moc"
