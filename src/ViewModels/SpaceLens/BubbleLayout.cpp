#include "ViewModels/SpaceLens/BubbleLayout.h"

#include <algorithm>
#include <cmath>

namespace tidvex {
namespace BubbleLayout {

namespace {

constexpr double angleStep = 0.35;
// Up to this candidate the angles are added up step by step, as the search is written, so
// that ordinary layouts come out the same to the last bit; further out (only a circle far
// larger than the first goes there) the k-th angle is k times the step.
constexpr int64_t summedAngles = 20000;
// Candidates tried for one circle once it clears the first; an ordinary folder needs about
// a thousand at most. Past that the circle goes to the first turn clear of every circle.
constexpr int64_t searchLimit = 4096;

// The spiral's candidate angles, θ_0 = 0, θ_k = θ_(k−1) + 0.35.
class Spiral {
public:
    double angle() const { return m_angle; }
    int64_t candidate() const { return m_k; }
    void next()
    {
        ++m_k;
        m_angle = m_k <= summedAngles ? m_angle + angleStep : double(m_k) * angleStep;
    }
    // Moves on to candidate `k` (never back).
    void skipTo(int64_t k)
    {
        if (k <= m_k)
            return;
        if (k <= summedAngles) {
            while (m_k < k)
                next();
        } else {
            m_k = k;
            m_angle = double(k) * angleStep;
        }
    }

private:
    int64_t m_k = 0;
    double m_angle = 0;
};

// The first candidate whose distance from the centre, `step` × θ, is at least `distance`,
// less a margin of two candidates for rounding: every earlier one lies well inside.
int64_t firstCandidateBeyond(double distance, double step)
{
    const double k = std::ceil(distance / step / angleStep) - 2;
    return k <= 0 ? 0 : int64_t(k);
}

}  // namespace

std::vector<Placement> pack(const std::vector<int64_t>& sizes, QSizeF canvas, double padding)
{
    const double W = canvas.width(), H = canvas.height();
    if (sizes.empty() || !(W > 0) || !(H > 0))
        return {};
    // A canvas no larger than the padding on both sides leaves no room: the scale would be
    // zero or negative and every circle would collapse or flip.
    if (!(W - 2 * padding > 0) || !(H - 2 * padding > 0))
        return {};

    const double reference = double(std::max<int64_t>(sizes.front(), 1));
    const size_t n = sizes.size();
    std::vector<double> r(n), x(n, 0), y(n, 0);
    for (size_t i = 0; i < n; ++i)
        r[i] = 100.0 * std::max(0.12, std::sqrt(double(std::max<int64_t>(sizes[i], 0)) / reference));

    // Each circle takes the first free candidate along the spiral around the first circle.
    // The walk starts where the spiral leaves the first circle behind (no earlier candidate
    // can be free), so a tiny first circle beside a huge one costs no long walk; and where
    // the walk would still be long it goes to the first turn clear of every placed circle.
    const double step = r[0] / 40.0;
    double reach = r[0];  // the farthest edge of a placed circle from the centre
    for (size_t i = 1; i < n; ++i) {
        Spiral spiral;
        const int64_t start = firstCandidateBeyond(r[0] + r[i] + 1, step);
        spiral.skipTo(start);
        for (;;) {
            if (spiral.candidate() - start == searchLimit)
                spiral.skipTo(firstCandidateBeyond(reach + r[i] + 2, step) + 2);
            const double theta = spiral.angle();
            const double cx = std::cos(theta) * step * theta;
            const double cy = std::sin(theta) * step * theta;
            bool fits = true;
            for (size_t j = 0; j < i; ++j) {
                const double dx = cx - x[j], dy = cy - y[j];
                const double gap = r[j] + r[i] + 1;
                if (dx * dx + dy * dy < gap * gap) {
                    fits = false;
                    break;
                }
            }
            if (fits) {
                x[i] = cx;
                y[i] = cy;
                break;
            }
            spiral.next();
        }
        reach = std::max(reach, std::hypot(x[i], y[i]) + r[i]);
    }

    double minX = x[0] - r[0], maxX = x[0] + r[0], minY = y[0] - r[0], maxY = y[0] + r[0];
    for (size_t i = 1; i < n; ++i) {
        minX = std::min(minX, x[i] - r[i]);
        maxX = std::max(maxX, x[i] + r[i]);
        minY = std::min(minY, y[i] - r[i]);
        maxY = std::max(maxY, y[i] + r[i]);
    }
    const double w = std::max(maxX - minX, 1.0), h = std::max(maxY - minY, 1.0);
    const double s = std::min((W - 2 * padding) / w, (H - 2 * padding) / h);
    const double midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;

    std::vector<Placement> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.push_back({int(i), QPointF((x[i] - midX) * s + W / 2, (y[i] - midY) * s + H / 2), r[i] * s});
    return out;
}

}  // namespace BubbleLayout

const std::vector<BubbleLayout::Placement>& BubbleLayoutCache::placements(const std::optional<QUuid>& nodeID,
                                                                          const std::vector<int64_t>& sizes,
                                                                          QSizeF canvas)
{
    if (m_key && m_key->nodeID == nodeID && m_key->sizes == sizes && m_key->canvas.width() == canvas.width() &&
        m_key->canvas.height() == canvas.height())
        return m_cached;
    m_cached = BubbleLayout::pack(sizes, canvas, padding);
    ++m_packCount;
    m_key = Key{nodeID, sizes, canvas};
    return m_cached;
}

}  // namespace tidvex
