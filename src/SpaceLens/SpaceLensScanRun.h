#pragma once

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SpaceLens/SpaceLensEngine.h"
#include "SpaceLens/SpaceLensTree.h"

// The pieces of one Space Lens scan: the folders below the root walked in parallel, the
// leaves sized, the nodes finished. Used by SpaceLensEngine only.
namespace tidvex::spacelens {

using FS = SpaceLensFileSystem;
using Listing = FS::Listing;
using EntryType = FS::EntryType;
using Tree = SpaceLensTree;

// packageLike of the classification rule: a folder with one of the package extensions, or
// any entry named "*.app" (exact case).
bool isPackageLike(std::string_view name, bool isDirectory);

// Listing buffers of one thread, one per nesting level (a folder, then package levels).
Listing& threadListing(size_t depth);

// Writes a finished folder's figures into its node.
void finishFolderNode(Tree& tree, uint32_t node, uint32_t first, uint32_t count, int prunedCount, int64_t prunedSize,
                      bool accessDenied);

// The set of (device, inode) pairs of files with several links met in one scan: open
// addressing in one array, allocated only when the first such file turns up.
class HardLinkSet {
public:
    // False when the pair was already there.
    bool insert(uint64_t device, uint64_t inode);

private:
    struct Key {
        uint64_t device = 0;
        uint64_t inode = 0;
    };

    Key* find(uint64_t device, uint64_t inode);

    void grow();

    std::vector<Key> m_slots;
    size_t m_count = 0;
    bool m_hasZero = false;
};

// Relative paths of the pseudo file systems below the root, one level per component, so a
// folder finds out whether it is one without a path of its own.
struct PseudoTrie {
    bool isMount = false;
    std::vector<std::pair<std::string, std::unique_ptr<PseudoTrie>>> children;

    const PseudoTrie* child(std::string_view name) const
    {
        for (const auto& [n, node] : children)
            if (n == name)
                return node.get();
        return nullptr;
    }

    void add(std::string_view relative)
    {
        PseudoTrie* at = this;
        while (!relative.empty()) {
            const size_t slash = relative.find('/');
            const std::string_view part = relative.substr(0, slash);
            relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
            if (part.empty())
                continue;
            PseudoTrie* next = const_cast<PseudoTrie*>(at->child(part));
            if (!next) {
                at->children.emplace_back(std::string(part), std::make_unique<PseudoTrie>());
                next = at->children.back().second.get();
            }
            at = next;
        }
        at->isMount = true;
    }
};

// One plain folder while its subtree is scanned. Its node already exists in the tree (made
// when its parent was listed); its children list holds, in listing order, the subfolders
// and the leaves big enough for a node.
struct Folder {
    Folder* parent = nullptr;  // nullptr for the root
    uint32_t node = Tree::noNode;
    const PseudoTrie* pseudo = nullptr;  // this folder's place among the pseudo mounts
    FS::Handle handle = FS::invalidHandle;  // open while subfolders remain to be opened
    uint32_t firstChild = 0;
    uint32_t childCount = 0;
    uint32_t cursor = 0;  // next child position to look at for an unclaimed subfolder
    uint32_t unclaimed = 0;  // subfolders no worker has taken yet (under the queue lock)
    std::atomic<int> unopened{0};
    std::atomic<int> pending{0};  // subfolders not finished yet
    int prunedCount = 0;
    int64_t prunedSize = 0;
    bool accessDenied = false;
};

// What one thread has sized so far in a scan. Only its thread writes it (a plain load and
// store, no locked instruction) and on a cache line of its own, so sizing an entry touches no
// line another thread writes; a report adds up every thread's counters.
struct alignas(64) Counters {
    std::atomic<int64_t> bytes{0};
    std::atomic<int> items{0};

    void add(int64_t n)
    {
        bytes.store(bytes.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
        items.store(items.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
};

class ScanRun {
public:
    // `threads` is the most threads that will size leaves: the caller's and the pool's.
    ScanRun(FS& fs, Tree& tree, int64_t minNodeSize, const SpaceLensEngine::ProgressHandler& onProgress,
            const std::atomic<bool>* cancelled, int threads)
        : m_fs(fs),
          m_tree(tree),
          m_minNodeSize(minNodeSize),
          m_onProgress(onProgress),
          m_cancelled(cancelled),
          m_counters(size_t(std::max(threads, 1)))
    {
    }

    bool cancellationRequested() const { return m_cancelled && m_cancelled->load(std::memory_order_relaxed); }
    bool aborted() const { return m_aborted.load(std::memory_order_relaxed); }
    void abort() { m_aborted.store(true); }

    // The bytes to count for one file: 0 for a repeated hard link.
    int64_t fileBytes(const FS::Values& values);

    // Total allocated bytes below a package, links not followed, no nodes, no progress.
    // nullopt when a cancellation was seen.
    std::optional<int64_t> packageSize(FS::Handle parent, const char* name, size_t depth);

    // Counts one sized leaf of `folder` on the calling thread's counters and reports at
    // most once per 0.1 s for the whole scan; the counters of every thread are added up and
    // the leaf's path is built only for a report.
    void record(Counters& counters, int64_t bytes, uint32_t folder, std::string_view name);

    // The counters of the thread that scans the root's own leaves.
    Counters& callerCounters() { return m_counters[0]; }

    // A node for a leaf of at least the minimum size; false when the store is full.
    bool addLeafNode(uint32_t folder, std::string_view name, bool isPackage, int64_t bytes,
                     std::vector<uint32_t>& children);

    // --- the folder pool ---

    // Scans the root's subfolders (their nodes made already, at `root`'s child positions)
    // on `threads` threads, the caller's among them; returns their nodes in order of
    // completion, or nothing when a cancellation was seen.
    std::optional<std::vector<uint32_t>> scanSubfolders(Folder& root, uint32_t subfolders, int threads,
                                                        SpaceLensEngine::Workers& workers);

private:
    // Takes the next subfolder of the folder on top of the stack (deepest first, which keeps
    // few folders open), in that folder's listing order.
    void work(Counters& counters);

    void releaseParentHandle(Folder* parent);

    // One folder below the root: list it, size its leaves, offer its subfolders to the pool.
    void process(Counters& counters, Folder* parent, uint32_t node);

    // Sizes one leaf of a folder below the root and folds it or makes its node. False when a
    // cancellation was seen while measuring a package, or the store is full.
    bool addLeaf(Counters& counters, Folder& folder, FS::Handle handle, std::string_view name, const char* cname,
                 bool isDirectory, const FS::Values& values, std::vector<uint32_t>& children);

    // Finishes the node of a folder whose subfolders are all done, and climbs while that
    // finishes its parent too.
    void complete(Folder* folder);

    FS& m_fs;
    Tree& m_tree;
    const int64_t m_minNodeSize;
    const SpaceLensEngine::ProgressHandler& m_onProgress;
    const std::atomic<bool>* m_cancelled;
    std::atomic<bool> m_aborted{false};

    std::vector<Counters> m_counters;  // [0] the caller's, then one per pool thread
    std::atomic<int64_t> m_lastReport{INT64_MIN};  // the distant past
    std::mutex m_hardLinkMutex;
    HardLinkSet m_seenHardLinks;

    Folder* m_root = nullptr;
    std::vector<uint32_t> m_rootChildren;  // in order of completion
    std::mutex m_queueMutex;
    std::condition_variable m_queueReady;
    std::vector<Folder*> m_stack;  // folders with subfolders no worker has taken yet
    int m_idle = 0;
    bool m_done = false;
};

}  // namespace tidvex::spacelens
