/*
 * Drives the orphan remover over a temporary home tree and checks both what it reports and what is
 * left on disk. Scripted file operations make the direct deletion fail with a chosen errno, and a
 * runner object stands in for the administrator prompt, so each test steers an item through policy
 * check, direct deletion and administrator pass. Those two objects, the fixture and the overridden
 * home are shared members, rebuilt by init before each test function and each data row. A test
 * therefore plants its files and errors first, calls removeAll once they are in place, and reads
 * the recorded calls afterwards.
 */
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>

#include "DirectHelperRunner.h"
#include "FakeAdminRunner.h"
#include "Logic/Scanning/Locations.h"
#include "Paths/Paths.h"
#include "Platform/AdminRunner.h"
#include "Platform/ProcessRunner.h"
#include "Removal/AdminRemoval.h"
#include "Removal/OrphanSafetyPolicy.h"
#include "Removal/RemovalRules.h"
#include "ScriptedFileOperations.h"
#include "Services/OrphanRemover.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

using test::FakeAdminRunner;

// Builds the answer of a run that did take place. Outcomes where nothing ran, such as a cancelled
// prompt, are set on the answer's outcome field directly.
AdminRunner::Result ranWith(int status)
{
    AdminRunner::Result r;
    r.outcome = AdminRunner::Result::Outcome::ran;
    r.exitStatus = status;
    return r;
}

}  // namespace

