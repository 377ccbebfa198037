/*
 * Builds, shrinks and tears down the size tree. A node is created with its total already computed
 * by the caller, then adopts its children by pointing their weak parent links at itself. Removing
 * a child later walks those links upward, so the totals above stay in step with the list.
 * Destruction flattens the subtree into a work list.
 */
#include "Models/SpaceLensNode.h"

#include <algorithm>
#include <random>

namespace tidvex {

QUuid makeNodeId()
{
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    // Two 64-bit draws fill the 16 bytes, most significant byte first: the shift is 56 for i = 0
    // and 0 for i = 7.
    const uint64_t high = generator();
    const uint64_t low = generator();
    uint8_t bytes[16];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = uint8_t(high >> (56 - 8 * i));
        bytes[8 + i] = uint8_t(low >> (56 - 8 * i));
    }
    // The masks overwrite only the marker bits: 0xff becomes 0x4f here and 0xbf in byte 8.
    bytes[6] = uint8_t((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = uint8_t((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes), 16));
}

namespace {
std::string lastComponentOf(const std::string& path)
{
    // Trailing slashes are skipped by moving `end`: for "/a/b//" it drops from 6 to 4, the slash
    // is found at 2, and "b" is returned.
    size_t end = path.size();
    while (end > 1 && path[end - 1] == '/')
        --end;
    if (end == 1 && path[0] == '/')
        return "/";
    size_t slash = path.rfind('/', end - 1);
    return slash == std::string::npos ? path.substr(0, end) : path.substr(slash + 1, end - slash - 1);
}
}  // namespace

SpaceLensNode::SpaceLensNode(Token, std::string url_, std::string name_, bool isDirectory_, bool isPackage_,
                             int64_t size_, int prunedCount_, int64_t prunedSize_)
    : id(makeNodeId()),
      url(std::move(url_)),
      name(std::move(name_)),
      isDirectory(isDirectory_),
      isPackage(isPackage_),
      size(size_),
      prunedCount(prunedCount_),
      prunedSize(prunedSize_)
{
}

SpaceLensNode::Ptr SpaceLensNode::make(std::string url, std::optional<std::string> name, bool isDirectory,
                                       bool isPackage, int64_t size, std::vector<Ptr> children, int prunedCount,
                                       int64_t prunedSize)
{
    // The name must be derived before the next statement moves `url` away.
    std::string shown = name ? std::move(*name) : lastComponentOf(url);
    auto node = std::make_shared<SpaceLensNode>(Token{}, std::move(url), std::move(shown), isDirectory, isPackage,
                                                size, prunedCount, prunedSize);
    // Parent links can be set only once the shared pointer exists, because they are weak
    // references to it. No child may be null.
    node->children = std::move(children);
    for (auto& child : node->children)
        child->parent = node;
    return node;
}

SpaceLensNode::~SpaceLensNode()
{
    // Tear the subtree down iteratively: a deep tree would otherwise recurse once per level.
    std::vector<Ptr> pending = std::move(children);
    while (!pending.empty()) {
        Ptr node = std::move(pending.back());
        pending.pop_back();
        // A count of 1 means this list held the last reference, so the node dies here with its
        // children already moved out. A node still held elsewhere keeps its subtree.
        if (node && node.use_count() == 1) {
            for (auto& child : node->children)
                pending.push_back(std::move(child));
            node->children.clear();
        }
    }
}

void SpaceLensNode::removeChild(const SpaceLensNode& node)
{
    auto it = std::find_if(children.begin(), children.end(), [&](const Ptr& c) { return c->id == node.id; });
    if (it == children.end())
        return;
    const int64_t removed = node.size;
    Ptr keep = std::move(*it);  // the caller may hold the node only through this list
    children.erase(it);
    size -= removed;
    // Removing a 30-byte child from a folder of 100 under a root of 250 leaves 70 and 220. The
    // walk ends at the root, whose parent link is empty.
    for (Ptr p = parent.lock(); p; p = p->parent.lock())
        p->size -= removed;
}

}  // namespace tidvex
