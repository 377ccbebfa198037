// The category screen: its sort, filter and row symbols, and the screen itself on a
// store built on fakes (offscreen, reduce motion on), rendered to build/dashboard-render/.
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <algorithm>
#include <limits>

#include "FakeStoreEngines.h"
#include "Guards.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/FileViewer.h"
#include "QuickItemSearch.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CategoryItemsModel.h"
#include "ViewModels/Cleaning/CleaningStore.h"

// Names the plugin of the QML module so that a static build links it in and registers it. Without
// this the linker could drop it and the screen's QML would not be found.
Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;
using namespace tidvex::test;
using C = CleaningCategory;

namespace {

// Expected texts use the program's own formatter, so the tests do not fix how sizes are written.
QString bytes(int64_t n) { return QString::fromStdString(formatFileBytes(n)); }

// The items keep the order of the spec. That order stands for the scanner's, which decides between
// equal sizes.
std::vector<CleanableItem> items(const std::vector<std::pair<std::string, int64_t>>& spec)
{
    std::vector<CleanableItem> list;
    for (const auto& [path, size] : spec)
        list.push_back(junkItem(path, size, C::userCache));
    return list;
}

}  // namespace

class TestCategoryDetail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // visibleOrder leaves the items where they are and returns their positions in the list, so the
    // expected values are indices.
    void visibleOrder_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("expected");
        // Positions: 0 a.log 10, 1 B.zip 30, 2 c 10 (path matches "cache"), 3 d.TXT 20
        QTest::newRow("largest first, equal sizes in scanner order") << true << "" << QList<int>{1, 3, 0, 2};
        // This is not the reverse of the row above: 0 and 2 both have size 10 and keep their order
        // in both directions.
        QTest::newRow("smallest first, equal sizes in scanner order") << false << "" << QList<int>{0, 2, 3, 1};
        QTest::newRow("capitals match lower case") << true << "B.ZIP" << QList<int>{1};
        // The name "c" does not contain the filter, so only the folder in "/Library/Cache/c" can
        // match.
        QTest::newRow("a path alone matches") << true << "CACHE" << QList<int>{2};
        QTest::newRow("nothing matches") << true << "zzz" << QList<int>{};
        // The filter is not trimmed; cut down to "a" it would match a.log.
        QTest::newRow("spaces are part of the text") << true << " a" << QList<int>{};
    }
    void visibleOrder()
    {
        QFETCH(bool, descending);
        QFETCH(QString, filter);
        QFETCH(QList<int>, expected);
        const auto list = items({{"/x/a.log", 10}, {"/x/B.zip", 30}, {"/Library/Cache/c", 10}, {"/x/d.TXT", 20}});
        QList<int> got;
        for (uint32_t i : CategoryItemsModel::visibleOrder(list, descending, filter))
            got << int(i);
        QCOMPARE(got, expected);
    }

    // Sizes anywhere in the signed range, ties and a filter: the rows are the kept items in
    // a stable sort by size, and every item finds its own row (a filtered one none).
    void rowOrderIsAStableSortBySize_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        constexpr qint64 most = std::numeric_limits<qint64>::max(), least = std::numeric_limits<qint64>::min();
        // Largest first gives positions 5, 0, 1, 3, 2, 4 and smallest first gives 2, 4, 0, 1, 3,
        // 5.
        QTest::newRow("ties") << QList<qint64>{5, 5, 1, 5, 1, 9};
        QTest::newRow("one item") << QList<qint64>{7};
        QTest::newRow("negative and zero") << QList<qint64>{-5, 3, -5, 0};
        // Four items leave 62 bits to the sizes' spread.
        QTest::newRow("spread filling the words") << QList<qint64>{0, (qint64(1) << 62) - 1, 7, 0};
        // A position among four items takes 2 bits. This spread needs 63 more, which is one bit
        // too many for a 64-bit word, yet the order has to come out the same as in the row above's
        // case.
        QTest::newRow("spread one beyond the words") << QList<qint64>{0, qint64(1) << 62, 7, 0};
        // The difference between the largest and smallest value does not fit a signed 64-bit
        // number, so a signed subtraction would overflow. Both extremes appear twice to test ties
        // there as well.
        QTest::newRow("whole range") << QList<qint64>{least, most, 0, most, -1, least, 3};
    }
    void rowOrderIsAStableSortBySize()
    {
        QFETCH(QList<qint64>, sizes);
        std::vector<CleanableItem> list;
        // Odd positions are named "keep" and even ones "drop", so the filter "keep" must leave
        // exactly the odd positions.
        for (int i = 0; i < sizes.size(); ++i)
            list.push_back(junkItem((i % 2 ? "/x/keep-" : "/x/drop-") + std::to_string(i), sizes[i], C::userCache));
        for (bool descending : {true, false}) {
            for (const QString& filter : {QString(), QStringLiteral("keep")}) {
                // The expected rows are worked out independently: collect the kept positions in
                // list order, then sort them stably.
                QList<int> expected;
                for (int i = 0; i < sizes.size(); ++i)
                    if (filter.isEmpty() || i % 2)
                        expected << i;
                // Each direction has its own strict comparison. Sorting one way and reversing the
                // result would turn the ties around.
                std::stable_sort(expected.begin(), expected.end(),
                                 [&](int a, int b) { return descending ? sizes[a] > sizes[b] : sizes[a] < sizes[b]; });
                const auto order = CategoryItemsModel::rowOrder(list, descending, filter);
                QList<int> rows;
                for (size_t row = 0; row < order.size(); ++row)
                    rows << int(order.position(row));
                QCOMPARE(rows, expected);
                // This is the way back from item to row, and indexOf gives -1 for an item that was
                // filtered out. With the ties row, largest first and "keep", the rows are 5, 1, 3,
                // so item 1 is in row 1 and item 0 has none.
                for (int i = 0; i < sizes.size(); ++i)
                    QCOMPARE(order.rowOf(list, uint32_t(i)), int(expected.indexOf(i)));
            }
        }
    }

    // Names beyond ASCII, or not UTF-8 at all, match as text under case folding.
    void filterBeyondAscii_data()
    {
        // A name can match an ASCII filter without being ASCII itself: the Kelvin sign folds to a
        // plain "k", so "KEL" finds the first item, which a comparison of bytes would miss.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("expected");
        // Positions: 0 "\u212Aelvin.log" (a Kelvin sign), 1 "Caf\u00E9.txt", 2 "plain.log", 3 a name
        // of bytes that are not UTF-8 followed by "ABC".
        QTest::newRow("ASCII filter, Kelvin sign folds to k") << "KEL" << QList<int>{0};
        QTest::newRow("accented filter in capitals") << "CAF\u00C9" << QList<int>{1};
        QTest::newRow("ASCII filter over ASCII names") << "PLAIN" << QList<int>{2};
        // Bytes that cannot be decoded must not spoil the rest of the name, which still matches in
        // either case.
        QTest::newRow("ASCII filter after bytes that are not UTF-8") << "abc" << QList<int>{3};
        // The fourth item has no dot in its name or path, so it is the one left out.
        QTest::newRow("ASCII filter of every name") << "." << QList<int>{0, 1, 2};
    }
    void filterBeyondAscii()
    {
        QFETCH(QString, filter);
        QFETCH(QList<int>, expected);
        // The sizes fall with the position, so sorting largest first keeps the list order. The
        // last literal is written in two parts because A, B and C are hex digits and would
        // otherwise be read as part of the escape before them.
        const auto list = items({{"/x/\u212Aelvin.log", 40}, {"/x/Caf\u00E9.txt", 30}, {"/x/plain.log", 20},
                                 {"/y/\xff\xfe" "ABC", 10}});
        QList<int> got;
        for (uint32_t i : CategoryItemsModel::visibleOrder(list, true, filter))
            got << int(i);
        QCOMPARE(got, expected);
    }

    void fileIcon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("icon");
        QTest::newRow("log") << "a.log" << "/x/a.log" << "doc.text";
        QTest::newRow("txt") << "a.txt" << "/x/a.txt" << "doc.text";
        // The extension is compared without regard to case.
        QTest::newRow("upper-case tar") << "b.TAR" << "/x/b.TAR" << "doc.zipper";
        QTest::newRow("gz") << "b.gz" << "/x/b.gz" << "doc.zipper";
        QTest::newRow("dmg") << "c.dmg" << "/x/c.dmg" << "opticaldisc";
        QTest::newRow("iso") << "c.iso" << "/x/c.iso" << "opticaldisc";
        QTest::newRow("app") << "D.app" << "/x/D.app" << "app";
        QTest::newRow("pkg") << "e.pkg" << "/x/e.pkg" << "shippingbox";
        QTest::newRow("other extension") << "f.db" << "/x/f.db" << "doc";
        // The trailing slash alone marks a folder. These paths need not exist, and the next row,
        // with the same name but no slash, gets the document symbol.
        QTest::newRow("no extension, folder path") << "Caches" << "/x/Caches/" << "folder";
        QTest::newRow("no extension") << "Caches" << "/x/Caches" << "doc";
    }
    void fileIcon()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QString, icon);
        QCOMPARE(CategoryItemsModel::fileIcon(name.toStdString(), path.toStdString()), icon);
    }

    // One long session in which each step starts from the state the previous one left, so the
    // steps cannot be reordered or run alone.
    void screenFromNotScannedToCleaned()
    {
        StoreHarness h;
        auto store = h.make(false);
        // Declared after the store and therefore destroyed before it, so the screen never outlives
        // the state it shows.
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        // Initial properties have to be set before setSource, which is the call that creates the
        // root object.
        view.setInitialProperties({{"appState", QVariant::fromValue(store.get())}, {"category", int(C::userCache)}});
        view.setSource(QUrl(QStringLiteral("qrc:/Tidvex/Views/Cleaning/CategoryDetailView.qml")));
        QVERIFY2(view.errors().isEmpty(), qPrintable(view.errors().value(0).toString()));
        view.resize(900, 640);
        view.show();
        // Items are looked up afresh on each use because rows, menus and dialogs come and go
        // during the test.
        auto item = [&](const QString& name) { return findItem(view.contentItem(), name); };
        auto click = [&](const QString& name) {
            // A failed check here leaves only the lambda. The test is marked as failed, but the
            // caller carries on with its next line.
            QQuickItem* it = item(name);
            QVERIFY2(it && shown(it), qPrintable(name));
            QTest::mouseClick(&view, Qt::LeftButton, {}, it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint());
        };
        // Never scanned.
        QTRY_COMPARE(view.rootObject()->width(), 900.0);
        QTRY_VERIFY(shown(item("notScanned")));
        QCOMPARE(item("heroScan")->property("text").toString(), QStringLiteral("Scan"));
        QVERIFY(!shown(item("selectAll")) && !shown(item("toolbarClean")));
        QVERIFY(!shown(item("itemsAndSize")));

        // A rescan fills the list, largest first.
        h.scan->set(resultOf(C::userCache, {junkItem("/c/small.log", 1000, C::userCache),
                                            junkItem("/c/big.zip", 5000, C::userCache),
                                            junkItem("/c/Folder", 3000, C::userCache)}));
        // The fake result must be in place before this click, which starts the scan.
        click("heroScan");
        QTRY_VERIFY(shown(item("fileList")));
        // The list can be visible before the phase has changed. The plain comparisons below do not
        // wait, so the scan has to be over first.
        QTRY_COMPARE(store->cleaning()->scanPhase(), CleaningStore::ScanPhase::completed);
        QCOMPARE(item("heroScan")->property("text").toString(), QStringLiteral("Rescan"));
        QCOMPARE(item("itemsAndSize")->property("text").toString(), "3 items \u00B7 " + bytes(9000));
        // Rows are read from the model itself, so these checks do not depend on which delegates
        // the list has created.
        auto* rows = view.rootObject()->property("items").value<CategoryItemsModel*>();
        QVERIFY(rows);
        auto cell = [&](int row, int role) { return rows->data(rows->index(row), role).toString(); };
        QCOMPARE(rows->rowCount(), 3);
        QCOMPARE(cell(0, CategoryItemsModel::NameRole), QStringLiteral("big.zip"));
        QCOMPARE(cell(0, CategoryItemsModel::IconRole), QStringLiteral("doc.zipper"));
        QCOMPARE(item("toolbarClean")->property("text").toString(), QStringLiteral("Clean 3 items"));

        // A right-click on a row offers to reveal that row's item, whichever row it is.
        QStringList revealed;
        // Takes the place of the real file viewer, so nothing opens on the desktop and the
        // requested paths are recorded instead. The handler refers to the list above, which is
        // declared first so that it outlives the guard.
        const SeamGuard seam(FileViewer::setHandlerForTesting,
                             FileViewer::Handler([&](const std::vector<std::string>& paths) {
                                 for (const auto& path : paths)
                                     revealed << QString::fromStdString(path);
                                 return true;
                             }));
        // The children of the list's content item come in no promised row order and can include
        // items that are not rows, so a row is found by its name and index.
        auto rowAt = [&](int row) {
            QQuickItem* list = item("fileList");
            for (QQuickItem* it : list->property("contentItem").value<QQuickItem*>()->childItems())
                if (it->objectName() == QLatin1String("fileRow") && it->property("index").toInt() == row)
                    return it;
            return static_cast<QQuickItem*>(nullptr);
        };
        // The second row goes first, then the top one. A menu that always used the top row, or
        // kept the row it was first opened on, would fail one of the two.
        for (const auto& [row, path] : {std::pair{1, QStringLiteral("/c/Folder")}, {0, QStringLiteral("/c/big.zip")}}) {
            QQuickItem* fileRow = rowAt(row);
            QVERIFY(fileRow);
            QTest::mouseClick(&view, Qt::RightButton, {},
                              fileRow->mapToScene(QPointF(fileRow->width() / 2, fileRow->height() / 2)).toPoint());
            // The menu entry may not exist until the menu opens, hence the check for null before
            // its visibility.
            QTRY_VERIFY(item("revealRow") && shown(item("revealRow")));
            QCOMPARE(item("revealRow")->property("text").toString(), QStringLiteral("Reveal in Finder"));
            click("revealRow");
            // Row 1 is the first pass and expects one recorded path; row 0 is the second and
            // expects two.
            QTRY_COMPARE(revealed.size(), row == 1 ? 1 : 2);
            QCOMPARE(revealed.last(), path);
            // The menu has to be gone before the next right-click, or that click could merely
            // close it and the lookup could find the old entry.
            QTRY_VERIFY(!item("revealRow") || !shown(item("revealRow")));
        }

        // A row's checkbox goes through the store; the header counts all items.
        QQuickItem* firstToggle = item("fileToggle");
        QVERIFY(firstToggle);
        // The click lands 7 units from the left edge, so the spot does not depend on how wide the
        // item is.
        QTest::mouseClick(&view, Qt::LeftButton, {}, firstToggle->mapToScene(QPointF(7, firstToggle->height() / 2)).toPoint());
        // All three items were selected after the scan. The 4000 bytes left show that the toggle
        // belonged to big.zip, since 9000 - 5000 is 4000.
        QTRY_COMPARE(store->cleaning()->selectedCountInCategory(C::userCache), 2);
        QCOMPARE(store->cleaning()->selectedSizeInCategory(C::userCache), qint64(4000));
        QTRY_COMPARE(item("selectedHeader")->property("text").toString(), QStringLiteral("2 of 3 selected"));
        // One click turns the order round, which brings the 1000-byte file to the top.
        click("sortButton");
        QTRY_COMPARE(cell(0, CategoryItemsModel::NameRole), QStringLiteral("small.log"));
        // The search narrows the rows to "Folder" but leaves the selection alone, so the header
        // still counts all three items.
        view.rootObject()->setProperty("searchText", "FOLD");
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(item("selectedHeader")->property("text").toString(), QStringLiteral("2 of 3 selected"));
        // The filter must be cleared again, because the check marks below are expected for three
        // rows.
        view.rootObject()->setProperty("searchText", "");
        // Every shown row's check mark follows a bulk change, the one clicked before too.
        auto checkedRows = [&] {
            QList<bool> marks;
            // A lambda declared with auto could not call itself, so the recursive walk is held in
            // a std::function.
            std::function<void(QQuickItem*)> walk = [&](QQuickItem* it) {
                if (it->objectName() == QLatin1String("fileToggle"))
                    marks << it->property("checked").toBool();
                for (QQuickItem* child : it->childItems())
                    walk(child);
            };
            walk(view.contentItem());
            return marks;
        };
        // With nothing selected there is nothing to clean, and the toolbar button disappears.
        click("deselectAll");
        QTRY_VERIFY(!shown(item("toolbarClean")));
        // Comparing whole lists also proves that exactly three checkboxes exist.
        QTRY_COMPARE(checkedRows(), QList<bool>({false, false, false}));
        click("selectAll");
        QTRY_VERIFY(shown(item("toolbarClean")));
        QTRY_COMPARE(checkedRows(), QList<bool>({true, true, true}));

        // Clean asks first, then cleans the category; with nothing left it is unscanned again.
        click("toolbarClean");
        QTRY_VERIFY(item("detailConfirmationTitle") && shown(item("detailConfirmationTitle")));
        // The title quotes the size of the selection, which is all 9000 bytes again after
        // selecting everything.
        QCOMPARE(item("detailConfirmationTitle")->property("text").toString(), "Clean " + bytes(9000) + "?");
        click("detailClean");
        QTRY_COMPARE(h.cleaner->cleanCallCount(), size_t(1));
        // An emptied category returns to the unscanned state and not to the "all clean" one, which
        // belongs to a scan that found nothing.
        QTRY_VERIFY(shown(item("notScanned")));
        QCOMPARE(item("heroScan")->property("text").toString(), QStringLiteral("Scan"));
    }

    void scannedWithoutItemsIsAllClean()
    {
        StoreHarness h;
        auto store = h.make(false);
        // No result was prepared for this category, so the scan ends without items. It is started
        // on the store directly, before a screen exists.
        store->cleaning()->scanSingleCategory(C::trashBins);
        // The entry must exist even for an empty result, since it is what tells a scanned category
        // from one never scanned.
        QTRY_VERIFY(store->cleaning()->categoryResults().count(C::trashBins));
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setInitialProperties({{"appState", QVariant::fromValue(store.get())}, {"category", int(C::trashBins)}});
        view.setSource(QUrl(QStringLiteral("qrc:/Tidvex/Views/Cleaning/CategoryDetailView.qml")));
        view.resize(800, 600);
        view.show();
        // The checks that follow do not wait, so the scan has to be finished and the screen
        // settled first.
        QTRY_COMPARE(store->cleaning()->scanPhase(), CleaningStore::ScanPhase::completed);
        QVERIFY(shown(findItem(view.contentItem(), "allClean")));
        // With no items there is no count or size to show.
        QVERIFY(!shown(findItem(view.contentItem(), "itemsAndSize")));
        QCOMPARE(findItem(view.contentItem(), "heroScan")->property("text").toString(), QStringLiteral("Rescan"));
    }
};

QTEST_MAIN(TestCategoryDetail)

#include "tst_categorydetail.moc"
