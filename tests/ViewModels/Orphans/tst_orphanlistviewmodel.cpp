/*
 * Checks a list model that follows a store of leftover paths: a test pushes a list with
 * setOrphanedFiles and reads rows, selection, labels and sizes back from the model. Every test
 * builds its own harness, store and model, and joins the last two with setStore before the first
 * list is pushed. A lambda given to the model's constructor replaces the measuring of sizes, so
 * the results do not depend on real files. The first test also deletes folders inside the
 * harness's fixture, through file operations that a static setter installs and that are withdrawn
 * at its end.
 */
#include <QSemaphore>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Logic/Scanning/Locations.h"
#include "Platform/AdminRunner.h"
#include "Platform/Paths.h"
#include "ScriptedFileOperations.h"
#include "ViewModels/Orphans/OrphanListViewModel.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Orphans/OrphanStore.h"

using namespace tidvex;
using namespace tidvex::test;

namespace {

// Nothing privileged ever starts; a call would be a fault here.
class CountingAdminRunner : public AdminRunner {
public:
    // Public so that a test can compare it with 0 after a removal.
    int calls = 0;
    Result removeListedPaths(const std::string&) override
    {
        // The call is counted before the answer is built. The answer is cancelled, so even an
        // unexpected call reports nothing as removed.
        ++calls;
        Result r;
        r.outcome = Result::Outcome::cancelled;
        return r;
    }
};

}  // namespace

