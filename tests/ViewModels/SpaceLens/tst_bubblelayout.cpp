/*
 * Checks that a list of sizes becomes circles packed into a canvas, with areas in proportion to
 * the sizes. walkedLayout is a slow and simple reference: for ordinary folders the result of pack
 * must equal it. For sizes so uneven that the reference would take too long, verifyPacked checks
 * just the rules of a good layout. The remaining tests fix positions and ratios worked out by
 * hand, the inputs that give no layout, and when the cache has to pack again.
 */
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "ViewModels/SpaceLens/BubbleLayout.h"

using namespace tidvex;
using BubbleLayout::pack;

namespace {
// The tolerance is absolute and its edge counts as near. If either value is not a number the
// comparison is false, so such a result fails the test.
bool near(double a, double b, double tolerance = 0.01) { return std::fabs(a - b) <= tolerance; }

// The search as first written: from angle 0 for every circle, in steps of 0.35, without end.
std::vector<BubbleLayout::Placement> walkedLayout(const std::vector<int64_t>& sizes, QSizeF canvas, double padding)
{
    const double W = canvas.width(), H = canvas.height();
    // The first size sets the scale for all others, so sizes must not be empty. Raising it to at
    // least 1 avoids a division by zero when the first folder is empty.
    const double reference = double(std::max<int64_t>(sizes.front(), 1));
    const size_t n = sizes.size();
    // Circle 0 stays at the origin; the search below starts with circle 1.
    std::vector<double> r(n), x(n, 0), y(n, 0);
    // Area follows size, so the radius follows the square root, with a floor of 12 units. For
    // sizes 1000 and 10 the root is 0.1, which is raised to 0.12 and gives radii of 100 and 12.
    // Negative sizes count as zero.
    for (size_t i = 0; i < n; ++i)
        r[i] = 100.0 * std::max(0.12, std::sqrt(double(std::max<int64_t>(sizes[i], 0)) / reference));
    // Circles are placed in list order, and each takes the first free angle on the spiral. A
    // placed circle never moves, so the order of the sizes affects the layout.
    for (size_t i = 1; i < n; ++i) {
        // The distance from the origin grows with the angle, by r[0] / 40 for each radian. There
        // is no upper limit: the loop ends because far enough out everything fits. A small first
        // circle makes the spiral tight and the walk long.
        for (double theta = 0;; theta += 0.35) {
            const double cx = std::cos(theta) * (r[0] / 40.0) * theta, cy = std::sin(theta) * (r[0] / 40.0) * theta;
            bool fits = true;
            // Compares squared distances, which saves a square root, and asks for one unit more
            // than touching. The inner loop stops at the first circle in the way.
            for (size_t j = 0; j < i && fits; ++j)
                fits = (cx - x[j]) * (cx - x[j]) + (cy - y[j]) * (cy - y[j]) >= (r[j] + r[i] + 1) * (r[j] + r[i] + 1);
            if (fits) {
                x[i] = cx;
                y[i] = cy;
                break;
            }
        }
    }
    // The box has to include the radii and not just the centres, or the outer circles would reach
    // beyond the canvas.
    double minX = x[0] - r[0], maxX = x[0] + r[0], minY = y[0] - r[0], maxY = y[0] + r[0];
    for (size_t i = 1; i < n; ++i) {
        minX = std::min(minX, x[i] - r[i]);
        maxX = std::max(maxX, x[i] + r[i]);
        minY = std::min(minY, y[i] - r[i]);
        maxY = std::max(maxY, y[i] + r[i]);
    }
    // The smaller of the two scales is used for both axes, so circles stay round and the layout
    // fits both ways.
    const double s = std::min((W - 2 * padding) / std::max(maxX - minX, 1.0), (H - 2 * padding) / std::max(maxY - minY, 1.0));
    std::vector<BubbleLayout::Placement> out;
    // Moves the middle of the box, not circle 0, to the middle of the canvas.
    for (size_t i = 0; i < n; ++i)
        out.push_back({int(i), QPointF((x[i] - (minX + maxX) / 2) * s + W / 2, (y[i] - (minY + maxY) / 2) * s + H / 2),
                       r[i] * s});
    return out;
}

// Every circle inside the canvas less the padding, and no two overlapping.
void verifyPacked(const std::vector<BubbleLayout::Placement>& p, size_t count, QSizeF canvas)
{
    // Meant for layouts packed with a padding of 10, the number used in the bounds below. A failed
    // check returns from this function alone, so callers should have nothing after it that depends
    // on success.
    QCOMPARE(p.size(), count);
    // The slack grows with the canvas to absorb rounding; for a width of 820 it is 0.00082.
    const double slack = 1e-6 * std::max(canvas.width(), canvas.height());
    for (size_t i = 0; i < p.size(); ++i) {
        QCOMPARE(p[i].index, int(i));
        QVERIFY(std::isfinite(p[i].center.x()) && std::isfinite(p[i].center.y()) && std::isfinite(p[i].radius));
        QVERIFY(p[i].center.x() - p[i].radius >= 10 - slack && p[i].center.x() + p[i].radius <= canvas.width() - 10 + slack);
        QVERIFY(p[i].center.y() - p[i].radius >= 10 - slack && p[i].center.y() + p[i].radius <= canvas.height() - 10 + slack);
        // Comparing only with earlier circles covers every pair once.
        for (size_t j = 0; j < i; ++j)
            QVERIFY2(std::hypot(p[i].center.x() - p[j].center.x(), p[i].center.y() - p[j].center.y()) >=
                         p[i].radius + p[j].radius - slack,
                     qPrintable(QString("circles %1 and %2 overlap").arg(i).arg(j)));
    }
}
}  // namespace

