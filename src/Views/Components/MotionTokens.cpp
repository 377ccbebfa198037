/*
 * Turns spring parameters and fixed Bezier control points into the duration and curve maps that
 * QML animations play. spring() samples a SpringCurve once and keeps the map for later calls,
 * while the standard eases all go through cubic(), which stores nothing.
 */
#include "Views/Components/MotionTokens.h"

#include <cmath>

#include "Views/Components/SpringCurve.h"

namespace tidvex {

QVariantMap MotionTokens::spring(double response, double dampingFraction) const
{
    // The doubles are compared exactly, so every distinct pair adds an entry, and entries stay as
    // long as the object.
    const auto key = qMakePair(response, dampingFraction);
    auto it = m_springs.constFind(key);
    if (it != m_springs.constEnd())
        return *it;
    const SpringCurve curve(response, dampingFraction);
    QVariantList points;
    for (const QPointF& p : curve.bezierPoints()) {
        points.append(p.x());
        points.append(p.y());
    }
    QVariantMap entry{{"duration", int(std::lround(curve.settlingDuration() * 1000))},
                      {"curve", points}};
    m_springs.insert(key, entry);
    return entry;
}

QVariantMap MotionTokens::cubic(double seconds, double x1, double y1, double x2, double y2)
{
    // Negative seconds count as 0, and 0.12 gives 120 ms. The closing 1.0, 1.0 ends the single
    // segment at the target.
    return {{"duration", int(std::lround(std::max(seconds, 0.0) * 1000))},
            {"curve", QVariantList{x1, y1, x2, y2, 1.0, 1.0}}};
}

QVariantMap MotionTokens::easeIn(double seconds) const { return cubic(seconds, 0.42, 0, 1, 1); }
QVariantMap MotionTokens::easeOut(double seconds) const { return cubic(seconds, 0, 0, 0.58, 1); }
QVariantMap MotionTokens::easeInOut(double seconds) const { return cubic(seconds, 0.42, 0, 0.58, 1); }
QVariantMap MotionTokens::linear(double seconds) const
{
    return cubic(seconds, 1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3);
}

}  // namespace tidvex
