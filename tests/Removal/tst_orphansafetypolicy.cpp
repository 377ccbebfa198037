/*
 * Checks which paths the orphan policy accepts as candidates for removal, first by the form of the
 * path and then with links on disk. Each row starts with a new fixture, whose folders expand puts
 * in front of the paths in the table. The policy is built from home() for each question, so a test
 * that overrides the home has to do so first. The last test goes straight to
 * RemovalRules::resolvedPath and shows how links, dot-dot and names that do not exist are worked
 * out.
 */
#include <QtTest>

#include "Logic/Scanning/Locations.h"
#include "Paths/Paths.h"
#include "Removal/OrphanSafetyPolicy.h"
#include "Removal/RemovalRules.h"
#include "TestSupport.h"

using namespace tidvex;

class TestOrphanSafetyPolicy : public QObject {
    Q_OBJECT
    test::HomeAndSystemRoot* m_fixture = nullptr;
    std::string m_home, m_root;

    // "~" is the home folder, "@" the system root.
    std::string expand(const QString& path) const
    {
        std::string p = path.toStdString();
        // rfind with start 0 matches at the front only, so a mark later in the path is left alone.
        // "~/x" becomes the home plus "/x", and a path with neither mark, such as the relative
        // row, passes unchanged.
        if (p.rfind("~", 0) == 0)
            return m_home + p.substr(1);
        if (p.rfind("@", 0) == 0)
            return m_root + p.substr(1);
        return p;
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = new test::HomeAndSystemRoot;
        m_home = m_fixture->home;
        m_root = m_fixture->systemRoot;
    }
    void cleanup()
    {
        delete m_fixture;
    }

