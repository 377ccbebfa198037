#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SpaceLens/SegmentedArray.h"
#include "SpaceLens/SpaceLensNodeId.h"

namespace tidvex {

// The packed store behind a Space Lens size tree. A scan of a whole disk makes one node per
// folder, so a node costs one 32-byte record, one 4-byte entry in its parent's child list
// and its name's bytes: no path, no id and no allocation of its own.
//
// - A node's path is its parent's path, "/" and its name; only the root (and nodes built by
//   hand) keep a path of their own.
// - A folder's folded bytes are not stored: a folder's size is always its folded bytes plus
//   its children's sizes (removeChild keeps both sides equal), so they are that difference.
//   Nodes with their own path keep them, as a tree built by hand need not add up.
// - A node's id is computed from the tree's random nonce and the node's index by a bijective
//   mix (see idOf): unique within the tree, random-looking across trees, a version-4 UUID.
// - Records, child lists and names live in segmented arrays whose elements never move, so
//   the scan's threads append concurrently (addNode, addChildren are thread-safe) while each
//   writes only records it created. Everything else (sizes, removeChild) is for one thread
//   at a time once the tree is built.
class SpaceLensTree {
public:
    static constexpr uint32_t noNode = UINT32_MAX;

    enum Flag : uint8_t {
        isDirectory = 1,
        isPackage = 2,
        isAccessDenied = 4,
        ownPath = 8,  // path and name kept in m_ownPaths rather than derived
    };

    struct Record {
        int64_t size;
        uint32_t parent;      // noNode for the root
        uint32_t firstChild;  // into the child list array
        uint32_t childCount;
        int32_t prunedCount;
        uint32_t nameOffset;  // into the name arena
        uint16_t nameLength;
        uint8_t flags;
        uint8_t unused;
    };
    static_assert(sizeof(Record) == 32);

    static std::shared_ptr<SpaceLensTree> create();
    SpaceLensTree(const SpaceLensTree&) = delete;
    SpaceLensTree& operator=(const SpaceLensTree&) = delete;

    // A new node below `parent` (noNode for none) with no children and nothing folded;
    // noNode when the store is full. Thread-safe. `name` must be at most 65,535 bytes
    // (file names are at most 255).
    uint32_t addNode(uint32_t parent, std::string_view name, uint8_t flags, int64_t size);
    // A new node that keeps its own path and name (the root, nodes built by hand); not
    // thread-safe with readers of that node.
    uint32_t addNodeWithPath(uint32_t parent, std::string path, std::string name, uint8_t flags, int64_t size);
    // Reserves a child list of `count` entries and returns its first slot (noNode when
    // full). Thread-safe.
    uint32_t addChildren(uint32_t count);

    Record& record(uint32_t node) { return m_records[node]; }
    const Record& record(uint32_t node) const { return m_records[node]; }
    uint32_t& childSlot(uint32_t slot) { return m_children[slot]; }
    uint32_t childSlot(uint32_t slot) const { return m_children[slot]; }
    uint32_t child(uint32_t node, uint32_t position) const
    {
        return m_children[m_records[node].firstChild + position];
    }

    std::string_view name(uint32_t node) const;
    // Bytes of the items folded directly into `node` (0 for a leaf).
    int64_t prunedSize(uint32_t node) const;
    // Kept for nodes with their own path only; for the others it follows from the sizes.
    void setPrunedSize(uint32_t node, int64_t bytes);
    // The parent chain's names joined below the nearest node with its own path.
    std::string path(uint32_t node) const;
    SpaceLensNodeId idOf(uint32_t node) const;

    // Takes the child at `position` out of `node`'s list (the others keep their order) and
    // subtracts its size from `node` and every ancestor. The child's own record stays.
    void removeChildAt(uint32_t node, uint32_t position);

    // What the store holds, for the benchmark's per-node figure.
    struct Usage {
        uint64_t nodes = 0;
        uint64_t recordBytes = 0;
        uint64_t childListBytes = 0;
        uint64_t nameBytes = 0;
    };
    Usage usage() const;

private:
    SpaceLensTree();

    SegmentedArray<Record, 8> m_records;
    SegmentedArray<uint32_t, 10> m_children;
    SegmentedArray<char, 12> m_names;
    std::atomic<uint64_t> m_nodeCount{0};
    uint64_t m_nonce[2];
    struct OwnPath {
        std::string path;
        std::string name;
        int64_t prunedSize = 0;
    };
    std::unordered_map<uint32_t, OwnPath> m_ownPaths;
};

}  // namespace tidvex
