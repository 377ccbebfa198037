/*
 * Checks two conversions to whole percents: truncatedPercent(), given a fraction or a part and a
 * total, cuts toward zero, while roundedPercent() takes the nearest and sends halves away from
 * zero. Qt Test fills a table from the slot ending in _data, then runs the slot of the matching
 * name once per row. QFETCH finds a column by name and type, so a column and its fetch must change
 * together.
 */
#include <QtTest>

#include "Logic/Utilities/Percent.h"

using namespace tidvex;

class TestPercent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void truncatedFromFraction_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<qlonglong>("percent");
        // 0.29 * 100 is 28.999999999999996 in a double, so a plain cast would give 28.
        QTest::newRow("0.29 keeps its point") << 0.29 << 29LL;
        QTest::newRow("0.57") << 0.57 << 57LL;
        QTest::newRow("0.58") << 0.58 << 58LL;
        QTest::newRow("0.999 stays 99") << 0.999 << 99LL;
        // This is 99.99999 percent: whatever slack rescues 0.29 must stay too small to lift it to
        // 100.
        QTest::newRow("0.9999999 stays 99") << 0.9999999 << 99LL;
        QTest::newRow("one") << 1.0 << 100LL;
        QTest::newRow("zero") << 0.0 << 0LL;
        QTest::newRow("0.125") << 0.125 << 12LL;
        QTest::newRow("negative toward zero") << -0.29 << -29LL;
        QTest::newRow("above one") << 1.5 << 150LL;
        // Casting NaN to an integer is undefined in C++, so it needs an answer before the cast.
        QTest::newRow("nan") << std::nan("") << 0LL;
    }
    void truncatedFromFraction()
    {
        QFETCH(double, fraction);
        QFETCH(qlonglong, percent);
        QCOMPARE(truncatedPercent(fraction), percent);
    }

    void truncatedFromBytes_data()
    {
        QTest::addColumn<qint64>("part");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qlonglong>("percent");
        QTest::newRow("29 of 100") << qint64(29) << qint64(100) << 29LL;
        QTest::newRow("999 of 1000") << qint64(999) << qint64(1000) << 99LL;
        QTest::newRow("no total") << qint64(5) << qint64(0) << 0LL;
        QTest::newRow("negative total") << qint64(5) << qint64(-3) << 0LL;
        // part * 100 does not fit 64 bits.
        QTest::newRow("huge") << qint64(9'000'000'000'000'000'000) << qint64(9'000'000'000'000'000'000) << 100LL;
    }
    void truncatedFromBytes()
    {
        QFETCH(qint64, part);
        QFETCH(qint64, total);
        QFETCH(qlonglong, percent);
        QCOMPARE(truncatedPercent(part, total), percent);
    }

    void rounded_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<qlonglong>("percent");
        // 0.125 is exact in binary, so 12.5 is a true tie; truncation turns the same input into
        // 12.
        QTest::newRow("half rounds up") << 0.125 << 13LL;
        QTest::newRow("0.5") << 0.5 << 50LL;
        QTest::newRow("0.015") << 0.015 << 2LL;
        QTest::newRow("0.994") << 0.994 << 99LL;
        QTest::newRow("0.995") << 0.995 << 100LL;
        QTest::newRow("negative half away from zero") << -0.125 << -13LL;
    }
    void rounded()
    {
        QFETCH(double, fraction);
        QFETCH(qlonglong, percent);
        QCOMPARE(roundedPercent(fraction), percent);
    }
};

QTEST_GUILESS_MAIN(TestPercent)
#include "tst_percent.moc"
