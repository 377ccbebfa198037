#include "SpaceLens/SpaceLensEngine.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <deque>
#include <functional>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Paths/Paths.h"

namespace tidvex {

// Threads that run jobs posted to them and wait for more. Every job gets a thread of its
// own at once: an idle one, or a new one when none is idle (folder jobs run until their
// scan ends, so a job must never queue behind another).
class SpaceLensEngine::Workers {
public:
    ~Workers()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_ready.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    void post(std::function<void()> job)
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (m_waiting >= m_jobs.size())
            m_ready.notify_one();
        else
            m_threads.emplace_back([this] { loop(); });
    }

private:
    void loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_waiting;
            m_ready.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
            --m_waiting;
            if (m_jobs.empty())
                return;  // quitting
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
    size_t m_waiting = 0;
    bool m_quit = false;
    std::vector<std::thread> m_threads;
};

namespace {

using FS = SpaceLensFileSystem;
using Listing = FS::Listing;
using EntryType = FS::EntryType;
using Tree = SpaceLensTree;

constexpr int64_t reportInterval = 100'000'000;  // 0.1 s in nanoseconds

std::string_view extensionOf(std::string_view name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

// packageLike of the classification rule: a folder with one of the package extensions, or
// any entry named "*.app" (exact case).
bool isPackageLike(std::string_view name, bool isDirectory)
{
    const std::string_view ext = extensionOf(name);
    return isDirectory ? paths::isPackageExtension(ext) : ext == "app";
}

// Listing buffers of one thread, one per nesting level (a folder, then package levels).
Listing& threadListing(size_t depth)
{
    thread_local std::vector<std::unique_ptr<Listing>> listings;
    while (listings.size() <= depth)
        listings.push_back(std::make_unique<Listing>());
    return *listings[depth];
}

// The set of (device, inode) pairs of files with several links met in one scan: open
// addressing in one array, allocated only when the first such file turns up.
class HardLinkSet {
public:
    // False when the pair was already there.
    bool insert(uint64_t device, uint64_t inode)
    {
        if (device == 0 && inode == 0) {  // the empty-slot marker gets a flag of its own
            const bool fresh = !m_hasZero;
            m_hasZero = true;
            return fresh;
        }
        if ((m_count + 1) * 5 > m_slots.size() * 4)  // at most 80 % full: entries are 16 bytes
            grow();
        Key* slot = find(device, inode);
        if (slot->device == device && slot->inode == inode)
            return false;
        *slot = {device, inode};
        ++m_count;
        return true;
    }

private:
    struct Key {
        uint64_t device = 0;
        uint64_t inode = 0;
    };

    Key* find(uint64_t device, uint64_t inode)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = size_t((inode * 0x9e3779b97f4a7c15ULL) ^ (device * 0xc2b2ae3d27d4eb4fULL)) >> 7;
        for (;; ++i) {
            Key& k = m_slots[i & mask];
            if ((k.device == 0 && k.inode == 0) || (k.device == device && k.inode == inode))
                return &k;
        }
    }

    void grow()
    {
        std::vector<Key> old(std::max<size_t>(64, m_slots.size() * 2));
        old.swap(m_slots);
        for (const Key& k : old)
            if (k.device != 0 || k.inode != 0)
                *find(k.device, k.inode) = k;
    }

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
    const PseudoTrie* pseudo = nullptr;      // this folder's place among the pseudo mounts
    FS::Handle handle = FS::invalidHandle;  // open while subfolders remain to be opened
    uint32_t firstChild = 0;
    uint32_t childCount = 0;
    uint32_t cursor = 0;        // next child position to look at for an unclaimed subfolder
    uint32_t unclaimed = 0;     // subfolders no worker has taken yet (under the queue lock)
    std::atomic<int> unopened{0};
    std::atomic<int> pending{0};  // subfolders not finished yet
    int prunedCount = 0;
    int64_t prunedSize = 0;
    bool accessDenied = false;
};

// Sorts a child list largest first; equal sizes keep their order.
void sortLargestFirst(Tree& tree, uint32_t first, uint32_t count)
{
    if (count < 2)
        return;
    thread_local std::vector<std::pair<int64_t, uint32_t>> scratch;
    scratch.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t c = tree.childSlot(first + i);
        scratch.emplace_back(tree.record(c).size, c);
    }
    std::stable_sort(scratch.begin(), scratch.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (uint32_t i = 0; i < count; ++i)
        tree.childSlot(first + i) = scratch[i].second;
}

// Writes a finished folder's figures into its node.
void finishFolderNode(Tree& tree, uint32_t node, uint32_t first, uint32_t count, int prunedCount,
                      int64_t prunedSize, bool accessDenied)
{
    sortLargestFirst(tree, first, count);
    int64_t size = prunedSize;
    for (uint32_t i = 0; i < count; ++i)
        size += tree.record(tree.childSlot(first + i)).size;
    Tree::Record& r = tree.record(node);
    r.size = size;
    r.prunedCount = prunedCount;
    tree.setPrunedSize(node, prunedSize);  // the root keeps it; below, it follows from the sizes
    r.firstChild = count ? first : 0;
    r.childCount = count;
    if (accessDenied)
        r.flags |= Tree::isAccessDenied;
}

class ScanRun {
public:
    ScanRun(FS& fs, Tree& tree, int64_t minNodeSize, const SpaceLensEngine::ProgressHandler& onProgress,
            const std::atomic<bool>* cancelled)
        : m_fs(fs), m_tree(tree), m_minNodeSize(minNodeSize), m_onProgress(onProgress), m_cancelled(cancelled)
    {
    }

