#include "ViewModels/SpaceLens/BubbleLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
// The same for a circle whose search starts far out, beyond the summed angles: one turn there
// moves the spiral out by 2π × step, nothing beside circles thousands of times the first, so
// a longer walk than four turns only goes round the same gaps again.
constexpr int64_t farSearchLimit = 72;
// Candidate numbers stay where a double counts them exactly; no layout comes near.
constexpr double lastCandidate = 9007199254740992.0;  // 2^53

// The spiral's candidate centres, θ_0 = 0, θ_k = θ_(k−1) + 0.35, at distance step × θ_k.
// Near the first circle, where every circle's search passes, θ is added up as the walk adds it
// (from a kept sum every 64 candidates, which gives the same bits) and the first centres are
// kept once computed, so ordinary layouts come out exactly as the walk's and each circle's
// search does not compute the same sines and cosines again. Far out, the direction is carried
// from one candidate to the next by a rotation: the sine and cosine of an angle of millions of
// radians cost a long reduction each, and there the centres need not match any other
// computation, as every candidate is checked where it really lies.
class Spiral {
public:
    explicit Spiral(double step) : m_step(step) {}

    // Starts a circle's search at candidate `k`.
    void start(int64_t k) { moveTo(k); }
    // Moves on to candidate `k` (never back).
    void skipTo(int64_t k)
    {
        if (k > m_k)
            moveTo(k);
    }
    void next()
    {
        ++m_k;
        if (m_k <= summedAngles) {
            m_theta += angleStep;
            loadNear();
        } else if (m_k == summedAngles + 1) {
            moveTo(m_k);
        } else {
            const double c = m_cos * stepCos - m_sin * stepSin;
            m_sin = m_sin * stepCos + m_cos * stepSin;
            m_cos = c;
            const double distance = m_step * (double(m_k) * angleStep);
            m_x = m_cos * distance;
            m_y = m_sin * distance;
        }
    }
    int64_t candidate() const { return m_k; }
    double x() const { return m_x; }
    double y() const { return m_y; }

private:
    static constexpr size_t sumInterval = 64;
    static constexpr size_t keptCentres = 4096;

    void moveTo(int64_t k)
    {
        m_k = k;
        if (k <= summedAngles) {
            const size_t at = size_t(k) / sumInterval;
            while (m_sums.size() <= at) {
                double theta = m_sums.back();
                for (size_t i = 0; i < sumInterval; ++i)
                    theta += angleStep;
                m_sums.push_back(theta);
            }
            m_theta = m_sums[at];
            for (size_t i = at * sumInterval; i < size_t(k); ++i)
                m_theta += angleStep;
            loadNear();
            return;
        }
        const double theta = double(k) * angleStep;
        const double reduced = std::remainder(theta, 2 * std::numbers::pi);
        m_cos = std::cos(reduced);
        m_sin = std::sin(reduced);
        m_x = m_cos * (m_step * theta);
        m_y = m_sin * (m_step * theta);
    }

    // The centre of near candidate m_k at angle m_theta, as the walk computes it.
    void loadNear()
    {
        const size_t k = size_t(m_k);
        if (k >= keptCentres) {
            m_x = std::cos(m_theta) * m_step * m_theta;
            m_y = std::sin(m_theta) * m_step * m_theta;
            return;
        }
        if (m_kept.size() <= k)
            m_kept.resize(k + 1, {std::nan(""), 0});
        auto& [x, y] = m_kept[k];
        if (std::isnan(x)) {
            x = std::cos(m_theta) * m_step * m_theta;
            y = std::sin(m_theta) * m_step * m_theta;
        }
        m_x = x;
        m_y = y;
    }

    static inline const double stepCos = std::cos(angleStep);
    static inline const double stepSin = std::sin(angleStep);

    const double m_step;
    std::vector<double> m_sums{0.0};  // θ of every 64th candidate, added up
    std::vector<std::pair<double, double>> m_kept;  // centres of the first candidates (x NaN: not yet)
    int64_t m_k = 0;
    double m_theta = 0;  // near: the angle of candidate m_k
    double m_x = 0, m_y = 0;
    double m_cos = 1, m_sin = 0;  // far out: the direction of candidate m_k
};

// The first candidate whose distance from the centre, `step` × θ, is at least `distance`,
// less a margin of two candidates for rounding: every earlier one lies well inside.
int64_t firstCandidateBeyond(double distance, double step)
{
    const double k = std::min(std::ceil(distance / step / angleStep) - 2, lastCandidate);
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
    Spiral spiral(step);
    size_t blocker = 0;  // the circle that refused the last candidate: checked first
    for (size_t i = 1; i < n; ++i) {
        const int64_t start = firstCandidateBeyond(r[0] + r[i] + 1, step);
        const int64_t limit = start > summedAngles ? farSearchLimit : searchLimit;
        spiral.start(start);
        for (;;) {
            if (spiral.candidate() - start == limit)
                spiral.skipTo(firstCandidateBeyond(reach + r[i] + 2, step) + 2);
            const double cx = spiral.x(), cy = spiral.y();
            // The same test for every circle, the one that refused the last candidate first:
            // the next candidate lies close by and usually falls in it too.
            const auto overlaps = [&](size_t j) {
                const double dx = cx - x[j], dy = cy - y[j];
                const double gap = r[j] + r[i] + 1;
                return dx * dx + dy * dy < gap * gap;
            };
            bool fits = blocker >= i || !overlaps(blocker);
            for (size_t j = 0; fits && j < i; ++j) {
                if (j != blocker && overlaps(j)) {
                    blocker = j;
                    fits = false;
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