    // The rows create no files of their own, so a candidate does not have to exist to be accepted.
    void pathRules_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        QTest::newRow("inside user caches") << "~/Library/Caches/SomeApp" << true;
        QTest::newRow("root itself") << "~/Library/Caches" << false;
        // Only what lies below a root is a candidate; a trailing slash must not make the root look
        // like something inside itself.
        QTest::newRow("root with slash") << "~/Library/Caches/" << false;
        // Linux file systems tell letter case apart (a Linux mapping of the policy).
        QTest::newRow("other letter case") << "~/library/caches/SomeApp" << false;
        QTest::newRow("system caches") << "@/Library/Caches/SomeApp" << true;
        QTest::newRow("system logs") << "@/Library/Logs/SomeApp" << true;
        QTest::newRow("no allowed root") << "@/Library/Application Support/SomeApp" << false;
        QTest::newRow("crash reports") << "~/Library/Application Support/CrashReporter/SomeApp_Report.plist" << true;
        QTest::newRow("saved state") << "~/Library/Saved Application State/x.savedState" << true;
        QTest::newRow("blocked fragment") << "~/Library/Logs/Tool/Library/Mail/x" << false;
        // The fragment is found regardless of letter case and without heed to where a component
        // ends: "library/mailbox" contains "library/mail".
        QTest::newRow("fragment as plain text") << "~/Library/Logs/Tool/library/mailbox" << false;
        QTest::newRow("operating system item") << "~/Library/Caches/com.apple.Safari" << false;
        QTest::newRow("operating system, case") << "~/Library/Caches/COM.APPLE.x" << false;
        // Begins with com.apple but lacks the dot after it, so a bare prefix match would refuse
        // it.
        QTest::newRow("look-alike vendor") << "~/Library/Caches/com.applesoft.x" << true;
        QTest::newRow("global preferences") << "~/Library/Caches/.GlobalPreferences.plist" << false;
        QTest::newRow("dot-dot out of a root") << "~/Library/Caches/../Preferences/x" << false;
        QTest::newRow("credentials") << "~/.ssh/id_rsa" << false;
        QTest::newRow("relative") << "Library/Caches/x" << false;
        // The root has to be followed by a slash: as plain text, CachesX also begins with the name
        // of the caches.
        QTest::newRow("prefix but other folder") << "~/Library/CachesX/x" << false;
        // The system stops reading at a NUL byte: this names the root itself.
        QTest::newRow("NUL after the root") << QString("~/Library/Caches/") + QChar(0) + "SomeApp" << false;
    }
    void pathRules()
    {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        QCOMPARE(OrphanSafetyPolicy(home()).isSafeCandidate(expand(path)), safe);
    }

    // Fixes the count and some positions: index 0 is the user's caches, 5 the crash reports and 7
    // the system logs. Adding or moving a root means changing this test.
    void allowedRootsInOrder()
    {
        const auto roots = OrphanSafetyPolicy(home()).allowedRoots();
        QCOMPARE(roots.size(), size_t(8));
        QCOMPARE(roots.front(), m_home + "/Library/Caches");
        QCOMPARE(roots[5], m_home + "/Library/Application Support/CrashReporter");
        QCOMPARE(roots.back(), m_root + "/Library/Logs");
    }

    void linksAreJudgedWhereTheyLead()
    {
        m_fixture->mkdir("home/.ssh");
        m_fixture->mkdir("home/Documents/x");
        m_fixture->mkdir("home/Library/Caches/com.apple.bar");
        m_fixture->symlink("home/Library/Caches/to-ssh", m_home + "/.ssh");
        m_fixture->symlink("home/Library/Caches/to-documents", m_home + "/Documents/x");
        m_fixture->symlink("home/Library/Caches/Foo", m_home + "/Library/Caches/com.apple.bar");
        m_fixture->symlink("home/Library/Caches/dangling-ssh", m_home + "/.ssh/missing");
        // Counted from the folder of the link, the target climbs from Caches to Library to the
        // home and ends at home/Documents/x.
        m_fixture->symlink("home/Library/Caches/relative-out", "../../Documents/x");
        m_fixture->symlink("home/Library/Caches/loop", m_home + "/Library/Caches/loop");
        // A link in a middle component.
        m_fixture->symlink("home/Library/Caches/mid", m_home + "/Documents");
        QVERIFY(!OrphanSafetyPolicy(home()).isSafeCandidate(m_home + "/Library/Caches/to-ssh"));
        QVERIFY(!OrphanSafetyPolicy(home()).isSafeCandidate(m_home + "/Library/Caches/to-documents"));
        // The target does not exist, but the place it would have is enough for a refusal.
        QVERIFY(!OrphanSafetyPolicy(home()).isSafeCandidate(m_home + "/Library/Caches/dangling-ssh"));
        QVERIFY(!OrphanSafetyPolicy(home()).isSafeCandidate(m_home + "/Library/Caches/relative-out"));
        QVERIFY(!OrphanSafetyPolicy(home()).isSafeCandidate(m_home + "/Library/Caches/loop"));
        QVERIFY(!OrphanSafetyPolicy(home()).isSafeCandidate(m_home + "/Library/Caches/mid/x"));
        // The name comes from the path handed in, not from the link's target.
        QVERIFY(OrphanSafetyPolicy(home()).isSafeCandidate(m_home + "/Library/Caches/Foo"));
    }

    void homeReachedThroughALink()
    {
        const std::string real = m_fixture->mkdir("real-home");
        m_fixture->mkdir("real-home/Library/Caches/SomeApp");
        m_fixture->mkdir("real-home/.aws");
        const std::string link = m_fixture->symlink("linked-home", real);
        // Must come before the policies below are built, since they take their home from home().
        overrideHome(link);
        QVERIFY(OrphanSafetyPolicy(home()).isSafeCandidate(link + "/Library/Caches/SomeApp"));
        QVERIFY(OrphanSafetyPolicy(home()).isSafeCandidate(real + "/Library/Caches/SomeApp"));
        m_fixture->symlink("real-home/Library/Caches/creds", real + "/.aws");
        // The question uses the linked home and the target is written with the real one, so both
        // have to be brought to one form to see that creds leaves the caches.
        QVERIFY(!OrphanSafetyPolicy(home()).isSafeCandidate(link + "/Library/Caches/creds"));
    }

    void resolvedPathKeepsMissingComponents()
    {
        m_fixture->mkdir("a/b");
        m_fixture->symlink("l", m_fixture->path("a"));
        // l leads to a and b exists; the two names after that do not, and are carried over as they
        // stand.
        QCOMPARE(*RemovalRules::resolvedPath(m_fixture->path("l/b/missing/x")), m_fixture->path("a/b/missing/x"));
        QCOMPARE(*RemovalRules::resolvedPath(m_fixture->path("l/b/../b")), m_fixture->path("a/b"));
    }
};

QTEST_GUILESS_MAIN(TestOrphanSafetyPolicy)
#include "tst_orphansafetypolicy.moc"
