/*
 * Drives the uninstall store through search, selection and removal with fake engines, and checks
 * the lists, messages and log entries it leaves behind. A test sets up the fixture home, builds
 * the pair of stores, and answers a recorded search by calling its completion by hand. Removal
 * then goes to a fake or real Trash move, and what that move may not do goes on to the
 * administrator pass or to the Full Disk Access request. Results of background work arrive through
 * the event loop, so such checks poll with the QTRY macros, and what must hold at once is compared
 * directly.
 */
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <mutex>

#include "FakeStoreEngines.h"
#include "Guards.h"
#include "Logic/Scanning/Locations.h"
#include "Platform/Logger.h"
#include "Removal/HeldFolder.h"
#include "Removal/RemovalRules.h"
#include "TestSupport.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Uninstall/UninstallStore.h"

using namespace tidvex;
using namespace tidvex::test;
using namespace std::chrono_literals;

namespace {

// Text and level must both match exactly; a message that merely contains the text does not count.
// Most callers poll this, since the entry may be written after the call under test has returned.
bool logged(const std::string& text, LogLevel level)
{
    for (const auto& entry : Logger::shared().entries())
        if (entry.message == text && entry.level == level)
            return true;
    return false;
}

// Uses the generic category, so the value compares equal to the matching std::errc condition, as
// an error from a failed system call would.
std::error_code errnoCode(int value) { return std::error_code(value, std::generic_category()); }

// The uninstall store over the cleaning store it hands its administrator removals to.
struct UninstallStores {
    // Declared before the uninstall store, which receives a reference to it. Members are built in
    // this order and destroyed in reverse, so the referenced store outlives its user.
    std::unique_ptr<CleaningStore> cleaningStore;
    std::unique_ptr<UninstallStore> uninstallStore;
    explicit UninstallStores(AppStateDependencies dependencies)
        : cleaningStore(std::make_unique<CleaningStore>(dependencies)),
          uninstallStore(std::make_unique<UninstallStore>(*cleaningStore, dependencies))
    {
    }
    CleaningStore* cleaning() const { return cleaningStore.get(); }
    UninstallStore* uninstall() const { return uninstallStore.get(); }
};

}  // namespace

class TestUninstallStore : public QObject {
    Q_OBJECT

    // A fixture home (given to the rule tables and the locations) and a system root.
    struct Env : StoreHarness {
        std::string homeDir;
        // The home folder and the system root are overridden through free functions, not through
        // the object. A test therefore creates its Env first, and anything that derives paths from
        // them comes after it.
        Env()
        {
            homeDir = fx.mkdir("home");
            overrideHome(homeDir);
            paths::setSystemRoot(fx.mkdir("root"));
        }
        // Puts both overrides back so that the next test does not inherit this fixture. Stores
        // declared after the Env in a test are destroyed before this runs.
        ~Env()
        {
            overrideHome(std::nullopt);
            paths::setSystemRoot("");
        }
        std::string home(const std::string& rel) { return homeDir + "/" + rel; }

        // A store whose search found `files` for `app`.
        std::unique_ptr<UninstallStores> storeWithFiles(const std::vector<std::string>& files, InstalledApp app = {})
        {
            // The harness records a started search instead of running it, and calling its
            // completion plays the part of the search engine. The newest record is the one just
            // started. Passing a set drops duplicate paths.
            auto store = std::make_unique<UninstallStores>(dependencies());
            store->uninstall()->scanForAppFiles(app);
            searches.back().completion(std::set<std::string>(files.begin(), files.end()));
            return store;
        }
    };

