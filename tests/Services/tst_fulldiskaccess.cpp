/*
 * Checks how FullDiskAccessManager decides whether protected files can be read, with a fixture
 * folder standing in for the system and home folders and with fakes for file access and processes.
 * Qt Test runs init() before each test or data row and cleanup() after it, so the redirected
 * system root and the fakes' records don't leak from one to the next. A test plants or blocks
 * candidate files, asks a manager, usually one from probe(), and compares both the answer and the
 * trace left behind: paths in m_files->readAttempts, command lines in m_runner.calls. The traces
 * matter as much as the answers, since they show where a search stopped.
 */
#include <QtTest>

#include "Paths/Paths.h"
#include "Platform/ProcessRunner.h"
#include "ScriptedFileOperations.h"
#include "Services/FullDiskAccessManager.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

// Starts nothing: it records each command as one line and answers from a scripted list of exit
// statuses, so tests can check the exact command and the reaction to its outcome.
class FakeRunner : public ProcessRunner {
public:
    std::vector<std::string> calls;
    std::vector<int> statuses;  // exit status per call; -2 = cannot start
    ProcessResult run(const std::string& executable, const std::vector<std::string>& arguments,
                      const ProcessOptions&) override
    {
        std::string call = executable;
        for (const auto& a : arguments)
            call += " " + a;
        // The number of earlier calls is the index, so this has to come before the push_back. With
        // statuses {1, 0} the first call gets 1 and the second 0; a call past the end of the list
        // counts as a success.
        int status = calls.size() < statuses.size() ? statuses[calls.size()] : 0;
        calls.push_back(call);
        ProcessResult r;
        // -2 never reaches the caller as an exit status: it becomes started = false with an error
        // text and status -1.
        r.started = status != -2;
        r.startError = r.started ? "" : "No such file or directory";
        r.exitStatus = r.started ? status : -1;
        return r;
    }
};

}  // namespace

