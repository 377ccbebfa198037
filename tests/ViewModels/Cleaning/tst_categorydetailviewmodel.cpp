// The category screen's view model: its texts, and its properties following a store built
// on fakes.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Platform/ByteCountFormatter.h"
#include "ViewModels/Cleaning/CategoryDetailViewModel.h"
#include "ViewModels/Cleaning/CleaningStore.h"

using namespace tidvex;
using namespace tidvex::test;
using C = CleaningCategory;
using VM = CategoryDetailViewModel;

namespace {

QString bytes(int64_t n) { return QString::fromStdString(formatFileBytes(n)); }

}  // namespace

class TestCategoryDetailViewModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texts()
    {
        QCOMPARE(VM::itemsAndSizeText(3, 2000), "3 items \u00B7 " + bytes(2000));
        QCOMPARE(VM::heroButtonTitle(true, true), QStringLiteral("Scanning\u2026"));
        QCOMPARE(VM::heroButtonTitle(false, false), QStringLiteral("Scan"));
        QCOMPARE(VM::heroButtonTitle(false, true), QStringLiteral("Rescan"));
        QCOMPARE(VM::selectedHeaderText(2, 5), QStringLiteral("2 of 5 selected"));
        QCOMPARE(VM::cleanItemsText(4), QStringLiteral("Clean 4 items"));
        QCOMPARE(VM::sortHelp(false), QStringLiteral("Sorted: Smallest First"));
        // The Smart Scan has a name (the window's title) but no card; unknown indexes nothing.
        QCOMPARE(VM::categoryName(int(C::smartScan)), QStringLiteral("Smart Scan"));
        QCOMPARE(VM::categoryIcon(int(C::smartScan)), QString());
        QCOMPARE(VM::categoryName(int(C::dockerCache) + 1), QString());
        QCOMPARE(VM::categoryColor(int(C::trashBins)), QString::fromStdString(Category::color(C::trashBins)));
    }

    // The texts notify when the store's scan phase, result or selection moves them, so the
    // screen's bindings follow with nothing to bump.
    void propertiesNotifyWhenTheStoreChanges()
    {
        StoreHarness h;
        auto store = h.makeStore<CleaningStore>();
        VM vm;
        QAbstractItemModelTester tester(vm.items(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy category(&vm, &VM::categoryChanged);
        QSignalSpy hero(&vm, &VM::heroButtonTitleChanged);
        QSignalSpy busy(&vm, &VM::busyChanged);
        QSignalSpy figures(&vm, &VM::figuresChanged);
        QSignalSpy sort(&vm, &VM::sortDescendingChanged);
        vm.setStore(store.get());
        vm.setCategory(int(C::userCache));
        QCOMPARE(category.size(), 1);
        QCOMPARE(vm.title(), QStringLiteral("User Cache"));
        QCOMPARE(vm.heroButtonTitle(), QStringLiteral("Scan"));

        // A rescan: busy while it runs, then the result's figures.
        h.scan->set(resultOf(C::userCache, {junkItem("/c/a.log", 1000, C::userCache),
                                            junkItem("/c/b.zip", 3000, C::userCache)}));
        h.scan->gated = true;
        hero.clear();
        store->scanSingleCategory(C::userCache);
        QTRY_VERIFY(vm.busy());
        QVERIFY(!busy.isEmpty() && !hero.isEmpty());
        QCOMPARE(vm.heroButtonTitle(), QStringLiteral("Scanning\u2026"));
        figures.clear();
        h.scan->firstEngineGate.release();  // a rescan runs on the store's own engine
        QTRY_VERIFY(!vm.busy());
        QCOMPARE(vm.heroButtonTitle(), QStringLiteral("Rescan"));
        QVERIFY(!figures.isEmpty());
        QCOMPARE(vm.itemsAndSizeText(), "2 items \u00B7 " + bytes(4000));
        QCOMPARE(vm.cleanItemsText(), QStringLiteral("Clean 2 items"));
        QCOMPARE(vm.items()->rowCount(), 2);

        // The selection moves the selected figures.
        figures.clear();
        store->deselectAllInCategory(C::userCache);
        QCOMPARE(figures.size(), 1);
        QCOMPARE(vm.selectedHeaderText(), QStringLiteral("0 of 2 selected"));
        QCOMPARE(vm.cleanConfirmationTitle(), "Clean " + bytes(0) + "?");

        // The sort's texts and the items' order follow the sort.
        vm.setSortDescending(false);
        QCOMPARE(sort.size(), 1);
        QCOMPARE(vm.sortTitle(), QStringLiteral("Smallest First"));
        QCOMPARE(vm.items()->data(vm.items()->index(0), CategoryItemsModel::NameRole).toString(),
                 QStringLiteral("a.log"));
    }
};

QTEST_MAIN(TestCategoryDetailViewModel)

#include "tst_categorydetailviewmodel.moc"
