/*
 * Checks the orphan store as a search engine and as the list model behind its screen. The search
 * tests build a fixture home with Env, load the installed applications, run findOrphans and
 * compare the paths found. The screen tests skip the search and push lists straight in with
 * setOrphanedFiles, then watch selection, signals, sizes and removal. Both go through
 * OrphanStores, which builds the chain of stores and attaches a model tester that checks each
 * change of rows. Removals run on scripted file operations and a fake admin runner, which a scoped
 * seam puts in place.
 */
#include <QAbstractItemModelTester>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include "FakeAdminRunner.h"
#include "FakeStoreEngines.h"
#include "Guards.h"
#include "Logic/Scanning/Locations.h"
#include "OrphanRemoverSeam.h"
#include "Paths/Paths.h"
#include "Platform/AdminRunner.h"
#include "Platform/Logger.h"
#include "ScriptedFileOperations.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/Uninstall/UninstallStore.h"

using namespace tidvex;
using namespace tidvex::test;

namespace {

// The orphan store over the stores it reads (the installed applications), on the harness's
// fakes; `sizeOf` measures the listed items when given.
struct OrphanStores {
    // The order of these members matters. Each is built on the one before it, and C++ destroys
    // them in reverse, so the tester goes before the model it watches and the store before the
    // applications it reads.
    std::unique_ptr<CleaningStore> cleaning;
    std::unique_ptr<UninstallStore> apps;
    std::unique_ptr<OrphanStore> store;
    std::unique_ptr<QAbstractItemModelTester> tester;
    // An empty sizeOf leaves the harness's own measuring function in place. A given one replaces
    // it in a local set of dependencies before the store is built.
    OrphanStores(StoreHarness& h, decltype(AppStateDependencies::measureSize) sizeOf = {})
    {
        cleaning = h.makeStore<CleaningStore>();
        apps = h.makeStore<UninstallStore>(*cleaning);
        AppStateDependencies d = h.dependencies();
        if (sizeOf)
            d.measureSize = std::move(sizeOf);
        store = std::make_unique<OrphanStore>(*apps, d);
        // In QtTest mode a broken model rule, such as a row signal that does not match rowCount,
        // fails the running test instead of only being logged.
        tester = std::make_unique<QAbstractItemModelTester>(store.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // The raw pointers returned here and below stay owned by this struct and must not outlive it.
    UninstallStore* uninstall() const { return apps.get(); }
    OrphanStore* orphans() const { return store.get(); }
};

}  // namespace

// QtTest runs the private slots as tests. Env and its helpers sit in the plain private section, so
// they are not taken for tests.
class TestOrphanStore : public QObject {
    Q_OBJECT

    // A fixture home with leftovers in a few reverse-search folders.
    struct Env : StoreHarness {
        std::string homeDir;
        Env()
        {
            // The home must exist before it is made the override, and both overrides must be set
            // before any search looks for folders.
            homeDir = fx.mkdir("home");
            overrideHome(homeDir);
            paths::setSystemRoot(fx.mkdir("root"));
            // The same name under two folders lets a test ignore or remove one path and check that
            // the other is treated separately.
            fx.mkdir("home/Library/Caches/com.gone.tool");
            fx.mkdir("home/Library/Logs/com.gone.tool");
            fx.mkdir("home/Library/Caches/aardvark.helper");
            // Meant for an installed application named Notes: this entry matches its identifier,
            // and NotesSync matches its name alone.
            fx.mkdir("home/Library/Caches/com.example.Notes");
            fx.mkdir("home/Library/Caches/NotesSync");
            // This file and the com.apple.Safari folder appear in none of the expected lists, not
            // even when no application is loaded.
            fx.file("home/Library/Caches/.DS_Store", 10);
            fx.mkdir("home/Library/Caches/com.apple.Safari");
            // Leftovers in Preferences and Containers are not offered either, although the same
            // com.gone.tool name is offered under Caches and Logs.
            fx.file("home/Library/Preferences/com.gone.tool.plist", 10);
            fx.mkdir("home/Library/Containers/com.gone.tool");
        }
        ~Env()
        {
            // The overrides are set through free functions and would outlast this object, so they
            // are undone here. A destructor also runs when a failed check leaves the test early,
            // and its body runs before the base class takes the fixture down.
            overrideHome(std::nullopt);
            paths::setSystemRoot("");
        }
        std::string lib(const std::string& rel) { return homeDir + "/Library/" + rel; }

