/*
 * Checks the value types that scanning and cleaning pass around: the category table, cleanable
 * items, the scan state and the per-category result. Two kinds of equality matter here. Items
 * compare by an id made at construction and kept by copies, while scan states compare by kind and
 * payload. The category titles double as the decoding keys, so changing a title also changes what
 * fromRawValue() accepts.
 */
#include <QtTest>
#include <unordered_set>

#include "Models/CategoryResult.h"
#include "Models/CleaningCategory.h"
#include "Models/ScanState.h"

using namespace tidvex;

class TestModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void categoryTable()
    {
        const auto& all = Category::allCases();
        QCOMPARE(all.size(), size_t(12));
        QCOMPARE(Category::rawValue(all.front()), std::string("Smart Scan"));
        QCOMPARE(Category::rawValue(CleaningCategory::largeFiles), std::string("Large & Old Files"));
        QCOMPARE(Category::icon(CleaningCategory::purgeableSpace), std::string("arrow.3.trianglepath"));
        QCOMPARE(Category::description(CleaningCategory::purgeableSpace),
                 std::string("Reserved by macOS - freed automatically when space is needed"));
        // Every title round-trips through its raw value.
        for (auto c : all)
            QCOMPARE(Category::fromRawValue(Category::rawValue(c)), std::optional(c));
    }

    void decodingIsExactAndCaseSensitive()
    {
        // Neither a lower-case title nor the title without its space is matched; only the exact
        // text decodes.
        QVERIFY(!Category::fromRawValue("system junk"));
        QVERIFY(!Category::fromRawValue("SystemJunk"));
        QVERIFY(!Category::fromRawValue(""));
        QCOMPARE(Category::fromRawValue("Docker Cache"), std::optional(CleaningCategory::dockerCache));
    }

    void scannableIsTheTenInOrder()
    {
        std::vector<std::string> names;
        for (auto c : Category::scannable())
            names.push_back(Category::rawValue(c));
        // The order is part of the check. Of the twelve categories, Smart Scan and Purgeable Space
        // are left out.
        const std::vector<std::string> expected{"System Junk", "User Cache",        "AI Apps",
                                                "Mail Files",  "Trash Bins",        "Large & Old Files",
                                                "Xcode Junk",  "Brew Cache",        "Node Cache",
                                                "Docker Cache"};
        QCOMPARE(names, expected);
    }

    void itemEqualityIsById()
    {
        CleanableItem a("f", "/x/f", 10, CleaningCategory::userCache, true);
        CleanableItem b("f", "/x/f", 10, CleaningCategory::userCache, true);
        // All constructor arguments are equal, so only the generated id can tell the two apart.
        QVERIFY(a != b);
        CleanableItem c = a;
        // Selection can be toggled on a copy without it becoming a different item.
        c.isSelected = false;
        QVERIFY(a == c);
        // The hash has to follow the id as == does. If it took in isSelected, c could land beside
        // a as a third entry.
        std::unordered_set<CleanableItem> set{a, b, c};
        QCOMPARE(set.size(), size_t(2));
    }

    void scanStateComparesPayloads()
    {
        QVERIFY(ScanState::scanning(0.1, "User Cache") != ScanState::scanning(0.2, "User Cache"));
        QVERIFY(ScanState::scanning(0.1, "User Cache") == ScanState::scanning(0.1, "User Cache"));
        QVERIFY(ScanState::cleaning(0.5) != ScanState::cleaning(0.6));
        QVERIFY(ScanState::idle() == ScanState::idle());
        QVERIFY(ScanState::completed() != ScanState::cleaned());
        // Busy depends on the kind of state alone: zero progress and an empty label still count.
        QVERIFY(ScanState::scanning(0, "").isBusy() && ScanState::cleaning(0).isBusy());
        QVERIFY(!ScanState::cleaned().isBusy());
    }

    void totalsSaturateInsteadOfWrapping()
    {
        std::vector<CleanableItem> items{
            CleanableItem("sparse", "/x/sparse", std::numeric_limits<int64_t>::max(), CleaningCategory::systemJunk, true),
            CleanableItem("small", "/x/small", 2048, CleaningCategory::systemJunk, true)};
        // The maximum plus 2048 would overflow a signed 64-bit integer, which is undefined in C++,
        // so the sum has to stop at the maximum.
        QCOMPARE(CategoryResult::sumOfSizes(items), std::numeric_limits<int64_t>::max());
    }

    void resultsGetNewIds()
    {
        CategoryResult r1(CleaningCategory::trashBins, {}, 0);
        CategoryResult r2(CleaningCategory::trashBins, {}, 0);
        // Category, items and size are the same, so the id cannot be derived from the contents.
        QVERIFY(r1.id != r2.id);
    }
};

QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"
