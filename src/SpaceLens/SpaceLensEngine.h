#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "SpaceLens/SpaceLensNode.h"
#include "SpaceLens/SpaceLensFileSystem.h"

namespace tidvex {

// Measures a folder tree for Space Lens: every file by its allocated bytes (a file with
// several hard links once per scan), packages and ".app" folders as single leaves, symbolic
// links never followed, items below the minimum node size folded into their folder's
// counters, every folder's children largest first. Pseudo file systems (proc, sysfs, ...)
// are not entered: their folder stays in the tree with size 0.
//
// The folders below the root are scanned in parallel, one folder per job on a pool of
// max(2, processors) threads, so one huge subfolder does not serialise the scan. The threads
// stay for the next scan: new threads every scan leave the allocator's per-thread arenas
// fragmented, and the app's memory would creep up scan after scan. The root's
// own listing and its leaves run on the calling thread, behind the engine's mutex.
class SpaceLensEngine {
public:
    struct Progress {
        int64_t scannedBytes = 0;  // bytes of every leaf sized so far in this scan
        int itemCount = 0;         // leaves sized so far
        std::string currentPath;   // the leaf that caused the report
    };
    // Called from any thread, at most once per 0.1 s per scan, outside every lock.
    using ProgressHandler = std::function<void(const Progress&)>;

    explicit SpaceLensEngine(std::shared_ptr<SpaceLensFileSystem> fileSystem = SpaceLensFileSystem::posix());
    ~SpaceLensEngine();

    // Scans `root`. Returns the root node, or nullptr when a cancellation was seen at one of
    // its checks (the start of every folder and package level below the root, and before
    // every leaf of the root); no partial tree is ever returned. Never throws.
    SpaceLensNode::Ptr scan(const std::string& root, int64_t minNodeSize, const ProgressHandler& onProgress,
                            const std::atomic<bool>* cancelled = nullptr);

    // Threads of the folder pool; 0 (the default) means max(2, processors), read at each scan.
    void setThreadCount(int count) { m_threadCount = count; }

    // File-system types whose folders are never entered.
    static bool isPseudoFileSystem(const std::string& type);

    // Threads of the folder pool, kept from one scan to the next.
    class Workers;

private:
    std::shared_ptr<SpaceLensFileSystem> m_fileSystem;
    std::unique_ptr<Workers> m_workers;
    std::atomic<int> m_threadCount{0};
    std::mutex m_mutex;
};

}  // namespace tidvex
