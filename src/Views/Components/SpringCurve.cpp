/*
 * Solves a damped spring in closed form and fits it with Bezier segments. value() and velocity()
 * share the same three damping cases and must be changed together, since bezierPoints() takes
 * positions from one and slopes from the other. settlingDuration() sets the time span that those
 * segments are normalised to.
 */
#include "Views/Components/SpringCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tidvex {

SpringCurve::SpringCurve(double response, double dampingFraction)
    : m_response(std::max(response, 0.001)), m_damping(std::max(dampingFraction, 0.0))
{
}

// Displacement x(t) from the target (1 at t = 0, at rest), and its derivative.
double SpringCurve::value(double t) const
{
    if (t <= 0)
        return 0;
    const double w0 = 2 * std::numbers::pi / m_response;
    const double z = m_damping;
    double x;
    if (z < 1) {
        const double a = z * w0;
        const double b = w0 * std::sqrt(1 - z * z);
        x = std::exp(-a * t) * (std::cos(b * t) + (a / b) * std::sin(b * t));
    } else if (z == 1) {
        // Critical damping needs its own formula: b would be 0 in the branch above, and r1 and r2
        // would coincide in the one below.
        x = std::exp(-w0 * t) * (1 + w0 * t);
    } else {
        const double s = std::sqrt(z * z - 1);
        const double r1 = -w0 * (z - s);
        const double r2 = -w0 * (z + s);
        // Both roots are negative, and the weights make x start at 1 with zero speed.
        x = (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
    }
    return 1 - x;
}

double SpringCurve::velocity(double t) const
{
    if (t < 0)
        return 0;
    const double w0 = 2 * std::numbers::pi / m_response;
    const double z = m_damping;
    double dx;
    if (z < 1) {
        const double a = z * w0;
        const double b = w0 * std::sqrt(1 - z * z);
        // The cosine terms cancel in the derivative, and a * a + b * b = w0 * w0 leaves this
        // single sine.
        dx = -std::exp(-a * t) * std::sin(b * t) * (w0 * w0) / b;
    } else if (z == 1) {
        dx = -w0 * w0 * t * std::exp(-w0 * t);
    } else {
        const double s = std::sqrt(z * z - 1);
        const double r1 = -w0 * (z - s);
        const double r2 = -w0 * (z + s);
        dx = r1 * r2 * (std::exp(r1 * t) - std::exp(r2 * t)) / (r2 - r1);
    }
    return -dx;
}

double SpringCurve::settlingDuration() const
{
    const double w0 = 2 * std::numbers::pi / m_response;
    const double z = m_damping;
    if (z <= 0)
        return 10.0;  // undamped: never settles; cap it
    if (z < 1) {
        // |x| <= e^{-a t} * sqrt(1 + (a/b)^2)
        const double a = z * w0;
        const double b = w0 * std::sqrt(1 - z * z);
        const double amplitude = std::sqrt(1 + (a / b) * (a / b));
        // Solves the bound for the time it meets the threshold: response 0.5 and damping 0.85 give
        // amplitude 1.90, a = 10.7 and about 0.71 s.
        return std::log(amplitude / settleThreshold) / a;
    }
    // Critically and over-damped: x falls monotonically; find the crossing numerically.
    double lo = 0, hi = m_response;
    // Doubles hi until it lies past the crossing or reaches 60 s. Critical damping with response 1
    // stops at 2.
    while (1 - value(hi) > settleThreshold && hi < 60)
        hi *= 2;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (1 - value(mid) > settleThreshold ? lo : hi) = mid;
    }
    // hi is the side already within the threshold, unless the 60 s cap ended the search.
    return hi;
}

std::vector<QPointF> SpringCurve::bezierPoints() const
{
    const double duration = settlingDuration();
    std::vector<QPointF> points;
    points.reserve(segmentCount * 3);
    // Segment ends crowd towards the start, where a spring moves fastest and turns most.
    auto boundary = [](int i) { return std::pow(double(i) / segmentCount, 1.6); };
    // With 8 segments the first covers about 3.6% of the time and the last about 19%.
    for (int i = 0; i < segmentCount; ++i) {
        const double u0 = boundary(i);
        const double u1 = boundary(i + 1);
        const double h = u1 - u0;  // normalised time of this segment
        const double y0 = value(u0 * duration);
        // The spring may still be up to 0.001 away here, so the last end is set to exactly 1 and
        // its slope to 0.
        const double y1 = (i + 1 == segmentCount) ? 1.0 : value(u1 * duration);
        // Slopes in normalised time.
        const double d0 = velocity(u0 * duration) * duration;
        const double d1 = (i + 1 == segmentCount) ? 0.0 : velocity(u1 * duration) * duration;
        // A cubic's end slope is three times the step to its control point, hence a third of h
        // along each slope.
        points.emplace_back(u0 + h / 3, y0 + d0 * h / 3);
        points.emplace_back(u1 - h / 3, y1 - d1 * h / 3);
        points.emplace_back(i + 1 == segmentCount ? 1.0 : u1, y1);
    }
    return points;
}

QEasingCurve SpringCurve::easingCurve() const
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    const auto points = bezierPoints();
    for (size_t i = 0; i + 2 < points.size(); i += 3)
        curve.addCubicBezierSegment(points[i], points[i + 1], points[i + 2]);
    return curve;
}

}  // namespace tidvex
