/*
 * Checks the arithmetic behind the charts on plain numbers, without drawing anything. Arcs are
 * fractions of a full turn, widths and heights are in points, and sizes are byte counts. Nothing
 * is set up or kept between calls, so the tests do not depend on their order. Many of the cases
 * sit on an edge, such as zero, NaN, an empty list or a value exactly on a limit.
 */
#include <cmath>

#include <QtTest>

#include "Views/Components/ChartGeometry.h"
#include "Views/Components/ChartMath.h"

using namespace tidvex;
namespace CG = tidvex::ChartGeometry;

class TestChartGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void donutArcs()
    {
        // The shares are 0.75 and 0.25. Each segment starts where the shares before it end and
        // gives up the gap at its own end: 0.75 - 0.006 is 0.744 and 1 - 0.006 is 0.994.
        auto arcs = CG::donutArcs({3, 1}, 0.006);
        QCOMPARE(arcs.size(), size_t(2));
        QCOMPARE(arcs[0].start, 0.0);
        QVERIFY(qFuzzyCompare(arcs[0].end, 0.744));
        QVERIFY(qFuzzyCompare(arcs[1].start, 0.75));
        QVERIFY(qFuzzyCompare(arcs[1].end, 0.994));

        // One segment: no gap, a closed ring.
        arcs = CG::donutArcs({42}, 0.006);
        QCOMPARE(arcs[0].start, 0.0);
        QCOMPARE(arcs[0].end, 1.0);

        // A segment shorter than the gap collapses instead of running backwards.
        arcs = CG::donutArcs({1000, 1}, 0.006);
        // Its share of 1 / 1001 is about 0.001. Taking off the gap of 0.006 would put the end
        // before the start.
        QCOMPARE(arcs[1].end, arcs[1].start);

        // Empty and all-zero lists draw only the track.
        QVERIFY(CG::donutArcs({}, 0.006).empty());
        // The total is zero, so the shares cannot come from dividing by it.
        arcs = CG::donutArcs({0, 0}, 0.006);
        for (const auto& arc : arcs)
            QCOMPARE(arc.end, arc.start);
    }

    void healthRing()
    {
        QCOMPARE(CG::clampFraction(-0.2), 0.0);
        QCOMPARE(CG::clampFraction(1.7), 1.0);
        // NaN counts as an empty ring, so it cannot travel on into the drawing.
        QCOMPARE(CG::clampFraction(std::nan("")), 0.0);
        QVERIFY(CG::ringWarns(0.85, 0.85));  // equality warns
        QVERIFY(!CG::ringWarns(0.8499, 0.85));
        QVERIFY(CG::ringWarns(3.0, 0.85));  // clamped first
        QVERIFY(!CG::ringShowsEndDot(0.015));
        // The limit itself still hides the dot; only a fraction above it shows one.
        QVERIFY(!CG::ringShowsEndDot(0.02));
        QVERIFY(CG::ringShowsEndDot(0.021));
        // The smaller side, 180, sets the ring's diameter, while the dot stays centred across the
        // full width of 200. Its y is 90 - 83 = 7, half the stroke below the top edge.
        const auto dot = CG::ringEndDotCentre(200, 180, 14);
        QCOMPARE(dot.x, 100.0);
        QCOMPARE(dot.y, 90 - (180 - 14) / 2.0);  // middle of the stroke at 12 o'clock
    }

    void barChart()
    {
        const int64_t GB = 1'000'000'000;
        // The scale leaves 28 % above the longest bar: 10 GB * 1.28 is 12.8 GB.
        QCOMPARE(CG::barScaleTop({10 * GB, 5 * GB, 1 * GB}), 12.8 * GB);
        // An empty or all-zero chart gets a top of 1, so bar lengths can be divided by it.
        QCOMPARE(CG::barScaleTop({}), 1.0);
        QCOMPARE(CG::barScaleTop({0}), 1.0);
        QCOMPARE(CG::barScaleTop({7}), 8.0);  // 8.96 cut to whole bytes
        QCOMPARE(CG::barChartHeight(3), 120.0);
        // This comes to 34 points a row. At that rate three rows would need only 102, so the
        // minimum of 120 applies to them.
        QCOMPARE(CG::barChartHeight(8), 272.0);
        QCOMPARE(CG::barChartHeight(0), 120.0);

        QCOMPARE(CG::barRowAt(0, 120, 3), 0);
        QCOMPARE(CG::barRowAt(39.9, 120, 3), 0);
        // Each of the three rows is 40 points high and owns its upper edge but not its lower one,
        // so 40 is already row 1 and 120 is outside.
        QCOMPARE(CG::barRowAt(40, 120, 3), 1);
        QCOMPARE(CG::barRowAt(119.9, 120, 3), 2);
        QCOMPARE(CG::barRowAt(120, 120, 3), -1);
        // Cutting -1 / 40 toward zero would give row 0, so positions above the chart have to be
        // caught separately.
        QCOMPARE(CG::barRowAt(-1, 120, 3), -1);
        QCOMPARE(CG::barRowAt(10, 120, 0), -1);
    }

    // The arc's end is held between 0.05 and 0.95, so the gauge never looks quite empty or quite
    // full.
    void gaugeArc_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("end");
        QTest::newRow("zero shows 5 %") << 0.0 << 0.05;
        QTest::newRow("half") << 0.5 << 0.5;
        QTest::newRow("0.999 shows 95 %") << 0.999 << 0.95;
        QTest::newRow("one shows 95 %") << 1.0 << 0.95;
        QTest::newRow("negative") << -1.0 << 0.05;
    }
    void gaugeArc()
    {
        QFETCH(double, progress);
        QFETCH(double, end);
        QCOMPARE(CG::gaugeArcEnd(progress), end);
        // and the number the gauge shows is cut toward zero without losing a point
        QCOMPARE(ChartMath::truncatedPercent(0.29), 29.0);
        // 99.9 is cut to 99 and not rounded up to 100. The 0.29 above is the harder case: times
        // 100 it lies just below 29 in a double, and a plain cut would give 28.
        QCOMPARE(ChartMath::truncatedPercent(0.999), 99.0);
    }

    void progressFill()
    {
        // The heroes' bar keeps an 8-point minimum and never passes the width.
        QCOMPARE(CG::progressFillWidth(0, 300), 8.0);
        QCOMPARE(CG::progressFillWidth(-1, 300), 8.0);
        QCOMPARE(CG::progressFillWidth(1, 300), 300.0);
        QCOMPARE(CG::progressFillWidth(1.7, 300), 300.0);
        // The minimum is a lower limit and is not added to the width: half of 300 stays 150.
        QCOMPARE(CG::progressFillWidth(0.5, 300), 150.0);
        // NaN falls back to the minimum width.
        QCOMPARE(ChartMath::progressFillWidth(std::nan(""), 300), 8.0);
    }

    void storageBar_data()
    {
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("junk");
        QTest::addColumn<double>("usedWidth");
        QTest::addColumn<double>("junkWidth");
        // The offset is the used width less the junk's share before it is widened, then moved as
        // needed to keep the strip inside the bar.
        QTest::addColumn<double>("junkOffset");
        // width 200 throughout
        QTest::newRow("junk at the end of used") << qint64(60) << qint64(100) << qint64(10) << 120.0 << 20.0 << 100.0;
        // The 8-point minimum applies only when there is some junk.
        QTest::newRow("no junk") << qint64(60) << qint64(100) << qint64(0) << 120.0 << 0.0 << 0.0;
        // One percent of 200 is 2 points, widened to 8. The offset still uses the 2, so 120 - 2 is
        // 118 and the strip reaches a little past the used part.
        QTest::newRow("tiny junk at least 8") << qint64(60) << qint64(100) << qint64(1) << 120.0 << 8.0 << 118.0;
        // junk larger than used: the offset would be negative; it starts at the bar's left end
        QTest::newRow("junk exceeds used") << qint64(10) << qint64(100) << qint64(30) << 20.0 << 60.0 << 0.0;
        // junk share held at 40 %
        QTest::newRow("junk share capped") << qint64(90) << qint64(100) << qint64(80) << 180.0 << 80.0 << 100.0;
        // nearly full disk with a sliver of junk: the 8-point minimum stays inside the bar
        QTest::newRow("stays inside on the right") << qint64(100) << qint64(100) << qint64(1) << 200.0 << 8.0 << 192.0;
        // Without a total there is no share to work out, so everything is zero even though used
        // and junk are not.
        QTest::newRow("no total") << qint64(5) << qint64(0) << qint64(5) << 0.0 << 0.0 << 0.0;
    }
    void storageBar()
    {
        QFETCH(qint64, used);
        QFETCH(qint64, total);
        QFETCH(qint64, junk);
        QFETCH(double, usedWidth);
        QFETCH(double, junkWidth);
        QFETCH(double, junkOffset);
        // In the full-disk row the offset would be 200 - 2 = 198 and the 8-point strip would end
        // at 206, so it moves back to 192. In the capped row 80 % becomes 40 %, which is 80
        // points.
        const auto bar = CG::storageBar(used, total, junk, 200);
        QVERIFY2(qAbs(bar.usedWidth - usedWidth) < 1e-9, qPrintable(QString::number(bar.usedWidth)));
        QVERIFY2(qAbs(bar.junkWidth - junkWidth) < 1e-9, qPrintable(QString::number(bar.junkWidth)));
        QVERIFY2(qAbs(bar.junkOffset - junkOffset) < 1e-9, qPrintable(QString::number(bar.junkOffset)));
        // These two limits hold for every row, whatever its expected numbers.
        QVERIFY(bar.junkOffset >= 0);
        QVERIFY(bar.junkOffset + bar.junkWidth <= 200 + 1e-9);
    }

    void byteTexts()
    {
        QCOMPARE(ChartMath::fileBytes(0), QString("Zero KB"));
        QCOMPARE(ChartMath::fileBytes(1'500'000'000), QString("1.5 GB"));
        QCOMPARE(ChartMath::fileBytes(999.9), QString("999 bytes"));  // cut toward zero
        QCOMPARE(ChartMath::fileBytes(-5), QString("Zero KB"));      // negative counts show 0
        QCOMPARE(ChartMath::categoryColorName("Xcode Junk"), QString("cyan"));
        QCOMPARE(ChartMath::categoryIcon("Trash Bins"), QString("trash.fill"));
        // An unknown category name gives an empty string and not a default colour.
        QCOMPARE(ChartMath::categoryColorName("Nope"), QString());
    }
};

QTEST_GUILESS_MAIN(TestChartGeometry)
#include "tst_chartgeometry.moc"
