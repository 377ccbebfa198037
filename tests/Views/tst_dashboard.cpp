// The dashboard screen driven through idle, scanning, completed, cleaning and cleaned on a
// store built on fakes (offscreen, reduce motion on); its figures and texts are the view
// model's (tests/ViewModels/Cleaning). It writes no pictures: the gallery renders them.
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Platform/ByteCountFormatter.h"
#include "Paths/Paths.h"
#include "QuickItemSearch.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CleaningStore.h"

// The QML module is linked in as a static plugin. This reference registers it and keeps the linker
// from dropping it; without it the view's imports would not resolve.
Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;
using namespace tidvex::test;
using C = CleaningCategory;

namespace {

// Expected texts go through the formatter instead of being spelled out, so these tests compare
// figures and don't pin the way sizes are written.
QString bytes(int64_t n) { return QString::fromStdString(formatFileBytes(n)); }

// Builds one category's scan result from sizes alone. Paths are numbered from f0 within a folder
// named after the category, which keeps them unique and lets a test name a certain file, as the
// failing clean below does.
CategoryResult result(C category, std::vector<int64_t> sizes)
{
    std::vector<CleanableItem> items;
    int i = 0;
    for (int64_t size : sizes)
        items.push_back(junkItem("/junk/" + Category::rawValue(category) + "/f" + std::to_string(i++), size, category));
    return resultOf(category, std::move(items));
}

// Counts the visible items of one name in a subtree, the root included. An invisible item ends the
// descent, so whatever lies under it isn't counted. A null root gives 0, which means that a
// misspelt container name looks the same as an empty one, apart from the warning that item()
// prints.
int countVisible(QQuickItem* root, const QString& name)
{
    if (!root || !root->isVisible())
        return 0;
    int n = root->objectName() == name ? 1 : 0;
    for (QQuickItem* child : root->childItems())
        n += countVisible(child, name);
    return n;
}

}  // namespace

class TestDashboard : public QObject {
    Q_OBJECT

    struct Screen {
        // Members are destroyed from the last to the first: the view goes before the store it
        // shows, and the store before the fakes it runs on. Reordering them would leave the view
        // or the store with dangling pointers during teardown.
        StoreHarness h;
        std::unique_ptr<AppState> store;
        QQuickView view;
        Screen() = default;
        QQuickItem* root() { return view.rootObject(); }
        QQuickItem* item(const QString& name)
        {
            // Searched afresh at each call, because a change of phase destroys one section and
            // creates another; a pointer kept from an earlier phase may be dead.
            QQuickItem* found = findItem(view.contentItem(), name);
            if (!found)
                qWarning("no item named %s", qPrintable(name));
            return found;
        }
        QString text(const QString& name)
        {
            QQuickItem* it = item(name);
            // A missing item gives an empty text, so the caller's comparison fails instead of
            // crashing.
            return it ? it->property("text").toString() : QString();
        }
        // Clicks at a point in the item's own coordinates, or at its centre when none is given. A
        // failed check in here returns from click() alone: the test is marked as failed, but the
        // calling function runs on.
        void click(const QString& name, QPointF at = {-1, -1})
        {
            QQuickItem* it = item(name);
            QVERIFY2(it && shown(it), qPrintable(name));
            // Where the next frame draws it: rows that just came are placed when layouts run.
            QVERIFY(QQuickTest::qWaitForPolish(&view));
            // A negative x stands for no point given. An item of 200 x 40 is then hit at (100,
            // 20), which mapToScene() turns into the window position that mouseClick() expects.
            const QPointF local = at.x() < 0 ? QPointF(it->width() / 2, it->height() / 2) : at;
            QTest::mouseClick(&view, Qt::LeftButton, {}, it->mapToScene(local).toPoint());
        }
    };

    // Builds a store on the fakes and shows the dashboard with it at the given size. Import path
    // and initial properties have to be set before setSource(), since that call creates the root
    // item and its bindings read appState from the start.
    std::unique_ptr<Screen> makeScreen(int width, int height)
    {
        auto s = std::make_unique<Screen>();
        s->store = s->h.make(false);
        s->view.engine()->addImportPath(QStringLiteral("qrc:/"));
        // The root item follows the window, which is what lets a test switch between the wide and
        // the compact layout with resize().
        s->view.setResizeMode(QQuickView::SizeRootObjectToView);
        s->view.setInitialProperties({{"appState", QVariant::fromValue(s->store.get())}});
        s->view.setSource(QUrl(QStringLiteral("qrc:/Tidvex/Views/Cleaning/DashboardView.qml")));
        // Load errors are only printed here; the test itself notices them when root() is null or
        // an item is not found.
        if (!s->view.errors().isEmpty())
            qWarning() << s->view.errors();
        s->view.resize(width, height);
        s->view.show();
        return s;
    }

private Q_SLOTS:
    // ---------------------------------------------------------------- the screen