    bool cancellationRequested() const { return m_cancelled && m_cancelled->load(std::memory_order_relaxed); }
    bool aborted() const { return m_aborted.load(std::memory_order_relaxed); }
    void abort() { m_aborted.store(true); }

    // The bytes to count for one file: 0 for a repeated hard link.
    int64_t fileBytes(const FS::Values& values)
    {
        if (values.linkCount > 1 && values.hasIdentifier) {
            std::lock_guard lock(m_hardLinkMutex);
            if (!m_seenHardLinks.insert(values.device, values.inode))
                return 0;
        }
        return values.hasAllocatedSize ? values.allocatedSize : 0;
    }

    // Total allocated bytes below a package, links not followed, no nodes, no progress.
    // nullopt when a cancellation was seen.
    std::optional<int64_t> packageSize(FS::Handle parent, const char* name, size_t depth)
    {
        if (cancellationRequested())
            return std::nullopt;
        const FS::Handle handle = m_fs.openChild(parent, name);
        if (handle == FS::invalidHandle)
            return 0;
        Listing& listing = threadListing(depth);
        int64_t total = 0;
        if (m_fs.list(handle, listing)) {
            for (const auto& item : listing.items) {
                const char* entry = listing.name(item);
                EntryType type = item.type;
                FS::Values values;
                if (type != EntryType::directory) {
                    if (!m_fs.values(handle, entry, values))
                        continue;
                    type = values.type;
                }
                if (type == EntryType::directory) {
                    auto inner = packageSize(handle, entry, depth + 1);
                    if (!inner) {
                        m_fs.close(handle);
                        return std::nullopt;
                    }
                    total += *inner;
                } else {
                    total += fileBytes(values);
                }
            }
        }
        m_fs.close(handle);
        return total;
    }

    // Counts one sized leaf of `folder` and reports at most once per 0.1 s for the whole
    // scan; the leaf's path is built only for a report.
    void record(int64_t bytes, uint32_t folder, std::string_view name)
    {
        const int64_t scanned = m_scannedBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        const int items = m_itemCount.fetch_add(1, std::memory_order_relaxed) + 1;
        if (!m_onProgress)
            return;
        const int64_t now = m_fs.nowNanoseconds();
        int64_t last = m_lastReport.load(std::memory_order_relaxed);
        if (last != INT64_MIN && now - last <= reportInterval)
            return;
        if (!m_lastReport.compare_exchange_strong(last, now, std::memory_order_relaxed))
            return;  // another leaf took this report
        std::string path = m_tree.path(folder);
        if (path.empty() || path.back() != '/')
            path.push_back('/');
        path.append(name);
        m_onProgress(SpaceLensEngine::Progress{scanned, items, std::move(path)});
    }

    // A node for a leaf of at least the minimum size; false when the store is full.
    bool addLeafNode(uint32_t folder, std::string_view name, bool isPackage, int64_t bytes,
                     std::vector<uint32_t>& children)
    {
        const uint32_t node = m_tree.addNode(folder, name, isPackage ? Tree::isPackage : 0, bytes);
        if (node == Tree::noNode)
            return false;
        children.push_back(node);
        return true;
    }

    // --- the folder pool ---

