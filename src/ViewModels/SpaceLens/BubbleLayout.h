#pragma once

#include <QPointF>
#include <QSizeF>
#include <QUuid>
#include <cstdint>
#include <optional>
#include <vector>

namespace tidvex {

// Packs byte sizes into non-overlapping circles along a spiral around the first one, then
// scales the group uniformly and centres it in the canvas. Pure: no state, no randomness.
namespace BubbleLayout {

struct Placement {
    int index = 0;     // position of the size in the input list
    QPointF center;    // canvas coordinates, origin top-left
    double radius = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// One placement per size, in input order; empty for no sizes, a canvas without area, or a
// canvas not larger than twice the padding in either direction (nothing would fit).
std::vector<Placement> pack(const std::vector<int64_t>& sizes, QSizeF canvas, double padding);

}  // namespace BubbleLayout

// Keeps the last layout while the folder, the sizes and the canvas stay the same, so a
// redraw for a hover or a selection does not search again.
class BubbleLayoutCache {
public:
    static constexpr double padding = 10;
    const std::vector<BubbleLayout::Placement>& placements(const std::optional<QUuid>& nodeID,
                                                          const std::vector<int64_t>& sizes, QSizeF canvas);
    int packCount() const { return m_packCount; }

private:
    struct Key {
        std::optional<QUuid> nodeID;
        std::vector<int64_t> sizes;
        QSizeF canvas;
    };
    std::optional<Key> m_key;
    std::vector<BubbleLayout::Placement> m_cached;
    int m_packCount = 0;
};

}  // namespace tidvex
