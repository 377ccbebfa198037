/*
 * Fires the confetti simulation with fixed seeds and checks the particles it draws, their motion
 * over time and the way a celebration ends. Time is handed in as plain seconds, so no test waits:
 * fire() stores the particles and the start time, and frame() works out the pieces for whatever
 * moment it is asked about. A successful fire() returns a generation number, which cleanUp() needs
 * to tell the newest celebration from one that was replaced. The motion formulas are also tested
 * alone on a particle filled in by hand.
 */
#include <QtTest>

#include <cmath>
#include <numbers>

#include "Views/Components/ConfettiSimulation.h"

using namespace tidvex;
using Sim = ConfettiSimulation;

namespace {

// Both ends count as inside, so a draw that lands exactly on a limit passes.
bool inRange(double v, double a, double b) { return v >= a && v <= b; }

}  // namespace

class TestConfetti : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void burstParticlesFollowTheTable()
    {
        // Each seed gives another sequence of draws, so a limit that holds by luck for one is less
        // likely to pass for all three.
        for (uint32_t seed : {1u, 2u, 99u}) {
            Sim sim(seed);
            const auto g = sim.fire(QSizeF(400, 300), Sim::Mode::burst, QPointF(0.5, 0.5), 10.0, false);
            QVERIFY(g.has_value());
            QCOMPARE(int(sim.particles().size()), Sim::particleCount);
            // Indexed by the value of Shape, so the array needs as many places as the enum has
            // values, counted from 0.
            bool shapes[3] = {false, false, false};
            for (const auto& p : sim.particles()) {
                // The origin is a fraction of the view: 0.5 of 400 is 200 across and 0.5 of 300 is
                // 150 down.
                QCOMPARE(p.x0, 200.0);
                QCOMPARE(p.y0, 150.0);
                // drift = cos(a) s and vy0 = sin(a) s - lift, with s at most 340 and lift 140...220
                QVERIFY(std::abs(p.drift) <= 340.0 + 1e-9);
                // Negative is upward. The extremes are -340 - 220 = -560 for the fastest rise and
                // 340 - 140 = 200 for the fastest fall.
                QVERIFY(inRange(p.vy0, -340.0 - 220.0, 340.0 - 140.0));
                QVERIFY(inRange(p.gravity, 240, 340));
                QVERIFY(inRange(p.swayAmp, 4, 14));
                QVERIFY(inRange(p.swayFreq, 1.4, 3.0));
                QVERIFY(inRange(p.phase, 0, 2 * std::numbers::pi));
                QVERIFY(inRange(p.spin, -6, 6));
                QVERIFY(inRange(p.tumbleSpeed, 2.5, 5.5));
                QVERIFY(inRange(p.fadeStart, 1.0, 1.5));
                QVERIFY(std::find(Sim::palette().begin(), Sim::palette().end(), p.color) != Sim::palette().end());
                shapes[int(p.shape)] = true;
                switch (p.shape) {
                case Sim::Shape::streamer:
                    QVERIFY(inRange(p.size.width(), 5, 8) && inRange(p.size.height(), 11, 16));
                    // A streamer's width is drawn as a whole number; its height is checked for
                    // range alone.
                    QCOMPARE(p.size.width(), std::floor(p.size.width()));
                    break;
                case Sim::Shape::disc:
                    QVERIFY(inRange(p.size.height(), 7, 10));
                    break;
                case Sim::Shape::ring:
                    QVERIFY(inRange(p.size.height(), 9, 13));
                    break;
                }
            }
            QVERIFY(shapes[0] && shapes[1] && shapes[2]);
        }
    }

    void rainStartsAboveTheTop()
    {
        Sim sim(7);
        // Rain spreads over the whole width of 500 and ignores the need for an origin, so an empty
        // point will do. With y growing downward, a start of -60 to -10 lies above the visible
        // area.
        QVERIFY(sim.fire(QSizeF(500, 400), Sim::Mode::rain, QPointF(), 0, false));
        for (const auto& p : sim.particles()) {
            QVERIFY(inRange(p.x0, 0, 500));
            QVERIFY(inRange(p.y0, -60, -10));
            QVERIFY(inRange(p.vy0, 90, 170));
            QVERIFY(inRange(p.gravity, 130, 210));
            QVERIFY(inRange(p.drift, -40, 40));
            QVERIFY(inRange(p.swayAmp, 8, 26));
            QVERIFY(inRange(p.spin, -5, 5));
            QVERIFY(inRange(p.fadeStart, 1.3, 1.9));
        }
    }

    void nothingFiresUnderReduceMotionOrWithoutWidth()
    {
        Sim sim(3);
        // The last argument is reduce motion. A refused fire() returns an empty optional and must
        // leave the simulation inactive.
        QVERIFY(!sim.fire(QSizeF(400, 300), Sim::Mode::burst, QPointF(0.5, 0.5), 0, true));
        QVERIFY(!sim.isActive());
        QVERIFY(!sim.fire(QSizeF(0, 300), Sim::Mode::rain, QPointF(), 0, false));
        QVERIFY(!sim.isActive());
        // A refusal uses up no generation number, so neither attempt above has moved the count.
        QCOMPARE(sim.generation(), 0);
        // After layout a later trigger fires normally.
        QVERIFY(sim.fire(QSizeF(320, 300), Sim::Mode::rain, QPointF(), 0, false));
        QVERIFY(sim.isActive());
    }

    void motionAndFade()
    {
        Sim::Particle p;
        p.x0 = 10;
        p.y0 = 20;
        p.vy0 = -100;
        p.gravity = 200;
        p.drift = 30;
        p.swayAmp = 5;
        p.swayFreq = 2;
        p.phase = 0.5;
        p.fadeStart = 1.0;
        // y0 + vy0 t + gravity t² / 2: after one second the rise of 100 and the fall of 200 / 2
        // cancel out, which leaves 20.
        QCOMPARE(Sim::positionY(p, 1.0), 20 - 100 + 100.0);
        // The sway is sin(phase + swayFreq t) swayAmp on top of the drift; here the angle is 0.5 +
        // 2 · 1 = 2.5.
        QCOMPARE(Sim::positionX(p, 1.0), 10 + 30 + std::sin(2.5) * 5);
        QCOMPARE(Sim::opacity(p, 0.9, 2.6), 1.0);
        // The fade is linear from fadeStart to the duration: (1.8 - 1.0) / (2.6 - 1.0) = 0.5 is
        // gone, so half remains.
        QVERIFY(std::abs(Sim::opacity(p, 1.8, 2.6) - 0.5) < 1e-12);
        // Skipped from about 2.584 s on (opacity not above 0.01).
        QVERIFY(Sim::opacity(p, 2.58, 2.6) > 0.01);
        QVERIFY(Sim::opacity(p, 2.585, 2.6) <= 0.01);

        // A fade span of zero or less never divides: past fadeStart the piece is gone.
        for (double duration : {1.0, 0.5, -1.0}) {
            // The three durations give spans of 0, -0.5 and -2. At 1.2 s the piece is past
            // fadeStart, at 0.5 s it is still before it and stays fully opaque.
            const double o = Sim::opacity(p, 1.2, duration);
            QVERIFY(std::isfinite(o));
            QCOMPARE(o, 0.0);
            QCOMPARE(Sim::opacity(p, 0.5, duration), 1.0);
        }
    }

    void framesOverTime()
    {
        Sim sim(11);
        QVERIFY(sim.fire(QSizeF(400, 300), Sim::Mode::burst, QPointF(0.5, 0.5), 100.0, false));
        // The celebration started at 100.0, so this frame has an elapsed time of zero.
        const auto first = sim.frame(100.0, 300, 2.6);
        QCOMPARE(int(first.size()), Sim::particleCount);  // all visible at the start
        for (size_t i = 0; i < first.size(); ++i) {
            const auto& d = first[i];
            const auto& p = sim.particles()[i];
            // Even at time zero the sway contributes sin(phase) swayAmp, so the pieces don't all
            // sit exactly at 200.
            QVERIFY(std::abs(d.x - (200 + std::sin(p.phase) * p.swayAmp)) < 1e-9);
            QVERIFY(std::abs(d.y - 150) < 1e-9);
            // Tumbling narrows a piece to no less than a quarter of its width; with the narrowest
            // streamer at 5 that makes 1.25.
            QVERIFY(d.width >= 0.25 * 5 - 1e-9);
            if (d.shape == Sim::Shape::ring)
                QVERIFY(d.lineWidth >= 1.4);
        }
        // Pieces that fell more than 40 points below the view are left out.
        const auto later = sim.frame(101.4, 300, 2.6);
        // The view is 300 high and the margin below it 40, hence 340.
        for (const auto& d : later)
            QVERIFY(d.y < 340);
        QVERIFY(int(later.size()) < Sim::particleCount);
        // Nothing is drawn past the duration, even before the clean-up ran.
        QVERIFY(sim.frame(102.61, 300, 2.6).empty());
        // frame() leaves the state alone: 2.61 s is past the duration, yet the celebration stays
        // active until cleanUp() is called.
        QVERIFY(sim.isActive());
    }

    void onlyTheNewestCleanUpTakesEffect()
    {
        Sim sim(5);
        const int first = *sim.fire(QSizeF(400, 300), Sim::Mode::burst, QPointF(0.5, 0.5), 0.0, false);
        const int second = *sim.fire(QSizeF(400, 300), Sim::Mode::burst, QPointF(0.5, 0.5), 1.0, false);
        QCOMPARE(second, first + 1);
        QCOMPARE(*sim.start(), 1.0);  // the clock restarted
        QVERIFY(!sim.cleanUp(first));  // due at 2.7 s: a newer celebration runs
        QVERIFY(sim.isActive());
        // Counted from the second start at 1.0 this is 1.7 s, well inside 2.6; counted from the
        // first it would be 2.7 and the frame empty.
        QVERIFY(!sim.frame(2.7, 300, 2.6).empty());
        QVERIFY(sim.cleanUp(second));
        QVERIFY(!sim.isActive());
        QVERIFY(sim.particles().empty());
        QVERIFY(sim.frame(2.8, 300, 2.6).empty());
    }

    void sameSeedSameConfetti()
    {
        // The seed is the sole source of chance, so two simulations fed alike must agree particle
        // by particle, order included.
        Sim a(42), b(42);
        a.fire(QSizeF(400, 300), Sim::Mode::rain, QPointF(), 0, false);
        b.fire(QSizeF(400, 300), Sim::Mode::rain, QPointF(), 0, false);
        QCOMPARE(a.particles().size(), b.particles().size());
        for (size_t i = 0; i < a.particles().size(); ++i)
            QCOMPARE(a.particles()[i].x0, b.particles()[i].x0);
    }
};

QTEST_GUILESS_MAIN(TestConfetti)
#include "tst_confetti.moc"
