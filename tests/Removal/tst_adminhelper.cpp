/*
 * Exercises the privileged removal helper at two levels: AdminRemoval functions called in-process,
 * and whole helper runs on a fixture. A run goes through runHelper, which pairs each path with the
 * identity found on disk at that moment, and then runHelperOn, which writes the encoded list to a
 * file, hands it over and turns the report into plain strings. The tests compare those strings in
 * list order and then look at the fixture to see what went and what stayed. init gives each test
 * row its own fixture, so a test has to build its tree before the list is judged.
 */
#include <QtTest>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "DirectHelperRunner.h"
#include "Paths/Paths.h"
#include "Platform/ProcessRunner.h"
#include "Removal/AdminRemoval.h"
#include "Removal/AdminReport.h"
#include "TestSupport.h"

using namespace tidvex;

namespace {

// What one helper run leaves for the checks. The status starts at -1, so a result that was never
// filled in cannot pass for exit status 0.
struct HelperRun {
    int status = -1;
    // An empty reason keeps both bars, so a removal reads "removed||/some/path".
    std::vector<std::string> records;  // "status|reason|path"
    std::string standardError;
};

// Flattens each record into one string, so that a whole report can be compared at once and a
// mismatch prints readably. The records keep their order, which the tests rely on when they match
// them against the list by position.
std::vector<std::string> parseReport(const std::string& report)
{
    std::vector<std::string> out;
    for (const auto& r : AdminReportRecord::parse(report))
        out.push_back(r.status + "|" + r.reason + "|" + r.path);
    return out;
}

// Builds a list of bare paths without identities. NUL stands between the paths and none follows
// the last, so {"/a", "/b"} gives five bytes; an empty path in the middle gives two NULs in a row.
std::string joinList(const std::vector<std::string>& paths)
{
    std::string bytes;
    for (size_t k = 0; k < paths.size(); ++k) {
        // The separator is appended as a char. As the string literal "\0" it would count as an
        // empty C string and add nothing.
        if (k)
            bytes += '\0';
        bytes += paths[k];
    }
    return bytes;
}

// The list as the engine writes it: each path with the identity of the entry there now
// (links not followed), where there is one.
std::vector<AdminListEntry> judged(const std::vector<std::string>& paths)
{
    std::vector<AdminListEntry> entries;
    for (const auto& path : paths) {
        // st stays uninitialised when lstat fails; the conditional below reads it only after a
        // return of 0, and otherwise lists the path without an identity.
        struct stat st;
        entries.push_back(
            {path, ::lstat(path.c_str(), &st) == 0 ? std::optional(EntryIdentity::of(st)) : std::nullopt});
    }
    return entries;
}

}  // namespace