    void walksThroughEveryState()
    {
        auto s = makeScreen(1000, 1500);
        QVERIFY(s->root());
        AppState& store = *s->store;
        // Total, free and used bytes: 380 of 500 thousand million in use makes the 76% expected
        // below.
        s->h.scan->disk = DiskInfo{500'000'000'000, 120'000'000'000, 380'000'000'000, 0};
        s->h.access = false;
        store.cleaning()->loadDiskInfo();
        store.cleaning()->checkFullDiskAccess();
        // Both answers arrive through the event loop, so the test has to keep it running until
        // they are there.
        QTRY_COMPARE(store.cleaning()->diskTotalSpace(), qint64(500'000'000'000));
        QTRY_VERIFY(!store.cleaning()->hasFullDiskAccess());

        // Idle: the overview.
        QVERIFY(shown(s->item("idleSection")));
        QCOMPARE(s->text("freeOf"), "free of " + bytes(500'000'000'000));
        QCOMPARE(s->text("percentUsed"), QStringLiteral("76% used"));
        QVERIFY(!shown(s->item("lowSpaceChip")));
        QVERIFY(shown(s->item("compositionSection")));
        QVERIFY(shown(s->item("suggestion0")));
        QCOMPARE(s->item("suggestion0")->property("suggestion").toMap()["title"].toString(),
                 QStringLiteral("Grant Full Disk Access for full results"));
        QCOMPARE(countVisible(s->item("stats"), "statFigureText"), 3);  // "—" for junk and purgeable, digits for apps
        // The pointer on a legend chip emphasises its segment, and leaving clears it.
        QQuickItem* chip = s->item("legendChip_free");
        QVERIFY(chip);
        // Five points in from the left edge, at half height, is inside the chip however long its
        // text is.
        QTest::mouseMove(&s->view, chip->mapToScene(QPointF(5, chip->height() / 2)).toPoint());
        QTRY_COMPARE(s->root()->property("hoveredSegment").toString(), QStringLiteral("free"));
        QCOMPARE(s->item("donut")->property("highlightedID").toString(), QStringLiteral("free"));
        QTest::mouseMove(&s->view, QPoint(5, 5));
        // With no segment hovered the property is undefined, which reads as an invalid variant and
        // not as an empty string.
        QTRY_VERIFY(!s->root()->property("hoveredSegment").isValid());

        // Scanning: the hero, the path with the home shortened, the rows found so far.
        s->h.scan->set(result(C::userCache, {4'000'000, 1'000'000}));
        s->h.scan->set(result(C::trashBins, {2'000'000}));
        s->h.scan->set(result(C::largeFiles, {9'000'000}));
        // While gated, the fake holds each category back until release() names it, so the rows can
        // be watched as they come in. It has to be set before the click that starts the scan.
        s->h.scan->gated = true;
        s->click("smartScanButton");
        QTRY_COMPARE(store.cleaning()->scanPhase(), CleaningStore::ScanPhase::scanning);
        // Only the current phase's screen exists.
        QVERIFY(shown(s->item("scanningSection")) && !findItem(s->view.contentItem(), "idleSection"));
        // Paths are bytes to the file system; decodeName() turns them into text so that the home
        // folder can be recognised and shortened to a tilde.
        const QString home = QFile::decodeName(QByteArray::fromStdString(paths::homeDirectory()));
        store.cleaning()->scanTicker()->setPath(home + "/Library/Caches/com.example.app");
        QCOMPARE(s->text("pathText"), QStringLiteral("~/Library/Caches/com.example.app"));
        s->h.scan->release(C::userCache);
        QTRY_COMPARE(countVisible(s->item("liveRows"), "liveRow"), 1);
        // Dividers stand between rows, so a single row has none.
        QCOMPARE(countVisible(s->item("liveRows"), "divider"), 0);
        QTRY_VERIFY(s->text("currentlyIn").startsWith(QStringLiteral("Currently in: ")));
        // The next category joins the rows, and the first gets its divider.
        s->h.scan->release(C::systemJunk);
        s->h.scan->release(C::trashBins);
        QTRY_COMPARE(countVisible(s->item("liveRows"), "liveRow"), 2);
        QTRY_COMPARE(countVisible(s->item("liveRows"), "divider"), 1);

        // Completed: total found, the clean button, chart and rows.
        for (C c : Category::scannable())
            s->h.scan->release(c);
        QTRY_COMPARE_WITH_TIMEOUT(store.cleaning()->scanPhase(), CleaningStore::ScanPhase::completed, 10000);
        QVERIFY(shown(s->item("completedSection")));
        QVERIFY(shown(s->item("foundRow")) && !shown(s->item("cleanMacRow")));
        // Everything found starts out selected: 5 + 2 + 9 million.
        const qint64 all = 16'000'000;
        QCOMPARE(store.cleaning()->totalSelectedSize(), all);
        QCOMPARE(s->text("cleanButton"), "Clean " + bytes(all));
        QCOMPARE(countVisible(s->item("resultRows"), "divider"), 2);  // three rows, none under the last
        QCOMPARE(s->item("categoryChart")->property("bars").toList().size(), 3);
        // The first count in the tree belongs to the user cache, the one category here with two
        // files.
        QCOMPARE(s->text("itemsCount"), QStringLiteral("2 items"));

        // The checkbox clears and restores a whole category; the row opens it.
        const QString cacheRow = "toggleRow_" + QString::fromStdString(Category::rawValue(C::userCache));
        // Every row has a toggle of this name, so the search starts at the row and not at the
        // whole view.
        QQuickItem* toggle = findItem(s->item(cacheRow), "categoryToggle");
        QVERIFY(toggle && toggle->property("checked").toBool());
        // The row has two targets: 20 points from the left is the checkbox, 30 from the right,
        // used further down, opens the category.
        s->click(cacheRow, QPointF(20, s->item(cacheRow)->height() / 2));
        // The user cache's 5 million drop out of the selection, which leaves 11 million.
        QTRY_COMPARE(store.cleaning()->totalSelectedSize(), all - 5'000'000);
        QVERIFY(!toggle->property("checked").toBool());
        QCOMPARE(s->text("cleanButton"), "Clean " + bytes(all - 5'000'000));
        s->click(cacheRow, QPointF(20, s->item(cacheRow)->height() / 2));
        QTRY_COMPARE(store.cleaning()->totalSelectedSize(), all);
        QVERIFY(toggle->property("checked").toBool());
        // Neither click on the checkbox may have asked for the category's own screen.
        QVERIFY(!store.requestedSection());
        s->click(cacheRow, QPointF(s->item(cacheRow)->width() - 30, s->item(cacheRow)->height() / 2));
        QVERIFY(store.requestedSection() && *store.requestedSection() == AppSection::cleaning(C::userCache));
        // Withdraws the request, so that the steps below start without one pending.
        store.setRequestedSection(std::nullopt);

        // The clean always asks first; Cancel leaves everything as it was.
        s->click("cleanButton");
        QTRY_VERIFY(s->item("confirmationTitle") && shown(s->item("confirmationTitle")));
        QCOMPARE(s->text("confirmationTitle"), "Clean " + bytes(all) + "?");
        s->click("confirmCancel");
        QTRY_VERIFY(!s->root()->property("showConfirmation").toBool());
        // Opening the question and cancelling it must not reach the engine at all.
        QCOMPARE(s->h.cleaner->cleanCallCount(), size_t(0));
        QCOMPARE(store.cleaning()->scanPhase(), CleaningStore::ScanPhase::completed);

        // Clean: the cleaning hero while the engine works, then the freed space.
        QSemaphore cleanGate;
        s->h.cleaner->gate = &cleanGate;
        s->click("cleanButton");
        QTRY_VERIFY(s->item("confirmClean") && shown(s->item("confirmClean")));
        s->click("confirmClean");
        QTRY_COMPARE(store.cleaning()->scanPhase(), CleaningStore::ScanPhase::cleaning);
        QVERIFY(shown(s->item("cleaningSection")));
        QCOMPARE(s->text("percentComplete"), QStringLiteral("0% complete"));
        // The trigger is flipped for each celebration, so its value means nothing by itself. It is
        // read before the gate opens, as the flip may follow at once.
        const bool confettiBefore = s->root()->property("fireCleanConfetti").toBool();
        cleanGate.release();
        QTRY_COMPARE(store.cleaning()->scanPhase(), CleaningStore::ScanPhase::cleaned);
        QVERIFY(shown(s->item("cleanedSection")));
        QCOMPARE(s->text("freedBytes"), bytes(all));
        // Reduce motion: the trigger flips at once (and the overlay draws nothing).
        QCOMPARE(s->root()->property("fireCleanConfetti").toBool(), !confettiBefore);
        QTRY_VERIFY(s->item("medal"));
        const QPointF origin = s->root()->property("burstOrigin").toPointF();
        // A fraction of the view, like the origin that the simulation takes. Strictly above zero,
        // so an origin left at (0, 0) would fail; below 0.5, because the medal sits in the upper
        // left quarter.
        QVERIFY(origin.x() > 0 && origin.x() < 0.5 && origin.y() > 0 && origin.y() < 0.5);

        // Done returns to the overview at once.
        s->click("doneButton");
        // Compared without waiting: the phase must have changed by the time the click returns.
        QCOMPARE(store.cleaning()->scanPhase(), CleaningStore::ScanPhase::idle);
        QVERIFY(shown(s->item("idleSection")));
    }

    void completedWithNothingFoundIsGreenAndBare()
    {
        auto s = makeScreen(900, 900);
        // No results were set, so the scan finds nothing. The checks follow directly and rely on
        // smartScan() returning after the scan has ended.
        s->h.smartScan(*s->store->cleaning());
        QVERIFY(shown(s->item("cleanMacRow")));
        QVERIFY(!shown(s->item("foundRow")));
        QVERIFY(!shown(s->item("cleanButton")));
        QVERIFY(!shown(s->item("categoryChart")));
        QVERIFY(!shown(s->item("resultRows")));
    }

    void cleanThatFreesNothingFiresNoConfetti()
    {
        auto s = makeScreen(900, 900);
        s->h.scan->set(result(C::trashBins, {500}));
        // The path that result() gives to the only file in the category. With it failing, the
        // clean runs to its end but frees nothing.
        s->h.cleaner->failing.insert("/junk/Trash Bins/f0");
        s->h.smartScan(*s->store->cleaning());
        s->store->cleaning()->cleanAll();
        QTRY_COMPARE(s->store->cleaning()->scanPhase(), CleaningStore::ScanPhase::cleaned);
        QCOMPARE(s->root()->property("fireCleanConfetti").toBool(), false);
        // Shows that the view did notice the cleaned phase, so the trigger above stayed put by
        // decision and not because the change was missed.
        QCOMPARE(s->root()->property("lastCleanedScanState").toBool(), true);
    }

    void allDeselectedShowsNoCleanButton()
    {
        auto s = makeScreen(900, 900);
        s->h.scan->set(result(C::trashBins, {500}));
        s->h.smartScan(*s->store->cleaning());
        // What was found stays at 500 bytes while the selection falls to 0: the headline and the
        // rows follow the first, the button the second.
        s->store->cleaning()->deselectAllInCategory(C::trashBins);
        QCOMPARE(s->store->cleaning()->totalSelectedSize(), qint64(0));
        QVERIFY(shown(s->item("foundRow")));
        QVERIFY(!shown(s->item("cleanButton")));
        QVERIFY(shown(s->item("resultRows")));
    }

    void narrowDashboardIsCompactAndWarnsOnLowSpace()
    {
        auto s = makeScreen(640, 1300);
        s->h.scan->disk = DiskInfo{1000, 1, 999, 0};  // 99.9 % used
        s->store->cleaning()->loadDiskInfo();
        QTRY_COMPARE(s->store->cleaning()->diskTotalSpace(), qint64(1000));
        // The width where the layout switches lies between 640 and the 660 used below, so the two
        // sizes test it from both sides.
        QTRY_VERIFY(s->root()->property("compact").toBool());
        QVERIFY(shown(s->item("lowSpaceChip")));
        // The ring's number and the bar's text are one figure, cut toward zero: never 100
        // while a byte is free.
        QCOMPARE(s->text("percentUsed"), QStringLiteral("99% used"));
        QCOMPARE(s->item("healthRing")->property("displayPercent").toInt(), 99);
        QCOMPARE(s->item("stats")->property("columns").toInt(), 2);
        s->view.resize(660, 1300);
        QTRY_VERIFY(!s->root()->property("compact").toBool());
        QCOMPARE(s->item("stats")->property("columns").toInt(), 4);
    }
};

QTEST_MAIN(TestDashboard)

#include "tst_dashboard.moc"
