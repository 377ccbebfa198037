// The dashboard's view model: its rules and texts, its lists, and its properties following
// a store built on fakes.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "FakeStoreEngines.h"
#include "Platform/ByteCountFormatter.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Cleaning/CategoryResultsModel.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Cleaning/DashboardViewModel.h"
#include "ViewModels/Uninstall/UninstallStore.h"

using namespace tidvex;
using namespace tidvex::test;
using C = CleaningCategory;
using VM = DashboardViewModel;

namespace {

// Expected texts go through the program's own formatter, so a change of units or rounding moves
// both sides of a comparison. What these tests pin is the wording around the figure.
QString bytes(int64_t n) { return QString::fromStdString(formatFileBytes(n)); }

// The running index gives each item a path of its own, so items of equal size stay distinct. Sizes
// {4000, 1000} become files f0 and f1 in the category's folder.
CategoryResult result(C category, std::vector<int64_t> sizes)
{
    std::vector<CleanableItem> items;
    int i = 0;
    for (int64_t size : sizes)
        items.push_back(junkItem("/junk/" + Category::rawValue(category) + "/f" + std::to_string(i++), size, category));
    return resultOf(category, std::move(items));
}

// at() demands an index inside the list, so a caller must compare the size first or know how many
// entries to expect.
QVariantMap row(const QVariantList& list, int i) { return list.at(i).toMap(); }

// Reads through index() and data(), the way a view does, so a test sees the value a delegate would
// be given for that role.
QVariant cell(const QAbstractItemModel& model, int row, int role) { return model.data(model.index(row, 0), role); }

// One total of `size` bytes for every scannable category, in category order.
std::vector<CategoryTotal> everyCategory(int64_t size)
{
    // The position in the vector carries the category order. The tests below rely on it to tell
    // which of two equal sizes comes first and which rows are cut off.
    std::vector<CategoryTotal> totals;
    for (C c : Category::scannable())
        totals.push_back({c, size});
    return totals;
}

}  // namespace