// The orphan finder's removal: the policy asked right before each deletion, deletion that
// never follows a link, the administrator pass with a fake runner, and the failure text.
class TestOrphanRemover : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Fixture> m_fx;
    // An errno stored in removeErrors under a path makes the direct deletion of that path fail
    // with it; removed and created record what the remover really did.
    std::unique_ptr<test::ScriptedFileOperations> m_files;
    FakeAdminRunner m_runner;
    std::string m_home;

    // Each call gives a new remover that borrows the shared file operations and runner by pointer.
    // With an empty policy the remover falls back to its built-in one: the refusal tests rely on
    // this, as they pass none and still expect the policy text.
    OrphanRemover remover(std::function<bool(const std::string&)> policy = {})
    {
        return OrphanRemover({m_files.get(), &m_runner, std::move(policy)});
    }
    // Builds the path without creating anything, which is what the test of a missing item needs.
    std::string caches(const std::string& name) const { return m_home + "/Library/Caches/" + name; }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::Fixture>();
        m_home = m_fx->mkdir("home");
        // Home and system root both point into the fixture before a remover exists, so the
        // policy's allowed places are found there and not on the machine running the tests.
        overrideHome(m_home);
        paths::setSystemRoot(m_fx->mkdir("root"));
        m_files = std::make_unique<test::ScriptedFileOperations>(m_fx->root());
        m_files->home = m_home;
        m_files->tmp = m_fx->mkdir("tmp");
        // The runner is a plain member that outlives a single test, so its call count and any act
        // function are cleared here. The default answer is a run with status 0 that deletes
        // nothing by itself.
        m_runner = FakeAdminRunner();
        m_runner.answer = ranWith(0);
        m_fx->mkdir("home/Library/Caches");
        m_fx->mkdir("home/Library/Logs");
        m_fx->mkdir("home/Documents");
    }
    void cleanup()
    {
        // The message argument may be evaluated even when the check passes, so front() must be
        // kept away from an empty list.
        QVERIFY2(m_files->violations.empty(), m_files->violations.empty() ? "" : m_files->violations.front().c_str());
        overrideHome(std::nullopt);
        paths::setSystemRoot("");
        m_fx.reset();
    }

    void policyRefusalIsReportedAndNothingIsTouched()
    {
        const std::string a = m_fx->mkdir("home/Library/Caches/GoneTool");
        m_fx->file("home/Library/Caches/GoneTool/blob", 100);
        const std::string b = m_fx->file("home/Library/Logs/GoneTool.log", 10);
        const std::string outside = m_fx->mkdir("home/Library/Application Support/GoneTool");
        // The refused path stands between two good ones, so the test also shows that a refusal
        // does not stop the items after it. Failures are compared as an ordered list, removals as
        // a set.
        const auto result = remover().removeAll({a, outside, b});
        QCOMPARE(result.removed, (std::set<std::string>{a, b}));
        QCOMPARE(result.failures, std::vector<std::string>{outside + " (blocked by safety policy)"});
        QVERIFY(!paths::exists(a) && !paths::exists(b));
        QVERIFY(paths::exists(outside));
        QCOMPARE(QString::fromStdString(*OrphanRemover::failureMessage(result.failures)),
                 QString::fromStdString("1 item(s) failed to delete.\n\n" + outside + " (blocked by safety policy)"));
        // A policy refusal is final: it must not be retried with administrator rights.
        QCOMPARE(m_runner.calls, 0);
    }

    void refusedByPolicy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("linkTarget");  // relative to home; empty: a plain folder
        QTest::newRow("operating system item") << "com.apple.Safari" << "";
        QTest::newRow("operating system item, other case") << "COM.APPLE.x" << "";
        QTest::newRow("global preferences") << ".GlobalPreferences.plist" << "";
        QTest::newRow("link to a credential folder") << "keys" << ".ssh";
        QTest::newRow("link to personal files") << "docs" << "Documents";
        // This target itself lies below Caches, so being inside an accepted folder is not enough
        // to let the link through. Compare the link to RealData further down, which is accepted.
        QTest::newRow("link to a blocked folder") << "prefs" << "Library/Caches/x/Library/Preferences";
    }
    void refusedByPolicy()
    {
        QFETCH(QString, name);
        QFETCH(QString, linkTarget);
        const std::string n = name.toStdString();
        std::string path;
        std::string target;
        if (linkTarget.isEmpty()) {
            path = m_fx->mkdir("home/Library/Caches/" + n);
            m_fx->file("home/Library/Caches/" + n + "/keep", 5);
        } else {
            // The file inside the target shows later that the contents survived too, not just the
            // folder.
            target = m_fx->mkdir("home/" + linkTarget.toStdString());
            m_fx->file("home/" + linkTarget.toStdString() + "/keep", 5);
            path = m_fx->symlink("home/Library/Caches/" + n, target);
        }
        const auto result = remover().removeAll({path});
        QVERIFY(result.removed.empty());
        QCOMPARE(result.failures, std::vector<std::string>{path + " (blocked by safety policy)"});
        QVERIFY(paths::exists(path));
        if (!target.empty())
            QVERIFY(paths::exists(target + "/keep"));
        // An empty record means the refusal came before any deletion was carried out, rather than
        // after one that failed.
        QVERIFY(m_files->removed.empty());
    }

    void linkIsRemovedAsItselfNeverItsTarget()
    {
        const std::string real = m_fx->mkdir("home/Library/Caches/RealData");
        m_fx->file("home/Library/Caches/RealData/keep", 5);
        // The link points at an ordinary cache folder, so the policy lets it pass and the outcome
        // depends on the deletion alone.
        const std::string link = m_fx->symlink("home/Library/Caches/Shortcut", real);
        const auto result = remover().removeAll({link});
        QCOMPARE(result.removed, std::set<std::string>{link});
        QVERIFY(result.failures.empty());
        QVERIFY(!paths::exists(link));
        QVERIFY(paths::exists(real + "/keep"));
    }

    void linkInsideTheTreeIsNotFollowed()
    {
        const std::string precious = m_fx->file("home/Documents/precious.txt", 7);
        const std::string orphan = m_fx->mkdir("home/Library/Caches/Gone");
        // The link sits below the listed item, and the policy still accepts the item. The
        // recursive deletion has to unlink it as an entry instead of descending into Documents.
        m_fx->symlink("home/Library/Caches/Gone/docs", m_home + "/Documents");
        QCOMPARE(remover().removeAll({orphan}).removed, std::set<std::string>{orphan});
        QVERIFY(!paths::exists(orphan));
        QVERIFY(paths::exists(precious));
    }

    void changeBetweenCheckAndRemovalAbortsTheItem()
    {
        // Judged as a folder; by the time it would be deleted, a link to someone's data
        // stands in its place.
        const std::string victim = m_fx->mkdir("home/Library/Caches/Swapped");
        const std::string data = m_fx->mkdir("home/Library/Caches/OtherAppData");
        m_fx->file("home/Library/Caches/OtherAppData/keep", 5);
        // The verdict is taken first and the exchange made afterwards, so the remover receives an
        // approval that belongs to the folder. With the order reversed the policy would judge the
        // link, and the test would no longer cover the gap between check and deletion.
        auto policy = [&](const std::string& path) {
            const bool safe = OrphanSafetyPolicy(home()).isSafeCandidate(path);
            std::filesystem::remove_all(victim);
            std::filesystem::create_directory_symlink(data, victim);
            return safe;
        };
        const auto result = remover(policy).removeAll({victim});
        QVERIFY(result.removed.empty());
        // The bare path, without the policy text, shows that the item was approved and then failed
        // at the removal step.
        QCOMPARE(result.failures, std::vector<std::string>{victim});
        QVERIFY(paths::isSymlink(victim));
        QVERIFY(paths::exists(data + "/keep"));
        QVERIFY(m_files->removed.empty());
    }

    void outsideLinkToACacheFolderIsRefused()
    {
        // The entry itself is judged: a link lying outside the orphan folders is not an
        // orphan, wherever it leads, and goes neither directly nor through the helper.
        const std::string target = m_fx->mkdir("home/Library/Caches/Tool");
        m_fx->file("home/Library/Caches/Tool/keep", 5);
        m_fx->mkdir("srv/x");
        const std::string outside = m_fx->symlink("srv/x/important-link", target);
        const std::string shortcut = m_fx->symlink("home/Documents/shortcut", target);
        // If this link got past the policy, the permission error would send it on to the
        // administrator pass. The call count of 0 below rules that out.
        m_files->removeErrors[outside] = EACCES;
        // A trailing slash makes the system follow a link to its folder. The third entry checks
        // that this spelling is still judged as the link in Documents, and that it is reported
        // exactly as it was passed in.
        const auto result = remover().removeAll({outside, shortcut, shortcut + "/"});
        QVERIFY(result.removed.empty());
        QCOMPARE(result.failures, (std::vector<std::string>{outside + " (blocked by safety policy)",
                                                            shortcut + " (blocked by safety policy)",
                                                            shortcut + "/ (blocked by safety policy)"}));
        QVERIFY(paths::isSymlink(outside) && paths::isSymlink(shortcut));
        QVERIFY(paths::exists(target + "/keep"));
        QCOMPARE(m_runner.calls, 0);
    }

    void parentSwapRaceNeverReachesOutside()
    {
        // A thread keeps exchanging the folder "p" in the caches with a link to an outside
        // folder that holds an entry of the same name. Whatever the timing, the removal
        // deletes the entry in the real folder or fails; the outside one stays.
        const std::string outside = m_fx->mkdir("outside");
        m_fx->file("outside/victim/keep", 5);
        struct stat outsideBefore;
        // The inode is kept because existence alone would not reveal an outside folder that was
        // deleted and made again under the same name.
        QCOMPARE(::lstat((outside + "/victim").c_str(), &outsideBefore), 0);
        const std::string p = m_fx->mkdir("home/Library/Caches/p");
        const std::string swap = m_fx->symlink("home/Library/Caches/p.swap", outside);
        // The descriptor stays bound to the real folder whichever name it currently has. Creating
        // the entry by path instead could land in the outside folder while the link stands at "p".
        const int realFolder = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(realFolder >= 0);
        std::atomic<bool> stop{false};
        // No check macro may stand between here and the join: a failing one returns from the
        // function, and destroying a thread that is still joinable terminates the program.
        // RENAME_EXCHANGE swaps both names in one step, so "p" is at each moment either the folder
        // or the link, with no gap in which it is missing.
        std::thread swapper([&] {
            for (int k = 0; k < 1000000 && !stop; ++k)
                ::renameat2(AT_FDCWD, p.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
        });
        const std::string item = p + "/victim";
        int outcomes = 0;
        // The result of mkdirat is ignored because the entry may still be there from a round whose
        // removal failed.
        for (int k = 0; k < 1500; ++k) {
            ::mkdirat(realFolder, "victim", 0700);
            const auto result = remover().removeAll({item});
            // One item per round should yield one removal or one failure, so 1500 rounds add up to
            // 1500. An item that vanished from the report would leave the sum short.
            outcomes += int(result.removed.size() + result.failures.size());
        }
        stop = true;
        swapper.join();
        ::close(realFolder);
        QCOMPARE(outcomes, 1500);
        struct stat outsideAfter;
        QCOMPARE(::lstat((outside + "/victim").c_str(), &outsideAfter), 0);
        QCOMPARE(outsideAfter.st_ino, outsideBefore.st_ino);
        QVERIFY(paths::exists(outside + "/victim/keep"));
        // Losing the race must not be taken for a permission refusal, which would start an
        // administrator run.
        QCOMPARE(m_runner.calls, 0);
    }

    void anEntryExchangedAfterTheChecksStays_data()
    {
        QTest::addColumn<bool>("throughTheHelper");
        QTest::newRow("direct") << false;
        QTest::newRow("administrator pass") << true;
    }
    void anEntryExchangedAfterTheChecksStays()
    {
        // "Stale" passes the policy; between the checks and the act (the direct removal, or
        // the helper's run once the prompt was answered) it is exchanged with a folder of
        // Documents. Neither removal takes what is there now: the item fails, both stay.
        QFETCH(bool, throughTheHelper);
        if (throughTheHelper && ::getuid() != 0)
            QSKIP("the helper honours its test override only in a plain root run");
        // The helper accepts only paths that equal their own resolved form, so everything here is
        // built from the resolved home, even if the temporary directory is reached through a link.
        const std::string home = *paths::resolved(m_home);
        const std::string stale = home + "/Library/Caches/Stale";
        const std::string twin = home + "/Documents/twin";
        m_fx->file("home/Library/Caches/Stale/blob", 1);
        m_fx->file("home/Documents/twin/precious", 1);
        test::DirectHelperRunner helper;
        helper.home = home;
        helper.systemRoot = *paths::resolved(paths::systemRoot());
        // A failing QCOMPARE leaves only the lambda, not the test function, but the test is still
        // recorded as failed.
        auto swap = [&] { QCOMPARE(test::exchange(stale, twin), 0); };
        if (throughTheHelper) {
            // The scripted error makes the direct deletion fail, which is the way into the helper.
            // The exchange then happens in beforeRun, after the remover's own checks.
            m_files->removeErrors[stale] = EACCES;
            helper.beforeRun = swap;
        } else {
            m_files->beforeAct = [&](const std::string& path) {
                if (path == stale)
                    swap();
            };
        }
        const auto result = OrphanRemover({m_files.get(), &helper, {}}).removeAll({stale});
        QVERIFY(result.removed.empty());
        QCOMPARE(result.failures, std::vector<std::string>{stale});
        // After the exchange the names have traded contents: "Stale" holds the precious file and
        // "twin" holds the blob. Finding both shows that neither folder was deleted under either
        // name.
        QVERIFY(paths::exists(stale + "/precious"));
        QVERIFY(paths::exists(twin + "/blob"));
        // The report text separates the intended refusal from a helper that failed for some other
        // reason.
        if (throughTheHelper)
            QVERIFY(helper.report.find("changed since it was checked") != std::string::npos);
    }

    void directFailures_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("goesToAdmin");
        // Only the two permission errors can be helped by more rights. A busy entry or a read-only
        // file system would refuse the administrator as well, so those rows expect no prompt.
        QTest::newRow("EACCES") << EACCES << true;
        QTest::newRow("EPERM") << EPERM << true;
        QTest::newRow("EBUSY") << EBUSY << false;
        QTest::newRow("EROFS") << EROFS << false;
    }
    void directFailures()
    {
        QFETCH(int, error);
        QFETCH(bool, goesToAdmin);
        const std::string path = m_fx->mkdir("home/Library/Caches/Stuck");
        m_files->removeErrors[path] = error;
        // With the prompt cancelled, the item fails in all four rows, and the call count alone
        // tells which route it took.
        m_runner.answer.outcome = AdminRunner::Result::Outcome::cancelled;
        const auto result = remover().removeAll({path});
        QCOMPARE(m_runner.calls, goesToAdmin ? 1 : 0);
        QCOMPARE(result.failures, std::vector<std::string>{path});
        QVERIFY(paths::exists(path));
    }

    void missingItemFailsWithItsBarePath()
    {
        const std::string gone = caches("AlreadyGone");
        const auto result = remover().removeAll({gone});
        // An item that is already gone counts as a failure, not as a removal, and does not lead to
        // a password prompt.
        QCOMPARE(result.failures, std::vector<std::string>{gone});
        QCOMPARE(m_runner.calls, 0);
    }

    void permissionRefusalsShareOneAdministratorRun()
    {
        const std::string a = m_fx->mkdir("home/Library/Caches/LockedA");
        const std::string b = m_fx->file("home/Library/Logs/locked b.log", 3);
        const std::string free = m_fx->mkdir("home/Library/Caches/Free");
        m_files->removeErrors[a] = EACCES;
        m_files->removeErrors[b] = EPERM;
        // Plays the helper's part by deleting what the list names; without it the fake run would
        // succeed and leave the items in place.
        m_runner.act = [](const std::vector<std::string>& listed) {
            for (const auto& p : listed)
                std::filesystem::remove_all(p);
        };
        // The item that can be deleted directly stands between the two locked ones. The list must
        // then hold a and b alone, in the order they were passed.
        const auto result = remover().removeAll({a, free, b});
        QCOMPARE(m_runner.calls, 1);
        QCOMPARE(m_runner.listed(), (std::vector<std::string>{a, b}));
        QCOMPARE(result.removed, (std::set<std::string>{a, b, free}));
        QVERIFY(result.failures.empty());
        // The list file is private to the run and gone afterwards.
        QVERIFY(paths::isStrictlyInside(m_runner.listPath, m_files->tmp));
        QVERIFY(QString::fromStdString(paths::lastComponent(m_runner.listPath)).startsWith("tidvex-rm-"));
        QVERIFY(!paths::exists(m_runner.listPath));
    }

    void administratorOutcomes_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("helperRemovesFirst");
        QTest::addColumn<QStringList>("expectedFailures");  // of "A", "B"
        using O = AdminRunner::Result::Outcome;
        QTest::newRow("cancelled") << int(O::cancelled) << -1 << false << QStringList{"A", "B"};
        QTest::newRow("not authorized") << int(O::notAuthorized) << -1 << false << QStringList{"A", "B"};
        QTest::newRow("could not start") << int(O::couldNotStart) << -1 << false << QStringList{"A", "B"};
        // A failing run counts every item as failed, even one it did remove.
        QTest::newRow("helper status 1") << int(O::ran) << 1 << true << QStringList{"A", "B"};
        // A successful status is not taken at its word: the helper deletes only A, so B is still
        // on disk and is reported as failed.
        QTest::newRow("success, one survivor") << int(O::ran) << 0 << true << QStringList{"B"};
    }
    void administratorOutcomes()
    {
        QFETCH(int, outcome);
        QFETCH(int, status);
        QFETCH(bool, helperRemovesFirst);
        QFETCH(QStringList, expectedFailures);
        const std::string a = m_fx->mkdir("home/Library/Caches/A");
        const std::string b = m_fx->mkdir("home/Library/Caches/B");
        m_files->removeErrors[a] = EACCES;
        m_files->removeErrors[b] = EACCES;
        m_runner.answer.outcome = AdminRunner::Result::Outcome(outcome);
        m_runner.answer.exitStatus = status;
        // Only the first listed path is deleted, which gives the rows with a helper run one item
        // that is gone and one that remains.
        if (helperRemovesFirst)
            m_runner.act = [](const std::vector<std::string>& listed) { std::filesystem::remove_all(listed.front()); };
        const auto result = remover().removeAll({a, b});
        std::vector<std::string> expected;
        for (const QString& name : expectedFailures)
            expected.push_back(caches(name.toStdString()));
        QCOMPARE(result.failures, expected);
        // In the survivor row this is 2 - 1 = 1 removed. In the row with status 1 it is 2 - 2 = 0,
        // although A has left the disk.
        QCOMPARE(result.removed.size(), size_t(2) - expected.size());
        QVERIFY(!paths::exists(m_runner.listPath));
    }

    void secondPolicyCheckStopsTheAdministratorRun()
    {
        const std::string a = m_fx->mkdir("home/Library/Caches/A");
        const std::string b = m_fx->mkdir("home/Library/Caches/B");
        m_files->removeErrors[a] = EACCES;
        m_files->removeErrors[b] = EACCES;
        int asked = 0;
        // Accepted before the direct deletion, rejected when the administrator pass asks again.
        auto policy = [&](const std::string& path) {
            // Calls 1 and 2 are the checks before the two direct deletions and get the real
            // verdict; from call 3 on the answer is no. The limit must match the number of items,
            // so adding one to the list means raising it.
            return ++asked <= 2 && OrphanSafetyPolicy(home()).isSafeCandidate(path);
        };
        const auto result = remover(policy).removeAll({a, b});
        QCOMPARE(m_runner.calls, 0);
        QCOMPARE(result.failures, (std::vector<std::string>{a, b}));
        // The repeated check comes before the list file is written, so a refusal leaves nothing
        // behind to clean up.
        QVERIFY(m_files->created.empty());
    }

    void emptyAdministratorListIsSuccessWithoutARun()
    {
        // With nothing to delete there is nothing to ask for, so the call returns true without
        // showing a prompt.
        QVERIFY(remover().removeWithAdminPrivileges({}));
        QCOMPARE(m_runner.calls, 0);
    }

    void oddNamesReachTheListAndTheRemovalUnchanged()
    {
        // Each name breaks a different shortcut: quotes, dollar and backticks a shell command
        // line, the newline a list split at line ends, the invalid UTF-8 bytes a round trip
        // through QString, and "-rf" a command that would read it as options.
        const std::vector<std::string> names{"it's \"quoted\"", "back\\slash $HOME `x`", "new\nline",
                                             std::string("bad\xff\xfe utf8"), "-rf", "semi;colon & *"};
        std::vector<std::string> all;
        for (const auto& name : names) {
            all.push_back(m_fx->mkdir("home/Library/Caches/" + name));
            m_files->removeErrors[all.back()] = EACCES;
        }
        // This folder would disappear if the asterisk in the last name were ever expanded as a
        // pattern.
        const std::string bystander = m_fx->mkdir("home/Library/Caches/bystander");
        m_runner.act = [](const std::vector<std::string>& listed) {
            for (const auto& p : listed)
                std::filesystem::remove_all(p);
        };
        const auto result = remover().removeAll(all);
        QCOMPARE(m_runner.listed(), all);
        QCOMPARE(result.removed, std::set<std::string>(all.begin(), all.end()));
        QVERIFY(paths::exists(bystander));
    }

    void entryOfALinkedParentIsReachedWithoutTheLink()
    {
        // Caches reached through a linked folder: the entry listed for the helper has the
        // link resolved away, so the helper can check it as its own resolved form.
        m_fx->mkdir("real/Logs");
        // init has already made a real Logs folder, which must go before a link can take its name.
        std::filesystem::remove_all(m_home + "/Library/Logs");
        m_fx->symlink("home/Library/Logs", m_fx->path("real/Logs"));
        const std::string linked = m_home + "/Library/Logs/Tool";
        m_fx->mkdir("real/Logs/Tool");
        QCOMPARE(remover().entryPath(linked), m_fx->path("real/Logs/Tool"));
    }

    void helperRulesCoverEveryOrphanRoot()
    {
        // The administrator helper checks listed entries against the junk roots: each place
        // an orphan may lie must be inside one of them, or the pass could never succeed.
        const RemovalRules rules(m_home);
        // The child path need not exist, since this asks about the rules for a location. A child
        // is used because orphans are entries inside a root, not the root itself.
        for (const std::string& root : OrphanSafetyPolicy(home()).allowedRoots())
            QVERIFY2(rules.isSafeToDelete(root + "/SomeApp"), root.c_str());
    }

    void realHelperRemovesOrphansInEveryRootButNoLink()
    {
        if (::getuid() != 0)
            QSKIP("the helper honours its test override only in a plain root run");
        // The helper resolves nothing for us: give it the fixture as its own resolved form.
        const std::string home = *paths::resolved(m_home);
        std::vector<std::string> orphans;
        // Walking the policy's own list means that a newly added root is tested without a change
        // here. Some roots are not in the fixture yet, so create_directories makes them along with
        // the orphan.
        for (const std::string& root : OrphanSafetyPolicy(tidvex::home()).allowedRoots()) {
            const std::string path = root + "/Gone Tool's data";
            std::filesystem::create_directories(path + "/inner");
            std::ofstream(path + "/inner/blob") << "b";
            orphans.push_back(path);
        }
        const std::string real = m_fx->mkdir("home/Library/Caches/RealData");
        const std::string link = m_fx->symlink("home/Library/Caches/Link", real);
        // The link goes last on purpose: the loop below stops one short of the end to skip it, and
        // pop_back later drops it.
        orphans.push_back(link);
        // Errors are stored under the entry path because that is the form the remover works on. If
        // a parent were a link, an error stored under the path as passed in might not match.
        for (const auto& path : orphans)
            m_files->removeErrors[remover().entryPath(path)] = EACCES;

        test::DirectHelperRunner helper;
        helper.home = home;
        helper.systemRoot = *paths::resolved(paths::systemRoot());
        OrphanRemover withHelper({m_files.get(), &helper, {}});
        const auto result = withHelper.removeAll(orphans);
        // The link is refused by the helper (a link is never its own resolved form), so the
        // run fails and, as a failed run, reports every item; what it did remove is gone.
        QCOMPARE(result.failures, orphans);
        for (size_t k = 0; k + 1 < orphans.size(); ++k)
            QVERIFY2(!paths::exists(orphans[k]), orphans[k].c_str());
        QVERIFY(paths::isSymlink(link));
        QVERIFY(paths::exists(real));
        QVERIFY(helper.report.find("not its own resolved form") != std::string::npos);

        // Without the link, the same run succeeds and everything leaves the list.
        orphans.pop_back();
        // The first run deleted these folders although it reported them as failed, so they have to
        // be made again before the second one.
        for (const auto& path : orphans) {
            std::filesystem::create_directories(path);
            m_files->removeErrors[remover().entryPath(path)] = EACCES;
        }
        const auto clean = withHelper.removeAll(orphans);
        QVERIFY(clean.failures.empty());
        QCOMPARE(clean.removed.size(), orphans.size());
    }

    void failureMessage_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three") << 3 << "3 item(s) failed to delete.\n\n/p1\n/p2\n/p3";
        // Above the limit the message shows the first three paths and then an ellipsis, while the
        // number at the top still counts all five. With exactly three there is no ellipsis.
        QTest::newRow("five") << 5 << QString("5 item(s) failed to delete.\n\n/p1\n/p2\n/p3\n") + QChar(0x2026);
        QTest::newRow("one") << 1 << "1 item(s) failed to delete.\n\n/p1";
    }
    void failureMessage()
    {
        QFETCH(int, count);
        QFETCH(QString, expected);
        std::vector<std::string> failures;
        for (int k = 1; k <= count; ++k)
            failures.push_back("/p" + std::to_string(k));
        QCOMPARE(QString::fromStdString(*OrphanRemover::failureMessage(failures)), expected);
        // No failures gives an empty optional rather than a text with a count of 0, so a caller
        // must test it before reading it.
        QVERIFY(!OrphanRemover::failureMessage({}));
    }
};

QTEST_GUILESS_MAIN(TestOrphanRemover)
#include "tst_orphanremover.moc"