        // Fills the harness's application list, then builds the stores and loads. The list must be
        // complete before loadInstalledApps is called. Calling this twice on one Env would add to
        // the earlier applications, because the list is never cleared here.
        std::unique_ptr<OrphanStores> storeWithApps(const std::vector<std::pair<std::string, std::string>>& installed)
        {
            for (const auto& [name, identifier] : installed) {
                InstalledApp a;
                a.appName = name;
                a.bundleIdentifier = identifier;
                a.path = "/Applications/" + name + ".app";
                apps.push_back(a);
            }
            auto store = std::make_unique<OrphanStores>(*this);
            store->uninstall()->loadInstalledApps();
            // QTRY_VERIFY leaves by a plain return when it fails, which is not allowed in a
            // function that returns a value; the lambda gives it a void function to leave. The
            // failure is recorded, but the store is still returned. The wait matters because a
            // search before the load ends could miss applications that shield entries.
            [&] { QTRY_VERIFY(!store->uninstall()->isLoadingApps()); }();
            return store;
        }

        // Runs one full search and returns its result. It can be called repeatedly on the same
        // store, and each call also checks that the earlier list is emptied at the start.
        std::vector<std::string> search(OrphanStores& store)
        {
            store.orphans()->findOrphans();
            [&] {
                // These two checks run before control goes back to the event loop, so they see the
                // state that findOrphans itself leaves: searching is on and the old list is gone.
                QVERIFY(store.orphans()->isSearchingOrphans());
                QVERIFY(store.orphans()->orphanedFiles().empty());
                QTRY_VERIFY(!store.orphans()->isSearchingOrphans());
            }();
            return store.orphans()->orphanedFiles();
        }
    };

private Q_SLOTS:
    void filtersInOrder_data()
    {
        QTest::addColumn<QStringList>("installed");  // "name|identifier"
        QTest::addColumn<QStringList>("expected");   // below the fixture's Library
        // The result is compared with its order, so the lists must be sorted as the store sorts
        // them: by whole path, with capitals before small letters. That puts NotesSync before
        // aardvark.helper, and Caches before Logs.
        const QStringList common{"Caches/aardvark.helper", "Caches/com.gone.tool", "Logs/com.gone.tool"};
        QTest::newRow("no applications loaded")
            << QStringList{} << QStringList{"Caches/NotesSync", "Caches/aardvark.helper", "Caches/com.example.Notes",
                                            "Caches/com.gone.tool", "Logs/com.gone.tool"};
        // com.example.Notes is shielded by the identifier and NotesSync by the name, which takes
        // the five entries of the row above down to three.
        QTest::newRow("an installed application shields by identifier and name")
            << QStringList{"Notes|com.example.Notes"} << common;
        // The second application has the name " - " and the identifier "._", which hold nothing
        // but separators. Every text contains the empty text, so if these were used after
        // normalising they would shield every entry and the result would be empty.
        QTest::newRow("empty normalised texts shield nothing")
            << QStringList{"Notes|com.example.Notes", " - |._"} << common;
        // The name "To" is found in "com.gone.tool" when case is ignored, so both of those entries
        // go. aardvark.helper does not contain it and stays.
        QTest::newRow("a two-letter name shields whatever contains it")
            << QStringList{"Notes|com.example.Notes", "To|com.example.to"} << QStringList{"Caches/aardvark.helper"};
    }
    void filtersInOrder()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, expected);
        Env env;
        std::vector<std::pair<std::string, std::string>> apps;
        // Splits at the first bar: "Notes|com.example.Notes" gives the name Notes and the
        // identifier com.example.Notes.
        for (const QString& entry : installed)
            apps.emplace_back(entry.section('|', 0, 0).toStdString(), entry.section('|', 1).toStdString());
        auto store = env.storeWithApps(apps);
        std::vector<std::string> wanted;
        for (const QString& rel : expected)
            wanted.push_back(env.lib(rel.toStdString()));
        QCOMPARE(env.search(*store), wanted);
    }