// Qt Test runs each private slot as a case of its own, and a slot ending in _data fills the table
// whose rows are fed one by one to the slot it is named after. The rules are static functions
// checked on bare numbers; the last case drives a whole view model through store changes and
// counts its signals.
class TestDashboardViewModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---------------------------------------------------------------- texts and figures

    void textFunctions()
    {
        QCOMPARE(VM::freeOfText(500'000'000'000), "free of " + bytes(500'000'000'000));
        // The fraction cut toward zero: 99.9 % reads 99, so a disk with free space never
        // reads 100 %; a byte in use of a million reads 0 %.
        QCOMPARE(VM::percentUsedText(999, 1), QStringLiteral("99% used"));
        // Used and free are added to form the whole, so 100 % needs a free figure of zero: 1000 /
        // (1000 + 0).
        QCOMPARE(VM::percentUsedText(1000, 0), QStringLiteral("100% used"));
        QCOMPARE(VM::percentUsedText(1, 999'999), QStringLiteral("0% used"));
        // With nothing used and nothing free there is no whole to divide by, and the text must
        // fall back to 0 %.
        QCOMPARE(VM::percentUsedText(0, 0), QStringLiteral("0% used"));
        // Used 26.5 GB, Avail 76.2 GB is 25.8 %.
        QCOMPARE(VM::percentUsedText(26'500'000'000, 76'200'000'000), QStringLiteral("25% used"));
        // 380 GB used, 120 GB free: exactly 76 % used.
        QCOMPARE(VM::freeSpaceDelta(500'000'000'000, 380'000'000'000, 120'000'000'000),
                 "of " + bytes(500'000'000'000) + QStringLiteral(" \u00B7 76% used"));
        // The title and the button share their wording and differ in the question mark alone.
        QCOMPARE(VM::cleanConfirmationTitle(1), "Clean " + bytes(1) + "?");
        QCOMPARE(VM::cleanButtonTitle(1), "Clean " + bytes(1));
        // The count is put in front of a fixed plural, so one item reads "1 items".
        QCOMPARE(CategoryResultsModel::itemsCountText(1), QStringLiteral("1 items"));
        // An empty name keeps the prefix with its trailing space instead of giving an empty text.
        QCOMPARE(VM::currentlyInText(""), QStringLiteral("Currently in: "));
        QCOMPARE(VM::currentlyInText("User Cache"), QStringLiteral("Currently in: User Cache"));
    }

    void thresholds()
    {
        // A width of zero does not count as narrow, although it lies below the limit. From there
        // the limit is exclusive: 659 is compact and 660 is not.
        QVERIFY(!VM::isCompact(0));
        QVERIFY(VM::isCompact(659));
        QVERIFY(!VM::isCompact(660));
        // The warning begins strictly above 0.85, so a disk at exactly that share stays calm.
        QVERIFY(!VM::heroWarns(0.85));
        QVERIFY(VM::heroWarns(0.851));
        // Both shares must answer 0 for an empty volume; dividing zero by zero would give NaN,
        // which compares equal to nothing.
        QCOMPARE(VM::heroUsedFraction(0, 0), 0.0);
        QCOMPARE(VM::statsUsedShare(0, 0), 0.0);
        // As df: a volume of 1000 blocks, 100 reserved for the superuser, 290 used, 610
        // free to the user is 32.2 % used (290 / 900), not 39 % ((1000 - 610) / 1000).
        QCOMPARE(VM::heroUsedFraction(290, 610), 290.0 / 900.0);
        // The text uses the same base as the fraction: 290 / 900 is 32.2 %, cut to 32.
        QCOMPARE(VM::percentUsedText(290, 610), QStringLiteral("32% used"));
    }

    void statCards_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<qint64>("junk");
        QTest::addColumn<int>("results");
        QTest::addColumn<qint64>("purgeable");
        // The row where each figure is zero drives the placeholder branches of the case below: no
        // delta on the first card, dashes on the junk and purgeable cards.
        QTest::newRow("before the figures load") << qint64(0) << qint64(0) << qint64(0) << qint64(0) << 0 << qint64(0);
        QTest::newRow("after a scan") << qint64(500'000'000'000) << qint64(355'000'000'000) << qint64(120'000'000'000)
                                      << qint64(3'000'000) << 3 << qint64(7'000'000);
    }
    void statCards()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, used);
        QFETCH(qint64, free);
        QFETCH(qint64, junk);
        QFETCH(int, results);
        QFETCH(qint64, purgeable);
        // The application count is the same for both rows, since its card does not depend on the
        // disk figures or on a scan.
        const QVariantList cards = VM::statCards(total, used, free, junk, results, 1234, purgeable);
        // The size is checked before the cards are taken out by position, because QCOMPARE leaves
        // the function on failure and so keeps row() inside the list.
        QCOMPARE(cards.size(), 4);
        // The maps are const, so looking up a key that is absent gives an invalid QVariant and
        // adds nothing to the map. The isValid() checks below depend on that to tell a missing key
        // from a zero.
        const QVariantMap freeCard = row(cards, 0), junkCard = row(cards, 1), apps = row(cards, 2),
                          purge = row(cards, 3);
        QCOMPARE(freeCard["label"].toString(), QStringLiteral("Free Space"));
        QCOMPARE(freeCard["byteValue"].toDouble(), double(free));
        // The delta key exists only once the total is known; a total of 0 leaves it out rather
        // than showing "of" an empty size.
        QCOMPARE(freeCard["delta"].isValid(), total >= 1);
        if (total >= 1)  // 355 of 475 GB in use (25 GB reserved): 74.7 %
            QCOMPARE(freeCard["delta"].toString(), "of " + bytes(total) + QStringLiteral(" \u00B7 74% used"));
        QCOMPARE(apps["value"].toString(), QStringLiteral("1234"));  // no group separator
        QCOMPARE(apps["delta"].toString(), QStringLiteral("installed"));
        QCOMPARE(purge["delta"].toString(), QStringLiteral("Managed by macOS"));
        // Junk below one byte shows a dash and carries no byteValue, so a consumer can tell "no
        // figure" from a real number. The results count of 3 reappears in the delta of the other
        // branch.
        if (junk < 1) {
            QCOMPARE(junkCard["value"].toString(), QStringLiteral("\u2014"));
            QVERIFY(!junkCard["byteValue"].isValid());
            QCOMPARE(junkCard["delta"].toString(), QStringLiteral("Run a scan"));
        } else {
            QCOMPARE(junkCard["byteValue"].toDouble(), double(junk));
            QCOMPARE(junkCard["delta"].toString(), QStringLiteral("across 3 categories"));
        }
        // The purgeable card follows the same rule with its own figure: 0 gives the dash without a
        // byteValue, 7,000,000 gives the formatted size with one.
        QCOMPARE(purge["value"].toString(), purgeable < 1 ? QStringLiteral("\u2014") : bytes(purgeable));
        QCOMPARE(purge["byteValue"].isValid(), purgeable >= 1);
    }

    void storageSegments_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<qint64>("purgeable");
        QTest::addColumn<qint64>("junk");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QList<double>>("values");
        // Junk and purgeable are taken out of the used figure, so 600 - 100 - 50 leaves 450. Used
        // and free already make up the 1000, so no reserve appears.
        QTest::newRow("all four") << qint64(1000) << qint64(600) << qint64(400) << qint64(50) << qint64(100)
                                  << QStringList{"used", "junk", "purgeable", "free"}
                                  << QList<double>{450, 100, 50, 400};
        // Junk is capped at the used figure: 900 becomes 600, nothing remains for "used", and
        // segments of zero are left out of the list.
        QTest::newRow("junk above used takes it all")
            << qint64(1000) << qint64(600) << qint64(400) << qint64(0) << qint64(900) << QStringList{"junk", "free"}
            << QList<double>{600, 400};
        // df on this machine: Size 270.55 GB, Used 26.5 GB, Avail 76.2 GB; the rest is
        // reserved for the system (f_bfree - f_bavail) and shown as such.
        QTest::newRow("reserve") << qint64(270'550'000'000) << qint64(26'500'000'000) << qint64(76'200'000'000)
                                 << qint64(0) << qint64(2'000'000'000)
                                 << QStringList{"used", "junk", "free", "reserved"}
                                 << QList<double>{24'500'000'000, 2'000'000'000, 76'200'000'000, 167'850'000'000};
        // A negative figure is dropped like a zero one, so the list comes back empty. The sum is
        // not checked for this row, as its total is 0.
        QTest::newRow("nothing positive")
            << qint64(0) << qint64(0) << qint64(0) << qint64(-5) << qint64(0) << QStringList{} << QList<double>{};
    }
    void storageSegments()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, used);
        QFETCH(qint64, free);
        QFETCH(qint64, purgeable);
        QFETCH(qint64, junk);
        QFETCH(QStringList, ids);
        QFETCH(QList<double>, values);
        const QVariantList segments = VM::storageSegments(total, used, free, purgeable, junk);
        QStringList gotIds;
        QList<double> gotValues;
        // Added up from the segments as returned, so a part counted twice or lost shows here even
        // when the single values look plausible.
        double sum = 0;
        for (const QVariant& s : segments) {
            gotIds << s.toMap()["id"].toString();
            gotValues << s.toMap()["value"].toDouble();
            sum += s.toMap()["value"].toDouble();
            // The text is compared with the segment's own value. A double holds whole numbers of
            // this size exactly, so the cast back to an integer loses nothing.
            QCOMPARE(s.toMap()["display"].toString(), bytes(int64_t(s.toMap()["value"].toDouble())));
            if (gotIds.last() == "reserved")
                QCOMPARE(s.toMap()["label"].toString(), QStringLiteral("Reserved for system"));
        }
        // Comparing whole lists fixes the order of the segments as well as their presence.
        QCOMPARE(gotIds, ids);
        QCOMPARE(gotValues, values);
        // The parts add up to the total inside the donut.
        if (total >= 1)
            QCOMPARE(sum, double(total));
    }

    void suggestions()
    {
        // No scan, full access: nothing; without access: the access row only.
        QVERIFY(SuggestionsModel::suggestions({}, true).empty());
        // An empty result list stands for no scan, so the single row here comes from the missing
        // access and not from any category.
        auto rows = SuggestionsModel::suggestions({}, false);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].title, QStringLiteral("Grant Full Disk Access for full results"));
        QCOMPARE(rows[0].pill, QStringLiteral("Action"));

        // Equal largest sizes: the earlier category wins; the category row comes first.
        rows = SuggestionsModel::suggestions({{C::userCache, 10}, {C::trashBins, 30}, {C::largeFiles, 30}}, false);
        // Three categories still give one category row, for the largest; the second row is the one
        // for access.
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].title, "Trash Bins is using " + bytes(30));
        QCOMPARE(rows[0].pill, bytes(30));
        QCOMPARE(rows[0].icon, QString::fromStdString(Category::icon(C::trashBins)));
        QCOMPARE(rows[0].subtitle, QString::fromStdString(Category::description(C::trashBins)));
        QCOMPARE(rows[1].icon, QStringLiteral("lock.shield.fill"));

        // The model shows them by role.
        SuggestionsModel model;
        // The tester is attached while the model is empty, so it watches the update itself and
        // reports any breach of the item model contract as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSuggestions(rows);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(cell(model, 0, SuggestionsModel::TitleRole).toString(), rows[0].title);
        // Row 1 is the access row, which has a tint of its own; its place after the category row
        // is fixed above.
        QCOMPARE(cell(model, 1, SuggestionsModel::TintRole).toString(), QStringLiteral("orange"));
    }

    void chartBarsKeepTheEightLargestStably()
    {
        // The sizes are overwritten with 100, 99, 98 and so on down to 91, which makes the
        // category order the order of size too.
        std::vector<CategoryTotal> results = everyCategory(0);
        int64_t size = 100;
        for (auto& r : results)
            r.totalSize = size--;
        // The last category is smallest; two equal sizes keep category order.
        results[3].totalSize = results[2].totalSize;
        // Entries 2 and 3 now both hold 98, so an unstable sort could swap them. The ten sizes run
        // 100, 99, 98, 98, 96, 95, 94, 93, 92, 91, and the last two fall outside the eight.
        const QVariantList bars = VM::chartBars(results);
        QCOMPARE(bars.size(), 8);
        QCOMPARE(row(bars, 0)["category"].toString(), QString::fromStdString(Category::rawValue(results[0].category)));
        // The two equal bars must sit at positions 2 and 3 in category order, which is what keeps
        // the chart from shuffling ties.
        QCOMPARE(row(bars, 2)["categoryIndex"].toInt(), int(results[2].category));
        QCOMPARE(row(bars, 3)["categoryIndex"].toInt(), int(results[3].category));
        for (const QVariant& bar : bars)
            QVERIFY(bar.toMap()["categoryIndex"].toInt() != int(results.back().category));
    }

    void liveResultsShowTheFirstEightWithoutALastDivider()
    {
        const std::vector<CategoryTotal> results = everyCategory(1);
        // Pins the count of scannable categories, so that the eight rows expected below are a real
        // cut and not the whole list.
        QCOMPARE(results.size(), size_t(10));
        LiveResultsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setResults(results);
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(cell(model, 0, LiveResultsModel::CategoryRole).toInt(), int(results[0].category));
        // The flag belongs to the last row shown, row 7, and not to the last of the ten results
        // passed in.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(cell(model, i, LiveResultsModel::LastRole).toBool(), i == 7);
        // Shrinking to one row must move the flag: row 0 had it off a moment ago and is now the
        // last.
        model.setResults({results[0]});
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(cell(model, 0, LiveResultsModel::LastRole).toBool(), true);
    }

    // A category that finishes is inserted where it belongs; the rows already shown stay,
    // so only the new one enters, and the old last row gets its divider back.
    void liveResultsInsertNewCategoriesInPlace()
    {
        LiveResultsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The first row goes in before the spies exist, so they count what the later updates do
        // and nothing from the initial fill.
        model.setResults({{C::userCache, 5}});
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy counted(&model, &LiveResultsModel::countChanged);
        model.setResults({{C::systemJunk, 7}, {C::userCache, 5}, {C::trashBins, 3}});
        QCOMPARE(resets.size(), 0);
        // The new categories lie on either side of the existing row, so they take two separate
        // insertions.
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(inserted[0][1].toInt(), 0);  // System Junk before User Cache
        // Argument 1 of rowsInserted is the first new row, counted after the insertions before it:
        // with System Junk at 0, User Cache has moved to 1 and Trash Bins lands at 2.
        QCOMPARE(inserted[1][1].toInt(), 2);
        // The count is announced once for the whole update, not once for each insertion.
        QCOMPARE(counted.size(), 1);
        QCOMPARE(cell(model, 1, LiveResultsModel::NameRole).toString(), QStringLiteral("User Cache"));
        QCOMPARE(cell(model, 1, LiveResultsModel::LastRole).toBool(), false);
        // User Cache is no longer the last row, so its flag changes and a view has to be told
        // through dataChanged.
        QVERIFY(!changed.isEmpty());

        // A new size updates its row alone; a category gone is removed.
        changed.clear();
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        model.setResults({{C::systemJunk, 7}, {C::userCache, 9}, {C::trashBins, 3}});
        // The sizes passed for the other two rows are the same as before, so they must stay
        // silent; one signal for row 1 is the whole update.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].value<QModelIndex>().row(), 1);
        QCOMPARE(cell(model, 1, LiveResultsModel::SizeTextRole).toString(), bytes(9));
        model.setResults({{C::systemJunk, 7}, {C::trashBins, 3}});
        // The removed row is the middle one, so Trash Bins moves up from 2 to 1 without a reset.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(cell(model, 1, LiveResultsModel::CategoryRole).toInt(), int(C::trashBins));
        QCOMPARE(resets.size(), 0);
    }

    void burstOriginAndConfettiRule()
    {
        const QPointF start(0.25, 0.28);
        // The origin is the centre of the rectangle as a share of the window: (90 + 60) / 1000 is
        // 0.15 and (150 + 60) / 700 is 0.3.
        QCOMPARE(VM::burstOrigin(start, QSizeF(1000, 700), QRectF(90, 150, 120, 120)), QPointF(0.15, 0.3));
        // The centre (-240, 960) lies outside the window, so each share is clamped on its own:
        // -0.24 to 0 and 1.37 to 1.
        QCOMPARE(VM::burstOrigin(start, QSizeF(1000, 700), QRectF(-300, 900, 120, 120)), QPointF(0, 1));
        // A window with no width cannot be divided by, so the given start point is returned
        // unchanged.
        QCOMPARE(VM::burstOrigin(start, QSizeF(0, 700), QRectF(90, 150, 120, 120)), start);
        // All three conditions must hold: the first flag set, the second clear and a number of at
        // least 1. Each line below breaks one of them, the last one by clearing the first flag.
        QVERIFY(VM::firesConfetti(true, false, 1));
        QVERIFY(!VM::firesConfetti(true, false, 0));
        QVERIFY(!VM::firesConfetti(true, true, 100));
        QVERIFY(!VM::firesConfetti(false, false, 100));
    }

    // Every category of the table opens its screen, the last one included; the dashboard
    // itself and numbers outside the table open nothing.
    void requestCategory_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("opens");
        for (C category : Category::allCases())
            QTest::newRow(Category::rawValue(category).c_str()) << int(category) << (category != C::smartScan);
        // -1 and the size of the table are the nearest numbers outside it, so a bound that is off
        // by one shows up here.
        QTest::newRow("before the table") << -1 << false;
        QTest::newRow("after the table") << int(Category::allCases().size()) << false;
    }
    void requestCategory()
    {
        QFETCH(int, category);
        QFETCH(bool, opens);
        StoreHarness h;
        auto store = h.make(false);
        // Declared after the store, so it is destroyed first and never holds a pointer to a store
        // that is gone.
        VM vm;
        vm.setAppState(store.get());
        vm.requestCategory(category);
        if (opens)
            QVERIFY(store->requestedSection() &&
                    *store->requestedSection() == AppSection::cleaning(CleaningCategory(category)));
        else
            QVERIFY(!store->requestedSection());
    }

    // ---------------------------------------------------------------- following the store

    // Each property notifies when the store changes what it shows, so a binding follows it
    // with nothing to bump; a change that leaves a figure alone does not notify it.
    void propertiesNotifyWhenTheStoreChanges()
    {
        StoreHarness h;
        // Two default applications are enough, since the card reads how many there are and not
        // what they contain.
        h.apps = {InstalledApp{}, InstalledApp{}};
        auto store = h.make(false);
        CleaningStore& cleaning = *store->cleaning();
        VM vm;
        QSignalSpy widthCompact(&vm, &VM::compactChanged);
        // 500 crosses the limit of 660 and notifies; 600 stays on the same side, so the count must
        // remain 1.
        vm.setDashboardWidth(500);
        QCOMPARE(widthCompact.size(), 1);
        QVERIFY(vm.compact());
        vm.setDashboardWidth(600);
        QCOMPARE(widthCompact.size(), 1);

        // The store is attached before the remaining spies are made, so signals caused by
        // attaching do not enter their counts.
        vm.setAppState(store.get());
        QSignalSpy disk(&vm, &VM::diskFiguresChanged);
        QSignalSpy cards(&vm, &VM::statCardsChanged);
        QSignalSpy segments(&vm, &VM::storageSegmentsChanged);
        QSignalSpy bars(&vm, &VM::chartBarsChanged);
        QSignalSpy titles(&vm, &VM::cleanTitlesChanged);
        QAbstractItemModelTester liveTester(vm.liveResults(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester suggestionsTester(vm.suggestions(),
                                                   QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy live(vm.liveResults(), &LiveResultsModel::countChanged);
        QSignalSpy suggested(vm.suggestions(), &SuggestionsModel::countChanged);
        QSignalSpy currentlyIn(&vm, &VM::currentlyInTextChanged);

        // The volume's figures.
        h.scan->disk = DiskInfo{1000, 100, 900, 0};
        cleaning.loadDiskInfo();
        // The figures arrive through the event loop, so this waits for the signal before the
        // values that depend on it are read directly.
        QTRY_COMPARE(disk.size(), 1);
        QCOMPARE(vm.percentUsedText(), QStringLiteral("90% used"));
        QCOMPARE(vm.usedPercent(), 90);
        QVERIFY(vm.warning());
        QCOMPARE(vm.freeOfText(), "free of " + bytes(1000));
        QCOMPARE(segments.size(), 1);
        QCOMPARE(row(vm.statCards(), 0)["value"].toString(), bytes(100));

        // The installed applications' count.
        store->uninstall()->loadInstalledApps();
        QTRY_COMPARE(row(vm.statCards(), 2)["value"].toString(), QStringLiteral("2"));

        // A Smart Scan: the live rows, the chart, the suggestion and the clean titles.
        h.scan->set(result(C::userCache, {4'000, 1'000}));
        h.scan->set(result(C::trashBins, {2'000}));
        // Loading the disk and the applications has already moved the cards, so the spy is emptied
        // to prove that the scan notifies by itself.
        cards.clear();
        h.smartScan(cleaning);
        QVERIFY(!currentlyIn.isEmpty());
        QVERIFY(!cards.isEmpty());
        // Only the two categories that were given items count here, in the live rows and in the
        // chart.
        QCOMPARE(row(vm.statCards(), 1)["delta"].toString(), QStringLiteral("across 2 categories"));
        QVERIFY(!live.isEmpty());
        QCOMPARE(vm.liveResults()->rowCount(), 2);
        QVERIFY(!bars.isEmpty());
        QCOMPARE(vm.chartBars().size(), 2);
        // User Cache comes first with 4,000 + 1,000 = 5,000 bytes against 2,000 for Trash Bins.
        QCOMPARE(row(vm.chartBars(), 0)["categoryIndex"].toInt(), int(C::userCache));
        QCOMPARE(vm.suggestions()->rowCount(), 1);
        QCOMPARE(suggested.size(), 1);
        // A finished scan has everything selected here, so the button offers the full 5,000 +
        // 2,000.
        QCOMPARE(vm.cleanButtonTitle(), "Clean " + bytes(7'000));
        QVERIFY(!titles.isEmpty());

        // The selection moves the clean titles only.
        titles.clear();
        bars.clear();
        cards.clear();
        // Takes 5,000 of the 7,000 bytes out of the selection. Bars and cards show what was found,
        // so they must not notify.
        cleaning.deselectAllInCategory(C::userCache);
        QCOMPARE(titles.size(), 1);
        QCOMPARE(vm.cleanButtonTitle(), "Clean " + bytes(2'000));
        QCOMPARE(vm.cleanConfirmationTitle(), "Clean " + bytes(2'000) + "?");
        QCOMPARE(bars.size(), 0);
        QCOMPARE(cards.size(), 0);

        // Access lost: the access row joins the suggestions.
        h.access = false;
        cleaning.checkFullDiskAccess();
        QTRY_COMPARE(vm.suggestions()->rowCount(), 2);
        // One change came from the scan and one from the lost access; the selection change in
        // between added none.
        QCOMPARE(suggested.size(), 2);

        // Without a store the figures fall back to an empty volume.
        vm.setAppState(nullptr);
        QCOMPARE(vm.percentUsedText(), QStringLiteral("0% used"));
        QCOMPARE(vm.liveResults()->rowCount(), 0);
        QCOMPARE(vm.suggestions()->rowCount(), 0);
    }
};

// Supplies main() with an application object, whose event loop the QTRY_ checks spin while they
// wait.
QTEST_MAIN(TestDashboardViewModel)

#include "tst_dashboardviewmodel.moc"
