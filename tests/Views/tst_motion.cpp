/*
 * Checks motion maths at several levels: the spring's own formula, the time it takes to settle,
 * the Bezier easing that imitates it, and the duration-and-curve maps handed out as tokens. A
 * spring runs from 0 towards 1 over seconds, and its settling time scales it to progress 0 to 1,
 * so the easing and token tests build on the settling test. The ambient loop is first asked for
 * its value at a given elapsed time, then run for real on a substituted clock. That clock is set
 * for the class as a whole, so it must be put back afterwards.
 */
#include <QtTest>

#include <cmath>
#include <numbers>

#include "Views/Components/AmbientLoop.h"
#include "Views/Components/MotionTokens.h"
#include "Views/Components/SpringCurve.h"

using namespace tidvex;

class TestMotion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void springClosedForm()
    {
        // Underdamped: the first overshoot peaks at pi / omega_d with e^(-zeta pi / sqrt(1-zeta^2)).
        const SpringCurve spring(0.5, 0.6);
        // With response 0.5 and damping 0.6, w0 is about 12.57 and wd is 0.8 of that, 10.05, so
        // the peak comes at 0.3125 s with a value near 1.095.
        const double w0 = 2 * std::numbers::pi / 0.5;
        const double wd = w0 * std::sqrt(1 - 0.36);
        const double peak = std::numbers::pi / wd;
        QCOMPARE(spring.value(0), 0.0);
        QVERIFY(std::abs(spring.value(peak) - (1 + std::exp(-0.6 * std::numbers::pi / 0.8))) < 1e-9);
        QVERIFY(std::abs(spring.velocity(peak)) < 1e-9);
        // Velocity is the derivative of the value.
        for (double t : {0.01, 0.05, 0.1, 0.3}) {
            const double h = 1e-6;
            // A central difference: its error shrinks with h squared, so the 1e-4 tolerance leaves
            // room for rounding in the subtraction.
            const double numeric = (spring.value(t + h) - spring.value(t - h)) / (2 * h);
            QVERIFY2(std::abs(numeric - spring.velocity(t)) < 1e-4, qPrintable(QString::number(t)));
        }
        // Critically damped and over-damped springs never overshoot.
        for (double damping : {1.0, 1.5}) {
            const SpringCurve firm(0.4, damping);
            for (double t = 0; t < 3; t += 0.01)
                QVERIFY(firm.value(t) <= 1.0 + 1e-12);
        }
    }

    // Rows cover under-damped, critical (1.0) and over-damped (1.4) springs, because the formula
    // differs between them. The easing test reads the same rows, so a new row must hold for both.
    void settlingDuration_data()
    {
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("damping");
        QTest::newRow("snappy") << 0.3 << 0.7;
        QTest::newRow("gentle") << 0.5 << 0.85;
        QTest::newRow("medal pop") << 0.5 << 0.6;
        QTest::newRow("ring sweep") << 1.0 << 0.82;
        QTest::newRow("checkbox") << 0.25 << 0.6;
        QTest::newRow("critical") << 0.25 << 1.0;
        QTest::newRow("over-damped") << 0.4 << 1.4;
    }
    void settlingDuration()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        const SpringCurve spring(response, damping);
        const double settle = spring.settlingDuration();
        QVERIFY(settle > 0 && settle < 5);
        // Never again further from the target than the threshold after it...
        for (double t = settle; t < settle + 3; t += 0.001)
            QVERIFY(std::abs(1 - spring.value(t)) <= SpringCurve::settleThreshold + 1e-12);
        // ...and noticeably further shortly before (the duration is not padded).
        double worst = 0;
        // Only the first 90% of the duration is searched, and the largest deviation there must
        // still exceed the threshold. Value 0 at the start already deviates by 1.
        for (double t = 0; t < settle * 0.9; t += 0.001)
            worst = std::max(worst, std::abs(1 - spring.value(t)));
        QVERIFY(worst > SpringCurve::settleThreshold);
    }

    void easingFollowsSpring_data() { settlingDuration_data(); }
    void easingFollowsSpring()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        const SpringCurve spring(response, damping);
        // Qt 6.4's Bezier spline easing writes out of bounds past 8 segments.
        QVERIFY(SpringCurve::segmentCount <= 8);
        const QEasingCurve curve = spring.easingCurve();
        const QEasingCurve copy = curve;  // animations copy their curves
        const double duration = spring.settlingDuration();
        double worst = 0;
        for (int i = 0; i <= 400; ++i) {
            const double u = i / 400.0;
            worst = std::max(worst, std::abs(copy.valueForProgress(u) - spring.value(u * duration)));
        }
        QVERIFY2(worst < 0.02, qPrintable(QString::number(worst)));
        // The spring itself is only within the threshold of 1 when it settles, but the curve has
        // to end on exactly 1 or an animation would stop short of its target.
        QCOMPARE(curve.valueForProgress(1.0), 1.0);
        QCOMPARE(curve.valueForProgress(0.0), 0.0);
    }

    // An ambient loop keeps the period, amplitude and curve of the animation it stands for:
    // out-quad over 1 s, starting again from 0 or coming back the same way.
    void ambientLoopCurve_data()
    {
        QTest::addColumn<bool>("reverses");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<double>("value");
        // Out-quad is u(2 - u), so halfway gives 0.75. On the way back the same easing is taken
        // from 1 downwards: at 1500 ms it is 1 - 0.75 = 0.25, not the mirrored 0.75.
        const std::tuple<bool, int, double> rows[] = {
            {false, 0, 0},   {false, 500, 0.75}, {false, 1000, 0}, {false, 1500, 0.75}, {true, 500, 0.75},
            {true, 1000, 1}, {true, 1500, 0.25}, {true, 2000, 0},  {true, 2500, 0.75},  {true, 3500, 0.25},
        };
        for (const auto& [reverses, elapsed, value] : rows)
            QTest::addRow("%s %d ms", reverses ? "there and back" : "again", elapsed) << reverses << elapsed << value;
    }
    void ambientLoopCurve()
    {
        QFETCH(bool, reverses);
        QFETCH(int, elapsed);
        QFETCH(double, value);
        AmbientLoop loop;
        loop.setDuration(1000);
        loop.setEasing(QEasingCurve::OutQuad);
        loop.setReverses(reverses);
        QCOMPARE(loop.valueAt(elapsed), value);
    }

    // Running loops take their steps together from the one timer, at the clock's time since
    // each started; a stopped loop is at rest.
    void ambientLoopSteps()
    {
        qint64 now = 0;
        AmbientLoop::setClock([&now] { return now; });
        // A failing QCOMPARE returns from the function at once, so the guard is what restores the
        // clock then. The clock's lambda refers to the local now and must not outlive it.
        const auto restore = qScopeGuard([] { AmbientLoop::setClock({}); });
        AmbientLoop there;
        AmbientLoop back;
        back.setReverses(true);
        for (AmbientLoop* loop : {&there, &back}) {
            loop->setDuration(1000);
            loop->setRunning(true);
        }
        now = 1600;
        // QTRY_COMPARE runs the event loop until the timer has stepped. With linear easing, 1600
        // ms is 0.6 into the second pass; the reversing loop is then at 1 - 0.6 = 0.4, checked
        // without waiting because both step together.
        QTRY_COMPARE(there.value(), 0.6);
        QCOMPARE(back.value(), 0.4);

        there.setRunning(false);
        QCOMPARE(there.value(), 0.0);
        // Started again, it starts from its rest.
        there.setRunning(true);
        // 250 ms after its restart at 1600 the first loop reads 0.25, while the other still counts
        // from 0 and reads 1 - 0.85 = 0.15.
        now = 1850;
        QTRY_COMPARE(back.value(), 0.15);
        QCOMPARE(there.value(), 0.25);
    }

    void tokens()
    {
        MotionTokens tokens;
        const QVariantMap snappy = tokens.snappy();
        QCOMPARE(snappy.value("duration").toInt(), int(std::lround(SpringCurve(0.3, 0.7).settlingDuration() * 1000)));
        const QVariantList curve = snappy.value("curve").toList();
        // Each cubic segment takes six numbers, two control points and an end point, so the last
        // two numbers are the final point (1, 1).
        QCOMPARE(curve.size(), SpringCurve::segmentCount * 6);
        QCOMPARE(curve.at(curve.size() - 2).toDouble(), 1.0);
        QCOMPARE(curve.last().toDouble(), 1.0);
        QVERIFY(tokens.gentle().value("duration").toInt() > snappy.value("duration").toInt());

        const QVariantMap press = tokens.press();
        QCOMPARE(press.value("duration").toInt(), 120);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(press.value("curve").toList(), (QVariantList{0.0, 0.0, 0.58, 1.0, 1.0, 1.0}));
        QCOMPARE(tokens.easeInOut(1.2).value("curve").toList(), (QVariantList{0.42, 0.0, 0.58, 1.0, 1.0, 1.0}));
        QCOMPARE(tokens.easeInOut(1.2).value("duration").toInt(), 1200);
        QCOMPARE(tokens.easeIn(0.3).value("curve").toList(), (QVariantList{0.42, 0.0, 1.0, 1.0, 1.0, 1.0}));
        QCOMPARE(tokens.linear(4).value("duration").toInt(), 4000);
    }
};

QTEST_GUILESS_MAIN(TestMotion)
#include "tst_motion.moc"
