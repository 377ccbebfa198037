#pragma once

#include <QUuid>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tidvex {

// One node of a Space Lens size tree: a listed folder, or a leaf (file, symbolic link or
// package). A tree is owned from the root down: a node holds its children strongly and its
// parent weakly. Nodes carry no lock; once built, a tree is read and changed on its owner's
// thread only.
class SpaceLensNode {
public:
    using Ptr = std::shared_ptr<SpaceLensNode>;

    // Sets the parent of every child to the new node. `name` defaults to the last path
    // component of `url`.
    static Ptr make(std::string url, std::optional<std::string> name, bool isDirectory, bool isPackage,
                    int64_t size, std::vector<Ptr> children = {}, int prunedCount = 0, int64_t prunedSize = 0);

    ~SpaceLensNode();
    SpaceLensNode(const SpaceLensNode&) = delete;
    SpaceLensNode& operator=(const SpaceLensNode&) = delete;

    // Removes the child with the argument's id (the first such child) and subtracts its size
    // from this node and every ancestor. A node that is not among the children changes
    // nothing. Folded counters and the removed node's own parent link stay as they were.
    void removeChild(const SpaceLensNode& node);

    Ptr parentNode() const { return parent.lock(); }

    const QUuid id;
    const std::string url;   // path of the item measured, native bytes
    const std::string name;  // last path component of `url`
    const bool isDirectory;  // a listed plain folder (the root or a subfolder)
    const bool isPackage;    // a leaf whose item is a package or is named "*.app"
    bool isAccessDenied = false;
    int64_t size = 0;
    std::vector<Ptr> children;  // largest first
    const int prunedCount;      // items of this folder folded into the counters
    const int64_t prunedSize;
    std::weak_ptr<SpaceLensNode> parent;

private:
    struct Token {};

public:
    SpaceLensNode(Token, std::string url, std::string name, bool isDirectory, bool isPackage, int64_t size,
                  int prunedCount, int64_t prunedSize);
};

// A random (version 4) UUID from a fast per-thread generator seeded by the system: scans
// create one id per folder, and the system source costs a system call each.
QUuid makeNodeId();

}  // namespace tidvex