// The orphan screen's state on its own: rows follow the store and the selection follows the
// rows, sizes arrive from off the main thread, and a removal marks itself while it runs.
class TestOrphanListViewModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An item a newer list no longer shows leaves the selection: the counts and "Remove
    // Selected" speak only of listed items, and the removal never reaches the others.
    void selectionFollowsTheList()
    {
        StoreHarness env;
        const std::string home = env.fx.mkdir("home");
        overrideHome(home);
        ScriptedFileOperations files(env.fx.root());
        files.home = home;
        files.tmp = env.fx.mkdir("tmp");
        CountingAdminRunner runner;
        // This struct holds pointers to files and runner, and its own address is installed through
        // a static setter. All three must therefore stay alive until the setter is called with
        // nullptr at the end of the test.
        const OrphanRemover::Dependencies dependencies{&files, &runner, {}};
        OrphanListViewModel::setRemoverDependenciesForTesting(&dependencies);
        const std::string a = env.fx.mkdir("home/Library/Caches/a"), b = env.fx.mkdir("home/Library/Caches/b"),
                          c = env.fx.mkdir("home/Library/Caches/c"), x = env.fx.mkdir("home/Library/Caches/x");

        auto store = env.make(false);
        // Every path measures as 1 byte; sizes play no part in this test.
        OrphanListViewModel model([](const std::string&) { return std::optional<int64_t>(1); });
        model.setStore(store->orphans());
        store->orphans()->setOrphanedFiles({a, b, c});
        model.setSelected(0, true);
        model.setSelected(1, true);
        QCOMPARE(model.removeSelectedLabel(), QString("Remove Selected (2)"));

        // A newer list without a: only b stays selected.
        QSignalSpy selection(&model, &OrphanListViewModel::selectionChanged);
        // b moves from row 1 to row 0 here. It stays selected because the selection goes by path;
        // kept by row number, it would have passed to c, which is now in row 1.
        store->orphans()->setOrphanedFiles({b, c, x});
        QVERIFY(selection.count() > 0);
        QCOMPARE(model.selectedOrphans(), std::set<std::string>{b});
        QCOMPARE(model.removeSelectedLabel(), QString("Remove Selected (1)"));
        QCOMPARE(model.ignoreSelectedLabel(), QString("Ignore Selected (1)"));
        // Rows are now b, c, x, and b is already selected, so adding rows 1 and 2 completes the
        // selection.
        model.setSelected(1, true);
        model.setSelected(2, true);
        QVERIFY(model.allSelected());
        // Takes x out again, which leaves b and c for the removal below.
        model.setSelected(2, false);
        QVERIFY(!model.allSelected());  // two of three, whatever was selected before

        model.removeSelectedOrphans();
        // a only left the list; its folder must still be on disk, since the removal takes its
        // paths from the current selection.
        QVERIFY(paths::exists(a));
        QVERIFY(!paths::exists(b) && !paths::exists(c));
        QVERIFY(paths::exists(x));
        QCOMPARE(store->orphans()->orphanedFiles(), std::vector<std::string>{x});
        QCOMPARE(model.selectedCount(), 0);
        QCOMPARE(model.removalErrorMessage(), QString());

        // A new search empties the list first: nothing stays selected through it.
        model.setSelected(0, true);
        // x was selected just before. Emptying the list drops it from the selection, and its
        // return in the next list must not bring the tick back.
        store->orphans()->setOrphanedFiles({});
        store->orphans()->setOrphanedFiles({x});
        QCOMPARE(model.selectedCount(), 0);
        QCOMPARE(runner.calls, 0);
        QVERIFY(files.violations.empty());
        // Withdraws the pointer before the local struct it refers to goes out of scope.
        OrphanListViewModel::setRemoverDependenciesForTesting(nullptr);
        overrideHome(std::nullopt);
    }

    // The leaving entries a and c are separated by b, which stays, so they form two runs of one
    // row and give two rowsRemoved signals. The check of row 1 shows that d moved up from row 3.
    void rowsLeaveOneByOneWhenEntriesAreDropped()
    {
        StoreHarness env;
        auto store = env.make(false);
        OrphanListViewModel model([](const std::string&) { return std::optional<int64_t>(); });
        model.setStore(store->orphans());
        store->orphans()->setOrphanedFiles({"/c/a", "/c/b", "/c/c", "/c/d"});
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        store->orphans()->setOrphanedFiles({"/c/b", "/c/d"});
        QCOMPARE(removed.count(), 2);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(model.data(model.index(1), OrphanListViewModel::pathRole).toString(), QString("/c/d"));
    }

    // A block of leaving rows is one removal; a removal scattered over very many runs is one
    // reset, so removing thousands of listed items never costs a step per row.
    void leavingRowsGoByRunsOrAsOneReset()
    {
        StoreHarness env;
        auto store = env.make(false);
        OrphanListViewModel model([](const std::string&) { return std::optional<int64_t>(); });
        model.setStore(store->orphans());
        std::vector<std::string> all, everyOther;
        for (int i = 0; i < 2000; ++i) {
            all.push_back("/c/" + std::to_string(i));
            // Keeps the odd numbers, 1000 of the 2000 paths, so that no two leaving rows are
            // neighbours.
            if (i % 2)
                everyOther.push_back(all.back());
        }
        store->orphans()->setOrphanedFiles(all);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Entries 500 to 1499 stay. Rows 0 to 499 and 1500 to 1999 leave, which makes two runs and
        // so two signals for 1000 rows.
        store->orphans()->setOrphanedFiles(std::vector<std::string>(all.begin() + 500, all.begin() + 1500));
        QCOMPARE(removed.count(), 2);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(model.rowCount(), 1000);
        // Brings back all 2000 rows for the second case. The spies are cleared afterwards so that
        // signals from this refill are not counted.
        store->orphans()->setOrphanedFiles(all);
        removed.clear();
        reset.clear();
        // The even numbers leave as 1000 separate runs of one row. The model must then answer with
        // a single reset and no rowsRemoved at all.
        store->orphans()->setOrphanedFiles(everyOther);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 1000);
        QCOMPARE(model.data(model.index(0), OrphanListViewModel::pathRole).toString(), QString("/c/1"));
    }

    void sizesArriveFromTheBackgroundAndUnreadableIsZero()
    {
        StoreHarness env;
        auto store = env.make(false);
        // The measuring lambda holds a share of the semaphore, so it stays valid for a measurement
        // still running when the test function returns.
        auto gate = std::make_shared<QSemaphore>();
        OrphanListViewModel model([gate](const std::string& path) -> std::optional<int64_t> {
            // Blocks the measurement until the test releases a permit. This makes the checks for a
            // missing size certain instead of a race with the background work.
            gate->acquire();
            if (path == "/c/unreadable")
                return std::nullopt;
            return 1500;
        });
        model.setStore(store->orphans());
        store->orphans()->setOrphanedFiles({"/c/file", "/c/unreadable"});
        QVERIFY(!model.data(model.index(0), OrphanListViewModel::hasSizeRole).toBool());
        QCOMPARE(model.data(model.index(0), OrphanListViewModel::sizeTextRole).toString(), QString());
        // One permit for each of the two paths; with fewer, measuredCount would never reach 2.
        gate->release(2);
        QTRY_COMPARE(model.measuredCount(), 2);
        // 1500 bytes are shown in whole kilobytes, so 1.5 becomes 2.
        QCOMPARE(model.data(model.index(0), OrphanListViewModel::sizeTextRole).toString(), QString("2 KB"));
        // A failed measurement still counts as measured: it ends the waiting state and shows as
        // zero, not as an empty text.
        QVERIFY(model.data(model.index(1), OrphanListViewModel::hasSizeRole).toBool());
        QCOMPARE(model.data(model.index(1), OrphanListViewModel::sizeTextRole).toString(), QString("Zero KB"));
    }

    void emptySelectionRemovesNothingAndShowsNoAlert()
    {
        StoreHarness env;
        auto store = env.make(false);
        OrphanListViewModel model([](const std::string&) { return std::optional<int64_t>(0); });
        model.setStore(store->orphans());
        store->orphans()->setOrphanedFiles({"/c/a"});
        QSignalSpy removing(&model, &OrphanListViewModel::isRemovingChanged);
        model.removeSelectedOrphans();
        // The flag goes through its full cycle even with nothing selected, so a listener sees a
        // start and an end for every call.
        QCOMPARE(removing.count(), 2);  // on, then off
        QVERIFY(!model.isRemoving());
        QCOMPARE(model.removalErrorMessage(), QString());
        QCOMPARE(store->orphans()->orphanedFiles(), std::vector<std::string>{"/c/a"});
    }
};

// Supplies main with an application object, whose event loop QTRY_COMPARE needs. The moc include
// follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestOrphanListViewModel)
#include "tst_orphanlistviewmodel.moc"
