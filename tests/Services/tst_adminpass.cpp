/*
 * Checks what the engine's administrator pass hands to its runner and what it reports afterwards.
 * For each test init() builds a new fixture, scripted file operations and engine, and puts the
 * runner back to its defaults. A test then creates entries, sets what the runner does and answers,
 * calls cleanWithAdminPrivileges and compares the result, the journal lines and what is left on
 * disk. Two tests build an engine of their own, one around a helper that is run directly and one
 * around the default runner.
 */
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <sys/stat.h>

#include "DirectHelperRunner.h"
#include "FakeAdminRunner.h"
#include "LogCapture.h"
#include "Paths/Paths.h"
#include "Platform/AdminRunner.h"
#include "Removal/EntryIdentity.h"
#include "ScriptedFileOperations.h"
#include "Services/CleaningEngine.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

using test::FakeAdminRunner;

// The name is the last path component, and it is what the error lines start with: an item for
// ".../Caches/app" is reported as "app at ...".
CleanableItem item(const std::string& path, int64_t size = 10, CleaningCategory category = CleaningCategory::userCache)
{
    return CleanableItem(paths::lastComponent(path), path, size, category, true);
}

// Plays a helper that removes all it was given. remove_all deletes a link as itself and accepts a
// path that is already gone.
void removeAll(const std::vector<std::string>& list)
{
    for (const auto& p : list)
        std::filesystem::remove_all(p);
}

}  // namespace