    // Scans the root's subfolders (their nodes made already, at `root`'s child positions)
    // on `threads` threads, the caller's among them; returns their nodes in order of
    // completion, or nothing when a cancellation was seen.
    std::optional<std::vector<uint32_t>> scanSubfolders(Folder& root, uint32_t subfolders, int threads,
                                                        SpaceLensEngine::Workers& workers)
    {
        m_root = &root;
        root.unclaimed = subfolders;
        root.pending.store(int(subfolders));
        m_rootChildren.reserve(subfolders);
        m_stack.push_back(&root);
        // The other threads' share ends only when every one of them has returned.
        std::mutex mutex;
        std::condition_variable finished;
        int running = threads - 1;
        for (int i = 1; i < threads; ++i)
            workers.post([this, &mutex, &finished, &running] {
                work();
                std::lock_guard lock(mutex);
                if (--running == 0)
                    finished.notify_all();
            });
        work();
        {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&running] { return running == 0; });
        }
        if (aborted())
            return std::nullopt;
        return std::move(m_rootChildren);
    }

private:
    // Takes the next subfolder of the folder on top of the stack (deepest first, which keeps
    // few folders open), in that folder's listing order.
    void work()
    {
        std::unique_lock lock(m_queueMutex);
        for (;;) {
            if (!m_stack.empty()) {
                Folder* parent = m_stack.back();
                uint32_t node = Tree::noNode;
                while (parent->cursor < parent->childCount) {
                    const uint32_t c = m_tree.childSlot(parent->firstChild + parent->cursor++);
                    if (m_tree.record(c).flags & Tree::isDirectory) {
                        node = c;
                        break;
                    }
                }
                if (--parent->unclaimed == 0)
                    m_stack.pop_back();
                lock.unlock();
                process(parent, node);
                lock.lock();
                continue;
            }
            if (m_done)
                return;
            ++m_idle;
            m_queueReady.wait(lock);
            --m_idle;
        }
    }

    void releaseParentHandle(Folder* parent)
    {
        if (parent != m_root && parent->unopened.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            m_fs.close(parent->handle);
            parent->handle = FS::invalidHandle;
        }
    }

    // One folder below the root: list it, size its leaves, offer its subfolders to the pool.
    void process(Folder* parent, uint32_t node)
    {
        auto* folder = new Folder;
        folder->parent = parent;
        folder->node = node;

        thread_local std::string name;
        name.assign(m_tree.name(node));
        bool pseudoMount = false;
        if (parent->pseudo) {
            folder->pseudo = parent->pseudo->child(name);
            pseudoMount = folder->pseudo && folder->pseudo->isMount;
        }

        FS::Handle handle = FS::invalidHandle;
        bool stop = aborted();
        if (!stop && cancellationRequested()) {
            abort();
            stop = true;
        }
        if (!stop && !pseudoMount) {
            handle = m_fs.openChild(parent->handle, name.c_str());
            if (handle == FS::invalidHandle)
                folder->accessDenied = true;
        }
        releaseParentHandle(parent);

        uint32_t subfolders = 0;
        if (handle != FS::invalidHandle) {
            thread_local std::vector<uint32_t> children;
            children.clear();
            Listing& listing = threadListing(0);
            if (!m_fs.list(handle, listing)) {
                folder->accessDenied = true;
            } else {
                for (const auto& item : listing.items) {
                    const char* cname = listing.name(item);
                    const std::string_view entry = listing.nameView(item);
                    EntryType type = item.type;
                    FS::Values values;
                    if (type != EntryType::directory) {
                        if (!m_fs.values(handle, cname, values))
                            continue;  // unreadable below the root: no trace
                        type = values.type;
                    }
                    const bool isDirectory = type == EntryType::directory;
                    if (isDirectory && !isPackageLike(entry, true)) {
                        const uint32_t sub = m_tree.addNode(node, entry, Tree::isDirectory, 0);
                        if (sub == Tree::noNode) {
                            abort();
                            break;
                        }
                        children.push_back(sub);
                        ++subfolders;
                        continue;
                    }
                    if (!addLeaf(*folder, handle, entry, cname, isDirectory, values, children)) {
                        abort();
                        break;
                    }
                }
            }
            if (aborted()) {
                subfolders = 0;
            } else if (!children.empty()) {
                folder->firstChild = m_tree.addChildren(uint32_t(children.size()));
                if (folder->firstChild == Tree::noNode) {
                    abort();
                    subfolders = 0;
                } else {
                    folder->childCount = uint32_t(children.size());
                    for (uint32_t i = 0; i < folder->childCount; ++i)
                        m_tree.childSlot(folder->firstChild + i) = children[i];
                }
            }
        }

        if (subfolders == 0) {
            if (handle != FS::invalidHandle)
                m_fs.close(handle);
            complete(folder);
            return;
        }
        folder->handle = handle;
        folder->unclaimed = subfolders;
        folder->unopened.store(int(subfolders));
        folder->pending.store(int(subfolders));
        std::lock_guard lock(m_queueMutex);
        m_stack.push_back(folder);
        if (m_idle > 0) {
            if (subfolders > 1)
                m_queueReady.notify_all();
            else
                m_queueReady.notify_one();
        }
    }

    // Sizes one leaf of a folder below the root and folds it or makes its node. False when a
    // cancellation was seen while measuring a package, or the store is full.
    bool addLeaf(Folder& folder, FS::Handle handle, std::string_view name, const char* cname, bool isDirectory,
                 const FS::Values& values, std::vector<uint32_t>& children)
    {
        const bool packageLike = isPackageLike(name, isDirectory);
        int64_t bytes = 0;
        if (isDirectory) {
            auto measured = packageSize(handle, cname, 1);
            if (!measured)
                return false;
            bytes = *measured;
        } else {
            bytes = fileBytes(values);
        }
        record(bytes, folder.node, name);
        if (bytes < m_minNodeSize) {
            ++folder.prunedCount;
            folder.prunedSize += bytes;
            return true;
        }
        return addLeafNode(folder.node, name, packageLike, bytes, children);
    }

    // Finishes the node of a folder whose subfolders are all done, and climbs while that
    // finishes its parent too.
    void complete(Folder* folder)
    {
        for (;;) {
            if (!aborted())
                finishFolderNode(m_tree, folder->node, folder->firstChild, folder->childCount, folder->prunedCount,
                                 folder->prunedSize, folder->accessDenied);
            Folder* parent = folder->parent;
            const uint32_t node = folder->node;
            delete folder;
            if (parent == m_root) {
                std::lock_guard lock(m_queueMutex);
                m_rootChildren.push_back(node);
                if (m_root->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                    m_done = true;
                    m_queueReady.notify_all();
                }
                return;
            }
            if (parent->pending.fetch_sub(1, std::memory_order_acq_rel) != 1)
                return;
            folder = parent;
        }
    }

    FS& m_fs;
    Tree& m_tree;
    const int64_t m_minNodeSize;
    const SpaceLensEngine::ProgressHandler& m_onProgress;
    const std::atomic<bool>* m_cancelled;
    std::atomic<bool> m_aborted{false};

    std::atomic<int64_t> m_scannedBytes{0};
    std::atomic<int> m_itemCount{0};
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

