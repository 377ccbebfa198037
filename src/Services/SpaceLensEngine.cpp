/*
 * Measures the allocated space below a folder and returns a tree of nodes, largest child first,
 * with files and packages under a minimum size folded into a count and a byte total on their
 * folder. scan lists the root, hands its plain subfolders to the thread pool of a ScanRun, and
 * sizes the root's own files and packages once the pool has finished. In the pool, process works
 * downwards by queueing one Job per subfolder, and complete builds nodes on the way up when a
 * folder's last subfolder is done. The hard links seen, the progress counters and the abort flag
 * are shared by the whole run.
 */
#include "Services/SpaceLensEngine.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Platform/Paths.h"

namespace tidvex {

namespace {

using FS = SpaceLensFileSystem;
using Listing = FS::Listing;
using EntryType = FS::EntryType;

constexpr int64_t reportInterval = 100'000'000;  // 0.1 s in nanoseconds

std::string_view extensionOf(std::string_view name)
{
    const size_t dot = name.rfind('.');
    // A dot in first place marks a hidden name, not an extension: ".profile" gives nothing, while
    // "a.tar.gz" gives "gz".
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

std::string childPath(const std::string& folder, std::string_view name)
{
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path = folder;
    // Keeps the file system root right: "/" and "usr" give "/usr", not "//usr". The name must stay
    // the last part of the result, because callers compute its offset as path.size() -
    // name.size().
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    path.append(name);
    return path;
}

// Listing buffers of one thread, one per nesting level (a folder job, then package levels).
Listing& threadListing(size_t depth)
{
    // The buffers sit behind unique_ptr, so a reference handed out for one level stays valid when
    // a deeper level makes the vector grow. A buffer is refilled by the thread's next folder at
    // that level, so nothing may keep names from it beyond that.
    thread_local std::vector<std::unique_ptr<Listing>> listings;
    while (listings.size() <= depth)
        listings.push_back(std::make_unique<Listing>());
    return *listings[depth];
}

// Inode numbers are unique only within one device, so both parts are needed to recognise a file
// that was already counted.
struct HardLinkKey {
    uint64_t device;
    uint64_t inode;
    bool operator==(const HardLinkKey&) const = default;
};
struct HardLinkHash {
    size_t operator()(const HardLinkKey& k) const noexcept
    {
        return std::hash<uint64_t>()(k.inode * 0x9e3779b97f4a7c15ULL ^ k.device);
    }
};

// One plain folder below the root while its subtree is scanned.
struct Folder {
    Folder* parent = nullptr;  // the root's own stand-in for the root's subfolders
    uint32_t slot = 0;         // position among the parent's children, in listing order
    std::string path;
    FS::Handle handle = FS::invalidHandle;  // open while subfolders remain to be opened
    // Subfolders that have yet to be opened relative to handle. The thread that takes the count to
    // zero closes the handle.
    std::atomic<int> unopened{0};
    std::atomic<int> pending{0};  // subfolders not finished yet
    // Holds the nodes of kept leaves, and null placeholders for subfolders. It reaches its final
    // length before the subfolders are queued, so workers can each write their own slot without a
    // lock.
    std::vector<SpaceLensNode::Ptr> childSlots;
    int prunedCount = 0;
    int64_t prunedSize = 0;
    bool accessDenied = false;
};

// nameOffset is where the last component starts in path, so the folder can be opened relative to
// its parent's handle without a second string: "/home/a" with offset 6 gives "a".
struct Job {
    Folder* parent;
    uint32_t slot;
    std::string path;
    uint32_t nameOffset;
};

void sortLargestFirst(std::vector<SpaceLensNode::Ptr>& nodes)
{
    // Stable, so nodes of equal size keep the order they arrived in, which below the root is
    // listing order.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const SpaceLensNode::Ptr& a, const SpaceLensNode::Ptr& b) { return a->size > b->size; });
}

SpaceLensNode::Ptr makeFolderNode(std::string path, std::vector<SpaceLensNode::Ptr> children, int prunedCount,
                                  int64_t prunedSize, bool accessDenied)
{
    sortLargestFirst(children);
    // Starting from the folded bytes keeps the total independent of the minimum size: 300 bytes
    // folded plus children of 700 and 1000 give 2000.
    int64_t size = prunedSize;
    for (const auto& child : children)
        size += child->size;
    auto node = SpaceLensNode::make(std::move(path), std::nullopt, true, false, size, std::move(children),
                                    prunedCount, prunedSize);
    node->isAccessDenied = accessDenied;
    return node;
}

// The state of one scan, made anew for each call so that hard links, counters and an abort do not
// carry over. It holds references to the file system and the progress handler, which must outlive
// it. Its workers share it through atomics, one mutex for the hard links and another for the job
// queue.
class ScanRun {
public:
    ScanRun(FS& fs, int64_t minNodeSize, const SpaceLensEngine::ProgressHandler& onProgress,
            const std::atomic<bool>* cancelled)
        : m_fs(fs), m_minNodeSize(minNodeSize), m_onProgress(onProgress), m_cancelled(cancelled)
    {
    }

    // A null flag means the scan cannot be cancelled. The flag is polled once per folder, inside
    // packages too, and once per root leaf, so a request takes effect at the next of these points.
    bool cancellationRequested() const { return m_cancelled && m_cancelled->load(std::memory_order_relaxed); }
    bool aborted() const { return m_aborted.load(std::memory_order_relaxed); }

    // The bytes to count for one file: 0 for a repeated hard link.
    int64_t fileBytes(const FS::Values& values)
    {
        // Files with a single link skip the set and its lock. A file of 10 MB with three names
        // adds 10 MB for the first name seen and 0 for the other two; which name comes first can
        // depend on thread timing. Without an identifier, each name counts in full.
        if (values.linkCount > 1 && values.hasIdentifier) {
            std::lock_guard lock(m_hardLinkMutex);
            if (!m_seenHardLinks.insert({values.device, values.inode}).second)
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
        // A folder that cannot be opened adds 0 bytes. It must not give nullopt, which callers
        // take as a cancellation.
        if (handle == FS::invalidHandle)
            return 0;
        // The recursion below uses depth + 1, so an inner folder fills another buffer and leaves
        // the listing being walked here intact.
        Listing& listing = threadListing(depth);
        int64_t total = 0;
        if (m_fs.list(handle, listing)) {
            for (const auto& item : listing.items) {
                const char* entry = listing.name(item);
                EntryType type = item.type;
                FS::Values values;
                // A listed directory needs no lookup. For other entries the looked-up type
                // replaces the listed one, so an entry the listing did not report as a directory
                // is still descended into.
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

    // Counts one sized leaf and reports at most once per 0.1 s for the whole scan.
    void record(int64_t bytes, const std::string& folder, std::string_view name)
    {
        // fetch_add returns the value before the addition, so adding bytes again gives the total
        // including this leaf, without a second load that could already contain the work of other
        // threads.
        const int64_t scanned = m_scannedBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        const int items = m_itemCount.fetch_add(1, std::memory_order_relaxed) + 1;
        if (!m_onProgress)
            return;
        const int64_t now = m_fs.nowNanoseconds();
        int64_t last = m_lastReport.load(std::memory_order_relaxed);
        // The starting value is tested first because subtracting INT64_MIN from the clock would
        // overflow. The first leaf therefore always tries to report.
        if (last != INT64_MIN && now - last <= reportInterval)
            return;
        if (!m_lastReport.compare_exchange_strong(last, now, std::memory_order_relaxed))
            return;  // another leaf took this report
        // Runs on whichever thread sized the leaf, a pool thread included, so the handler must not
        // assume the thread that called scan.
        m_onProgress(SpaceLensEngine::Progress{scanned, items, childPath(folder, name)});
    }

    // Sizes one leaf of a folder below the root and folds it or makes its node. False when a
    // cancellation was seen while measuring a package.
    bool addLeaf(Folder& folder, FS::Handle handle, std::string_view name, const char* cname, bool isDirectory,
                 const FS::Values& values, size_t depth)
    {
        const bool packageLike = isPackageLike(name, isDirectory);
        int64_t bytes = 0;
        if (isDirectory) {
            // The caller is still walking this thread's buffer for the current depth, so the
            // package has to start one level deeper.
            auto measured = packageSize(handle, cname, depth + 1);
            if (!measured)
                return false;
            bytes = *measured;
        } else {
            bytes = fileBytes(values);
        }
        record(bytes, folder.path, name);
        // The limit itself is kept: with a minimum of 1000, a leaf of 999 bytes is folded and one
        // of 1000 gets a node. Plain folders are not tested against it and get a node at any size.
        if (bytes < m_minNodeSize) {
            ++folder.prunedCount;
            folder.prunedSize += bytes;
        } else {
            folder.childSlots.push_back(
                SpaceLensNode::make(childPath(folder.path, name), std::nullopt, false, packageLike, bytes));
        }
        return true;
    }

    // --- the folder pool ---

    void setPseudoFolders(std::unordered_set<std::string> relative, size_t relativeOffset)
    {
        m_pseudoRelative = std::move(relative);
        m_relativeOffset = relativeOffset;
    }

    bool isPseudoFolder(const std::string& path) const
    {
        // The comparison is relative to the root because mount paths are canonical, while folder
        // paths keep the caller's spelling, which may go through a link. For the root "/mnt/link"
        // the offset is 10, so "/mnt/link/proc" is looked up as "proc".
        if (m_pseudoRelative.empty() || path.size() <= m_relativeOffset)
            return false;
        return m_pseudoRelative.count(path.substr(m_relativeOffset)) != 0;
    }

    // Scans the root's subfolders on `threads` threads (the caller's among them); returns
    // their nodes in order of completion, or nothing when a cancellation was seen.
    std::optional<std::vector<SpaceLensNode::Ptr>> scanSubfolders(Folder& root, std::vector<Job> jobs, int threads)
    {
        m_root = &root;
        // There must be at least one job. With none, no folder would ever complete and set m_done,
        // and work would wait forever.
        root.pending.store(int(jobs.size()));
        push(std::move(jobs));
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread works as well; with one thread, none is created
        // and the caller does everything.
        for (int i = 1; i < threads; ++i)
            pool.emplace_back([this] { work(); });
        work();
        for (auto& t : pool)
            t.join();
        if (aborted())
            return std::nullopt;
        // All workers have been joined by now, so the list can be moved out without the queue
        // lock.
        return std::move(m_rootChildren);
    }

private:
    void push(std::vector<Job>&& jobs)
    {
        std::lock_guard lock(m_queueMutex);
        for (auto& job : jobs)
            m_jobs.push_back(std::move(job));
        if (m_idle > 0) {
            // Moving the jobs out leaves the vector's length unchanged, so size() still tells how
            // many were added.
            if (jobs.size() > 1)
                m_queueReady.notify_all();
            else
                m_queueReady.notify_one();
        }
    }

    void work()
    {
        std::unique_lock lock(m_queueMutex);
        for (;;) {
            if (!m_jobs.empty()) {
                Job job = std::move(m_jobs.back());
                m_jobs.pop_back();
                // The lock must be released here: process takes the same mutex again through push
                // and complete, and the other workers need the queue meanwhile.
                lock.unlock();
                process(job);
                lock.lock();
                continue;
            }
            // An empty queue does not end the work, since a job still running elsewhere may add
            // more. Only the completion of the root's last subfolder sets m_done. A thread woken
            // without a job tests both conditions again.
            if (m_done)
                return;
            ++m_idle;
            m_queueReady.wait(lock);
            --m_idle;
        }
    }

    void releaseParentHandle(Folder* parent)
    {
        // The root's handle is left alone, because scan still needs it for the root's own leaves
        // and closes it itself. For other folders, the thread that lowers the count from 1 to 0
        // closes the handle, even though the subtrees below may still be running.
        if (parent != m_root && parent->unopened.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            m_fs.close(parent->handle);
            parent->handle = FS::invalidHandle;
        }
    }

    // One folder below the root: list it, size its leaves, hand its subfolders to the pool.
    void process(Job& job)
    {
        auto* folder = new Folder;
        folder->parent = job.parent;
        folder->slot = job.slot;
        folder->path = std::move(job.path);

        FS::Handle handle = FS::invalidHandle;
        bool stop = aborted();
        if (!stop && cancellationRequested()) {
            m_aborted.store(true);
            stop = true;
        }
        // A pseudo file system is not opened and ends as an empty folder node of 0 bytes, without
        // being marked as denied.
        if (!stop && !isPseudoFolder(folder->path)) {
            handle = m_fs.openChild(job.parent->handle, folder->path.c_str() + job.nameOffset);
            if (handle == FS::invalidHandle)
                folder->accessDenied = true;
        }
        // Has to follow openChild, which uses the parent's handle, and has to run for skipped jobs
        // too: each was counted in unopened, and missing one would leave that handle open.
        releaseParentHandle(job.parent);

        std::vector<Job> subfolders;
        if (handle != FS::invalidHandle) {
            Listing& listing = threadListing(0);
            if (!m_fs.list(handle, listing)) {
                folder->accessDenied = true;
            } else {
                for (const auto& item : listing.items) {
                    const char* cname = listing.name(item);
                    const std::string_view name = listing.nameView(item);
                    EntryType type = item.type;
                    FS::Values values;
                    if (type != EntryType::directory) {
                        if (!m_fs.values(handle, cname, values))
                            continue;  // unreadable below the root: no trace
                        type = values.type;
                    }
                    const bool isDirectory = type == EntryType::directory;
                    if (isDirectory && !isPackageLike(name, true)) {
                        std::string path = childPath(folder->path, name);
                        const auto nameOffset = uint32_t(path.size() - name.size());
                        // The slot number is taken before the placeholder is added: after two kept
                        // leaves the subfolder gets slot 2, and its node later lands there however
                        // late it finishes.
                        subfolders.push_back(Job{folder, uint32_t(folder->childSlots.size()), std::move(path), nameOffset});
                        folder->childSlots.push_back(nullptr);
                        continue;
                    }
                    if (!addLeaf(*folder, handle, name, cname, isDirectory, values, 0)) {
                        m_aborted.store(true);
                        // These jobs were never queued, so nothing else refers to the folder and
                        // it can be completed at once below.
                        subfolders.clear();
                        break;
                    }
                }
            }
        }

        if (subfolders.empty()) {
            if (handle != FS::invalidHandle)
                m_fs.close(handle);
            complete(folder);
            return;
        }
        folder->handle = handle;
        // Both counts must be set before push makes the jobs visible, or a fast worker could lower
        // a count that is still zero and the folder would never be closed or completed.
        folder->unopened.store(int(subfolders.size()));
        folder->pending.store(int(subfolders.size()));
        // From here on another thread may complete and delete the folder, so it must not be
        // touched after this call.
        push(std::move(subfolders));
    }

    // Builds the node of a folder whose subfolders are all done, and climbs while that
    // finishes its parent too.
    void complete(Folder* folder)
    {
        for (;;) {
            SpaceLensNode::Ptr node;
            // After an abort no node is built, but the climb goes on, because the counts must
            // still reach the root for the pool to end.
            if (!aborted()) {
                std::vector<SpaceLensNode::Ptr> children;
                children.reserve(folder->childSlots.size());
                for (auto& slotNode : folder->childSlots)
                    if (slotNode)
                        children.push_back(std::move(slotNode));
                node = makeFolderNode(std::move(folder->path), std::move(children), folder->prunedCount,
                                      folder->prunedSize, folder->accessDenied);
            }
            // Copied out because the folder is deleted next. The parent stays alive: this folder
            // is still part of its pending count.
            Folder* parent = folder->parent;
            const uint32_t slot = folder->slot;
            delete folder;
            if (parent == m_root) {
                // The mutex guards the list of root children, and also keeps m_done from being set
                // between a worker's test and its wait, where the wake-up would be lost.
                std::lock_guard lock(m_queueMutex);
                if (node)
                    m_rootChildren.push_back(std::move(node));
                if (m_root->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                    m_done = true;
                    m_queueReady.notify_all();
                }
                return;
            }
            parent->childSlots[slot] = std::move(node);
            // The node is stored before the count drops, and the acquire-release decrement makes
            // the nodes of all siblings visible to the thread that finishes last. Only that thread
            // goes on with the parent; the others must not touch it again.
            if (parent->pending.fetch_sub(1, std::memory_order_acq_rel) != 1)
                return;
            folder = parent;
        }
    }

    FS& m_fs;
    const int64_t m_minNodeSize;
    const SpaceLensEngine::ProgressHandler& m_onProgress;
    const std::atomic<bool>* m_cancelled;
    // Set once a worker has acted on a cancellation and never cleared. Jobs still queued are then
    // taken without opening their folders, so the counts run down and the threads end.
    std::atomic<bool> m_aborted{false};

    std::atomic<int64_t> m_scannedBytes{0};
    std::atomic<int> m_itemCount{0};
    std::atomic<int64_t> m_lastReport{INT64_MIN};  // the distant past
    std::mutex m_hardLinkMutex;
    std::unordered_set<HardLinkKey, HardLinkHash> m_seenHardLinks;

    std::unordered_set<std::string> m_pseudoRelative;
    size_t m_relativeOffset = 0;

    Folder* m_root = nullptr;
    std::vector<SpaceLensNode::Ptr> m_rootChildren;  // in order of completion
    std::mutex m_queueMutex;
    std::condition_variable m_queueReady;
    std::vector<Job> m_jobs;  // taken newest first, which keeps few folders open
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
    : m_fileSystem(std::move(fileSystem))
{
}

bool SpaceLensEngine::isPseudoFileSystem(const std::string& type)
{
    // Types outside this list are scanned like ordinary disks, tmpfs among them.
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
    // "/home//" becomes "/home", while "/" stays as it is because of the length test.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();

    ScanRun run(fs, minNodeSize, onProgress, cancelled);

    // Pseudo file systems at or below the root are not entered.
    {
        const std::string canonical = fs.canonicalPath(base);
        std::unordered_set<std::string> relative;
        for (const auto& mount : fs.mountPoints()) {
            if (!isPseudoFileSystem(mount.type))
                continue;
            if (paths::isInsideOrEqual(canonical, mount.path))
                return SpaceLensNode::make(base, std::nullopt, true, false, 0);
            // Kept relative to the root: with "/home" as the root, a mount at "/home/a/proc" is
            // stored as "a/proc". For "/" only one character is cut, since there is no further
            // separator.
            if (paths::isStrictlyInside(mount.path, canonical))
                relative.insert(mount.path.substr(canonical == "/" ? 1 : canonical.size() + 1));
        }
        run.setPseudoFolders(std::move(relative), base == "/" ? 1 : base.size() + 1);
    }

    const FS::Handle handle = fs.openFolder(base);
    // A buffer of its own rather than threadListing: this thread joins the pool, which refills
    // level 0, and the names of the root's leaves are read from this listing afterwards.
    Listing listing;
    if (handle == FS::invalidHandle || !fs.list(handle, listing)) {
        fs.close(handle);
        auto root = SpaceLensNode::make(base, std::nullopt, true, false, 0);
        root->isAccessDenied = true;
        return root;
    }

    // Subfolders and leaves, in listing order.
    Folder rootFolder;
    rootFolder.path = base;
    rootFolder.handle = handle;
    std::vector<Job> subfolders;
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
            std::string path = childPath(base, name);
            const auto nameOffset = uint32_t(path.size() - name.size());
            subfolders.push_back(Job{&rootFolder, 0, std::move(path), nameOffset});
        } else {
            leaves.push_back(leaf);
        }
    }

    std::vector<SpaceLensNode::Ptr> children;
    if (!subfolders.empty()) {
        int threads = m_threadCount.load();
        // Zero or less means an automatic choice. hardware_concurrency may return 0 when the
        // number is unknown, so at least two threads are used.
        if (threads <= 0)
            threads = std::max(2, int(std::thread::hardware_concurrency()));
        engineLock.unlock();  // other calls may run while the subfolders are scanned
        auto done = run.scanSubfolders(rootFolder, std::move(subfolders), threads);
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
    // These come after the pool, so a hard link shared with a subfolder has already been counted
    // there and adds 0 bytes here.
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
        run.record(bytes, base, name);
        if (bytes < minNodeSize) {
            ++prunedCount;
            prunedSize += bytes;
        } else {
            children.push_back(SpaceLensNode::make(childPath(base, name), std::nullopt, false,
                                                   isPackageLike(name, leaf.isDirectory), bytes));
        }
    }
    fs.close(handle);
    return makeFolderNode(base, std::move(children), prunedCount, prunedSize, false);
}

}  // namespace tidvex