    // Follows an ignored path from the visible list to the stored setting, the log and the next
    // search. The steps build on each other: later counts include the entries that earlier calls
    // stored and logged.
    void ignoreListRoundTrip()
    {
        Env env;
        auto store = env.storeWithApps({{"Notes", "com.example.Notes"}});
        env.search(*store);
        // Drops what loading and searching may have logged, so that the counts below start from
        // zero.
        Logger::shared().clearForTesting();

        store->orphans()->ignoreOrphans({env.lib("Caches/com.gone.tool")});
        QCOMPARE(store->orphans()->orphanedFiles(),
                 (std::vector<std::string>{env.lib("Caches/aardvark.helper"), env.lib("Logs/com.gone.tool")}));
        // A second settings object on the same file shows that the list has reached the disk and
        // is not just held in memory by the store.
        UserDefaults reread(env.defaults.filePath());
        QCOMPARE(reread.stringListValue(OrphanStore::ignoredOrphansKey).value_or(QStringList()),
                 QStringList{QString::fromStdString(env.lib("Caches/com.gone.tool"))});
        // Waits for the entry, because it may arrive after the call returns. Entry 0 may be read
        // only once this count is confirmed.
        QTRY_COMPARE(Logger::shared().entries().size(), size_t(1));
        QCOMPARE(Logger::shared().entries()[0].message, std::string("Ignoring 1 orphan(s) in future scans"));

        // The next search leaves it out; the same name elsewhere is still offered.
        QCOMPARE(env.search(*store),
                 (std::vector<std::string>{env.lib("Caches/aardvark.helper"), env.lib("Logs/com.gone.tool")}));

        // Ignoring nothing writes and logs nothing; the list only grows.
        store->orphans()->ignoreOrphans({});
        store->orphans()->ignoreOrphans({env.lib("Caches/com.gone.tool"), env.lib("Logs/com.gone.tool")});
        // One of the two paths was ignored before and one is new. The size is 2 and not 3, so a
        // path is not stored twice.
        QCOMPARE(env.defaults.stringListValue(OrphanStore::ignoredOrphansKey)->size(), 2);
        // One entry comes from the first call and one from the last; the empty call between them
        // adds none.
        QTRY_COMPARE(Logger::shared().entries().size(), size_t(2));
        QCOMPARE(store->orphans()->orphanedFiles(), std::vector<std::string>{env.lib("Caches/aardvark.helper")});

        // A malformed list counts as empty.
        env.defaults.set(OrphanStore::ignoredOrphansKey, 42);
        // With the number 42 in place of a list, both ignored paths are offered again, beside
        // aardvark.helper.
        QCOMPARE(env.search(*store).size(), size_t(3));
    }

