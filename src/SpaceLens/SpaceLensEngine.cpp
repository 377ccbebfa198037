/*
 * Runs one folder scan from the root down and returns its node tree. The calling thread lists the
 * root and splits its entries into subfolders and leaves; the subfolders go to the worker pool,
 * and after they finish the calling thread sizes the leaves. Both kinds of children then form the
 * root's final list. The engine's mutex is held except while the pool works, and the root's handle
 * stays open until the last leaf is sized.
 */
#include "SpaceLens/SpaceLensEngine.h"

#include <algorithm>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Paths/Paths.h"
#include "SpaceLens/SpaceLensScanRun.h"
#include "SpaceLens/SpaceLensWorkers.h"

namespace tidvex {

using namespace spacelens;

namespace {

// An entry of the root set aside until the subfolders are done. `item` is its index in the
// listing, so the listing must outlive it. `values` is filled only for entries not listed as a
// directory; a package folder may leave it at its defaults.
struct RootLeaf {
    uint32_t item;
    bool readable;
    bool isDirectory;
    FS::Values values;
};

}  // namespace

SpaceLensEngine::SpaceLensEngine(std::shared_ptr<SpaceLensFileSystem> fileSystem)
    : m_fileSystem(std::move(fileSystem)), m_workers(std::make_unique<Workers>())
{
}

// Defined here because the header only declares Workers, and unique_ptr needs the complete type to
// destroy it.
SpaceLensEngine::~SpaceLensEngine() = default;

// The type must match exactly. Types not in the set, tmpfs for one, are scanned like any other.
bool SpaceLensEngine::isPseudoFileSystem(const std::string& type)
{
    static const std::unordered_set<std::string> types{
        "proc",     "sysfs",     "devtmpfs",  "devpts",      "cgroup",     "cgroup2",  "debugfs",
        "tracefs",  "securityfs", "pstore",   "bpf",         "configfs",   "fusectl",  "mqueue",
        "hugetlbfs", "autofs",   "binfmt_misc", "efivarfs",  "selinuxfs",  "rpc_pipefs", "nsfs",
        "nfsd"};
    return types.count(type) != 0;
}

// A null result also means that the tree could take no more nodes or child slots. A root on a
// pseudo file system, or one that cannot be read, still returns its node, without children.
SpaceLensNode::Ptr SpaceLensEngine::scan(const std::string& rootPath, int64_t minNodeSize,
                                         const ProgressHandler& onProgress, const std::atomic<bool>* cancelled)
{
    FS& fs = *m_fileSystem;
    std::unique_lock engineLock(m_mutex);

    // "/data//" becomes "/data", while "/" keeps its only slash.
    std::string base = rootPath;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();

    auto tree = SpaceLensTree::create();
    const uint32_t rootNode = tree->addNodeWithPath(Tree::noNode, base, paths::lastComponent(base), Tree::isDirectory, 0);
    if (rootNode == Tree::noNode)
        return nullptr;
    SpaceLensNode::Ptr root(SpaceLensNode(tree, rootNode));
    // hardware_concurrency may return 0 when the count is unknown; max turns that into 2.
    int threads = m_threadCount.load();
    if (threads <= 0)
        threads = std::max(2, int(std::thread::hardware_concurrency()));
    ScanRun run(fs, *tree, minNodeSize, onProgress, cancelled, threads);

    // Pseudo file systems at or below the root are not entered.
    PseudoTrie pseudo;
    {
        const std::string canonical = fs.canonicalPath(base);
        for (const auto& mount : fs.mountPoints()) {
            if (!isPseudoFileSystem(mount.type))
                continue;
            if (paths::isInsideOrEqual(canonical, mount.path))
                return root;
            // Stores the mount's path relative to the root. For the root "/data", "/data/x/proc"
            // becomes "x/proc"; the root "/" already ends in the slash, so only one character is
            // cut and "/proc" becomes "proc".
            if (paths::isStrictlyInside(mount.path, canonical))
                pseudo.add(std::string_view(mount.path).substr(canonical == "/" ? 1 : canonical.size() + 1));
        }
    }

    // Once the listing has succeeded, each early return up to the final close must close this
    // handle itself.
    const FS::Handle handle = fs.openFolder(base);
    Listing listing;
    if (handle == FS::invalidHandle || !fs.list(handle, listing)) {
        fs.close(handle);
        root->setAccessDenied(true);
        return root;
    }

    // Subfolders (their nodes made now, in listing order) and leaves, in listing order.
    Folder rootFolder;
    rootFolder.node = rootNode;
    rootFolder.handle = handle;
    rootFolder.pseudo = pseudo.children.empty() ? nullptr : &pseudo;
    std::vector<uint32_t> subfolders;
    std::vector<RootLeaf> leaves;
    for (uint32_t i = 0; i < listing.items.size(); ++i) {
        const auto& item = listing.items[i];
        const std::string_view name = listing.nameView(item);
        RootLeaf leaf{i, true, false, {}};
        EntryType type = item.type;
        // An entry listed as a directory is taken as such; for others the type read with the
        // values replaces the listed one. Package-like folders go to the leaves, to be sized as
        // one item.
        if (type != EntryType::directory) {
            leaf.readable = fs.values(handle, listing.name(item), leaf.values);
            type = leaf.values.type;
        }
        leaf.isDirectory = leaf.readable && type == EntryType::directory;
        if (leaf.isDirectory && !isPackageLike(name, true)) {
            const uint32_t node = tree->addNode(rootNode, name, Tree::isDirectory, 0);
            if (node == Tree::noNode) {
                fs.close(handle);
                return nullptr;
            }
            subfolders.push_back(node);
        } else {
            leaves.push_back(leaf);
        }
    }

    std::vector<uint32_t> children;
    if (!subfolders.empty()) {
        rootFolder.firstChild = tree->addChildren(uint32_t(subfolders.size()));
        if (rootFolder.firstChild == Tree::noNode) {
            fs.close(handle);
            return nullptr;
        }
        rootFolder.childCount = uint32_t(subfolders.size());
        for (uint32_t i = 0; i < rootFolder.childCount; ++i)
            tree->childSlot(rootFolder.firstChild + i) = subfolders[i];
        engineLock.unlock();  // other calls may run while the subfolders are scanned
        auto done = run.scanSubfolders(rootFolder, uint32_t(subfolders.size()), threads, *m_workers);
        // Taken again before the result is looked at, so the leaves below run under the mutex.
        engineLock.lock();
        if (!done) {
            fs.close(handle);
            return nullptr;
        }
        children = std::move(*done);
    }

    // The root's leaves, one after another.
    int prunedCount = 0;
    int64_t prunedSize = 0;
    for (const RootLeaf& leaf : leaves) {
        if (run.cancellationRequested()) {
            fs.close(handle);
            return nullptr;
        }
        if (!leaf.readable) {
            ++prunedCount;  // folded as an item of 0 bytes, not counted as progress
            continue;
        }
        const auto& item = listing.items[leaf.item];
        const std::string_view name = listing.nameView(item);
        int64_t bytes = 0;
        if (leaf.isDirectory)
            bytes = run.packageSize(handle, listing.name(item), 1).value_or(0);
        else
            bytes = run.fileBytes(leaf.values);
        // Recorded before the size test, so leaves too small for a node still count as progress.
        run.record(run.callerCounters(), bytes, rootNode, name);
        // With a minimum of 1000, leaves of 400 and 300 bytes give a count of 2 and a size of 700,
        // while one of exactly 1000 gets its own node.
        if (bytes < minNodeSize) {
            ++prunedCount;
            prunedSize += bytes;
        } else if (!run.addLeafNode(rootNode, name, isPackageLike(name, leaf.isDirectory), bytes, children)) {
            fs.close(handle);
            return nullptr;
        }
    }
    fs.close(handle);

    // The root's list: subfolders in order of completion, then leaves in listing order.
    const uint32_t first = tree->addChildren(uint32_t(children.size()));
    if (first == Tree::noNode)
        return nullptr;
    for (uint32_t i = 0; i < children.size(); ++i)
        tree->childSlot(first + i) = children[i];
    finishFolderNode(*tree, rootNode, first, uint32_t(children.size()), prunedCount, prunedSize, false);
    return root;
}

}  // namespace tidvex
