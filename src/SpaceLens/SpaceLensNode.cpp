/*
 * Creates and follows light handles onto the records of a shared tree. Building a node adds its
 * record, links the given children to it in both directions and wraps the new index; going to a
 * child or the parent only wraps another index with another share of the tree. Handles of one tree
 * reach the same records, so a change made through one shows through the others, even though the
 * methods are const.
 */
#include "SpaceLens/SpaceLensNode.h"

#include "Paths/Paths.h"

namespace tidvex {

SpaceLensNode::Ptr SpaceLensNode::make(const std::shared_ptr<SpaceLensTree>& tree, std::string url,
                                       std::optional<std::string> name, bool isDirectory, bool isPackage,
                                       int64_t size, const std::vector<Ptr>& children, int prunedCount,
                                       int64_t prunedSize)
{
    // Has to run before url is moved into the tree below, because the default name is cut from it.
    std::string shown = name ? std::move(*name) : paths::lastComponent(url);
    uint8_t flags = 0;
    if (isDirectory)
        flags |= SpaceLensTree::isDirectory;
    if (isPackage)
        flags |= SpaceLensTree::isPackage;
    const uint32_t index = tree->addNodeWithPath(SpaceLensTree::noNode, std::move(url), std::move(shown), flags, size);
    if (index == SpaceLensTree::noNode)
        return nullptr;

    // A child list holds indexes into one tree, so null handles and children of another tree can't
    // be linked and are skipped.
    std::vector<uint32_t> own;
    for (const auto& child : children)
        if (child && child->tree() == tree)
            own.push_back(child->index());
    auto& record = tree->record(index);
    record.prunedCount = prunedCount;
    tree->setPrunedSize(index, prunedSize);
    // The children keep the order given, and size stays as passed in, not summed from them. When
    // no room for the list can be had, the node is still returned, just without children.
    if (!own.empty()) {
        const uint32_t first = tree->addChildren(uint32_t(own.size()));
        if (first != SpaceLensTree::noNode) {
            for (size_t i = 0; i < own.size(); ++i) {
                tree->childSlot(first + uint32_t(i)) = own[i];
                tree->record(own[i]).parent = index;
            }
            record.firstChild = first;
            record.childCount = uint32_t(own.size());
        }
    }
    return Ptr(SpaceLensNode(tree, index));
}

SpaceLensNode::Ptr SpaceLensNode::make(std::string url, std::optional<std::string> name, bool isDirectory,
                                       bool isPackage, int64_t size, const std::vector<Ptr>& children,
                                       int prunedCount, int64_t prunedSize)
{
    // The first child that isn't null decides the tree: with null, a child of tree 1 and a child
    // of tree 2, the node goes into tree 1 and the last child is left out.
    std::shared_ptr<SpaceLensTree> tree;
    for (const auto& child : children)
        if (child) {
            tree = child->tree();
            break;
        }
    if (!tree)
        tree = SpaceLensTree::create();
    return make(tree, std::move(url), std::move(name), isDirectory, isPackage, size, children, prunedCount,
                prunedSize);
}

SpaceLensNode::Ptr SpaceLensNode::make(const std::shared_ptr<SpaceLensTree>& tree, std::string url,
                                       std::optional<std::string> name, bool isDirectory, bool isPackage, int64_t size)
{
    return make(tree, std::move(url), std::move(name), isDirectory, isPackage, size, std::vector<Ptr>{});
}

SpaceLensNode::Ptr SpaceLensNode::make(std::string url, std::optional<std::string> name, bool isDirectory,
                                       bool isPackage, int64_t size)
{
    return make(std::move(url), std::move(name), isDirectory, isPackage, size, std::vector<Ptr>{});
}

void SpaceLensNode::setAccessDenied(bool denied) const
{
    auto& flags = m_tree->record(m_index).flags;
    flags = denied ? uint8_t(flags | SpaceLensTree::isAccessDenied) : uint8_t(flags & ~SpaceLensTree::isAccessDenied);
}

SpaceLensNode::Ptr SpaceLensNode::child(size_t position) const
{
    if (position >= childCount())
        return nullptr;
    return Ptr(SpaceLensNode(m_tree, m_tree->child(m_index, uint32_t(position))));
}

std::vector<SpaceLensNode::Ptr> SpaceLensNode::children() const
{
    const uint32_t count = record().childCount;
    std::vector<Ptr> out;
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        out.emplace_back(SpaceLensNode(m_tree, m_tree->child(m_index, i)));
    return out;
}

SpaceLensNode::Ptr SpaceLensNode::parent() const
{
    const uint32_t parent = record().parent;
    return parent == SpaceLensTree::noNode ? nullptr : Ptr(SpaceLensNode(m_tree, parent));
}

void SpaceLensNode::removeChild(const SpaceLensNode& node) const
{
    // A null handle has no tree, and id() would go through that null pointer.
    if (!node.tree())
        return;
    const Id id = node.id();
    const uint32_t count = record().childCount;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t c = m_tree->child(m_index, i);
        // Within one tree equal ids mean the same index; the id is what identifies a node.
        if (node.tree() == m_tree ? c == node.index() : m_tree->idOf(c) == id) {
            // The count was read before the loop and no longer fits once a child is gone, so the
            // search ends here.
            m_tree->removeChildAt(m_index, i);
            return;
        }
    }
}

}  // namespace tidvex