// The access probe's decisions with injected candidates and fakes, and the Linux answer.
class TestFullDiskAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Fixture> m_fx;
    std::unique_ptr<test::ScriptedFileOperations> m_files;
    FakeRunner m_runner;
    std::string m_root;
    std::string m_db, m_cloud, m_mail;

    // Turns the privacy control on explicitly, so the candidate logic runs on Linux too. Each call
    // builds a new manager, while the records live on in the shared fakes. The manager gets plain
    // pointers to them and must not outlive the test.
    FullDiskAccessManager probe()
    {
        FullDiskAccessManager::Environment env;
        env.privacyControl = true;
        env.fileOperations = m_files.get();
        env.processRunner = &m_runner;
        // Runs the job inside the call, so its reads are already recorded when the call returns
        // and no test has to wait.
        env.runInBackground = [](std::function<void()> job) { job(); };
        return FullDiskAccessManager(env);
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::Fixture>();
        // Expected paths are compared as text, so they are built from the resolved root; a
        // symbolic link in the fixture's path could otherwise give a second spelling of the same
        // file.
        m_root = *paths::resolved(m_fx->root());
        paths::setSystemRoot(m_root + "/sys");
        m_files = std::make_unique<test::ScriptedFileOperations>(m_root);
        m_files->home = m_root + "/home";
        // Clears the calls along with the statuses; leftover calls would shift the index into the
        // next script.
        m_runner = FakeRunner();
        m_db = m_root + "/sys/Library/Application Support/com.apple.TCC/TCC.db";
        m_cloud = m_root + "/home/Library/Safari/CloudTabs.db";
        m_mail = m_root + "/home/Library/Mail";
    }

    void cleanup()
    {
        // The system root is set outside this object and would otherwise still point into this
        // fixture for whatever runs next.
        paths::setSystemRoot("");
        m_files.reset();
        m_fx.reset();
    }

    // Leaves privacyControl at its default. Both access checks then say yes and the reset says no,
    // all without a read or a process, even though working fakes are at hand.
    void linuxCountsAsGranted()
    {
        FullDiskAccessManager::Environment env;
        env.fileOperations = m_files.get();
        env.processRunner = &m_runner;
        env.runInBackground = [](std::function<void()> job) { job(); };
        FullDiskAccessManager manager(env);
        QVERIFY(manager.hasFullDiskAccess());
        QVERIFY(manager.hasFullDiskAccessInFreshProcess());
        manager.triggerRegistration();
        QVERIFY(!manager.resetFullDiskAccess());
        QVERIFY(m_files->readAttempts.empty());
        QVERIFY(m_runner.calls.empty());
        QVERIFY(FullDiskAccessManager::shared().hasFullDiskAccess());
    }

    // The order of each list is fixed here because the probes try candidates in that order. The
    // fresh process list leaves out the Mail folder, and the registration list puts Mail ahead of
    // the cloud tabs. The database follows the system root, the rest the home folder passed in.
    void candidateTable()
    {
        auto c = FullDiskAccessManager::standardCandidates("/home/u");
        const std::string db = m_root + "/sys/Library/Application Support/com.apple.TCC/TCC.db";
        QCOMPARE(c.access, (std::vector<std::string>{db, "/home/u/Library/Safari/CloudTabs.db", "/home/u/Library/Mail"}));
        QCOMPARE(c.freshProcess, (std::vector<std::string>{db, "/home/u/Library/Safari/CloudTabs.db"}));
        QCOMPARE(c.registration,
                 (std::vector<std::string>{db, "/home/u/Library/Mail", "/home/u/Library/Safari/CloudTabs.db",
                                           "/home/u/Library/Safari/Bookmarks.plist", "/home/u/Library/Cookies",
                                           "/home/u/Library/HTTPStorages",
                                           "/home/u/Library/Application Support/com.apple.TCC"}));
    }

    // The second file is readable as well, so a single recorded read proves that the search ends
    // at the first success.
    void readableDatabaseStopsTheProbe()
    {
        m_fx->write("sys/Library/Application Support/com.apple.TCC/TCC.db", "");  // empty still reads
        m_fx->write("home/Library/Safari/CloudTabs.db", "c");
        QVERIFY(probe().hasFullDiskAccess());
        QCOMPARE(m_files->readAttempts, std::vector<std::string>{m_db});
    }

    void unreadableCandidatesFallThrough()
    {
        m_fx->write("sys/Library/Application Support/com.apple.TCC/TCC.db", "t");
        m_fx->write("home/Library/Safari/CloudTabs.db", "c");
        m_fx->mkdir("home/Library/Mail");
        // Both files exist but refuse to be read, which sends the probe on to the next candidate
        // instead of ending it.
        m_files->unreadable = {m_db, m_cloud};
        QVERIFY(probe().hasFullDiskAccess());  // only the Mail folder lists
        QCOMPARE(m_files->readAttempts, (std::vector<std::string>{m_db, m_cloud, m_mail}));

        // Both probes append to the same list, so without clearing it the second count would be 6,
        // not 3.
        m_files->readAttempts.clear();
        m_files->unreadable.insert(m_mail);
        QVERIFY(!probe().hasFullDiskAccess());
        QCOMPARE(m_files->readAttempts.size(), size_t(3));
    }

    // A missing candidate is passed over before any read is tried, which is why the list stays
    // empty rather than holding three failures.
    void nothingThereIsNoAccess()
    {
        QVERIFY(!probe().hasFullDiskAccess());
        QVERIFY(m_files->readAttempts.empty());
    }

    void registrationReadsOnlyWithoutAccess()
    {
        m_fx->mkdir("home/Library/Mail");
        probe().triggerRegistration();
        QCOMPARE(m_files->readAttempts, std::vector<std::string>{m_mail});  // the access probe alone

        // With Mail blocked, it is read twice, once by the access probe and once from the
        // registration list. Cookies comes after it, as in the candidate table.
        m_files->readAttempts.clear();
        m_files->unreadable = {m_mail};
        m_fx->mkdir("home/Library/Cookies");
        probe().triggerRegistration();
        // Three probe reads (only Mail exists of them), then every registration path that exists.
        QCOMPARE(m_files->readAttempts, (std::vector<std::string>{m_mail, m_mail, m_root + "/home/Library/Cookies"}));
    }

    // Each status answers one started process, so a row needs as many as the calls it expects. A
    // missing file uses up no status: with the database gone, the single 0 goes to the cloud tabs.
    void freshProcessCheck_data()
    {
        QTest::addColumn<bool>("databaseExists");
        QTest::addColumn<bool>("cloudTabsExists");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("expectedCalls");
        QTest::addColumn<bool>("granted");
        QTest::newRow("database reads") << true << true << QList<int>{0} << 1 << true;
        QTest::newRow("database missing") << false << true << QList<int>{0} << 1 << true;
        QTest::newRow("first fails, second reads") << true << true << QList<int>{1, 0} << 2 << true;
        QTest::newRow("both fail") << true << true << QList<int>{1, 1} << 2 << false;
        QTest::newRow("tool missing") << true << false << QList<int>{-2} << 1 << false;
        QTest::newRow("neither exists") << false << false << QList<int>{} << 0 << false;
    }

    void freshProcessCheck()
    {
        QFETCH(bool, databaseExists);
        QFETCH(bool, cloudTabsExists);
        QFETCH(QList<int>, statuses);
        QFETCH(int, expectedCalls);
        QFETCH(bool, granted);
        if (databaseExists)
            m_fx->write("sys/Library/Application Support/com.apple.TCC/TCC.db", "t");
        if (cloudTabsExists)
            m_fx->write("home/Library/Safari/CloudTabs.db", "c");
        m_runner.statuses = std::vector<int>(statuses.begin(), statuses.end());
        QCOMPARE(probe().hasFullDiskAccessInFreshProcess(), granted);
        QCOMPARE(int(m_runner.calls.size()), expectedCalls);
        // Only the last command is compared. It names the cloud tabs when the first try failed
        // (two calls) or when there was no database to try; otherwise it names the database.
        if (expectedCalls > 0)
            QCOMPARE(m_runner.calls.back(),
                     m_root + "/sys/usr/bin/head -c 1 " + (expectedCalls == 2 || !databaseExists ? m_cloud : m_db));
    }

    void resetRunsTheToolForTheIdentifier_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("result");
        QTest::newRow("success") << 0 << true;
        QTest::newRow("non-zero") << 1 << false;
        QTest::newRow("cannot start") << -2 << false;
    }

    void resetRunsTheToolForTheIdentifier()
    {
        QFETCH(int, status);
        QFETCH(bool, result);
        m_runner.statuses = {status};
        QCOMPARE(probe().resetFullDiskAccess(), result);
        QCOMPARE(m_runner.calls,
                 std::vector<std::string>{m_root + "/sys/usr/bin/tccutil reset SystemPolicyAllFiles com.vorlune.tidvex"});
    }

    // The space and the apostrophe in the path would show up as a changed string if the program
    // were quoted or split on the way.
    void relaunchStartsExactlyTheProgramAndQuits()
    {
        std::vector<std::string> started;
        int terminated = 0;
        FullDiskAccessManager::Environment env;
        env.programPath = "/opt/it's here/tidvex";
        env.startDetached = [&](const std::string& program) {
            started.push_back(program);
            return false;  // even a failed start ends this instance
        };
        env.terminate = [&] { ++terminated; };
        std::vector<std::string> revealed;
        env.reveal = [&](const std::string& path) { revealed.push_back(path); };
        FullDiskAccessManager manager(env);
        manager.relaunchApp();
        QCOMPARE(started, std::vector<std::string>{"/opt/it's here/tidvex"});
        QCOMPARE(terminated, 1);
        manager.revealAppInFinder();
        QCOMPARE(revealed, std::vector<std::string>{"/opt/it's here/tidvex"});
    }
};

QTEST_GUILESS_MAIN(TestFullDiskAccess)
#include "tst_fulldiskaccess.moc"
