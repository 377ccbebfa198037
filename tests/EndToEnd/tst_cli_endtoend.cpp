#include <QtTest>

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

    Run tidvex(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(m_fx.path("home")));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(m_fx.path("home/.config")));
        env.insert("TIDVEX_SYSTEM_ROOT", QString::fromStdString(m_fx.path("sys")));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(tidvex::test::binaryDir() + "/tidvex"), args);
        if (!p.waitForFinished(60000))
            p.kill();
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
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
        m_fx.file("sys/tmp/build.log", 2'048);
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
};

QTEST_GUILESS_MAIN(TestCliEndToEnd)
#include "tst_cli_endtoend.moc"
