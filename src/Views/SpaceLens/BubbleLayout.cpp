/*
 * Packs one circle per size into a canvas. Radii are set in free units, each circle moves outward
 * along a spiral until it overlaps no earlier one, and the whole group is then scaled and centred.
 * The order of the sizes matters: the first sets the reference and sits at the origin. The cache
 * repeats the last result while its inputs stay the same.
 */
#include "Views/SpaceLens/BubbleLayout.h"

#include <algorithm>
#include <cmath>

namespace tidvex {
namespace BubbleLayout {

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
    // The square root makes area follow size: sizes 100, 25 and 1 give radii 100, 50 and 12, the
    // last raised from 10 by the floor.
    for (size_t i = 0; i < n; ++i)
        r[i] = 100.0 * std::max(0.12, std::sqrt(double(std::max<int64_t>(sizes[i], 0)) / reference));

    const double step = r[0] / 40.0;
    for (size_t i = 1; i < n; ++i) {
        double theta = 0;
        // Ends because the spiral's distance from the origin keeps growing past the circles
        // already placed.
        for (;;) {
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
            theta += 0.35;
        }
    }

    double minX = x[0] - r[0], maxX = x[0] + r[0], minY = y[0] - r[0], maxY = y[0] + r[0];
    for (size_t i = 1; i < n; ++i) {
        minX = std::min(minX, x[i] - r[i]);
        maxX = std::max(maxX, x[i] + r[i]);
        minY = std::min(minY, y[i] - r[i]);
        maxY = std::max(maxY, y[i] + r[i]);
    }
    const double w = std::max(maxX - minX, 1.0), h = std::max(maxY - minY, 1.0);
    // The smaller ratio fits both directions and keeps the circles round.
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
    // Sides are compared exactly, since QSizeF's own equality is approximate. The returned
    // reference shows new contents after the next call that misses.
    if (m_key && m_key->nodeID == nodeID && m_key->sizes == sizes && m_key->canvas.width() == canvas.width() &&
        m_key->canvas.height() == canvas.height())
        return m_cached;
    m_cached = BubbleLayout::pack(sizes, canvas, padding);
    ++m_packCount;
    m_key = Key{nodeID, sizes, canvas};
    return m_cached;
}

}  // namespace tidvex