// The privileged helper on its own: who it works for, how it reads its list, and what it
// removes, run directly on a fixture with the test override (as root, never via pkexec).
class TestAdminHelper : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Fixture> m_fx;
    // The fixture root, the folder that serves as the user's home and the one that serves as the
    // system root. init sets all three anew.
    std::string m_root, m_home, m_sys;

    // Judges the paths at the moment of the call, so the listed identities match what is on disk.
    // A test that needs a change between judging and removing has to build its own list and call
    // runHelperOn.
    HelperRun runHelper(const std::vector<std::string>& list, std::vector<std::string> extraEnvironment = {},
                        bool withOverride = true)
    {
        return runHelperOn(AdminList::encoded(judged(list)), std::move(extraEnvironment), withOverride);
    }

    // Takes the list as finished bytes and does not judge anything itself. The list file lives
    // only for the length of the run: it is written, made private, handed over and unlinked before
    // the result is returned.
    HelperRun runHelperOn(const std::string& listBytes, std::vector<std::string> extraEnvironment = {},
                          bool withOverride = true)
    {
        // The chmod that follows settles the mode whatever the write left behind: a list that its
        // group can write is refused, as readsOnlyAPrivateListOfTheUser shows with 0620.
        const std::string listPath = m_fx->write("staging/tidvex-rm-TEST", listBytes);
        ::chmod(listPath.c_str(), 0600);
        test::DirectHelperRunner helper;
        helper.home = m_home;
        helper.systemRoot = m_sys;
        helper.extraEnvironment = std::move(extraEnvironment);
        helper.withOverride = withOverride;
        // This call also fills in report and errors on the runner, so both may be read only after
        // it.
        const AdminRunner::Result r = helper.removeListedPaths(listPath);
        ::unlink(listPath.c_str());
        return {r.exitStatus, parseReport(helper.report), helper.errors};
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::Fixture>();
        // Resolved because the helper refuses a listed path that is not its own resolved form.
        // With a temporary folder reached through a link, expected removals would turn into
        // refusals.
        m_root = *paths::resolved(m_fx->root());
        m_home = m_fx->mkdir("home");
        m_sys = m_fx->mkdir("sys");
    }

    void cleanup()
    {
        // This setting belongs to the process and not to the fixture, so dropping m_fx would not
        // undo it; it is reset here to keep it from carrying over into the next row.
        paths::setSystemRoot("");
        m_fx.reset();
    }

    // In these rows the override counts only when both uids are 0 and PKEXEC_UID is unset.
    // Otherwise a root run with PKEXEC_UID 1000 works for 1000, and a run with real uid 1000 works
    // for 1000 whatever PKEXEC_UID says.
    void whoTheHelperWorksFor_data()
    {
        QTest::addColumn<int>("realUid");
        QTest::addColumn<int>("effectiveUid");
        QTest::addColumn<QString>("pkexecUid");  // "" = unset
        QTest::addColumn<bool>("override");
        QTest::addColumn<int>("expectedUid");     // -1 = setup fails
        QTest::addColumn<QString>("expectedHome");
        QTest::addColumn<bool>("overrideUsed");
        QTest::newRow("plain root run, override") << 0 << 0 << "" << true << 4000 << "/fixture/home" << true;
        QTest::newRow("plain root run, none") << 0 << 0 << "" << false << 0 << "/home/user0" << false;
        QTest::newRow("pkexec") << 0 << 0 << "1000" << false << 1000 << "/home/user1000" << false;
        QTest::newRow("pkexec ignores override") << 0 << 0 << "1000" << true << 1000 << "/home/user1000" << false;
        // Real uid 1000 with effective uid 0 is how a set-user-ID program looks when a user starts
        // it. Effective root alone must not switch the override on.
        QTest::newRow("raised rights ignore override") << 1000 << 0 << "" << true << 1000 << "/home/user1000" << false;
        QTest::newRow("user run ignores override") << 1000 << 1000 << "" << true << 1000 << "/home/user1000" << false;
        // If PKEXEC_UID were believed here, a process started by uid 1000 would work for uid 0.
        QTest::newRow("PKEXEC_UID from a user is not trusted") << 1000 << 1000 << "0" << false << 1000
                                                               << "/home/user1000" << false;
        // The value begins with digits: a lenient conversion would stop at the x and yield uid 10.
        // The whole value has to parse, or setup fails.
        QTest::newRow("malformed PKEXEC_UID") << 0 << 0 << "10x" << false << -1 << "" << false;
        // 777 parses as a number, but homeOf knows no home for it, so setup fails instead of going
        // on without one.
        QTest::newRow("unknown user") << 0 << 0 << "777" << false << -1 << "" << false;
    }

    // determineSetup receives the uids, the environment and the home lookup as arguments, so these
    // combinations can be tried in-process without root rights or real accounts.
    void whoTheHelperWorksFor()
    {
        QFETCH(int, realUid);
        QFETCH(int, effectiveUid);
        QFETCH(QString, pkexecUid);
        QFETCH(bool, override);
        QFETCH(int, expectedUid);
        QFETCH(QString, expectedHome);
        QFETCH(bool, overrideUsed);
        // PKEXEC_UID is answered before the override flag is looked at, so one row can present
        // both at once, as "pkexec ignores override" does.
        auto environment = [&](const std::string& name) -> std::optional<std::string> {
            if (name == "PKEXEC_UID" && !pkexecUid.isEmpty())
                return pkexecUid.toStdString();
            if (!override)
                return std::nullopt;
            if (name == AdminRemoval::testHomeVariable)
                return std::string("/fixture/home");
            if (name == AdminRemoval::testUidVariable)
                return std::string("4000");
            if (name == AdminRemoval::testSystemRootVariable)
                return std::string("/fixture/sys");
            return std::nullopt;
        };
        auto homeOf = [](uid_t uid) -> std::optional<std::string> {
            if (uid == 777)
                return std::nullopt;
            return "/home/user" + std::to_string(uid);
        };
        std::string error;
        auto setup = AdminRemoval::determineSetup(uid_t(realUid), uid_t(effectiveUid), environment, homeOf, error);
        // A negative expected uid marks the rows where setup must fail and say why. The return
        // keeps the checks below from dereferencing an empty setup.
        if (expectedUid < 0) {
            QVERIFY(!setup);
            QVERIFY(!error.empty());
            return;
        }
        QVERIFY2(setup, error.c_str());
        QCOMPARE(int(setup->invoker.uid), expectedUid);
        QCOMPARE(QString::fromStdString(setup->invoker.home), expectedHome);
        QCOMPARE(setup->testOverride, overrideUsed);
        QCOMPARE(setup->systemRoot, std::string(overrideUsed ? "/fixture/sys" : ""));
        // A note is due exactly when the override was offered but not used. The first row uses it
        // and expects no note; "user run ignores override" expects one.
        QCOMPARE(!setup->note.empty(), override && !overrideUsed);
    }

    // The checks change one condition at a time. The mode goes back to 0600 before the link is
    // tried, so that the link is the only thing left to refuse.
    void readsOnlyAPrivateListOfTheUser()
    {
        // A newline and a byte that is not valid UTF-8: both must come through unchanged, since
        // only NUL separates entries.
        const std::string odd = m_root + "/home/Library/Caches/two\nlines \xff";
        // The bytes hold /a, the odd path, an empty entry, /b and a closing NUL. Three entries
        // must come out, so neither the empty one nor the end of the list adds another.
        const std::string list = m_fx->write("list", joinList({"/a", odd, "", "/b"}) + std::string(1, '\0'));
        ::chmod(list.c_str(), 0600);
        std::string error;
        auto entries = AdminRemoval::readList(list, ::getuid(), error);
        QVERIFY2(entries, error.c_str());
        QCOMPARE(*entries,
                 (std::vector<AdminListEntry>{{"/a", std::nullopt}, {odd, std::nullopt}, {"/b", std::nullopt}}));

        // The file belongs to the running user, so asking for the next uid makes the owner wrong
        // without any need for root or chown.
        QVERIFY(!AdminRemoval::readList(list, ::getuid() + 1, error));  // someone else's
        ::chmod(list.c_str(), 0620);
        QVERIFY(!AdminRemoval::readList(list, ::getuid(), error));  // writable by others
        ::chmod(list.c_str(), 0600);
        const std::string link = m_fx->symlink("list-link", list);
        QVERIFY(!AdminRemoval::readList(link, ::getuid(), error));  // a link
        QVERIFY(!AdminRemoval::readList(m_root + "/missing", ::getuid(), error));
    }

    void aListThatIsNoFileIsNeverOpenedForReading()
    {
        // A writer waiting on a named pipe is released by any open for reading: the helper
        // must refuse the pipe without opening it. The kernel notes every open of the pipe
        // before the call that opened it returns, so nothing needs waiting for.
        const std::string fifo = m_root + "/list-fifo";
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        // Non-blocking, so that a read with no events waiting returns -1 with EAGAIN at once. That
        // is the outcome the last check asks for.
        const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(opens >= 0);
        // The watch is in place before the writer and the helper's check begin, so no open can
        // slip by. The writer's own open stays pending until a reader comes and adds no event
        // before that.
        QVERIFY(::inotify_add_watch(opens, fifo.c_str(), IN_OPEN) >= 0);
        // The writer also lets a helper that does open the pipe return instead of hanging.
        std::thread writer([&] {
            int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        });
        std::string error;
        const bool refused = !AdminRemoval::readList(fifo, ::getuid(), error);
        char events[4096];
        // Read before the test opens the pipe itself further down; read later, the events would
        // include that open and the check would fail every time.
        const ssize_t noted = ::read(opens, events, sizeof events);
        // Saved at once, since the open, join and close calls that follow may overwrite errno.
        const int readError = errno;
        // Let the writer go (a reader that does not wait releases it).
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // Joined before the checks, because a failing QVERIFY returns from the function, and
        // destroying a thread that is still joinable ends the process. The reader is closed only
        // afterwards, so that it is still there for a writer that starts late.
        writer.join();
        ::close(reader);
        ::close(opens);
        QVERIFY(refused);
        QVERIFY2(noted < 0 && readError == EAGAIN, "the pipe was opened");
    }

    // Puts eleven paths through one run: four are removed, six refused and one is already gone. A
    // refusal must not stop the entries after it, as the removal of "-rf" behind several refusals
    // shows.
    void removesOnlyWhatItsOwnChecksAllow()
    {
        m_fx->write("home/Library/Caches/app/data/blob", "b");
        m_fx->write("outside/precious", "p");
        m_fx->symlink("home/Library/Caches/app/data/escape", m_root + "/outside");
        m_fx->symlink("home/Library/Caches/app/escape-file", m_root + "/outside/precious");
        m_fx->write("home/Pictures/mine.jpg", "m");
        m_fx->write("home/Downloads/old.iso", "o");
        m_fx->write("sys/Applications/Foo.app/Contents/Info.plist", "i");
        m_fx->write("sys/Applications/loose-file", "l");
        m_fx->write("home/Documents/inner/x", "x");
        m_fx->symlink("home/Library/Caches/docs", m_root + "/home/Documents");
        m_fx->write("home/Library/Caches/dashes/-rf", "d");

        const std::string caches = m_root + "/home/Library/Caches";
        // The dot-dot entry climbs from Caches to Library to the home, and so names
        // home/Documents.
        const std::vector<std::string> list = {
            caches + "/app",                              // tree with inner links: removed, targets kept
            m_root + "/home/Pictures/mine.jpg",           // not an allowed place
            m_root + "/home/Downloads/old.iso",           // the large-file places are allowed (the list
                                                          // carries no category: the helper takes the union)
            m_root + "/sys/Applications/Foo.app",         // an application bundle
            m_root + "/sys/Applications/loose-file",      // not inside a bundle
            caches + "/docs/inner",                       // behind a link: not its resolved form
            caches + "/docs",                             // a link: not its resolved form
            caches + "/../../Documents",                  // dot-dot
            caches + "/never-existed",                    // already gone
            caches + "/dashes/-rf",                       // odd names are just names
            "relative/path",
        };
        // never-existed goes into the list without an identity, yet it is reported as missing and
        // not as lacking one.
        HelperRun run = runHelper(list);
        QCOMPARE(run.status, 1);
        // One record per listed path, in list order. The entries refer to list by index, so a path
        // inserted there shifts the numbers here.
        const std::vector<std::string> expected = {
            "removed||" + list[0],
            "refused|outside the allowed folders|" + list[1],
            "removed||" + list[2],
            "removed||" + list[3],
            "refused|outside the allowed folders|" + list[4],
            "refused|the listed path is not its own resolved form|" + list[5],
            "refused|the listed path is not its own resolved form|" + list[6],
            "refused|the listed path is not its own resolved form|" + list[7],
            "missing||" + list[8],
            "removed||" + list[9],
            "refused|not an absolute path|relative/path",
        };
        // Runs to the longer of the two lists and pads the shorter with empty strings, so a lost
        // or extra record fails with its text shown. With ten records reported, the last round
        // would compare an empty string with the refusal of relative/path.
        for (size_t k = 0; k < std::max(expected.size(), run.records.size()); ++k)
            QCOMPARE(QString::fromStdString(k < run.records.size() ? run.records[k] : std::string()),
                     QString::fromStdString(k < expected.size() ? expected[k] : std::string()));
        QVERIFY(!m_fx->exists("home/Library/Caches/app"));
        // precious is the target of escape-file and lies in the folder that escape points to, so
        // it survives only if removal drops links without following them.
        QVERIFY(m_fx->exists("outside/precious"));
        QVERIFY(m_fx->exists("home/Pictures/mine.jpg"));
        QVERIFY(m_fx->exists("home/Documents/inner/x"));
        QVERIFY(m_fx->exists("home/Library/Caches/docs"));
        QVERIFY(m_fx->exists("sys/Applications/loose-file"));
        QVERIFY(!m_fx->exists("sys/Applications/Foo.app"));
    }

    void removesOnlyTheEntryThatWasJudged()
    {
        // The engine judged "app" in the caches; while the authorisation prompt was open,
        // "app" was exchanged with a folder of Documents. The helper finds a path it allows
        // holding another entry, and leaves it; an entry listed without identity goes neither.
        m_fx->write("home/Library/Caches/app/blob", "b");
        m_fx->write("home/Documents/twin/precious", "p");
        const std::string app = m_root + "/home/Library/Caches/app";
        const std::string bare = m_fx->write("home/Library/Caches/bare", "x");
        // The identity of app has to be taken before the exchange. Taken afterwards, it would be
        // that of the folder swapped in, and there would be no mismatch to notice.
        std::vector<AdminListEntry> list = judged({app});
        // Added by hand, because judged would find the file and list its identity.
        list.push_back({bare, std::nullopt});
        QCOMPARE(test::exchange(app, m_root + "/home/Documents/twin"), 0);
        // Calls runHelperOn directly, since runHelper would judge the paths again after the
        // exchange.
        HelperRun run = runHelperOn(AdminList::encoded(list));
        QCOMPARE(run.status, 1);
        QCOMPARE(run.records, (std::vector<std::string>{"refused|changed since it was checked|" + app,
                                                        "refused|no identity was listed for it|" + bare}));
        // After the swap the name app holds precious and twin holds blob. Both still being there
        // shows that neither folder was touched under its new name.
        QVERIFY(m_fx->exists("home/Library/Caches/app/precious"));
        QVERIFY(m_fx->exists("home/Documents/twin/blob"));
        QVERIFY(m_fx->exists("home/Library/Caches/bare"));
    }

    // Both entries go, a folder with its contents from the home and a single file from below the
    // system root. The status is then 0, where a run with refusals gives 1.
    void allRemovedIsStatusZero()
    {
        m_fx->write("home/.cache/a/b", "b");
        m_fx->write("sys/var/log/old.log", "l");
        HelperRun run = runHelper({m_root + "/home/.cache/a", m_root + "/sys/var/log/old.log"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.records.size(), size_t(2));
        QVERIFY(!m_fx->exists("home/.cache/a") && !m_fx->exists("sys/var/log/old.log"));
    }

    void otherUsersTemporaryEntriesAreLeftAlone()
    {
        if (::getuid() != 0)
            QSKIP("needs root to hand a file to another user");
        const std::string theirs = m_fx->write("sys/tmp/theirs/sock", "s");
        const std::string mixed = m_fx->write("sys/tmp/mine/their-file", "t");
        const std::string mine = m_fx->write("sys/var/tmp/build/out", "o");
        // Only the folder changes hands; sock inside it keeps its owner, so the refusal rests on
        // the listed folder itself. The uid 4242 needs no account, it just has to differ from the
        // running user's.
        QCOMPARE(::chown(paths::parent(theirs).c_str(), 4242, 4242), 0);
        QCOMPARE(::chown(mixed.c_str(), 4242, 4242), 0);
        HelperRun run = runHelper({paths::parent(theirs), mixed, paths::parent(mine)});
        QCOMPARE(run.records, (std::vector<std::string>{"refused|belongs to another user|" + paths::parent(theirs),
                                                        "refused|belongs to another user|" + mixed,
                                                        "removed||" + paths::parent(mine)}));
        QVERIFY(m_fx->exists("sys/tmp/theirs/sock") && m_fx->exists("sys/tmp/mine/their-file"));
    }

    void anotherUsersFolderBelowMyTemporaryFolderStays()
    {
        if (::getuid() != 0)
            QSKIP("needs root to hand a folder to another user");
        // The listed folder is the user's own; deep inside it lies another user's folder.
        // The helper removes what is the user's and keeps the other user's entries whole.
        const std::string theirs = m_fx->write("sys/tmp/mine/build/theirs/data", "t");
        m_fx->write("sys/tmp/mine/build/mine.o", "m");
        m_fx->write("sys/tmp/mine/notes", "n");
        // "a" sorts before "build", "m" and "z" after it, so a walk that gave up at the kept
        // folder would leave one of them behind in ascending or descending order.
        for (const char* folder : {"a", "m", "z"})
            m_fx->write("sys/tmp/mine/" + std::string(folder) + "/deep/x", "x");
        QCOMPARE(::chown(paths::parent(theirs).c_str(), 4242, 4242), 0);
        QCOMPARE(::chown(theirs.c_str(), 4242, 4242), 0);
        const std::string listed = m_root + "/sys/tmp/mine";
        HelperRun run = runHelper({listed});
        QCOMPARE(run.status, 1);
        // One record for the listed folder, not one for each entry kept. A partial removal counts
        // as refused and gives status 1, even though part of the content is gone.
        QCOMPARE(run.records, std::vector<std::string>{"refused|holds another user's entries, which were kept|" + listed});
        // For data to stay, the folders mine, build and theirs above it have to stay too, while
        // mine.o and notes beside that chain go.
        QVERIFY(m_fx->exists("sys/tmp/mine/build/theirs/data"));
        QVERIFY(!m_fx->exists("sys/tmp/mine/build/mine.o") && !m_fx->exists("sys/tmp/mine/notes"));
        // Folders of the user's own beside it go whole, whatever order they are met in.
        for (const char* folder : {"a", "m", "z"})
            QVERIFY2(!m_fx->exists("sys/tmp/mine/" + std::string(folder)), folder);
    }

    void overrideIsIgnoredUnderPkexec()
    {
        // PKEXEC_UID names the real user (root here, home /root): the fixture is outside that
        // user's folders, so nothing may go, and the helper says why.
        m_fx->write("home/Library/Caches/x", "x");
        // runHelper leaves the override on by default, so the helper gets the test variables and
        // PKEXEC_UID together, and PKEXEC_UID has to win.
        HelperRun run = runHelper({m_root + "/home/Library/Caches/x"}, {"PKEXEC_UID=" + std::to_string(::getuid())});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.records,
                 std::vector<std::string>{"refused|outside the allowed folders|" + m_root + "/home/Library/Caches/x"});
        QVERIFY(run.standardError.find("test override ignored") != std::string::npos);
        QVERIFY(m_fx->exists("home/Library/Caches/x"));
    }

    // Starts the built helper program itself, once with --list lacking its value and once with a
    // list that does not exist. Both give status 2, which keeps them apart from the 1 of a run
    // with refusals.
    void usageAndListErrors()
    {
        ProcessOptions options;
        options.environment = std::vector<std::string>{};
        ProcessResult r = ProcessRunner().run(test::binaryDir() + "/tidvex-admin-helper", {"--list"}, options);
        QCOMPARE(r.exitStatus, 2);
        r = ProcessRunner().run(test::binaryDir() + "/tidvex-admin-helper", {"--list", m_root + "/absent"}, options);
        QCOMPARE(r.exitStatus, 2);
        // r holds the second run by now: a list that cannot be read yields no report at all, not
        // an empty or partial one.
        QVERIFY(r.standardOutput.empty());
    }
};

QTEST_GUILESS_MAIN(TestAdminHelper)
#include "tst_adminhelper.moc"