// Tests that end in _data supply the rows for the test of the same name; the others stand alone.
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
        QTest::newRow("not a number") << QList<qint64>{5} << QSizeF(std::nan(""), 400);
        // A width of 20 less 10 on either side leaves exactly 0, and that already counts as no
        // room.
        QTest::newRow("no room inside the padding") << QList<qint64>{5} << QSizeF(20, 400);
    }
    void nothingToPlace()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(QSizeF, canvas);
        // Rebuilt element by element because qint64 and int64_t can be different types of the same
        // width.
        QVERIFY(pack(std::vector<int64_t>(sizes.begin(), sizes.end()), canvas, 10).empty());
    }

    // The scale cancels the size out. A radius of 100 needs a box 200 high, and 380 / 200 gives
    // 1.9 and so 190; an empty folder has radius 12, and 380 / 24 * 12 is 190 again.
    void oneCircleFillsTheTighterAxis()
    {
        for (int64_t size : {int64_t(1), int64_t(123456789), int64_t(0), int64_t(-4)}) {
            const auto p = pack({size}, QSizeF(600, 400), 10);
            QCOMPARE(p.size(), size_t(1));
            QCOMPARE(p[0].index, 0);
            QCOMPARE(p[0].center, QPointF(300, 200));
            QVERIFY(near(p[0].radius, 190));
        }
    }

    void twoEqualSizesFollowTheSpiral()
    {
        // Both radii are 100, so the centres must be 201 apart. The spiral gives 2.5 units for
        // each radian and first reaches that at step 230, angle 80.5, with a distance of 201.25.
        // The box is then about 386.2 high, and 380 / 386.2 gives the scale 0.984 and the radius
        // 98.40.
        const auto p = pack({50, 50}, QSizeF(600, 400), 10);
        QCOMPARE(p.size(), size_t(2));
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
        QTest::newRow("minimum radius") << QList<qint64>{1000, 10} << 0.12;
        // Both circles sit on the minimum radius, so an empty list of folders still shows equal
        // circles instead of none.
        QTest::newRow("zeros") << QList<qint64>{0, 0} << 1.0;
        QTest::newRow("negative counts as zero") << QList<qint64>{1000, -50} << 0.12;
        // The second circle is larger than the first: the first is the reference even when it is
        // not the largest, and sqrt(400 / 100) is 2.
        QTest::newRow("four times the first") << QList<qint64>{100, 400} << 2.0;
        QTest::newRow("a quarter") << QList<qint64>{400, 100} << 0.5;
    }
    void radiiFollowTheArea()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(double, ratio);
        const auto p = pack(std::vector<int64_t>(sizes.begin(), sizes.end()), QSizeF(600, 400), 10);
        QCOMPARE(p.size(), size_t(2));
        // A ratio does not depend on the scale to the canvas, which allows this very narrow
        // tolerance.
        QVERIFY(near(p[1].radius / p[0].radius, ratio, 1e-9));
    }

    void manyCirclesStayInsideWithoutOverlap()
    {
        // The sizes run from 1,000,000 down to 40,000. The smallest has a root of 0.2, above the
        // floor of 0.12, so all 25 radii differ and follow the area.
        std::vector<int64_t> sizes;
        for (int i = 0; i < 25; ++i)
            sizes.push_back(int64_t(1'000'000) / (i + 1));
        const QSizeF canvas(800, 500);
        const auto p = pack(sizes, canvas, 10);
        QCOMPARE(p.size(), sizes.size());
        for (size_t i = 0; i < p.size(); ++i) {
            QCOMPARE(p[i].index, int(i));
            QVERIFY(p[i].center.x() - p[i].radius >= 10 - 1e-6 && p[i].center.x() + p[i].radius <= 790 + 1e-6);
            QVERIFY(p[i].center.y() - p[i].radius >= 10 - 1e-6 && p[i].center.y() + p[i].radius <= 490 + 1e-6);
            // No slack is needed here, because the gap of one unit between circles is far larger
            // than any rounding.
            for (size_t j = 0; j < i; ++j)
                QVERIFY(std::hypot(p[i].center.x() - p[j].center.x(), p[i].center.y() - p[j].center.y()) >=
                        p[i].radius + p[j].radius);
        }
    }

    // Folders as they come (largest child first, the "Other" remainder last, of any size):
    // the bounded search gives exactly what the unbounded walk gives.
    void ordinaryLayoutsMatchTheWalk_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::newRow("two equal") << QList<qint64>{50, 50};
        QTest::newRow("zeros") << QList<qint64>{0, 0, 0};
        // From the eighth entry on, the root of 1 / 2^i falls below 0.12, so most circles in this
        // row share the minimum radius.
        QTest::newRow("halving, 25") << [] {
            QList<qint64> l;
            for (int i = 0; i < 25; ++i)
                l << (qint64(1) << 40) / (qint64(1) << std::min(i, 30));
            return l;
        }();
        QTest::newRow("25 equal") << QList<qint64>(25, 7'000'000);
        QTest::newRow("24 children, other 40 times the first") << [] {
            QList<qint64> l;
            for (int i = 1; i <= 24; ++i)
                l << 1'000'000 / i;
            l << 40'000'000;
            return l;
        }();
        QTest::newRow("small other") << QList<qint64>{900, 300, 200, 5};
        // A remainder thousands of times the first child: its search starts thousands of
        // candidates along the spiral, past the centres kept from the other searches.
        QTest::newRow("other 20,000 times the first") << QList<qint64>{1'000'000, 20'000'000'000};
        // The last radius is about 100 * sqrt(5000) = 7071. To clear the first circle alone it
        // must be 7172 away, which at 2.5 units per radian and 0.35 per step takes about 8200
        // steps.
        QTest::newRow("24 children, other 5,000 times the first") << [] {
            QList<qint64> l(24, 1'000'000);
            l << 5'000'000'000;
            return l;
        }();
        // Pseudo-random folders, sorted largest first, with a remainder of any size.
        for (int seed = 1; seed <= 12; ++seed) {
            // Starting from a fixed seed gives the same folders on every run, so a failing row can
            // be repeated. The state must not be zero, because shifts and exclusive-ors would then
            // yield zero for ever.
            uint64_t state = uint64_t(seed) * 0x9E3779B97F4A7C15ull;
            auto next = [&state] {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                return state;
            };
            QList<qint64> l;
            const int children = 1 + int(next() % 24);
            for (int i = 0; i < children; ++i)
                l << qint64(next() % 5'000'000'000ull);
            std::sort(l.begin(), l.end(), std::greater<>());
            // The remainder can be anything from 0 to just under 20 times the largest child. qMax
            // keeps the divisor above zero in case the largest child is 0.
            l << qint64(next() % (20 * qMax<qint64>(l.front(), 1)));
            QTest::newRow(qPrintable(QString("random folder %1").arg(seed))) << l;
        }
    }
    void ordinaryLayoutsMatchTheWalk()
    {
        QFETCH(QList<qint64>, sizes);
        const std::vector<int64_t> list(sizes.begin(), sizes.end());
        const QSizeF canvas(820, 540);
        // Both sides get the same canvas and padding, so a difference can come only from the
        // search for positions.
        QCOMPARE(pack(list, canvas, 10), walkedLayout(list, canvas, 10));
    }

    // A tiny or empty largest child beside a huge remainder, or huge circles after a tiny
    // first: the walk from angle 0 would take minutes or hours; the layout still comes,
    // whole and without overlaps.
    void pathologicalInputsFinish_data()
    {
        constexpr qint64 GB = 1'000'000'000;
        QTest::addColumn<QList<qint64>>("sizes");
        // The empty first circle has radius 12, so the spiral gains just 0.3 units per radian. The
        // second has a radius of about 3.16 million, which the walk would reach after some thirty
        // million steps.
        QTest::newRow("empty and 1 GB") << QList<qint64>{0, GB};
        QTest::newRow("empty and 100 GB") << QList<qint64>{0, 100 * GB};
        QTest::newRow("1 byte and 9 EB") << QList<qint64>{1, qint64(9e18)};
        // The later huge circles must clear not only the tiny one but also each other, so a single
        // jump outwards is not enough.
        QTest::newRow("three huge after a tiny one") << QList<qint64>{1, 1000 * GB, 1000 * GB, 1000 * GB};
        QTest::newRow("24 empty and 1 TB") << [] {
            QList<qint64> l(24, 0);
            l << 1000 * GB;
            return l;
        }();
        // Only the first size is zero. It still sets the reference, so the 24 equal circles after
        // it are all enormous by comparison.
        QTest::newRow("empty first, 24 of 1 TB") << [] {
            QList<qint64> l(25, 1000 * GB);
            l[0] = 0;
            return l;
        }();
        QTest::newRow("1 byte first, then 9 EB / i") << [] {
            QList<qint64> l{1};
            for (int i = 1; i < 25; ++i)
                l << qint64(9e18) / i;
            return l;
        }();
        // The lowest value comes first and counts as zero, with a reference of 1. The row also
        // checks that sizes at both ends of the range give finite positions.
        QTest::newRow("extreme values") << QList<qint64>{std::numeric_limits<qint64>::min(),
                                                         std::numeric_limits<qint64>::max(),
                                                         std::numeric_limits<qint64>::max(),
                                                         0,
                                                         -1,
                                                         1};
        // The largest row by count: 1000 circles, which makes 499,500 pairs for the overlap check.
        QTest::newRow("empty first, 999 of 1 TB") << [] {
            QList<qint64> l(1000, 1000 * GB);
            l[0] = 0;
            return l;
        }();
        QTest::newRow("24 small and 10 TB") << [] {
            QList<qint64> l;
            for (int i = 24; i >= 1; --i)
                l << i * 1000;
            l << 10'000 * GB;
            return l;
        }();
    }
    void pathologicalInputsFinish()
    {
        QFETCH(QList<qint64>, sizes);
        const std::vector<int64_t> list(sizes.begin(), sizes.end());
        const QSizeF canvas(820, 540);
        // Just the packing rules are checked, since walkedLayout would not finish in reasonable
        // time on these rows.
        verifyPacked(pack(list, canvas, 10), list.size(), canvas);
    }

    // packCount tells whether a request was answered from the stored layout. It must rise when the
    // folder, the sizes or the canvas differ from the request before, and stay as it is when all
    // three are equal.
    void cacheKeepsTheLastLayout()
    {
        BubbleLayoutCache cache;
        const QUuid folder = QUuid::createUuid();
        const auto first = cache.placements(folder, {10, 5}, QSizeF(600, 400));
        QCOMPARE(cache.placements(folder, {10, 5}, QSizeF(600, 400)), first);
        QCOMPARE(cache.packCount(), 1);
        // The canvas height is compared without rounding, so half a point is enough to pack again.
        cache.placements(folder, {10, 5}, QSizeF(600, 400.5));  // a fraction of a point
        QCOMPARE(cache.packCount(), 2);
        // No folder is a key of its own: with equal sizes and canvas, it must not be given the
        // layout of the earlier folder.
        cache.placements(std::nullopt, {10, 5}, QSizeF(600, 400.5));
        QCOMPARE(cache.packCount(), 3);
        cache.placements(std::nullopt, {10, 6}, QSizeF(600, 400.5));
        QCOMPARE(cache.packCount(), 4);
        cache.placements(std::nullopt, {10, 6}, QSizeF(600, 400.5));
        QCOMPARE(cache.packCount(), 4);
    }
};

// The layout needs just points and sizes and no window, so the tests run without a graphical
// application object.
QTEST_GUILESS_MAIN(TestBubbleLayout)
#include "tst_bubblelayout.moc"