SpaceLensEngine::~SpaceLensEngine() = default;

bool SpaceLensEngine::isPseudoFileSystem(const std::string& type)
{
    static const std::unordered_set<std::string> types{
        "proc",     "sysfs",     "devtmpfs",  "devpts",      "cgroup",     "cgroup2",  "debugfs",
        "tracefs",  "securityfs", "pstore",   "bpf",         "configfs",   "fusectl",  "mqueue",
        "hugetlbfs", "autofs",   "binfmt_misc", "efivarfs",  "selinuxfs",  "rpc_pipefs", "nsfs",
        "nfsd"};
    return types.count(type) != 0;
}

SpaceLensNode::Ptr SpaceLensEngine::scan(const std::string& rootPath, int64_t minNodeSize,
                                         const ProgressHandler& onProgress, const std::atomic<bool>* cancelled)
{
    FS& fs = *m_fileSystem;
    std::unique_lock engineLock(m_mutex);

    std::string base = rootPath;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();

    auto tree = SpaceLensTree::create();
    const uint32_t rootNode = tree->addNodeWithPath(Tree::noNode, base, paths::lastComponent(base), Tree::isDirectory, 0);
    if (rootNode == Tree::noNode)
        return nullptr;
    SpaceLensNode::Ptr root(SpaceLensNode(tree, rootNode));
    ScanRun run(fs, *tree, minNodeSize, onProgress, cancelled);

    // Pseudo file systems at or below the root are not entered.
    PseudoTrie pseudo;
    {
        const std::string canonical = fs.canonicalPath(base);
        for (const auto& mount : fs.mountPoints()) {
            if (!isPseudoFileSystem(mount.type))
                continue;
            if (paths::isInsideOrEqual(canonical, mount.path))
                return root;
            if (paths::isStrictlyInside(mount.path, canonical))
                pseudo.add(std::string_view(mount.path).substr(canonical == "/" ? 1 : canonical.size() + 1));
        }
    }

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
        int threads = m_threadCount.load();
        if (threads <= 0)
            threads = std::max(2, int(std::thread::hardware_concurrency()));
        engineLock.unlock();  // other calls may run while the subfolders are scanned
        auto done = run.scanSubfolders(rootFolder, uint32_t(subfolders.size()), threads, *m_workers);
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
        run.record(bytes, rootNode, name);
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
