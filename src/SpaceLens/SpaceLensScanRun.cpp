/*
 * Scans the folders below a root on several threads and builds their size nodes. Threads claim
 * subfolders from a shared stack; a claimed one is opened through its parent's handle and listed,
 * its leaves are measured at once and its own subfolders are queued. Two counts steer a folder's
 * end: unopened closes its handle after the last subfolder has been opened, and pending finishes
 * its node after the last subfolder is complete. Sizes thus rise from the leaves to the root's
 * direct children; finishing the root itself is left to the caller.
 */
#include "SpaceLens/SpaceLensScanRun.h"

#include <algorithm>

#include "Paths/Paths.h"
#include "SpaceLens/SpaceLensWorkers.h"

namespace tidvex::spacelens {

namespace {

constexpr int64_t reportInterval = 100'000'000;  // 0.1 s in nanoseconds

std::string_view extensionOf(std::string_view name)
{
    const size_t dot = name.rfind('.');
    // A leading dot marks a hidden name, not an extension: ".app" gives nothing, "a.tar.gz" gives
    // "gz".
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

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

}  // namespace

bool isPackageLike(std::string_view name, bool isDirectory)
{
    const std::string_view ext = extensionOf(name);
    return isDirectory ? paths::isPackageExtension(ext) : ext == "app";
}

Listing& threadListing(size_t depth)
{
    // Measuring a package recurses while the caller still walks its own listing, so each depth
    // needs a separate one. They are held by pointer so that a reference handed out stays valid
    // when the vector grows.
    thread_local std::vector<std::unique_ptr<Listing>> listings;
    while (listings.size() <= depth)
        listings.push_back(std::make_unique<Listing>());
    return *listings[depth];
}

void finishFolderNode(Tree& tree, uint32_t node, uint32_t first, uint32_t count, int prunedCount, int64_t prunedSize,
                      bool accessDenied)
{
    // The children's sizes must be final by now, as both the order and the sum read them: children
    // of 10 and 30 with 5 pruned give the order 30, 10 and a size of 45.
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

bool HardLinkSet::insert(uint64_t device, uint64_t inode)
{
    if (device == 0 && inode == 0) {  // the empty-slot marker gets a flag of its own
        const bool fresh = !m_hasZero;
        m_hasZero = true;
        return fresh;
    }
    // A table without slots grows here too, so find always has some to search. With 64 slots the
    // 52nd key gives 52 * 5 = 260 > 256 and doubles them. This must come before find, whose
    // pointer a resize would invalidate.
    if ((m_count + 1) * 5 > m_slots.size() * 4)  // at most 80 % full: entries are 16 bytes
        grow();
    Key* slot = find(device, inode);
    if (slot->device == device && slot->inode == inode)
        return false;
    *slot = {device, inode};
    ++m_count;
    return true;
}

HardLinkSet::Key* HardLinkSet::find(uint64_t device, uint64_t inode)
{
    // The mask needs a slot count that is a power of two, which 64 and its doublings are. Probing
    // ends because the load limit in insert leaves empty slots.
    const size_t mask = m_slots.size() - 1;
    size_t i = size_t((inode * 0x9e3779b97f4a7c15ULL) ^ (device * 0xc2b2ae3d27d4eb4fULL)) >> 7;
    for (;; ++i) {
        Key& k = m_slots[i & mask];
        if ((k.device == 0 && k.inode == 0) || (k.device == device && k.inode == inode))
            return &k;
    }
}

void HardLinkSet::grow()
{
    std::vector<Key> old(std::max<size_t>(64, m_slots.size() * 2));
    old.swap(m_slots);
    // A key's place depends on the table size, so the old keys are placed anew. The swap comes
    // first because find searches m_slots.
    for (const Key& k : old)
        if (k.device != 0 || k.inode != 0)
            *find(k.device, k.inode) = k;
}

int64_t ScanRun::fileBytes(const FS::Values& values)
{
    // A file with several names takes up its space once, so the first name met brings the size and
    // later ones bring 0. Which name that is can depend on thread timing.
    if (values.linkCount > 1 && values.hasIdentifier) {
        std::lock_guard lock(m_hardLinkMutex);
        if (!m_seenHardLinks.insert(values.device, values.inode))
            return 0;
    }
    return values.hasAllocatedSize ? values.allocatedSize : 0;
}

// Sums the files of a package without making nodes for them. No value means the scan was
// cancelled; a package that can't be opened gives 0 instead.
std::optional<int64_t> ScanRun::packageSize(FS::Handle parent, const char* name, size_t depth)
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
            // A listed directory needs no values call. Anything else does, for its bytes and to
            // settle a type the listing left unknown.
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

void ScanRun::record(Counters& counters, int64_t bytes, uint32_t folder, std::string_view name)
{
    counters.add(bytes);
    if (!m_onProgress)
        return;
    const int64_t now = m_fs.nowNanoseconds();
    int64_t last = m_lastReport.load(std::memory_order_relaxed);
    // INT64_MIN stands for no report yet and is tested first, since subtracting it would overflow.
    if (last != INT64_MIN && now - last <= reportInterval)
        return;
    // Of the threads that read the same last time, one wins the exchange and reports.
    if (!m_lastReport.compare_exchange_strong(last, now, std::memory_order_relaxed))
        return;  // another leaf took this report
    int64_t scanned = 0;
    int items = 0;
    for (const Counters& c : m_counters) {
        scanned += c.bytes.load(std::memory_order_relaxed);
        items += c.items.load(std::memory_order_relaxed);
    }
    std::string path = m_tree.path(folder);
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    path.append(name);
    m_onProgress(SpaceLensEngine::Progress{scanned, items, std::move(path)});
}

bool ScanRun::addLeafNode(uint32_t folder, std::string_view name, bool isPackage, int64_t bytes,
                          std::vector<uint32_t>& children)
{
    const uint32_t node = m_tree.addNode(folder, name, isPackage ? Tree::isPackage : 0, bytes);
    if (node == Tree::noNode)
        return false;
    children.push_back(node);
    return true;
}

// Needs a root whose handle and child list are set, and a subfolders count of at least 1, since
// work() decrements it before testing. With 4 threads, 3 jobs are posted and the calling thread
// works as the fourth. The nodes come back in order of completion.
std::optional<std::vector<uint32_t>> ScanRun::scanSubfolders(Folder& root, uint32_t subfolders, int threads,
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
        workers.post([this, &mutex, &finished, &running, i] {
            work(m_counters[size_t(i)]);
            std::lock_guard lock(mutex);
            // Notified under the lock, so the waiter can't return and destroy these locals before
            // the call is over.
            if (--running == 0)
                finished.notify_all();
        });
    work(m_counters[0]);
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&running] { return running == 0; });
    }
    if (aborted())
        return std::nullopt;
    return std::move(m_rootChildren);
}

