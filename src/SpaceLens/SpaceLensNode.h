#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SpaceLens/SpaceLensNodeId.h"
#include "SpaceLens/SpaceLensTree.h"

namespace tidvex {

// One node of a Space Lens size tree: a listed folder, or a leaf (file, symbolic link or
// package). The node's data lives in its tree's packed store (SpaceLensTree); this is a
// cheap handle that shares ownership of the whole tree, so a handle keeps its tree alive
// and the tree goes when the last handle does. Nodes carry no lock: once built, a tree is
// read and changed on its owner's thread only.
class SpaceLensNode {
public:
    class Ptr;
    using Id = SpaceLensNodeId;

    SpaceLensNode() = default;
    SpaceLensNode(std::shared_ptr<SpaceLensTree> tree, uint32_t index) : m_tree(std::move(tree)), m_index(index) {}

    // Builds a node by hand in `tree`, as a scan would: `name` defaults to the last path
    // component of `url`, and the parent of every child becomes the new node. Children must
    // belong to the same tree (others are left out). The overload without a tree uses the
    // children's tree, or a new tree when there are no children.
    // (The forms without children are overloads, not a default argument: Ptr is not complete
    // here, and clang would need it to build an empty list in the declaration.)
    static Ptr make(const std::shared_ptr<SpaceLensTree>& tree, std::string url, std::optional<std::string> name,
                    bool isDirectory, bool isPackage, int64_t size, const std::vector<Ptr>& children,
                    int prunedCount = 0, int64_t prunedSize = 0);
    static Ptr make(const std::shared_ptr<SpaceLensTree>& tree, std::string url, std::optional<std::string> name,
                    bool isDirectory, bool isPackage, int64_t size);
    static Ptr make(std::string url, std::optional<std::string> name, bool isDirectory, bool isPackage, int64_t size,
                    const std::vector<Ptr>& children, int prunedCount = 0, int64_t prunedSize = 0);
    static Ptr make(std::string url, std::optional<std::string> name, bool isDirectory, bool isPackage, int64_t size);

    Id id() const { return m_tree->idOf(m_index); }
    std::string url() const { return m_tree->path(m_index); }  // native bytes
    std::string name() const { return std::string(m_tree->name(m_index)); }
    bool isDirectory() const { return flags() & SpaceLensTree::isDirectory; }  // a listed plain folder
    bool isPackage() const { return flags() & SpaceLensTree::isPackage; }      // a package or "*.app" leaf
    bool isAccessDenied() const { return flags() & SpaceLensTree::isAccessDenied; }
    void setAccessDenied(bool denied) const;
    int64_t size() const { return record().size; }
    void setSize(int64_t size) const { m_tree->record(m_index).size = size; }
    int prunedCount() const { return record().prunedCount; }  // items of this folder folded into the counters
    int64_t prunedSize() const { return m_tree->prunedSize(m_index); }

    // Children, largest first.
    size_t childCount() const { return record().childCount; }
    Ptr child(size_t position) const;
    std::vector<Ptr> children() const;
    // The folder that holds this node; none for the root.
    Ptr parent() const;

    // Removes the first child with the argument's id and subtracts its size from this node
    // and every ancestor. A node that is not among the children changes nothing. Folded
    // counters and the removed node's own parent link stay as they were.
    void removeChild(const SpaceLensNode& node) const;

    const std::shared_ptr<SpaceLensTree>& tree() const { return m_tree; }
    uint32_t index() const { return m_index; }
    bool operator==(const SpaceLensNode& other) const { return m_tree == other.m_tree && m_index == other.m_index; }

private:
    const SpaceLensTree::Record& record() const { return m_tree->record(m_index); }
    uint8_t flags() const { return record().flags; }

    std::shared_ptr<SpaceLensTree> m_tree;
    uint32_t m_index = 0;
};

// A nullable node handle used like a pointer (`node->size()`, `if (node)`); two are equal
// when they refer to the same node of the same tree.
class SpaceLensNode::Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    explicit Ptr(SpaceLensNode node) : m_node(std::move(node)) {}

    const SpaceLensNode* operator->() const { return &m_node; }
    const SpaceLensNode& operator*() const { return m_node; }
    const SpaceLensNode* get() const { return m_node.tree() ? &m_node : nullptr; }
    explicit operator bool() const { return bool(m_node.tree()); }
    void reset() { m_node = SpaceLensNode(); }

    bool operator==(const Ptr& other) const { return m_node == other.m_node; }
    bool operator==(std::nullptr_t) const { return !m_node.tree(); }

private:
    SpaceLensNode m_node;
};

}  // namespace tidvex
