/*
 * Creates the confetti particles of a celebration and computes where each one is at a given time.
 * fire draws all random values once and stores them with the start time; frame then derives
 * position, fade and width from the time elapsed since that start, without stepping any state, so
 * skipped or repeated frames do no harm. A celebration stays active until cleanUp is called with
 * its generation number, even when frame has nothing left to draw.
 */
#include "Views/Components/ConfettiSimulation.h"

#include <cmath>
#include <numbers>

namespace tidvex {

const std::array<QColor, 6>& ConfettiSimulation::palette()
{
    static const std::array<QColor, 6> colors{
        QColor::fromRgbF(0.27f, 0.56f, 1.0f), QColor::fromRgbF(0.3f, 0.8f, 0.56f),
        QColor::fromRgbF(1.0f, 0.66f, 0.3f),  QColor::fromRgbF(0.62f, 0.45f, 0.92f),
        QColor::fromRgbF(1.0f, 0.46f, 0.62f), QColor::fromRgbF(0.36f, 0.8f, 0.94f),
    };
    return colors;
}

ConfettiSimulation::ConfettiSimulation(uint32_t seed) : m_rng(seed) {}

double ConfettiSimulation::uniform(double a, double b)
{
    // Both ends included, as the tables say.
    std::uniform_real_distribution<double> d(a, std::nextafter(b, b + 1));
    // The distribution excludes its upper bound, so that bound is moved one step above b; the
    // minimum cuts off a result that lands on that step.
    return std::min(d(m_rng), b);
}

int ConfettiSimulation::integer(int a, int b)
{
    std::uniform_int_distribution<int> d(a, b);
    return d(m_rng);
}

ConfettiSimulation::Shape ConfettiSimulation::randomShape()
{
    // The bounds follow the order of Shape, both included; a new shape needs a higher upper bound
    // here and its own case in randomSize and frame.
    return static_cast<Shape>(integer(0, 2));
}

QColor ConfettiSimulation::randomColor()
{
    return palette()[static_cast<size_t>(integer(0, int(palette().size()) - 1))];
}

QSizeF ConfettiSimulation::randomSize(Shape shape)
{
    switch (shape) {
    case Shape::streamer: {
        const int w = integer(5, 8);
        const int h = integer(11, 16);
        return QSizeF(w, h);
    }
    case Shape::disc: {
        const int d = integer(7, 10);
        return QSizeF(d, d);
    }
    case Shape::ring: {
        const int d = integer(9, 13);
        return QSizeF(d, d);
    }
    }
    return {};
}

// Starts 10 to 60 points above the top edge, so pieces fall into view. With a fixed seed the order
// of these draws decides the values; moving a line changes every later particle.
ConfettiSimulation::Particle ConfettiSimulation::randomRain(double width)
{
    Particle p;
    p.x0 = uniform(0, std::max(width, 0.0));
    p.y0 = uniform(-60, -10);
    p.vy0 = uniform(90, 170);
    p.gravity = uniform(130, 210);
    p.drift = uniform(-40, 40);
    p.swayAmp = uniform(8, 26);
    p.swayFreq = uniform(1.4, 3.0);
    p.phase = uniform(0, 2 * std::numbers::pi);
    p.spin = uniform(-5, 5);
    p.tumbleSpeed = uniform(2.5, 5.5);
    p.fadeStart = uniform(1.3, 1.9);
    p.shape = randomShape();
    p.color = randomColor();
    p.size = randomSize(p.shape);
    return p;
}

ConfettiSimulation::Particle ConfettiSimulation::burst(QPointF origin)
{
    Particle p;
    const double angle = uniform(0, 2 * std::numbers::pi);
    const double speed = uniform(160, 340);
    p.x0 = origin.x();
    p.y0 = origin.y();
    // Y grows downwards, so the subtracted 140 to 220 throws the burst upwards. Speed 300 straight
    // down with a lift of 200 gives 100; straight up it gives -500.
    p.vy0 = std::sin(angle) * speed - uniform(140, 220);
    p.gravity = uniform(240, 340);
    p.drift = std::cos(angle) * speed;
    p.swayAmp = uniform(4, 14);
    p.swayFreq = uniform(1.4, 3.0);
    p.phase = uniform(0, 2 * std::numbers::pi);
    p.spin = uniform(-6, 6);
    p.tumbleSpeed = uniform(2.5, 5.5);
    p.fadeStart = uniform(1.0, 1.5);
    p.shape = randomShape();
    p.color = randomColor();
    p.size = randomSize(p.shape);
    return p;
}

// A refused call returns before any member changes, so a celebration already running carries on.
std::optional<int> ConfettiSimulation::fire(QSizeF viewSize, Mode mode, QPointF unitOrigin, double now,
                                            bool reduceMotion)
{
    if (reduceMotion)
        return std::nullopt;
    const double w = viewSize.width();
    // Written as a negation so that a NaN width is refused too.
    if (!(w > 0))
        return std::nullopt;
    std::vector<Particle> fresh;
    fresh.reserve(particleCount);
    if (mode == Mode::rain) {
        for (int i = 0; i < particleCount; ++i)
            fresh.push_back(randomRain(w));
    } else {
        const QPointF point(w * unitOrigin.x(), viewSize.height() * unitOrigin.y());
        for (int i = 0; i < particleCount; ++i)
            fresh.push_back(burst(point));
    }
    m_particles = std::move(fresh);
    m_start = now;
    return ++m_generation;
}

// A clean-up that comes late must not end a newer celebration: after firing 1 and then 2,
// cleanUp(1) returns false and 2 keeps running. The generation itself is not reset, so numbers are
// not reused.
bool ConfettiSimulation::cleanUp(int generation)
{
    if (generation != m_generation)
        return false;
    m_start.reset();
    m_particles.clear();
    return true;
}

double ConfettiSimulation::positionY(const Particle& p, double t)
{
    // With y0 -10, vy0 100 and gravity 200, one second gives -10 + 100 + 100 = 190.
    return p.y0 + p.vy0 * t + 0.5 * p.gravity * t * t;
}

double ConfettiSimulation::positionX(const Particle& p, double t)
{
    return p.x0 + p.drift * t + std::sin(p.swayFreq * t + p.phase) * p.swayAmp;
}

double ConfettiSimulation::opacity(const Particle& p, double t, double duration)
{
    if (t <= p.fadeStart)
        return 1.0;
    const double span = duration - p.fadeStart;
    if (!(span > 0))
        return 0.0;
    // With fadeStart 1.5 and duration 2.5, time 2.0 gives 1 - 0.5 / 1.0 = 0.5. Past the duration
    // this turns negative, which frame filters out.
    return 1.0 - (t - p.fadeStart) / span;
}

std::vector<ConfettiSimulation::Drawn> ConfettiSimulation::frame(double now, double viewHeight,
                                                                 double duration) const
{
    std::vector<Drawn> out;
    if (!m_start)
        return out;
    const double t = now - *m_start;
    if (t > duration)
        return out;
    out.reserve(m_particles.size());
    for (const Particle& p : m_particles) {
        const double y = positionY(p, t);
        // Only skipped for this frame; the stored particle stays until cleanUp or the next fire.
        if (y >= viewHeight + 40)
            continue;
        const double alpha = opacity(p, t, duration);
        if (alpha < 0 || alpha <= 0.01)
            continue;
        Drawn d;
        d.x = positionX(p, t);
        d.y = y;
        d.angle = p.spin * t;
        d.opacity = alpha;
        d.shape = p.shape;
        d.color = p.color;
        d.height = p.size.height();
        switch (p.shape) {
        case Shape::streamer:
            // The tumble scales the width between a quarter and the whole, so a streamer 8 wide
            // swings between 2 and 8 and does not vanish edge-on.
            d.width = p.size.width() * (std::abs(std::cos(p.phase + p.tumbleSpeed * t)) * 0.75 + 0.25);
            break;
        case Shape::disc:
            d.width = d.height;
            break;
        case Shape::ring:
            d.width = d.height;
            // The ring diameters of 9 to 13 give lines of 1.98 to 2.86.
            d.lineWidth = std::max(0.22 * d.height, 1.4);
            break;
        }
        out.push_back(d);
    }
    return out;
}

}  // namespace tidvex
