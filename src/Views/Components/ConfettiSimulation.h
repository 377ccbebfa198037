#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace tidvex {

// The confetti celebration without any drawing: particle creation, the closed-form motion
// of each particle and the celebration's life cycle. Times are seconds on a caller's clock,
// so tests can drive it with a fake one; randomness comes from an injectable generator.
class ConfettiSimulation {
public:
    enum class Shape { streamer, disc, ring };
    enum class Mode { burst, rain };

    struct Particle {
        double x0 = 0, y0 = 0;
        double vy0 = 0;
        double gravity = 0;
        double drift = 0;
        double swayAmp = 0;
        double swayFreq = 0;
        double phase = 0;
        double spin = 0;
        double tumbleSpeed = 0;
        double fadeStart = 0;
        QColor color;
        QSizeF size;  // streamer: width and length; disc and ring: height is the diameter
        Shape shape = Shape::disc;
    };

    // One particle as drawn at a moment: centre, turn, opacity and drawn size.
    struct Drawn {
        double x = 0, y = 0;
        double angle = 0;  // radians
        double opacity = 1;
        double width = 0;  // streamer: after the tumble
        double height = 0;
        double lineWidth = 0;  // ring only
        Shape shape = Shape::disc;
        QColor color;
    };

    static constexpr int particleCount = 90;
    static const std::array<QColor, 6>& palette();

    explicit ConfettiSimulation(uint32_t seed = std::random_device{}());

    // U[a, b] and I[a, b] as the particle tables use them.
    double uniform(double a, double b);
    int integer(int a, int b);

    Particle randomRain(double width);
    Particle burst(QPointF origin);

    // Starts a celebration at `now` unless reduce motion is on or the view has no width yet.
    // Returns the new generation, absent when nothing was fired.
    std::optional<int> fire(QSizeF viewSize, Mode mode, QPointF unitOrigin, double now, bool reduceMotion);
    // The clean-up job of a celebration: returns the view to idle only when no newer one has
    // begun since. Returns whether it did.
    bool cleanUp(int generation);

    bool isActive() const { return m_start.has_value(); }
    int generation() const { return m_generation; }
    const std::vector<Particle>& particles() const { return m_particles; }
    std::optional<double> start() const { return m_start; }

    // What to draw at `now` for a view of the given height and a celebration of `duration`
    // seconds: nothing when idle or past the duration; particles that fell more than 40
    // points below the view or faded to 1 % or less are left out.
    std::vector<Drawn> frame(double now, double viewHeight, double duration) const;

    static double positionY(const Particle& p, double t);
    static double positionX(const Particle& p, double t);
    // 1 until fadeStart, then falling linearly to 0 at `duration`. A fade span that is zero
    // or negative cannot divide: past fadeStart the particle is simply gone.
    static double opacity(const Particle& p, double t, double duration);

private:
    Shape randomShape();
    QColor randomColor();
    QSizeF randomSize(Shape shape);

    std::mt19937 m_rng;
    std::vector<Particle> m_particles;
    std::optional<double> m_start;
    int m_generation = 0;
};

}  // namespace tidvex
