#include <QtTest>

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "TestSupport.h"

// Runs the built tidvex on a fixture home, as a user would run it, with no display.
class TestCliEndToEnd : public QObject {
    Q_OBJECT
    tidvex::test::Fixture m_fx;

    struct Run {
        int status;
        QString out;
        QString err;
    };

    Run tidvex(const QStringList& args, const QString& configHome = QString(), const QStringList& extra = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(m_fx.path("home")));
        env.insert("XDG_CONFIG_HOME",
                   configHome.isEmpty() ? QString::fromStdString(m_fx.path("home/.config")) : configHome);
        env.insert("TIDVEX_SYSTEM_ROOT", QString::fromStdString(m_fx.path("sys")));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        for (const QString& variable : extra)
            env.insert(variable.section('=', 0, 0), variable.section('=', 1));
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(tidvex::test::binaryDir() + "/tidvex"), args);
        if (!p.waitForFinished(60000))
            p.kill();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fx.file("home/.cache/pip/http/a/b/wheel", 40'000);
        m_fx.file("home/.npm/_cacache/content-v2/sha512/x", 30'000);
        m_fx.file("home/.npm/_logs/debug.log", 2'000);
        m_fx.sparse("home/Downloads/ubuntu.iso", 4'700'000'000);
        m_fx.sparse("home/Downloads/small.zip", 3'000'000);
        m_fx.file("home/.Trash/old-report.pdf", 12'345);
        // Moved to the desktop's Trash by the uninstaller: listed by Trash Bins too.
        m_fx.file("home/.local/share/Trash/files/Moved.app/Contents/binary", 99'999);
        m_fx.file("home/.local/share/Trash/info/Moved.app.trashinfo", 80);
        m_fx.file("home/Library/Caches/com.example.app/cache.db", 8'000);
        m_fx.file("sys/Library/Logs/install.log", 2'048);
        // Written just now, maybe by a running program: not System Junk yet.
        m_fx.file("sys/tmp/build.log", 9'000);
        m_fx.mkdir("sys/Library/Caches");
    }

    void scanAsJsonCoversTheTenCategories()
    {
        const Run r = tidvex({"scan", "--json"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QCOMPARE(rows.size(), 10);
        QMap<QString, QPair<int, qint64>> byName;
        for (const auto& v : rows)
            byName.insert(v.toObject()["category"].toString(), {v.toObject()["items"].toInt(), v.toObject()["bytes"].toInteger()});
        QCOMPARE(byName["User Cache"], qMakePair(3, qint64(8'000 + 30'000 + 40'000)));
        QCOMPARE(byName["Node Cache"], qMakePair(1, qint64(32'000)));
        QCOMPARE(byName["Large & Old Files"], qMakePair(1, qint64(4'700'000'000)));
        QCOMPARE(byName["Trash Bins"], qMakePair(2, qint64(12'345 + 99'999)));
        QCOMPARE(byName["System Junk"], qMakePair(1, qint64(2'048)));
        QCOMPARE(byName["Docker Cache"], qMakePair(0, qint64(0)));
    }

    void tableOfOneCategory()
    {
        const Run r = tidvex({"scan", "--category", "largeandoldfiles"});
        QCOMPARE(r.status, 1);
        const Run ok = tidvex({"scan", "--category", "large&oldfiles"});
        QCOMPARE(ok.status, 0);
        QCOMPARE(ok.out, QString("Category                Items     Size\n"
                                 "----------------------  -----     --------\n"
                                 "Large & Old Files       1         4.7 GB\n"
                                 "----------------------  -----     --------\n"
                                 "Total                   1         4.7 GB\n"));
    }

    void fullTableHasTenRowsAndTheirTotal()
    {
        const Run r = tidvex({"scan"});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.split('\n');
        QCOMPARE(lines.size(), 15);  // header, rule, ten rows, rule, total, then the final break
        QCOMPARE(lines[12], QString("----------------------  -----     --------"));
        QCOMPARE(lines[13], QString("Total                   8         4.7 GB"));
    }

    void errorsAndExitStatuses()
    {
        const Run r = tidvex({"scan", "--category", "Purgeable Space"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QString("Error: Unknown category: Purgeable Space\n"));
        QVERIFY(r.out.startsWith("Available: System Junk, "));
        const Run v = tidvex({"version"});
        QCOMPARE(v.status, 0);
        QCOMPARE(v.out, QString("Tidvex 2.0.0\n"));
        const Run d = tidvex({"disk-info"});
        QCOMPARE(d.status, 0);
        QVERIFY(d.out.startsWith("Disk Usage:\n  Total:     "));
        QCOMPARE(d.out.count('\n'), 4);
    }

    // Without a display a mistyped word cannot open the window: the command line's error
    // and the usage, not the window toolkit's abort. Unknown options and extra words are
    // errors too.
    void commandLineErrors()
    {
        const Run typo = tidvex({"scna"});
        QCOMPARE(typo.status, 1);
        QCOMPARE(typo.err, QString("Error: Unknown command: scna\n"));
        QVERIFY2(typo.out.startsWith("Tidvex CLI\n\nUsage: tidvex <command> [options]\n"), qPrintable(typo.out));
        const Run option = tidvex({"scan", "--bogus"});
        QCOMPARE(option.status, 1);
        QCOMPARE(option.out, QString());
        QVERIFY(option.err.startsWith("Error: Unknown option '--bogus'\nTidvex CLI\n"));
        const Run extra = tidvex({"scan", "extra"});
        QCOMPARE(extra.status, 1);
        QVERIFY(extra.err.startsWith("Error: Unexpected argument 'extra'\nTidvex CLI\n"));
    }

    // With no word, or an application for the uninstaller, the window would open; where it
    // cannot (no display named, or one named that nobody answers at) one error line and the
    // status 1, never the toolkit's abort nor "Unknown command".
    void noWordWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("no display named") << QStringList{};
        QTest::newRow("an X display nobody answers at") << QStringList{"DISPLAY=:4243"};
        QTest::newRow("X forced, no display") << QStringList{"QT_QPA_PLATFORM=xcb"};
        QTest::newRow("Wayland socket missing")
            << QStringList{"WAYLAND_DISPLAY=wayland-none", "XDG_RUNTIME_DIR=" + QString::fromStdString(m_fx.root())};
    }
    void noWordWithoutADisplay()
    {
        QFETCH(QStringList, environment);
        for (const QStringList& arguments : {QStringList{}, QStringList{"/x/Foo.app"}, QStringList{"Foo.app/"},
                                             QStringList{"file:///x/My%20App.app"}}) {
            const Run r = tidvex(arguments, QString(), environment);
            QCOMPARE(r.status, 1);
            QCOMPARE(r.out, QString());
            QCOMPARE(r.err, QString("Error: No display to open the window on. The command words (scan, disk-info, "
                                    "list, version, help) work without one; see 'tidvex help'.\n"));
        }
        // A word that only looks alike is still a mistyped command.
        QCOMPARE(tidvex({".app"}, QString(), environment).err, QString("Error: Unknown command: .app\n"));
        // The words themselves work.
        QCOMPARE(tidvex({"version"}, QString(), environment).status, 0);
    }

    // With a display, anything but a command word goes to the window program beside the
    // command (the build tree's place), with the same arguments and environment; without
    // one there, an error.
    void theWindowProgramTakesOverTheRest()
    {
        if (QFileInfo::exists(TIDVEX_INSTALLED_WINDOW_PROGRAM))
            QSKIP("an installed window program would be started first");
        tidvex::test::Fixture fx;
        const std::string command = fx.path("bin/tidvex");
        fx.mkdir("bin");
        QVERIFY(QFile::copy(QString::fromStdString(tidvex::test::binaryDir() + "/tidvex"), QString::fromStdString(command)));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TIDVEX_PROBE", "passed on");
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(command), {"/x/Foo.app", "two words"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        // The error names every place looked in: beside, the libexec folder relative to the
        // command, the configured one.
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                 QString("Error: tidvex-window: not found in %1, %2, %3\n")
                     .arg(QString::fromStdString(fx.path("bin")), QString::fromStdString(fx.path("libexec/tidvex")),
                          QFileInfo(TIDVEX_INSTALLED_WINDOW_PROGRAM).path()));

        const std::string window = fx.write("bin/tidvex-window", "#!/bin/sh\nprintf '%s|' \"$@\" \"$TIDVEX_PROBE\"\n");
        QVERIFY(QFile::setPermissions(QString::fromStdString(window), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        p.start(QString::fromStdString(command), {"/x/Foo.app", "two words"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QString("/x/Foo.app|two words|passed on|"));
    }

    // A settings file that is a FIFO, a link to /dev/zero or 100 MB is set aside: the scan
    // runs on the defaults and finishes in seconds.
    void unusableSettingsFileDoesNotStopTheScan_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("100 MB") << "huge";
    }
    void unusableSettingsFileDoesNotStopTheScan()
    {
        QFETCH(QString, kind);
        tidvex::test::Fixture config;
        const std::string file = config.path("tidvex/defaults.json");
        config.mkdir("tidvex");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
        else if (kind == "zero")
            config.symlink("tidvex/defaults.json", "/dev/zero");
        else
            config.sparse("tidvex/defaults.json", 100'000'000);
        QElapsedTimer timer;
        timer.start();
        // The large-file scan reads its threshold from the settings.
        const Run r = tidvex({"scan", "--category", "Large & Old Files"}, QString::fromStdString(config.root()));
        QVERIFY2(timer.elapsed() < 20'000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("Large & Old Files       1         4.7 GB\n"), qPrintable(r.out));
        QVERIFY(config.exists("tidvex/defaults.json.damaged"));
    }
};

QTEST_GUILESS_MAIN(TestCliEndToEnd)
#include "tst_cli_endtoend.moc"