    // A leftover the search found is exchanged, before the removal, with a folder of
    // Documents: the removal leaves what sits at the path now and reports it; the other
    // leftover goes.
    void anEntryExchangedSinceTheSearchStays()
    {
        Env env;
        ScriptedFileOperations files(env.fx.root());
        files.home = env.homeDir;
        files.tmp = env.fx.mkdir("tmp");
        test::FakeAdminRunner runner;
        // The struct points to files and runner, and the seam is built from the struct. Declared
        // in this order, the seam is destroyed first, while everything it refers to is still
        // alive.
        const OrphanRemover::Dependencies dependencies{&files, &runner, {}};
        const test::OrphanRemoverSeam seam(dependencies);
        auto store = env.storeWithApps({{"Notes", "com.example.Notes"}});
        // The search has to come before the exchange, because the test is about an entry that
        // changed after it was found.
        env.search(*store);
        const std::string swapped = env.lib("Caches/com.gone.tool");
        const std::string removed = env.lib("Logs/com.gone.tool");
        const std::string twin = env.fx.mkdir("home/Documents/twin");
        env.fx.file("home/Documents/twin/precious", 1);
        // Swaps the two folders in one step, so the listed path still exists but now holds the
        // folder with precious in it. A check that the path exists would not notice the change.
        // The result 0 confirms that the swap took place.
        QCOMPARE(test::exchange(swapped, twin), 0);

        OrphanStore& model = *store->orphans();
        model.setSelectedOrphans({swapped, removed});
        model.removeSelectedOrphans();
        QVERIFY(!paths::exists(removed));
        QVERIFY(paths::exists(swapped + "/precious"));
        // The refused entry keeps its place in the list, so the user can still see what was not
        // removed.
        QCOMPARE(model.orphanedFiles(), (std::vector<std::string>{env.lib("Caches/aardvark.helper"), swapped}));
        // The message gives the count of failures, a blank line and then the path; the removal
        // that succeeded is not mentioned.
        QCOMPARE(model.removalErrorMessage(), QString::fromStdString("1 item(s) failed to delete.\n\n" + swapped));
        // A refusal because of changed contents must not be passed on to the privileged runner as
        // a second attempt.
        QCOMPARE(runner.calls, 0);
    }

    // The screen's state over the list: rows follow the list and the selection follows the
    // rows, sizes arrive from off the main thread, and a removal marks itself while it runs.

    // An item a newer list no longer shows leaves the selection: the counts and "Remove
    // Selected" speak only of listed items, and the removal never reaches the others.
    void selectionFollowsTheList()
    {
        StoreHarness env;
        const std::string home = env.fx.mkdir("home");
        const test::HomeGuard homeGuard(home);
        ScriptedFileOperations files(env.fx.root());
        files.home = home;
        files.tmp = env.fx.mkdir("tmp");
        // Nothing privileged ever starts; a call would be a fault here.
        test::FakeAdminRunner runner;
        // Were the runner called after all, it would report a cancelled request and not a success.
        runner.answer.outcome = AdminRunner::Result::Outcome::cancelled;
        const OrphanRemover::Dependencies dependencies{&files, &runner, {}};
        const test::OrphanRemoverSeam seam(dependencies);
        const std::string a = env.fx.mkdir("home/Library/Caches/a"), b = env.fx.mkdir("home/Library/Caches/b"),
                          c = env.fx.mkdir("home/Library/Caches/c"), x = env.fx.mkdir("home/Library/Caches/x");
        OrphanStores stores(env, [](const std::string&) { return std::optional<int64_t>(1); });
        OrphanStore& model = *stores.orphans();
        stores.orphans()->setOrphanedFiles({a, b, c});
        model.setSelected(0, true);
        model.setSelected(1, true);
        QCOMPARE(model.removeSelectedLabel(), QString("Remove Selected (2)"));
        {
            // Ticking one row tells of that row only, and ticking it again of nothing.
            QSignalSpy rows(&model, &QAbstractItemModel::dataChanged);
            model.setSelected(2, true);
            // The row is already selected, so this call changes nothing and must send no signal. A
            // view would otherwise redraw for no reason.
            model.setSelected(2, true);
            QCOMPARE(rows.count(), 1);
            // dataChanged carries the first and the last changed row. Both must be 2, which rules
            // out a refresh of the whole list.
            QCOMPARE(rows.at(0).at(0).toModelIndex().row(), 2);
            QCOMPARE(rows.at(0).at(1).toModelIndex().row(), 2);
            QCOMPARE(model.selectedCount(), 3);
            // Returns to the two selected rows a and b that the next step starts from.
            model.setSelected(2, false);
            QCOMPARE(model.selectedCount(), 2);
        }

        // A newer list without a: only b stays selected.
        QSignalSpy selection(&model, &OrphanStore::selectionChanged);
        // The selection holds paths, so b keeps its tick although it moves from row 1 to row 0,
        // and c does not inherit one by taking over row 1.
        stores.orphans()->setOrphanedFiles({b, c, x});
        QVERIFY(selection.count() > 0);
        QCOMPARE(model.selectedOrphans(), std::set<std::string>{b});
        QCOMPARE(model.removeSelectedLabel(), QString("Remove Selected (1)"));
        QCOMPARE(model.ignoreSelectedLabel(), QString("Ignore Selected (1)"));
        // With b already selected in row 0, ticking c and x makes the selection complete.
        model.setSelected(1, true);
        model.setSelected(2, true);
        QVERIFY(model.allSelected());
        model.setSelected(2, false);
        QVERIFY(!model.allSelected());  // two of three, whatever was selected before

        // The selection is b and c at this point. x is listed but not ticked, and a is no longer
        // listed, so both folders must survive.
        model.removeSelectedOrphans();
        QVERIFY(paths::exists(a));
        QVERIFY(!paths::exists(b) && !paths::exists(c));
        QVERIFY(paths::exists(x));
        QCOMPARE(stores.orphans()->orphanedFiles(), std::vector<std::string>{x});
        QCOMPARE(model.selectedCount(), 0);
        QCOMPARE(model.removalErrorMessage(), QString());

        // A new search empties the list first: nothing stays selected through it.
        model.setSelected(0, true);
        // Emptying the list drops x from the selection. When the same path is listed again, it
        // comes back without its tick.
        stores.orphans()->setOrphanedFiles({});
        stores.orphans()->setOrphanedFiles({x});
        QCOMPARE(model.selectedCount(), 0);
        QCOMPARE(runner.calls, 0);
        QVERIFY(files.violations.empty());
    }