    // Reduces listed files to their paths, in the same order, so that a test can compare them with
    // a plain list.
    static std::vector<std::string> pathsOf(const std::vector<UninstallStore::ListedFile>& files)
    {
        std::vector<std::string> paths;
        for (const auto& file : files)
            paths.push_back(file.path);
        return paths;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The log is shared by the
    // whole process, so an entry left by an earlier test could otherwise satisfy a later check.
    void init() { Logger::shared().clearForTesting(); }

    // ---------------------------------------------------------------- search

    void searchPublishesSortedAndAllSelected()
    {
        Env env;
        auto store = std::make_unique<UninstallStores>(env.dependencies());
        InstalledApp notes;
        notes.appName = "Notes";
        store->uninstall()->scanForAppFiles(notes);
        QVERIFY(store->uninstall()->isScanningAppFiles());
        // Counted after the Env is in place, so that the table is built under the same overrides
        // as the one the store uses.
        const size_t folders = Locations().appSearch.paths.size();
        QCOMPARE(store->uninstall()->appFileScanLocationCount(), qint64(folders));
        QCOMPARE(store->uninstall()->currentAppFileSearchLocationCount(), qint64(folders));

        env.searches[0].completion({"/b/file", "/a/file", "/c"});
        // The paths come out in ascending order whatever order they were given in, and the whole
        // result starts out selected.
        QCOMPARE(store->uninstall()->discoveredFiles(), (std::vector<std::string>{"/a/file", "/b/file", "/c"}));
        QCOMPARE(store->uninstall()->selectedFiles().size(), size_t(3));
        QVERIFY(!store->uninstall()->isScanningAppFiles());
        // The two counters part here. The scan count falls back to 0, while the current count
        // changes from the number of folders searched to the number of files found, which is 3.
        QCOMPARE(store->uninstall()->appFileScanLocationCount(), qint64(0));
        QCOMPARE(store->uninstall()->currentAppFileSearchLocationCount(), qint64(3));
    }

    void staleSearchIsDropped()
    {
        Env env;
        auto store = std::make_unique<UninstallStores>(env.dependencies());
        InstalledApp first, second;
        first.appName = "First";
        second.appName = "Second";
        store->uninstall()->scanForAppFiles(first);
        store->uninstall()->scanForAppFiles(second);
        // The newer search answers first, so the older answer arrives when a complete result is
        // already shown. Accepting whichever came last would replace it.
        env.searches[1].completion({"/second/file"});
        env.searches[0].completion({"/first/file"});  // finishes last, for an app no longer shown
        QCOMPARE(store->uninstall()->discoveredFiles(), std::vector<std::string>{"/second/file"});
        QCOMPARE(store->uninstall()->selectedFiles(), std::set<std::string>{"/second/file"});

        // Also while the newer one is still running.
        store->uninstall()->scanForAppFiles(first);
        // Index 1 is still the search for the second application, and its completion is simply
        // called again while a third search is open. The empty list also shows that starting a
        // search clears the previous result.
        env.searches[1].completion({"/second/again"});
        QVERIFY(store->uninstall()->discoveredFiles().empty());
        QVERIFY(store->uninstall()->isScanningAppFiles());
    }

    // Requests from outside while a bundle is looked up: only the latest waits, and the
    // slow answer of an earlier one never replaces it.
    void latestExternalRequestWins()
    {
        Env env;
        auto dependencies = env.dependencies();
        // Starts at zero, so the lookup of the slow bundle blocks until the test releases it. That
        // holds the first request open while the later ones arrive.
        QSemaphore slowMayAnswer;
        std::mutex mutex;
        std::vector<std::string> looked;
        // Runs away from the main thread, since the request returns while this is still blocked.
        // The list of looked-up paths is therefore guarded by the mutex. The lock ends before the
        // wait; holding it longer would block the test when it reads the list.
        dependencies.fetchApp = [&](const std::string& path) -> std::optional<InstalledApp> {
            {
                std::lock_guard lock(mutex);
                looked.push_back(path);
            }
            if (path == "/x/Slow.app")
                slowMayAnswer.acquire();
            InstalledApp app;
            app.appName = paths::lastComponent(path);
            app.path = path;
            return app;
        };
        auto store = std::make_unique<UninstallStores>(dependencies);
        // A failed check returns from the test early, and the lookup would then stay blocked.
        // Being declared after the store, this guard runs before the store is destroyed. In the
        // normal course it adds one permit that nobody takes.
        const auto release = qScopeGuard([&] { slowMayAnswer.release(); });
        QStringList offered;
        connect(store->uninstall(), &UninstallStore::pendingExternalAppChanged, this, [&] {
            // The signal may also announce that no application is pending, so an empty value is
            // not recorded as an offer.
            if (const auto& app = store->uninstall()->pendingExternalApp())
                offered << QString::fromStdString(app->appName);
        });
        auto lookedUp = [&] {
            std::lock_guard lock(mutex);
            return looked;
        };
        store->uninstall()->presentExternalUninstall("/x/Slow.app");
        // Waits until the slow lookup has really begun. Without this the later requests could
        // overtake it, and the expected record of two lookups would depend on timing.
        QTRY_COMPARE(lookedUp().size(), size_t(1));
        store->uninstall()->presentExternalUninstall("/x/Skipped.app");
        store->uninstall()->presentExternalUninstall("/x/Latest.app");
        slowMayAnswer.release();
        QTRY_COMPARE(offered, QStringList{"Latest.app"});
        // The skipped bundle was not even looked up: it was replaced while waiting. The slow one
        // was looked up, but its answer did not reach the list of offers.
        QCOMPARE(lookedUp(), (std::vector<std::string>{"/x/Slow.app", "/x/Latest.app"}));
    }

    void listsForTheScreensWorkByRow()
    {
        Env env;
        InstalledApp notes;
        notes.appName = "Notes";
        notes.path = env.fx.mkdir("root/Applications/Notes.app");
        env.apps = {notes};
        auto store = std::make_unique<UninstallStores>(env.dependencies());
        store->uninstall()->loadInstalledApps();
        // Loading finishes later than the call that started it, so the list is polled before row 0
        // is read.
        QTRY_COMPARE(store->uninstall()->installedAppList().size(), 1);
        QCOMPARE(store->uninstall()->installedAppList()[0].toMap().value("appName").toString(), QString("Notes"));
        store->uninstall()->selectInstalledApp(0);
        QCOMPARE(store->uninstall()->selectedAppInfo().value("path").toString(), QString::fromStdString(notes.path));
        // Choosing a row does more than store the application: it also starts the file search that
        // is answered below.
        QCOMPARE(env.searches.size(), size_t(1));

        // A name that is not valid UTF-8 reaches the Trash byte for byte.
        const std::string odd = "/u/caf\xe9-\xff";
        env.searches[0].completion({"/u/a", odd});
        // Created after the search result was published, so the single count belongs to the change
        // of one row alone.
        QSignalSpy rows(store->uninstall(), &UninstallStore::discoveredFileListChanged);
        store->uninstall()->setFileSelected(0, false);
        QCOMPARE(rows.count(), 1);
        // Rows follow the sorted list: "/u/a" is row 0 and the odd name is row 1. Deselecting row
        // 0 leaves only the odd name to be removed.
        QCOMPARE(store->uninstall()->discoveredFileList()[0].toMap().value("selected").toBool(), false);
        QCOMPARE(store->uninstall()->discoveredFileList()[1].toMap().value("selected").toBool(), true);
        std::vector<std::string> trashed;
        // Set after the store was built, so the harness has to look up this function when a move
        // is asked for, not when the dependencies are handed out.
        env.trash = [&](const std::string& p) {
            trashed.push_back(p);
            return std::error_code();
        };
        store->uninstall()->removeSelectedFiles();
        // The comparison is on raw bytes. A path taken back from a QString would carry replacement
        // characters here and name a file that does not exist.
        QTRY_COMPARE(trashed, std::vector<std::string>{odd});
        QTRY_COMPARE(store->uninstall()->discoveredFiles(), std::vector<std::string>{"/u/a"});
        // Selecting everything covers the files still listed. The removed one is gone, so the
        // count is 1.
        store->uninstall()->setAllFilesSelected(true);
        QCOMPARE(store->uninstall()->selectedFiles().size(), size_t(1));
    }

    // ---------------------------------------------------------------- refusal of credential paths

    void aPlaceThatBecameACredentialPathIsNeverHandedToTheMove()
    {
        // Selected as "Downloads/p/.ssh" while "p" was a plain folder; by the time it moves,
        // "p" leads to the home folder. The trash job judges the entry where it is now before
        // any move is asked, so even a stand-in move never sees it.
        Env env;
        env.fx.file("home/.ssh/id_ed25519", 10);
        env.fx.mkdir("home/Downloads");
        // The link makes "Downloads/p/.ssh" lead to the ".ssh" of the fixture home, although the
        // text of the path names neither a link nor a protected place.
        env.fx.symlink("home/Downloads/p", env.homeDir);
        const std::string chosen = env.home("Downloads/p/.ssh");
        int moves = 0;
        auto move = [&](const std::string&, const RemovalRules::JudgedPlace&) {
            ++moves;
            return std::error_code();
        };
        // The file is listed when the link already exists, so nothing changes between listing and
        // moving. Only the place the path leads to can cause the refusal. The last argument allows
        // the administrator retry, yet the path must end in the failed list: a refusal is not
        // passed on to stronger rights.
        const auto outcome = UninstallStore::trashDirectly(UninstallStore::listedNow({chosen}), move, true);
        QCOMPARE(moves, 0);
        QCOMPARE(outcome.failed, std::vector<std::string>{chosen});
        QVERIFY(outcome.gone.empty() && outcome.retryWithAdmin.empty());
        QVERIFY(paths::exists(env.home(".ssh/id_ed25519")));
    }

    void defaultTrashMoveTakesOnlyTheEntryJudged()
    {
        // The judged entry is exchanged for another before the default move acts: it refuses.
        Env env;
        const std::string data = env.fx.mkdir("data");
        // On the freedesktop layout the user's Trash lies below this folder. Pointing it at an
        // empty one lets the test see whether the move put anything there.
        const test::EnvironmentGuard dataHome("XDG_DATA_HOME", data);
        const std::string old = env.fx.mkdir("home/Library/Caches/Old");
        const std::string twin = env.fx.mkdir("home/Documents/twin");
        RemovalRules::TrashMoveRequest request;
        request.path = old;
        std::error_code error;
        // The judgement carries the identity of the entry it looked at. The move is given that
        // record along with the path, and can tell from it that another entry now has the name.
        const auto judged = RemovalRules(env.homeDir).judgeTrashMove(request, error);
        QVERIFY(judged && judged->identity);
        // Swaps the two names, and 0 means it worked. The path stays valid afterwards but leads to
        // the other folder, so a check for mere existence would notice nothing.
        QCOMPARE(test::exchange(old, twin), 0);
        error = defaultStoreDependencies().moveToTrash(old, *judged);
        QCOMPARE(error, makeRemovalError(RemovalError::changedSinceChecked));
        QVERIFY(paths::exists(old) && paths::exists(twin));
        // The data folder is still empty, so the refusal came before any Trash folder was made.
        QVERIFY(paths::entryNames(data).empty());
    }

    void anEntryExchangedSinceItWasListedStays()
    {
        // Listed as "Caches/Old"; before the removal it is exchanged with a folder of the
        // user's Documents. The move compares the entry with the one listed and refuses it:
        // nothing reaches the Trash and the removal reports the file.
        Env env;
        const std::string data = env.fx.mkdir("data");
        const test::EnvironmentGuard dataHome("XDG_DATA_HOME", data);
        const std::string old = env.fx.mkdir("home/Library/Caches/Old");
        env.fx.file("home/Documents/twin/letter", 1);
        AppStateDependencies dependencies = env.dependencies();
        dependencies.moveToTrash = nullptr;  // the real move
        UninstallStores store(dependencies);
        store.uninstall()->scanForAppFiles({});
        // The entry has to be recorded when the result arrives, because the exchange comes right
        // after it. Recording it only when the removal starts would compare the wrong folder with
        // itself.
        env.searches.back().completion({old});
        QCOMPARE(test::exchange(old, env.home("Documents/twin")), 0);
        store.uninstall()->removeSelectedFiles();
        QTRY_COMPARE(store.uninstall()->removalErrorText(),
                     QString("1 file could not be removed. Check that the items still exist and are not in use."));
        QCOMPARE(store.uninstall()->discoveredFiles(), std::vector<std::string>{old});
        // The letter came from the Documents folder and is now found under the listed path, which
        // shows that the exchanged folder is still there with its content.
        QVERIFY(paths::exists(old + "/letter"));
        QVERIFY(paths::entryNames(data).empty());
    }

    void removalRefusesCredentialPathsAndTrashesTheRest()
    {
        Env env;
        env.fx.mkdir("home/.ssh");
        const std::string link = env.fx.symlink("home/keys", env.home(".ssh"));
        // Differs from the protected name by one letter more. It must go to the Trash, so the rule
        // compares whole names and not beginnings, while the link is refused for where it leads.
        const std::string sibling = env.fx.mkdir("home/.sshx");
        std::vector<std::string> trashed;
        env.trash = [&](const std::string& path) {
            trashed.push_back(path);
            return std::error_code();
        };
        auto store = env.storeWithFiles({link, sibling});
        store->uninstall()->removeSelectedFiles();
        // The refused path leaves the selection at once; checked before any wait, since the
        // move of the rest empties it when its outcome arrives.
        QCOMPARE(store->uninstall()->selectedFiles(), std::set<std::string>{sibling});
        // The entry names the link as it was selected, not the folder it leads to.
        QTRY_VERIFY(logged("Refused to delete 1 high-risk home dotpath(s): " + link, LogLevel::warning));
        QTRY_COMPARE(store->uninstall()->discoveredFiles(), std::vector<std::string>{link});  // refused stay listed
        QCOMPARE(trashed, std::vector<std::string>{sibling});
        // When part of the selection could be moved, the refusal is only logged. It becomes a
        // message when nothing else is left to remove, as below.
        QVERIFY(!store->uninstall()->removalError());

        // Nothing left but refused paths: the refusal is the message, nothing is moved.
        store->uninstall()->setSelectedFiles({link});
        store->uninstall()->removeSelectedFiles();
        QCOMPARE(store->uninstall()->removalErrorText(),
                 QString("Refused to delete 1 protected item(s) (home credential directory or similar)."));
        QVERIFY(!store->uninstall()->removalNeedsFullDiskAccess());
        // Gives a move that was queued by mistake the chance to run, so that the unchanged count
        // afterwards means something.
        QCoreApplication::processEvents();
        QCOMPARE(trashed.size(), size_t(1));
    }

    // ---------------------------------------------------------------- the trash job

    void trashOutcomesAreSorted()
    {
        Env env;
        // Built from the overridden system root, so the path counts as an application bundle
        // inside the fixture.
        const std::string bundle = paths::system("/Applications/Old.app");
        std::map<std::string, std::error_code> answers{
            {"/u/moved", {}},
            {"/u/vanished", errnoCode(ENOENT)},
            {"/u/denied", errnoCode(EACCES)},
            {"/u/not-permitted", errnoCode(EPERM)},
            {bundle, errnoCode(EACCES)},
            {"/u/busy", errnoCode(EBUSY)},
        };
        // Looks up the prepared answer. A path that is not in the table makes at() throw, so an
        // unexpected move cannot pass unnoticed.
        auto move = [&](const std::string& p, const RemovalRules::JudgedPlace&) { return answers.at(p); };
        const std::vector<std::string> order{"/u/moved", "/u/vanished", "/u/denied", "/u/not-permitted", bundle, "/u/busy"};

        // Without the administrator retry for ordinary files, EACCES and EPERM count as failures
        // and raise the access flag. The bundle got EACCES too but still goes to the retry list. A
        // vanished file counts as gone, since the wanted state is reached.
        auto without = UninstallStore::trashDirectly(UninstallStore::listedNow(order), move, false);
        QCOMPARE(without.gone, (std::vector<std::string>{"/u/moved", "/u/vanished"}));
        QCOMPARE(pathsOf(without.retryWithAdmin), std::vector<std::string>{bundle});
        QCOMPARE(without.failed, (std::vector<std::string>{"/u/denied", "/u/not-permitted", "/u/busy"}));
        QVERIFY(without.needsFullDiskAccess);
        QTRY_VERIFY(logged("Trash skipped for /u/vanished: file no longer exists", LogLevel::info));
        QTRY_VERIFY(logged("Trash failed for /u/busy: " + errnoCode(EBUSY).message(), LogLevel::error));

        // The same answers with the last argument true: the two permission failures join the
        // bundle on the retry list and the access flag stays down. EBUSY is no matter of rights,
        // so it fails both times.
        auto with = UninstallStore::trashDirectly(UninstallStore::listedNow(order), move, true);
        QCOMPARE(pathsOf(with.retryWithAdmin), (std::vector<std::string>{"/u/denied", "/u/not-permitted", bundle}));
        QCOMPARE(with.failed, std::vector<std::string>{"/u/busy"});
        QVERIFY(!with.needsFullDiskAccess);
    }

    void failureTexts_data()
    {
        QTest::addColumn<bool>("needsAccess");
        QTest::addColumn<bool>("attemptedAdmin");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("adminError");  // "-" = absent
        QTest::addColumn<QString>("text");        // "" = none
        const QString fda = " could not be removed because Tidvex does not have Full Disk Access. Grant Full Disk "
                            "Access in System Settings, then try again.";
        QTest::newRow("access, one file") << true << false << 1 << "-" << "1 file" + fda;
        // Missing access outranks the rest: an administrator pass took place and left an error,
        // yet only the access text appears.
        QTest::newRow("access, three files") << true << true << 3 << "x" << "3 files" + fda;
        QTest::newRow("access, none counted") << true << false << 0 << "-" << "Some selected files" + fda;
        // With failed files to count, the text speaks of them and the administrator's own error is
        // left out. That error is shown only when the count is 0, as in a later row.
        QTest::newRow("after the administrator pass")
            << false << true << 2 << "ignored"
            << "2 files could not be removed with administrator privileges. The items may have changed or macOS "
               "denied access.";
        QTest::newRow("no administrator pass")
            << false << false << 1 << "-"
            << "1 file could not be removed. Check that the items still exist and are not in use.";
        QTest::newRow("administrator lines only") << false << true << 0 << "a; b" << "Administrator removal failed: a; b";
        // An administrator error that is present but empty gives no message, not a heading with
        // nothing after it.
        QTest::newRow("empty administrator error") << false << true << 0 << "" << "";
        QTest::newRow("everything went") << false << false << 0 << "-" << "";
    }
    void failureTexts()
    {
        QFETCH(bool, needsAccess);
        QFETCH(bool, attemptedAdmin);
        QFETCH(int, failed);
        QFETCH(QString, adminError);
        QFETCH(QString, text);
        // Repeats one path as often as the row asks, because the expected texts depend only on the
        // number of files.
        const std::vector<std::string> urls(size_t(failed), "/u/x");
        // Keeps an absent error apart from an empty one; a plain string column could not hold
        // both.
        const auto admin = adminError == "-" ? std::nullopt : std::optional<std::string>(adminError.toStdString());
        const auto message = UninstallStore::removalFailureMessage(needsAccess, attemptedAdmin, urls, admin);
        QCOMPARE(message.value_or(QString()), text);
        // No message has to mean an absent value. An empty text would pass the comparison above
        // but would still count as an error for a caller that tests for presence.
        QCOMPARE(message.has_value(), !text.isEmpty());
    }

    // ---------------------------------------------------------------- removal outcomes

    void vanishedFileCountsAsRemoved()
    {
        Env env;
        env.trash = [](const std::string& p) { return p == "/u/gone" ? errnoCode(ENOENT) : std::error_code(); };
        auto store = env.storeWithFiles({"/u/gone", "/u/kept-out", "/u/moved"});
        // The third file stays listed but unselected, which shows that a removal takes the
        // selection and not the whole list.
        store->uninstall()->setSelectedFiles({"/u/gone", "/u/moved"});
        store->uninstall()->removeSelectedFiles();
        QTRY_COMPARE(store->uninstall()->discoveredFiles(), std::vector<std::string>{"/u/kept-out"});
        QVERIFY(store->uninstall()->selectedFiles().empty());
        QVERIFY(!store->uninstall()->removalError() && !store->uninstall()->removalNeedsFullDiskAccess());
        // Two files are reported although only one was moved, because the vanished one counts as
        // removed.
        QTRY_VERIFY(logged("Removed 2 files", LogLevel::info));
    }

    void missingAccessNeedsTheRetry()
    {
        Env env;
        env.access = false;
        int trashCalls = 0;
        env.trash = [&](const std::string& p) {
            ++trashCalls;
            // One file is busy, one succeeds and anything else lacks permission, so a single
            // removal meets an ordinary failure and an access failure together.
            return p == "/u/busy" ? errnoCode(EBUSY) : p == "/u/ok" ? std::error_code() : errnoCode(EACCES);
        };
        auto store = env.storeWithFiles({"/u/busy", "/u/locked", "/u/ok"});
        store->uninstall()->removeSelectedFiles();
        // One permission failure is enough to raise the flag, and the busy file is then counted in
        // the same message: 2 files, not 1.
        QTRY_VERIFY(store->uninstall()->removalNeedsFullDiskAccess());
        // Every failure of the removal is counted and kept for the retry.
        QCOMPARE(store->uninstall()->lastFailedRemovalURLs(), (std::vector<std::string>{"/u/busy", "/u/locked"}));
        QCOMPARE(store->uninstall()->removalErrorText(),
                 QString("2 files could not be removed because Tidvex does not have Full Disk Access. Grant Full "
                         "Disk Access in System Settings, then try again."));
        // With access missing, the locked file is kept for the access request and the
        // administrator pass is not tried.
        QCOMPARE(env.cleaner->adminCallCount(), size_t(0));

        // While the flag is set another removal is refused.
        store->uninstall()->removeSelectedFiles();
        QTRY_VERIFY(logged("Refused duplicate removeSelectedFiles while FDA flow is active", LogLevel::info));
        QCOMPARE(store->uninstall()->removalNeedsFullDiskAccess(), true);

        // The file screen hands the failures to the access request; once granted, the
        // cleaning pipeline removes them.
        store->uninstall()->retryFailedRemovalsWithFullDiskAccess("Notes");
        // Handing the failures over empties the store's own error state. The coordinator now holds
        // the request, and it still blocks further removals although the flag is down.
        QVERIFY(!store->uninstall()->removalNeedsFullDiskAccess() && !store->uninstall()->removalError());
        QVERIFY(store->uninstall()->lastFailedRemovalURLs().empty());
        QVERIFY(env.coordinator->isRequesting());
        QCOMPARE(env.coordinator->headline(), QString("Uninstalling Notes: 2 file(s) need Full Disk Access"));
        store->uninstall()->removeSelectedFiles();  // refused while the request is open
        QCoreApplication::processEvents();
        // Three calls are the three files of the first removal. Both refused attempts added none,
        // and the cleaner has not been called either, as access is still missing.
        QCOMPARE(trashCalls, 3);
        QCOMPARE(env.cleaner->cleanCallCount(), size_t(0));
        env.access = true;
        // Moves the fake clock, so the coordinator notices the granted access without real
        // waiting. Access is granted first; the other way round this step would find it still
        // missing.
        env.clock.advance(1s);
        QTRY_COMPARE(env.cleaner->cleanCallCount(), size_t(1));
        const auto& items = env.cleaner->cleanCalls[0];
        QCOMPARE(items.size(), size_t(2));
        QCOMPARE(items[1].path, std::string("/u/locked"));
        QCOMPARE(items[1].category, CleaningCategory::systemJunk);
        // Waits for the cleaning store to finish, so its work does not run on while the test's
        // objects are being destroyed.
        QTRY_COMPARE(store->cleaning()->scanState(), ScanState::cleaned());
    }

    void administratorPassOutcomes_data()
    {
        QTest::addColumn<bool>("adminFails");
        QTest::addColumn<QString>("extraLine");
        QTest::addColumn<QString>("text");
        QTest::newRow("everything removed") << false << "" << "";
        QTest::newRow("a file still there")
            << true << ""
            << "1 file could not be removed with administrator privileges. The items may have changed or macOS denied "
               "access.";
        // The helper reports a line although no file remains. The line must still reach the user,
        // with the list already empty.
        QTest::newRow("lines but nothing left") << false << "helper: one path skipped"
                                                << "Administrator removal failed: helper: one path skipped";
    }
    void administratorPassOutcomes()
    {
        QFETCH(bool, adminFails);
        QFETCH(QString, extraLine);
        QFETCH(QString, text);
        Env env;  // access granted: a permission failure goes to the administrator pass
        // A real file, because the size and the identity compared further down are read from the
        // disk. The other path does not exist and simply succeeds in the fake Trash.
        const std::string locked = env.fx.file("home/Library/Caches/locked", 10);
        env.trash = [&](const std::string& p) { return p == locked ? errnoCode(EPERM) : std::error_code(); };
        if (adminFails)
            env.cleaner->adminFailing.insert(locked);
        auto store = env.storeWithFiles({locked, "/u/ok"});
        // The cleaner is fixed when a store is built, so this case builds a second pair and
        // answers a new search. The first pair is dropped by the assignment.
        if (!extraLine.isEmpty()) {
            // An administrator pass that removed everything but still reported a line.
            class LineCleaner : public JunkCleaner {
            public:
                // Does the actual work, so the calls are still counted in the harness's cleaner
                // and the checks below fit both variants.
                std::shared_ptr<FakeCleaner> inner;
                std::string line;
                CleaningResult cleanItems(const std::vector<CleanableItem>& i, std::function<void(double)> p) override
                {
                    return inner->cleanItems(i, std::move(p));
                }
                CleaningResult cleanWithAdminPrivileges(const std::vector<CleanableItem>& i) override
                {
                    // Adds the line after the real outcome, so the result reports success for the
                    // files and an error text at once.
                    auto r = inner->cleanWithAdminPrivileges(i);
                    r.errors.push_back(line);
                    return r;
                }
            };
            auto cleaner = std::make_shared<LineCleaner>();
            cleaner->inner = env.cleaner;
            cleaner->line = extraLine.toStdString();
            auto deps = env.dependencies();
            deps.cleaner = cleaner;
            store = std::make_unique<UninstallStores>(deps);
            store->uninstall()->scanForAppFiles({});
            env.searches.back().completion({locked, "/u/ok"});
        }
        store->uninstall()->removeSelectedFiles();
        QTRY_COMPARE(env.cleaner->adminCallCount(), size_t(1));
        // Only the locked file gets here; the one the Trash took must not be handed over a second
        // time.
        QCOMPARE(env.cleaner->adminCalls[0].size(), size_t(1));
        QCOMPARE(env.cleaner->adminCalls[0][0].path, locked);
        // The item has to be built in the same way as by the public helper, so that the size
        // reported for it agrees.
        QCOMPARE(env.cleaner->adminCalls[0][0].size, UninstallStore::cleanableUninstallItem(locked).size);
        // The pass is told which entry was listed, so it refuses another one found there.
        std::error_code identityError;
        QVERIFY(env.cleaner->adminCalls[0][0].listedIdentity);
        // The file was not touched since it was listed, so taking its identity again must give the
        // same value.
        QCOMPARE(env.cleaner->adminCalls[0][0].listedIdentity, EntryIdentity::take(locked, identityError));
        // The list settles when the removal has finished; an empty error text alone would
        // match before it does.
        QTRY_COMPARE(store->uninstall()->discoveredFiles().size(), size_t(adminFails ? 1 : 0));
        QTRY_COMPARE(store->uninstall()->removalErrorText(), text);
        QCOMPARE(store->uninstall()->removalNeedsFullDiskAccess(), false);
        if (!adminFails)
            QTRY_VERIFY(logged("Removed " + locked + " with administrator privileges", LogLevel::info));
    }

    // The administrator pass removes where a link leads, so it is told that entry as listed;
    // and it is told what the Trash job carried, though a later search replaced the list.
    void administratorPassIsToldTheListedEntry_data()
    {
        // The first column puts a link in front of the file, and the second starts another search
        // while the removal is under way. The expected item is built the same way in each row.
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("searchedAgain");
        QTest::newRow("file") << false << false;
        QTest::newRow("link") << true << false;
        QTest::newRow("file, list replaced meanwhile") << false << true;
    }
    void administratorPassIsToldTheListedEntry()
    {
        QFETCH(bool, link);
        QFETCH(bool, searchedAgain);
        Env env;
        const std::string target = env.fx.file("home/Library/Caches/real", 10);
        std::string listed = target;
        if (link) {
            listed = env.home("Library/Caches/link");
            env.fx.symlink("home/Library/Caches/link", target);
        }
        // Refuses the listed path only, whether it is the file or the link, so the item has to go
        // on to the administrator pass.
        env.trash = [&](const std::string& p) { return p == listed ? errnoCode(EPERM) : std::error_code(); };
        auto store = env.storeWithFiles({listed});
        store->uninstall()->removeSelectedFiles();
        if (searchedAgain) {
            // Published before the Trash job's answer is taken on the main thread.
            store->uninstall()->scanForAppFiles({});
            // The new result holds another file. If the pass looked up the entry in the current
            // list, it would no longer find the one being removed.
            env.searches.back().completion({env.fx.file("home/Library/Caches/other", 10)});
        }
        QTRY_COMPARE(env.cleaner->adminCallCount(), size_t(1));
        QCOMPARE(env.cleaner->adminCalls[0].size(), size_t(1));
        QCOMPARE(env.cleaner->adminCalls[0][0].path, listed);
        std::error_code identityError;
        QVERIFY(env.cleaner->adminCalls[0][0].listedIdentity);
        // For the link row, the path handed over is the link while the identity is that of its
        // target. Taking the link's own identity would not match what the pass finds where the
        // link leads. In the other rows both are the same file.
        QCOMPARE(env.cleaner->adminCalls[0][0].listedIdentity, EntryIdentity::take(target, identityError));
    }

    void removingTheBundleForgetsTheApplication()
    {
        Env env;
        const std::string bundle = env.fx.mkdir("root/Applications/Notes.app");
        const std::string other = env.fx.mkdir("root/Applications/Other.app");
        const std::string prefs = env.fx.file("home/Library/Preferences/com.example.Notes.plist", 1);
        InstalledApp notes;
        notes.appName = "Notes";
        notes.path = bundle;
        InstalledApp keep;
        keep.appName = "Other";
        keep.path = other;
        env.apps = {notes, keep};
        env.trash = [](const std::string& p) {
            // Really deletes the entry, so that the bundle is gone from the disk when the store
            // works out what remains.
            std::filesystem::remove_all(p);  // the fixture stands in for the Trash
            return std::error_code();
        };
        auto store = std::make_unique<UninstallStores>(env.dependencies());
        store->uninstall()->loadInstalledApps();
        QTRY_COMPARE(store->uninstall()->installedApps().size(), size_t(2));
        store->uninstall()->setSelectedApp(notes);
        store->uninstall()->scanForAppFiles(notes);
        env.searches.back().completion({bundle, prefs});
        // The first round removes only the preferences. It shows that losing a related file does
        // not take the application off the list.
        store->uninstall()->setSelectedFiles({prefs});
        store->uninstall()->removeSelectedFiles();
        QTRY_VERIFY(store->uninstall()->discoveredFiles().size() == 1);
        QCOMPARE(store->uninstall()->installedApps().size(), size_t(2));  // bundle still there

        store->uninstall()->setSelectedFiles({bundle});
        store->uninstall()->removeSelectedFiles();
        // With the bundle gone, one of the two applications remains. The next check makes sure it
        // is the other one, since a count alone would not show which was dropped.
        QTRY_COMPARE(store->uninstall()->installedApps().size(), size_t(1));
        QCOMPARE(store->uninstall()->installedApps()[0].appName, std::string("Other"));
        // The selected application is forgotten as well, so the screen does not keep details of
        // something that no longer exists.
        QVERIFY(!store->uninstall()->selectedApp());
        QVERIFY(store->uninstall()->discoveredFiles().empty() && store->uninstall()->selectedFiles().empty());
    }

    void nothingSelectedOnlyClearsTheMessages()
    {
        Env env;
        auto store = env.storeWithFiles({"/u/a"});
        store->uninstall()->setSelectedFiles({});
        // Plants an old message, so that its absence afterwards shows it was cleared and not
        // merely unset from the start.
        store->uninstall()->setRemovalErrorText("old");
        store->uninstall()->removeSelectedFiles();
        QVERIFY(!store->uninstall()->removalError() && !store->uninstall()->removalNeedsFullDiskAccess());
        QCOMPARE(store->uninstall()->discoveredFiles().size(), size_t(1));
    }

    void wrappedFileHasItsOwnSize()
    {
        Env env;
        const std::string file = env.fx.file("data.bin", 10000);
        const std::string folder = env.fx.mkdir("folder");
        env.fx.file("folder/big", 1 << 20);
        const CleanableItem a = UninstallStore::cleanableUninstallItem(file);
        QCOMPARE(a.name, std::string("data.bin"));
        QCOMPARE(a.path, file);
        // The size is counted in disk blocks of 512 bytes and not as the file's length. 10000
        // bytes fill 19 blocks and part of a 20th, so the smallest value that passes is 10240.
        QVERIFY(a.size >= 10000 && a.size % 512 == 0);
        QVERIFY(a.lastModified.has_value());
        QCOMPARE(a.category, CleaningCategory::systemJunk);
        QVERIFY(a.isSelected);
        // The folder holds a file of 1048576 bytes. Adding up the contents would reach that
        // number, so a smaller result shows that only the folder's own entry was measured.
        QVERIFY(UninstallStore::cleanableUninstallItem(folder).size < (1 << 20));  // the entry, not its contents
        // A path that does not exist still gives an item, with size 0 and no date, so a file that
        // vanished after the search does not stop a removal.
        const CleanableItem missing = UninstallStore::cleanableUninstallItem(env.fx.path("missing"));
        QCOMPARE(missing.size, int64_t(0));
        QVERIFY(!missing.lastModified);
        QVERIFY(missing.id != a.id);
    }
};

// Starts a QCoreApplication without a window system. Its event loop delivers the results that the
// QTRY macros wait for. The include below brings in the code moc generates for a Q_OBJECT class
// that is declared in a source file.
QTEST_GUILESS_MAIN(TestUninstallStore)
#include "tst_uninstallstore.moc"