// The administrator pass as the engine runs it: validation, the staged list, the outcomes
// of the run and the survivor check. The runner is always a fake.
class TestAdminPass : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Fixture> m_fx;
    // The engine works through raw pointers to m_files and m_runner, so both must exist for as
    // long as m_engine does.
    std::unique_ptr<test::ScriptedFileOperations> m_files;
    FakeAdminRunner m_runner;
    std::unique_ptr<CleaningEngine> m_engine;
    std::string m_root, m_home, m_sys, m_tmp;

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::Fixture>();
        // Resolved first, so that paths built from it also match resolved ones when the build tree
        // is itself reached through a link.
        m_root = *paths::resolved(m_fx->root());
        m_home = m_fx->mkdir("home");
        m_sys = m_fx->mkdir("sys");
        m_tmp = m_fx->mkdir("staging");
        // From here on the rules for system folders are judged below m_sys: "sys/Applications"
        // plays the part of /Applications. It has to be set before a test calls the engine.
        paths::setSystemRoot(m_sys);
        m_files = std::make_unique<test::ScriptedFileOperations>(m_root);
        m_files->home = m_home;
        m_files->tmp = m_tmp;
        // Assigned over rather than replaced, so the address given to the engine stays the same
        // while the call count, the answer and the action of the previous test are dropped.
        m_runner = FakeAdminRunner();
        m_engine = std::make_unique<CleaningEngine>(CleaningEngine::Dependencies{m_files.get(), &m_runner, nullptr});
        // Comes last because several tests compare the whole journal, which must hold nothing from
        // earlier tests or from this setup.
        test::clearLog();
    }

    void cleanup()
    {
        // Checked after each test, so a violation recorded by the scripted file operations fails a
        // test whose own comparisons passed. The conditional keeps front() from being called on an
        // empty vector.
        QVERIFY2(m_files->violations.empty(), m_files->violations.empty() ? "" : m_files->violations.front().c_str());
        paths::setSystemRoot("");
        // The engine goes first, while the file operations it points to still exist, and the
        // fixture last.
        m_engine.reset();
        m_files.reset();
        m_fx.reset();
    }

    // A file, a folder and a link go through one run. The link shows the two names an item can
    // have: the list carries the path it resolves to, the result the path it came with.
    void threePermittedItemsInOneRun()
    {
        const std::string cache = m_fx->write("home/Library/Caches/a.db", "a");
        const std::string logs = m_fx->mkdir("home/Library/Logs/App");
        const std::string target = m_fx->write("home/.cache/thumb.png", "t");
        const std::string link = m_fx->symlink("home/Library/Caches/thumb-link", target);
        // The resolved paths, each followed by the identity of the entry judged there, NUL
        // between them, none after the last.
        auto identity = [](const std::string& path) {
            // lstat describes the entry itself rather than what a link leads to. Device 66 and
            // inode 1234 would give "@66:1234".
            struct stat st {};
            ::lstat(path.c_str(), &st);
            return "@" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
        };
        // Built by count, because a string made from the literal "\0" would be empty.
        const std::string nul(1, '\0');
        // Six fields with five NULs between them, in the order of the items. The third path is the
        // thumbnail, not the link that was passed in. NUL is the one byte a path cannot contain,
        // so no file name can split a field.
        const std::string expectedList =
            cache + nul + identity(cache) + nul + logs + nul + identity(logs) + nul + target + nul + identity(target);
        m_runner.act = removeAll;
        auto result = m_engine->cleanWithAdminPrivileges({item(cache, 100), item(logs, 20), item(link, 3)});

        QCOMPARE(m_runner.calls, 1);
        QCOMPARE(m_runner.listBytes, expectedList);
        // The staged list is readable and writable by its owner alone.
        QCOMPARE(m_runner.listMode, 0600);
        QCOMPARE(paths::parent(m_runner.listPath), m_tmp);
        // The name ends in a UUID in upper case, grouped 8-4-4-4-12.
        QVERIFY(QRegularExpression("^tidvex-rm-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                    .match(QString::fromStdString(paths::lastComponent(m_runner.listPath)))
                    .hasMatch());
        // The list is gone once the pass returns; the runner kept its bytes for the comparison
        // above.
        QVERIFY(!paths::exists(m_runner.listPath));

        QCOMPARE(result.itemsCleaned, 3);
        // The sizes the items carried, 100 + 20 + 3, not what the files take up on disk.
        QCOMPARE(result.freedSpace, int64_t(123));
        QCOMPARE(result.cleanedPaths, (std::set<std::string>{cache, logs, link}));
        QVERIFY(result.errors.empty() && result.permissionDeniedItems.empty());
        QCOMPARE(test::loggedLines(),
                 (std::vector<std::string>{"info|cleanWithAdminPrivileges(items:)|Admin pass starting with 3 item(s)",
                                           "info|cleanWithAdminPrivileges(items:)|Admin pass complete: 3 deleted, 0 survived"}));
    }

    // An entry of the desktop's Trash that only the administrator could remove still takes
    // its info file along (the user's own), and only for what really went.
    void desktopTrashEntryRemovedByTheHelperLosesItsInfoFile()
    {
        const std::string trash = "home/.local/share/Trash";
        // The trashed entry is the folder "root-owned", the parent of the file created here, so
        // its info file is "root-owned.trashinfo" and not one named after "x".
        const std::string gone = paths::parent(m_fx->file(trash + "/files/root-owned/x", 10));
        const std::string survivor = m_fx->file(trash + "/files/stubborn", 10);
        m_fx->write(trash + "/info/root-owned.trashinfo", "[Trash Info]\n");
        m_fx->write(trash + "/info/stubborn.trashinfo", "[Trash Info]\n");
        // Removes one of the two entries and ignores the list, which leaves "stubborn" as the
        // survivor.
        m_runner.act = [&](const std::vector<std::string>&) { std::filesystem::remove_all(gone); };
        auto result = m_engine->cleanWithAdminPrivileges(
            {item(gone, 10, CleaningCategory::trashBins), item(survivor, 10, CleaningCategory::trashBins)});
        QCOMPARE(result.itemsCleaned, 1);
        QVERIFY(!m_fx->exists(trash + "/info/root-owned.trashinfo"));
        QVERIFY(m_fx->exists(trash + "/info/stubborn.trashinfo"));
    }

    // Both rows expect the same result: what counts as removed is decided by looking at the disk
    // after the run, not by the helper's exit status.
    void survivorsAreReportedWhateverTheExitStatus_data()
    {
        QTest::addColumn<int>("exitStatus");
        QTest::newRow("helper succeeded") << 0;
        QTest::newRow("helper reported failures") << 1;
    }

    void survivorsAreReportedWhateverTheExitStatus()
    {
        QFETCH(int, exitStatus);
        const std::string first = m_fx->write("home/Library/Caches/first", "1");
        const std::string second = m_fx->write("home/Library/Caches/second", "2");
        // Only named, never created. Such an item still counts as cleaned, with its size.
        const std::string gone = m_root + "/home/Library/Caches/already-gone";
        m_runner.answer.exitStatus = exitStatus;
        // Deletes just the first listed path. The list follows the order of the items, so this is
        // "first" and "second" survives.
        m_runner.act = [](const std::vector<std::string>& list) { std::filesystem::remove(list.front()); };
        CleanableItem survivor = item(second, 5);
        // Differs from the last path component, to show that the error line uses the item's name.
        survivor.name = "Second Cache";
        auto result = m_engine->cleanWithAdminPrivileges({item(first, 7), survivor, item(gone, 11)});
        QCOMPARE(result.cleanedPaths, (std::set<std::string>{first, gone}));
        QCOMPARE(result.itemsCleaned, 2);
        // 7 for the deleted file and 11 for the one already gone; the survivor's 5 is left out.
        QCOMPARE(result.freedSpace, int64_t(18));
        const std::string line = "Second Cache at " + second + " survived admin removal";
        QCOMPARE(result.errors, std::vector<std::string>{line});
        const auto lines = test::loggedLines();
        // The same text goes to the journal behind a prefix, and the closing summary must still
        // come after it.
        QVERIFY(std::find(lines.begin(), lines.end(), "error|cleanWithAdminPrivileges(items:)|Admin pass survivor: " + line) !=
                lines.end());
        QCOMPARE(QString::fromStdString(lines.back()),
                 QString("info|cleanWithAdminPrivileges(items:)|Admin pass complete: 2 deleted, 1 survived"));
    }

    // Cancelling is not reported as an error: the result comes back empty. The list was already
    // staged when the prompt opened, so it has to be removed on this way out too.
    void cancelledPromptChangesNothing()
    {
        const std::string cache = m_fx->write("home/Library/Caches/x", "x");
        m_runner.answer.outcome = AdminRunner::Result::Outcome::cancelled;
        auto result = m_engine->cleanWithAdminPrivileges({item(cache)});
        QCOMPARE(m_runner.calls, 1);
        QVERIFY(!paths::exists(m_runner.listPath));
        QCOMPARE(result.itemsCleaned, 0);
        QVERIFY(result.errors.empty() && result.cleanedPaths.empty());
        QCOMPARE(test::loggedLines().size(), size_t(1));  // only the start entry
    }

    // The outcome travels as an int and is cast back to the enum in the test.
    void failureToAuthorise_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        QTest::newRow("not authorised") << int(AdminRunner::Result::Outcome::notAuthorized) << "pkexec: not authorized";
        QTest::newRow("pkexec missing") << int(AdminRunner::Result::Outcome::couldNotStart)
                                        << "pkexec: No such file or directory";
    }

    // Both outcomes give the user the same general message; the runner's own text appears in the
    // journal line. As after a cancelled prompt, the staged list must not stay behind.
    void failureToAuthorise()
    {
        QFETCH(int, outcome);
        QFETCH(QString, text);
        const std::string cache = m_fx->write("home/Library/Caches/x", "x");
        m_runner.answer.outcome = AdminRunner::Result::Outcome(outcome);
        m_runner.answer.errorText = text.toStdString();
        auto result = m_engine->cleanWithAdminPrivileges({item(cache)});
        QCOMPARE(result.errors, std::vector<std::string>{"Administrator authorization failed"});
        QCOMPARE(result.itemsCleaned, 0);
        QVERIFY(result.cleanedPaths.empty());
        QVERIFY(!paths::exists(m_runner.listPath));
        QCOMPARE(QString::fromStdString(test::loggedLines().back()),
                 "error|cleanWithAdminPrivileges(items:)|Admin clean failed: " + text);
    }

    // The rows come in pairs around each rule: a file inside a bundle passes but a loose one
    // beside it does not, a receipt passes but not from a subfolder or with another suffix.
    // "Bar.APP" and "com.foo.PLIST" show that suffixes match in any case. The category matters
    // too: a large file is accepted in Downloads but refused in a bundle or in Caches, where an
    // ordinary cache item passes.
    void validation_data()
    {
        QTest::addColumn<QString>("relative");  // created as a file unless it ends in "/"
        QTest::addColumn<bool>("largeFile");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("cache file") << "home/Library/Caches/x" << false << true;
        QTest::newRow("file in a bundle") << "sys/Applications/Foo.app/Contents/MacOS/foo" << false << true;
        QTest::newRow("bundle in a subfolder") << "sys/Applications/Tools/Bar.APP/" << false << true;
        QTest::newRow("user bundle") << "home/Applications/Baz.app/" << false << true;
        QTest::newRow("loose file in Applications") << "sys/Applications/readme.txt" << false << false;
        QTest::newRow("Applications itself") << "sys/Applications/" << false << false;
        QTest::newRow("receipt BOM") << "sys/var/db/receipts/com.foo.pkg.BOM" << false << true;
        QTest::newRow("receipt, private form") << "sys/private/var/db/receipts/com.foo.pkg.plist" << false << true;
        QTest::newRow("receipt in a subfolder") << "sys/var/db/receipts/sub/com.foo.bom" << false << false;
        QTest::newRow("receipt of another kind") << "sys/var/db/receipts/com.foo.txt" << false << false;
        QTest::newRow("launch daemon plist") << "sys/Library/LaunchDaemons/com.foo.plist" << false << true;
        QTest::newRow("launch daemon script") << "sys/Library/LaunchDaemons/com.foo.sh" << false << false;
        QTest::newRow("launch agent plist") << "sys/Library/LaunchAgents/com.foo.PLIST" << false << true;
        QTest::newRow("Pictures") << "home/Pictures/p.jpg" << false << false;
        QTest::newRow("large file in Downloads") << "home/Downloads/big.iso" << true << true;
        QTest::newRow("large file in a bundle") << "sys/Applications/Foo.app/big.bin" << true << false;
        QTest::newRow("large file in Caches") << "home/Library/Caches/big" << true << false;
    }

    void validation()
    {
        QFETCH(QString, relative);
        QFETCH(bool, largeFile);
        QFETCH(bool, accepted);
        std::string rel = relative.toStdString();
        // "sys/Applications/" loses its slash and becomes a folder; other rows become one-byte
        // files. back() needs a text that is not empty, which the rows all give.
        std::string path = rel.back() == '/' ? m_fx->mkdir(rel.substr(0, rel.size() - 1)) : m_fx->write(rel, "x");
        auto result = m_engine->cleanWithAdminPrivileges(
            {item(path, 1, largeFile ? CleaningCategory::largeFiles : CleaningCategory::userCache)});
        // Acceptance is read from the list the runner received, so it does not matter here whether
        // the item was then removed.
        if (accepted) {
            QCOMPARE(m_runner.listed(), std::vector<std::string>{path});
        } else {
            // A refusal means no run at all when nothing else is left. The result stays silent
            // about it, and the path is named in the journal alone.
            QCOMPARE(m_runner.calls, 0);
            QVERIFY(result.errors.empty() && result.cleanedPaths.empty());
            QCOMPARE(test::loggedLines(),
                     (std::vector<std::string>{
                         "info|cleanWithAdminPrivileges(items:)|Admin pass starting with 1 item(s)",
                         "warning|cleanWithAdminPrivileges(items:)|Refusing admin escalation for unsafe path: " + path,
                         "warning|cleanWithAdminPrivileges(items:)|Admin pass: no items survived validation"}));
        }
    }

    // Three items are refused for different reasons: a link leading to the whole Application
    // Support folder, a temporary folder of another user, and a relative path. The fourth is still
    // listed and removed, so one refusal does not stop the pass.
    void refusedItemsAreLeftOutOfTheRest()
    {
        const std::string ok = m_fx->write("home/Library/Logs/ok.log", "o");
        const std::string support = m_fx->mkdir("home/Library/Application Support");
        const std::string rootLink = m_fx->symlink("home/Library/Caches/support", support);
        const std::string theirs = m_fx->mkdir("sys/tmp/their-session");
        // Ownership is scripted, so the test needs no chown and no root rights: the user is 1000
        // and the folder belongs to 2000.
        m_files->uid = 1000;
        m_files->owners[theirs] = 2000;
        m_runner.act = removeAll;
        auto result = m_engine->cleanWithAdminPrivileges(
            {item(rootLink), item(theirs, 1, CleaningCategory::systemJunk), item("relative/x"), item(ok)});
        QCOMPARE(m_runner.listed(), std::vector<std::string>{ok});
        QCOMPARE(result.cleanedPaths, std::set<std::string>{ok});
        QVERIFY(result.errors.empty());
        QVERIFY(paths::exists(support) && paths::exists(theirs));
    }

    void stagingFailureRunsNothing()
    {
        const std::string cache = m_fx->write("home/Library/Caches/x", "x");
        // Makes creating the list fail as on a full disk. Without a list there is nothing to hand
        // over, so the pass ends before the prompt; the system's text for ENOSPC closes the
        // journal line.
        m_files->createError = ENOSPC;
        auto result = m_engine->cleanWithAdminPrivileges({item(cache)});
        QCOMPARE(m_runner.calls, 0);
        QVERIFY(result.errors.empty() && result.cleanedPaths.empty());
        QCOMPARE(QString::fromStdString(test::loggedLines().back()),
                 QString("error|cleanWithAdminPrivileges(items:)|Couldn't stage admin path list: No space left on device"));
    }

    // Needs an engine of its own, since m_engine is tied to the fake runner, which checks no
    // identities.
    void anEntryExchangedWhileThePromptIsOpenStays()
    {
        // "app" passes the engine's checks; while the prompt is open it is exchanged with a
        // folder of Documents. The helper is handed the entry judged, not just its path: it
        // refuses what is there now, and the item is reported as a survivor.
        if (::getuid() != 0)
            QSKIP("the helper honours its test override only in a plain root run");
        const std::string app = m_fx->mkdir("home/Library/Caches/app");
        m_fx->file("home/Library/Caches/app/blob", 1);
        const std::string twin = m_fx->mkdir("home/Documents/twin");
        m_fx->file("home/Documents/twin/precious", 1);
        // Declared before the engine that points to it, so it is destroyed after it.
        test::DirectHelperRunner helper;
        helper.home = m_home;
        helper.systemRoot = m_sys;
        // Runs once the list is staged and before the helper starts, which is the time the prompt
        // would be open.
        helper.beforeRun = [&] { QCOMPARE(test::exchange(app, twin), 0); };
        CleaningEngine engine(CleaningEngine::Dependencies{m_files.get(), &helper, nullptr});
        auto result = engine.cleanWithAdminPrivileges({item(app)});
        QCOMPARE(result.itemsCleaned, 0);
        // The path still exists after the run, so the engine reports a survivor; the reason is
        // found in the helper's own report, checked at the end.
        QCOMPARE(result.errors, std::vector<std::string>{"app at " + app + " survived admin removal"});
        // The two folders have changed places, so each file is looked for under the other's path.
        // Finding both shows that neither folder was emptied.
        QVERIFY(m_fx->exists("home/Library/Caches/app/precious"));
        QVERIFY(m_fx->exists("home/Documents/twin/blob"));
        QVERIFY(helper.report.find("changed since it was checked") != std::string::npos);
    }

    // A listed item whose entry was exchanged since the scan is never handed to the helper:
    // it stays with a line, and the unchanged one is removed as before.
    void anEntryExchangedSinceItWasListedIsNotListedForTheHelper()
    {
        const std::string swapped = m_fx->mkdir("home/Library/Caches/app");
        const std::string kept = m_fx->mkdir("home/Library/Caches/other");
        const std::string twin = m_fx->mkdir("home/Documents/twin");
        m_fx->file("home/Documents/twin/precious", 1);
        // Takes the identity the way a scan would, from the entry itself. It has to be called
        // before the exchange, or the item would carry the identity of the folder that took its
        // place.
        auto listed = [](const std::string& path) {
            CleanableItem found = item(path);
            struct stat st {};
            ::lstat(path.c_str(), &st);
            found.listedIdentity = EntryIdentity::of(st);
            return found;
        };
        const std::vector<CleanableItem> items{listed(swapped), listed(kept)};
        QCOMPARE(test::exchange(swapped, twin), 0);
        m_runner.act = removeAll;
        auto result = m_engine->cleanWithAdminPrivileges(items);
        QCOMPARE(m_runner.listed(), std::vector<std::string>{kept});
        QCOMPARE(result.cleanedPaths, std::set<std::string>{kept});
        // This wording, unlike "survived admin removal", marks an item turned away before the run.
        QCOMPARE(result.errors, std::vector<std::string>{"app at " + swapped + ": changed since it was checked"});
        QVERIFY(m_fx->exists("home/Library/Caches/app/precious"));

        // Nothing left to list once that one is refused: no prompt at all.
        m_runner.calls = 0;
        // The result of the first call does not matter here: the item still carries its old
        // identity and is refused again.
        result = m_engine->cleanWithAdminPrivileges({items.front()});
        QCOMPARE(m_runner.calls, 0);
        QVERIFY(result.cleanedPaths.empty());
        QVERIFY(m_fx->exists("home/Library/Caches/app/precious"));
    }

    // Every accepted item already gone: nothing to list, so no administrator prompt; the
    // items count as removed, as after a run.
    void itemsAllGoneStartNoAdministratorRun()
    {
        // Neither path is created, and neither is the folder above it.
        const std::string gone = m_home + "/Library/Caches/gone";
        const std::string alsoGone = m_home + "/Library/Logs/gone.log";
        auto result = m_engine->cleanWithAdminPrivileges({item(gone, 5), item(alsoGone, 7)});
        QCOMPARE(m_runner.calls, 0);
        QCOMPARE(result.cleanedPaths, (std::set<std::string>{gone, alsoGone}));
        QCOMPARE(result.itemsCleaned, 2);
        // 5 + 7: the sizes carried by the items count although this pass deleted nothing itself.
        QCOMPARE(result.freedSpace, int64_t(12));
        QVERIFY(result.errors.empty());
    }

    // The runner's action is called inside the pass, so starting trashItems on a second thread
    // from there shows that the engine serves another call in the meantime. The picture may go to
    // the Trash although the administrator pass refuses that folder.
    void otherCallsRunWhileThePromptIsOpen()
    {
        const std::string cache = m_fx->write("home/Library/Caches/x", "x");
        const std::string picture = m_fx->write("home/Pictures/p.png", "p");
        // Points the data folder, where the desktop's Trash lives, into the fixture.
        m_files->data = m_root + "/home/.local/share";
        bool trashedMeanwhile = false;
        m_runner.act = [&](const std::vector<std::string>&) {
            auto other = std::async(std::launch::async, [&] { return m_engine->trashItems({{picture, 1}}); });
            // get() is reached only if the call finished within ten seconds; a call that finished
            // but trashed nothing does not count either.
            trashedMeanwhile = other.wait_for(std::chrono::seconds(10)) == std::future_status::ready &&
                               other.get().trashedCount == 1;
        };
        m_engine->cleanWithAdminPrivileges({item(cache)});
        QVERIFY(trashedMeanwhile);
    }

    // A null runner makes the engine use its default one, so this is the path a real run takes up
    // to the point where it fails.
    void realRunnerNeverReachesARealPkexecInTests()
    {
        // The default runner looks for pkexec under the system root, which is the fixture here.
        QVERIFY(!paths::exists(m_sys + "/usr/bin/pkexec"));
        const std::string cache = m_fx->write("home/Library/Caches/x", "x");
        CleaningEngine engine(CleaningEngine::Dependencies{m_files.get(), nullptr, nullptr});
        auto result = engine.cleanWithAdminPrivileges({item(cache)});
        QCOMPARE(result.errors, std::vector<std::string>{"Administrator authorization failed"});
        QVERIFY(paths::exists(cache));
        // It stops at the helper (none installed, none beside the test program) or at the
        // fixture's missing pkexec (a helper installed on this machine).
        const QString last = QString::fromStdString(test::loggedLines().back());
        QVERIFY2(last.startsWith("error|cleanWithAdminPrivileges(items:)|Admin clean failed: tidvex-admin-helper: "
                                 "not found in ") ||
                     last.startsWith("error|cleanWithAdminPrivileges(items:)|Admin clean failed: pkexec: "),
                 qPrintable(last));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because a
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestAdminPass)
#include "tst_adminpass.moc"
