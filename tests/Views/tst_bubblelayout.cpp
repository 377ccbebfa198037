/*
 * Checks how pack turns a list of sizes into circles inside a padded canvas, with areas that
 * follow the sizes. A placement carries the index of its size, a centre and a radius. Exact
 * positions are compared for one and two circles; beyond that the tests check rules such as the
 * ratio of radii, the canvas edges and the gaps. The last test counts the runs of pack behind the
 * cache to see when a stored layout is used again.
 */
#include <QtTest>
#include <cmath>

#include "Views/SpaceLens/BubbleLayout.h"

using namespace tidvex;
using BubbleLayout::pack;

namespace {
// The default tolerance suits expected values written with two decimals. A NaN on either side
// makes the comparison false, so it never counts as near.
bool near(double a, double b, double tolerance = 0.01) { return std::fabs(a - b) <= tolerance; }
}  // namespace

class TestBubbleLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nothingToPlace_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<QSizeF>("canvas");
        QTest::newRow("no sizes") << QList<qint64>{} << QSizeF(600, 400);
        QTest::newRow("zero width") << QList<qint64>{5} << QSizeF(0, 400);
        QTest::newRow("zero height") << QList<qint64>{5} << QSizeF(600, 0);
        // NaN is neither above nor below zero, so a check for a width of zero or less would let it
        // through.
        QTest::newRow("not a number") << QList<qint64>{5} << QSizeF(std::nan(""), 400);
        // Padding of 10 on both sides uses up the whole width of 20.
        QTest::newRow("no room inside the padding") << QList<qint64>{5} << QSizeF(20, 400);
    }
    void nothingToPlace()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(QSizeF, canvas);
        // qint64 and int64_t can be different types, so the list is copied element by element.
        QVERIFY(pack(std::vector<int64_t>(sizes.begin(), sizes.end()), canvas, 10).empty());
    }

    void oneCircleFillsTheTighterAxis()
    {
        // A lone circle fills the room whatever its size, even when that is zero or negative.
        for (int64_t size : {int64_t(1), int64_t(123456789), int64_t(0), int64_t(-4)}) {
            // The padding leaves 580 by 380, so the height decides: 380 / 2 gives the radius of
            // 190.
            const auto p = pack({size}, QSizeF(600, 400), 10);
            QCOMPARE(p.size(), size_t(1));
            QCOMPARE(p[0].index, 0);
            QCOMPARE(p[0].center, QPointF(300, 200));
            QVERIFY(near(p[0].radius, 190));
        }
    }

    void twoEqualSizesFollowTheSpiral()
    {
        const auto p = pack({50, 50}, QSizeF(600, 400), 10);
        QCOMPARE(p.size(), size_t(2));
        // The pair is centred on the canvas and fills its padded height: 291.60 + 98.40 is 390 and
        // 108.40 - 98.40 is 10.
        QVERIFY2(near(p[0].center.x(), 262.41) && near(p[0].center.y(), 291.60),
                 qPrintable(QString("%1,%2").arg(p[0].center.x()).arg(p[0].center.y())));
        QVERIFY(near(p[1].center.x(), 337.59) && near(p[1].center.y(), 108.40));
        QVERIFY(near(p[0].radius, 98.40) && near(p[1].radius, 98.40));
        // The circles keep a gap (1 layout unit, scaled).
        const double d = std::hypot(p[1].center.x() - p[0].center.x(), p[1].center.y() - p[0].center.y());
        QVERIFY(d >= p[0].radius + p[1].radius);
    }

    void radiiFollowTheArea_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<double>("ratio");  // second radius / first radius
        // The radius grows with the square root of the size. Here sqrt(10 / 1000) would give 0.1,
        // so the minimum of 0.12 of the largest radius applies.
        QTest::newRow("minimum radius") << QList<qint64>{1000, 10} << 0.12;
        QTest::newRow("zeros") << QList<qint64>{0, 0} << 1.0;
        QTest::newRow("negative counts as zero") << QList<qint64>{1000, -50} << 0.12;
        // sqrt(400 / 100) is 2, and the result stays in input order although the second circle is
        // larger.
        QTest::newRow("four times the first") << QList<qint64>{100, 400} << 2.0;
        QTest::newRow("a quarter") << QList<qint64>{400, 100} << 0.5;
    }
    void radiiFollowTheArea()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(double, ratio);
        const auto p = pack(std::vector<int64_t>(sizes.begin(), sizes.end()), QSizeF(600, 400), 10);
        QCOMPARE(p.size(), size_t(2));
        QVERIFY(near(p[1].radius / p[0].radius, ratio, 1e-9));
    }

    void manyCirclesStayInsideWithoutOverlap()
    {
        // The sizes fall from 1,000,000 to 40,000. The smallest radius is then about 0.2 of the
        // largest, above the minimum, so the circles all have different radii.
        std::vector<int64_t> sizes;
        for (int i = 0; i < 25; ++i)
            sizes.push_back(int64_t(1'000'000) / (i + 1));
        const QSizeF canvas(800, 500);
        const auto p = pack(sizes, canvas, 10);
        QCOMPARE(p.size(), sizes.size());
        for (size_t i = 0; i < p.size(); ++i) {
            QCOMPARE(p[i].index, int(i));
            // The padded canvas runs from 10 to 790 across and from 10 to 490 down. The slack of
            // 1e-6 absorbs rounding; the overlap check below needs none because the circles keep a
            // gap.
            QVERIFY(p[i].center.x() - p[i].radius >= 10 - 1e-6 && p[i].center.x() + p[i].radius <= 790 + 1e-6);
            QVERIFY(p[i].center.y() - p[i].radius >= 10 - 1e-6 && p[i].center.y() + p[i].radius <= 490 + 1e-6);
            for (size_t j = 0; j < i; ++j)
                QVERIFY(std::hypot(p[i].center.x() - p[j].center.x(), p[i].center.y() - p[j].center.y()) >=
                        p[i].radius + p[j].radius);
        }
    }

    void cacheKeepsTheLastLayout()
    {
        BubbleLayoutCache cache;
        const QUuid folder = QUuid::createUuid();
        const auto first = cache.placements(folder, {10, 5}, QSizeF(600, 400));
        QCOMPARE(cache.placements(folder, {10, 5}, QSizeF(600, 400)), first);
        QCOMPARE(cache.packCount(), 1);
        // The canvas size is compared exactly and not rounded to whole points, so half a point is
        // enough for a new layout.
        cache.placements(folder, {10, 5}, QSizeF(600, 400.5));  // a fraction of a point
        QCOMPARE(cache.packCount(), 2);
        // Having no folder is a key of its own: the same sizes and canvas are packed again.
        cache.placements(std::nullopt, {10, 5}, QSizeF(600, 400.5));
        QCOMPARE(cache.packCount(), 3);
        cache.placements(std::nullopt, {10, 6}, QSizeF(600, 400.5));
        QCOMPARE(cache.packCount(), 4);
        cache.placements(std::nullopt, {10, 6}, QSizeF(600, 400.5));
        QCOMPARE(cache.packCount(), 4);
    }
};

QTEST_GUILESS_MAIN(TestBubbleLayout)
#include "tst_bubblelayout.moc"
