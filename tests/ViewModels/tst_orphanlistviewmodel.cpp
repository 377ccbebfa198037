/*
 * Runs the orphan list model against a store from StoreHarness. Every test hands the model its own
 * measuring function, attaches the store with setAppState, then replaces the store's list and
 * checks what the model shows or signals. The store is declared before the model, so the model is
 * destroyed first and never outlives what it follows.
 */
#include <QSemaphore>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "ViewModels/OrphanListViewModel.h"

using namespace tidvex;
using namespace tidvex::test;

// The orphan screen's state on its own: rows follow the store, the selection outlives a new
// search, sizes arrive from off the main thread, and a removal marks itself while it runs.
class TestOrphanListViewModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selectionIsNotPrunedByANewList()
    {
        StoreHarness env;
        auto store = env.make(false);
        OrphanListViewModel model([](const std::string&) { return std::optional<int64_t>(1); });
        model.setAppState(store.get());
        store->setOrphanedFiles({"/c/a", "/c/b", "/c/c"});
        QCOMPARE(model.rowCount(), 3);
        model.setSelected(0, true);
        model.setSelected(1, true);
        // Two of three rows are selected, so the counts differ.
        QVERIFY(!model.allSelected());
        QCOMPARE(model.removeSelectedLabel(), QString("Remove Selected (2)"));

        // A new search: the old selection stays and still counts.
        store->setOrphanedFiles({});
        store->setOrphanedFiles({"/c/x", "/c/y"});
        QCOMPARE(model.selectedCount(), 2);
        QVERIFY(model.allSelected());  // sizes equal, whatever the entries
        QVERIFY(!model.data(model.index(0), OrphanListViewModel::selectedRole).toBool());
        // With two entries selected against two rows the toggle takes the deselect path and clears
        // the old paths too. The next toggle starts from zero and selects exactly the rows now
        // listed.
        model.toggleSelectAll();
        QCOMPARE(model.selectedCount(), 0);
        model.toggleSelectAll();
        QCOMPARE(model.selectedOrphans(), (std::set<std::string>{"/c/x", "/c/y"}));
        QCOMPARE(model.orphanedFilesTitle(), QString("Orphaned Files (2)"));
    }

    void rowsLeaveOneByOneWhenEntriesAreDropped()
    {
        StoreHarness env;
        auto store = env.make(false);
        OrphanListViewModel model([](const std::string&) { return std::optional<int64_t>(); });
        model.setAppState(store.get());
        store->setOrphanedFiles({"/c/a", "/c/b", "/c/c", "/c/d"});
        // The spies are attached after the first list, so they count only the change from four
        // rows to two.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        store->setOrphanedFiles({"/c/b", "/c/d"});
        // The dropped paths are not neighbours, so each leaves in a removal of its own. A reset
        // would also give the right rows, but would make a view lose its place.
        QCOMPARE(removed.count(), 2);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(model.data(model.index(1), OrphanListViewModel::pathRole).toString(), QString("/c/d"));
    }

    void sizesArriveFromTheBackgroundAndUnreadableIsZero()
    {
        StoreHarness env;
        auto store = env.make(false);
        // Starts with no permits, which holds every measurement back until the test releases it.
        // The lambda shares ownership, so the semaphore lasts as long as the measuring function.
        auto gate = std::make_shared<QSemaphore>();
        OrphanListViewModel model([gate](const std::string& path) -> std::optional<int64_t> {
            gate->acquire();
            if (path == "/c/unreadable")
                return std::nullopt;
            // 1500 bytes is 1.5 units of 1000 and shows as 2 KB; units of 1024 would give 1.46 and
            // round to 1.
            return 1500;
        });
        model.setAppState(store.get());
        store->setOrphanedFiles({"/c/file", "/c/unreadable"});
        QVERIFY(!model.data(model.index(0), OrphanListViewModel::hasSizeRole).toBool());
        QCOMPARE(model.data(model.index(0), OrphanListViewModel::sizeTextRole).toString(), QString());
        // One permit for each path; with fewer, a measurement would stay blocked and the wait
        // below would time out.
        gate->release(2);
        QTRY_COMPARE(model.measuredCount(), 2);
        QCOMPARE(model.data(model.index(0), OrphanListViewModel::sizeTextRole).toString(), QString("2 KB"));
        // A failed measurement still counts as finished, which tells it apart from a row that is
        // waiting for its size.
        QVERIFY(model.data(model.index(1), OrphanListViewModel::hasSizeRole).toBool());
        QCOMPARE(model.data(model.index(1), OrphanListViewModel::sizeTextRole).toString(), QString("Zero KB"));
    }

    void emptySelectionRemovesNothingAndShowsNoAlert()
    {
        StoreHarness env;
        auto store = env.make(false);
        OrphanListViewModel model([](const std::string&) { return std::optional<int64_t>(0); });
        model.setAppState(store.get());
        store->setOrphanedFiles({"/c/a"});
        QSignalSpy removing(&model, &OrphanListViewModel::isRemovingChanged);
        model.removeSelectedOrphans();
        QCOMPARE(removing.count(), 2);  // on, then off
        QVERIFY(!model.isRemoving());
        QCOMPARE(model.removalErrorMessage(), QString());
        QCOMPARE(store->orphanedFiles(), std::vector<std::string>{"/c/a"});
    }
};

QTEST_MAIN(TestOrphanListViewModel)
#include "tst_orphanlistviewmodel.moc"