void ScanRun::work(Counters& counters)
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
            // The folder leaves the stack with its last claim, before that child is processed: it
            // is deleted once its children are complete, and the stack must not point to it then.
            // With children leaf, folder, leaf, folder, the count starts at 2 and the cursor stops
            // at 2, then at 4.
            if (--parent->unclaimed == 0)
                m_stack.pop_back();
            lock.unlock();
            process(counters, parent, node);
            lock.lock();
            continue;
        }
        if (m_done)
            return;
        ++m_idle;
        // A wake-up without work does no harm, since the loop looks at the stack and m_done again.
        m_queueReady.wait(lock);
        --m_idle;
    }
}

void ScanRun::releaseParentHandle(Folder* parent)
{
    // The root's handle isn't closed here. For other folders the last subfolder to be opened
    // closes it, which can be long before those subfolders are complete.
    if (parent != m_root && parent->unopened.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_fs.close(parent->handle);
        parent->handle = FS::invalidHandle;
    }
}

void ScanRun::process(Counters& counters, Folder* parent, uint32_t node)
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
    // A pseudo mount isn't opened: it keeps its node, with no children and a size of 0, and isn't
    // marked as denied.
    if (!stop && !pseudoMount) {
        handle = m_fs.openChild(parent->handle, name.c_str());
        if (handle == FS::invalidHandle)
            folder->accessDenied = true;
    }
    // Runs even when nothing was opened, or the count would never run out and the parent's handle
    // would stay open. The parent's handle must not be used after this.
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
                if (!addLeaf(counters, *folder, handle, entry, cname, isDirectory, values, children)) {
                    abort();
                    break;
                }
            }
        }
        if (aborted()) {
            // After an abort nothing more is queued, but the folder still goes through complete()
            // so that the counts above it run out and the threads can stop.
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
    // The handle and counts must be set before the push: from then on other threads may claim the
    // subfolders, finish them and delete this folder, so it isn't touched afterwards.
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

bool ScanRun::addLeaf(Counters& counters, Folder& folder, FS::Handle handle, std::string_view name, const char* cname,
                      bool isDirectory, const FS::Values& values, std::vector<uint32_t>& children)
{
    const bool packageLike = isPackageLike(name, isDirectory);
    int64_t bytes = 0;
    if (isDirectory) {
        // Depth 1, because process() is still walking this thread's listing 0.
        auto measured = packageSize(handle, cname, 1);
        if (!measured)
            return false;
        bytes = *measured;
    } else {
        bytes = fileBytes(values);
    }
    record(counters, bytes, folder.node, name);
    // With a minimum of 1000, a leaf of 999 bytes goes into the folder's pruned totals and one of
    // 1000 gets a node. Both have been counted as progress by now.
    if (bytes < m_minNodeSize) {
        ++folder.prunedCount;
        folder.prunedSize += bytes;
        return true;
    }
    return addLeafNode(folder.node, name, packageLike, bytes, children);
}

// Finishes a folder, then climbs in a loop. The thread that takes a parent's pending from 1 to 0
// goes on with that parent, whose subfolders are all final by then; the others return. After an
// abort the sizes are skipped, but counting and deleting go on.
void ScanRun::complete(Folder* folder)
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
                // Set under the mutex the threads wait with, so one that has just found m_done
                // false can't miss the signal.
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

}  // namespace tidvex::spacelens
