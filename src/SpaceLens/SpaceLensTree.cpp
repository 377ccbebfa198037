#include "SpaceLens/SpaceLensTree.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace tidvex {

namespace {

// The finaliser of splitmix64: a bijection of 64-bit words that scatters every input bit.
uint64_t mix(uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

std::shared_ptr<SpaceLensTree> SpaceLensTree::create()
{
    return std::shared_ptr<SpaceLensTree>(new SpaceLensTree);
}

SpaceLensTree::SpaceLensTree()
{
    std::random_device device;
    m_nonce[0] = (uint64_t(device()) << 32) ^ device();
    m_nonce[1] = (uint64_t(device()) << 32) ^ device();
}

uint32_t SpaceLensTree::addNode(uint32_t parent, std::string_view name, uint8_t flags, int64_t size)
{
    const uint32_t index = m_records.reserve(1);
    if (index == SegmentedArray<Record, 8>::npos)
        return noNode;
    const uint16_t length = uint16_t(std::min<size_t>(name.size(), UINT16_MAX));
    uint32_t offset = 0;
    if (length > 0) {
        offset = m_names.reserve(length);
        if (offset == SegmentedArray<char, 12>::npos)
            return noNode;  // the reserved record stays unused
        std::memcpy(&m_names[offset], name.data(), length);
    }
    m_records[index] = Record{size, parent, 0, 0, 0, offset, length, flags, 0};
    m_nodeCount.fetch_add(1, std::memory_order_relaxed);
    return index;
}

uint32_t SpaceLensTree::addNodeWithPath(uint32_t parent, std::string path, std::string name, uint8_t flags,
                                        int64_t size)
{
    const uint32_t index = addNode(parent, {}, uint8_t(flags | ownPath), size);
    if (index != noNode)
        m_ownPaths.emplace(index, OwnPath{std::move(path), std::move(name), 0});
    return index;
}

uint32_t SpaceLensTree::addChildren(uint32_t count)
{
    const uint32_t first = m_children.reserve(count);
    return first == SegmentedArray<uint32_t, 10>::npos ? noNode : first;
}

std::string_view SpaceLensTree::name(uint32_t node) const
{
    const Record& r = m_records[node];
    if (r.flags & ownPath)
        return m_ownPaths.at(node).name;
    return r.nameLength ? std::string_view(&m_names[r.nameOffset], r.nameLength) : std::string_view();
}

int64_t SpaceLensTree::prunedSize(uint32_t node) const
{
    const Record& r = m_records[node];
    if (r.flags & ownPath)
        return m_ownPaths.at(node).prunedSize;
    if (!(r.flags & isDirectory))
        return 0;
    int64_t bytes = r.size;
    for (uint32_t i = 0; i < r.childCount; ++i)
        bytes -= m_records[m_children[r.firstChild + i]].size;
    return bytes;
}

void SpaceLensTree::setPrunedSize(uint32_t node, int64_t bytes)
{
    if (m_records[node].flags & ownPath)
        m_ownPaths.at(node).prunedSize = bytes;
}

std::string SpaceLensTree::path(uint32_t node) const
{
    // Walk up to the nearest node with a path of its own, then append the names on the way
    // back down; iterative, so a deep tree costs no stack.
    std::vector<uint32_t> chain;
    uint32_t at = node;
    while (!(m_records[at].flags & ownPath)) {
        chain.push_back(at);
        at = m_records[at].parent;
        if (at == noNode)
            break;
    }
    std::string out = at == noNode ? std::string() : m_ownPaths.at(at).path;
    size_t length = out.size();
    for (uint32_t n : chain)
        length += 1 + m_records[n].nameLength;
    out.reserve(length);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (out.empty() || out.back() != '/')
            out.push_back('/');
        out.append(name(*it));
    }
    return out;
}

SpaceLensNodeId SpaceLensTree::idOf(uint32_t node) const
{
    // v is a bijection of the index; its 64 bits all survive in the 122 free bits of a
    // version-4 UUID (60 in the high word around the version nibble, 4 in the low word), so
    // two nodes of one tree never share an id. The other 58 bits only look random.
    const uint64_t v = mix(uint64_t(node) + m_nonce[0]);
    const uint64_t w = mix(v ^ m_nonce[1]);
    const uint64_t top = v >> 4;  // 60 bits
    SpaceLensNodeId id;
    id.high = ((top >> 12) << 16) | 0x4000 | (top & 0xfff);
    id.low = 0x8000000000000000ULL | ((v & 0xf) << 58) | (w & ((uint64_t(1) << 58) - 1));
    return id;
}

void SpaceLensTree::removeChildAt(uint32_t node, uint32_t position)
{
    Record& r = m_records[node];
    if (position >= r.childCount)
        return;
    const uint32_t removed = m_children[r.firstChild + position];
    for (uint32_t i = position; i + 1 < r.childCount; ++i)
        m_children[r.firstChild + i] = m_children[r.firstChild + i + 1];
    --r.childCount;
    const int64_t bytes = m_records[removed].size;
    for (uint32_t at = node; at != noNode; at = m_records[at].parent)
        m_records[at].size -= bytes;
}

SpaceLensTree::Usage SpaceLensTree::usage() const
{
    Usage u;
    u.nodes = m_nodeCount.load(std::memory_order_relaxed);
    u.recordBytes = m_records.reservedCount() * sizeof(Record);
    u.childListBytes = m_children.reservedCount() * sizeof(uint32_t);
    u.nameBytes = m_names.reservedCount();
    return u;
}

}  // namespace tidvex