    void rowsLeaveOneByOneWhenEntriesAreDropped()
    {
        StoreHarness env;
        OrphanStores stores(env, [](const std::string&) { return std::optional<int64_t>(); });
        OrphanStore& model = *stores.orphans();
        stores.orphans()->setOrphanedFiles({"/c/a", "/c/b", "/c/c", "/c/d"});
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // a and c leave, and b between them stays, so the removal is two runs of one row each. A
        // reset would make a view lose its scroll position and current row.
        stores.orphans()->setOrphanedFiles({"/c/b", "/c/d"});
        QCOMPARE(removed.count(), 2);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(model.data(model.index(1), OrphanStore::pathRole).toString(), QString("/c/d"));
    }

    // A block of leaving rows is one removal; a removal scattered over very many runs is one
    // reset, so removing thousands of listed items never costs a step per row.
    void leavingRowsGoByRunsOrAsOneReset()
    {
        StoreHarness env;
        OrphanStores stores(env, [](const std::string&) { return std::optional<int64_t>(); });
        OrphanStore& model = *stores.orphans();
        std::vector<std::string> all, everyOther;
        for (int i = 0; i < 2000; ++i) {
            all.push_back("/c/" + std::to_string(i));
            // The odd numbers stay, so every second row leaves and no leaving rows touch.
            if (i % 2)
                everyOther.push_back(all.back());
        }
        stores.orphans()->setOrphanedFiles(all);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Keeps entries 500 to 1499. The 500 rows before them and the 500 after them leave as two
        // runs.
        stores.orphans()->setOrphanedFiles(std::vector<std::string>(all.begin() + 500, all.begin() + 1500));
        QCOMPARE(removed.count(), 2);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(model.rowCount(), 1000);
        stores.orphans()->setOrphanedFiles(all);
        // Growing the list back may send signals of its own, which must not count in the next
        // comparison.
        removed.clear();
        reset.clear();
        // 1000 single rows leave here, each a run of its own. Above some number of runs the store
        // gives one reset and no row removals; the test fixes only that 2 runs lie below that
        // number and 1000 above it.
        stores.orphans()->setOrphanedFiles(everyOther);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 1000);
        QCOMPARE(model.data(model.index(0), OrphanStore::pathRole).toString(), QString("/c/1"));
    }

    void sizesArriveFromTheBackgroundAndUnreadableIsZero()
    {
        StoreHarness env;
        // Shared with the measuring lambda, so the semaphore lives as long as anything that may
        // still wait on it.
        auto gate = std::make_shared<QSemaphore>();
        OrphanStores stores(env, [gate](const std::string& path) -> std::optional<int64_t> {
            // Without this wait a fast measurement could finish before the checks for an empty
            // size text.
            gate->acquire();
            if (path == "/c/unreadable")
                return std::nullopt;
            return 1500;
        });
        OrphanStore& model = *stores.orphans();
        stores.orphans()->setOrphanedFiles({"/c/file", "/c/unreadable"});
        QVERIFY(!model.data(model.index(0), OrphanStore::hasSizeRole).toBool());
        QCOMPARE(model.data(model.index(0), OrphanStore::sizeTextRole).toString(), QString());
        // Lets both measurements go on, one permit each; the order in which they finish does not
        // matter.
        gate->release(2);
        QTRY_COMPARE(model.measuredCount(), 2);
        QCOMPARE(model.data(model.index(0), OrphanStore::sizeTextRole).toString(), QString("2 KB"));
        // An unreadable path ends as measured with size zero. Left without a size, it would look
        // as if it were still being measured.
        QVERIFY(model.data(model.index(1), OrphanStore::hasSizeRole).toBool());
        QCOMPARE(model.data(model.index(1), OrphanStore::sizeTextRole).toString(), QString("Zero KB"));
    }

    // With nothing selected the call still switches isRemoving on and off, which gives two
    // signals, but it touches neither the list nor the message.
    void emptySelectionRemovesNothingAndShowsNoAlert()
    {
        StoreHarness env;
        OrphanStores stores(env, [](const std::string&) { return std::optional<int64_t>(0); });
        OrphanStore& model = *stores.orphans();
        stores.orphans()->setOrphanedFiles({"/c/a"});
        QSignalSpy removing(&model, &OrphanStore::isRemovingChanged);
        model.removeSelectedOrphans();
        QCOMPARE(removing.count(), 2);  // on, then off
        QVERIFY(!model.isRemoving());
        QCOMPARE(model.removalErrorMessage(), QString());
        QCOMPARE(stores.orphans()->orphanedFiles(), std::vector<std::string>{"/c/a"});
    }

    // Each showing of the screen starts as it always has: nothing selected, no question, no
    // alert. The list and the ignore list stay.
    void showingTheScreenStartsFromNothingSelected()
    {
        StoreHarness env;
        OrphanStores stores(env, [](const std::string&) { return std::optional<int64_t>(5); });
        OrphanStore& model = *stores.orphans();
        model.setOrphanedFiles({"/c/a", "/c/b"});
        // The sizes must have arrived before the screen is shown again, or the later size check
        // could not tell a kept size from a new one.
        QTRY_COMPARE(model.measuredCount(), 2);
        // Nothing is selected yet, so the toggle selects both rows and gives the removal request
        // something to ask about.
        model.toggleSelectAll();
        model.requestRemoveSelected();  // "Confirm before deleting files" is on by default
        QVERIFY(model.removalConfirmationShown());
        // Set by hand, so that there is an alert to clear without having to make a removal fail.
        model.setRemovalErrorMessage("Failed to remove /c/x: Permission denied");

        model.screenShown();
        QCOMPARE(model.selectedCount(), 0);
        QVERIFY(!model.removalConfirmationShown());
        QCOMPARE(model.removalErrorMessage(), QString());
        QCOMPARE(model.orphanedFiles(), (std::vector<std::string>{"/c/a", "/c/b"}));
        // The measured size is still there right after screenShown, without a wait, so the sizes
        // were kept and not measured afresh.
        QCOMPARE(model.data(model.index(1), OrphanStore::sizeTextRole).toString(), QString("5 bytes"));
        // Both the selection and the question are gone, so a late confirmation must leave the two
        // rows in place.
        model.confirmRemoval();  // the withdrawn question removes nothing
        QCOMPARE(model.count(), 2);
    }
};

// The searches, log entries and sizes that the tests wait for need a running event loop, so main
// is generated with an application object.
QTEST_MAIN(TestOrphanStore)
#include "tst_orphanstore.moc"
