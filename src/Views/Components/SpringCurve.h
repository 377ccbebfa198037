#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <vector>

namespace tidvex {

// A spring given by response (seconds) and damping fraction, as the motion tokens write
// it, turned into a duration and an easing curve that QML animations can play. The motion
// is the damped harmonic oscillator with stiffness (2 pi / response)^2 and damping
// 4 pi * dampingFraction / response (unit mass), released from rest one unit away.
class SpringCurve {
public:
    // Settles when the remaining distance can no longer exceed this share of the way.
    static constexpr double settleThreshold = 0.001;
    // Qt 6.4's Bezier spline easing writes out of bounds beyond 8 segments.
    static constexpr int segmentCount = 8;

    SpringCurve(double response, double dampingFraction);

    double response() const { return m_response; }
    double dampingFraction() const { return m_damping; }

    // Progress (0 at rest, 1 at the target; above 1 while overshooting) t seconds after
    // the start.
    double value(double t) const;
    // d value / dt at t seconds.
    double velocity(double t) const;
    // Seconds until the motion stays within settleThreshold of the target.
    double settlingDuration() const;

    // The curve over the settling duration as cubic Bezier segments in normalised time,
    // each segment three points (two controls and the end), ending at (1, 1): the form of
    // QML's easing.bezierCurve. Segments are cubic Hermite pieces of value and velocity, so
    // the curve follows the spring closely, overshoot included.
    std::vector<QPointF> bezierPoints() const;
    QEasingCurve easingCurve() const;

private:
    double m_response;
    double m_damping;
};

}  // namespace tidvex
