#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/statvfs.h>
#include <thread>
#include <vector>

#include "Models/CategoryResult.h"
#include "Models/CleanableItem.h"
#include "Models/CleaningCategory.h"
#include "Models/Date.h"
#include "Models/DiskInfo.h"

namespace tidvex {

class ScanToolRunner;
class UserDefaults;

// Finds junk: one CategoryResult per category, and the figures of the start-up volume.
// It deletes nothing and never throws. The engine is a serialised worker: every public
// operation runs on the engine's own executor thread, one at a time, while the calling
// thread waits for its answer. Calls from many threads thus queue up and run back to back
// (no hand-over of a lock between sleeping threads); separate engines run in parallel.
// Folder sizes here are logical (file lengths), unlike FileSizeCalculator.
//
// The engine's parts: this file's source holds the executor and the public operations;
// ScanEngineListing.cpp the folder walks every category shares; FileCategoryScanners.cpp
// and ToolCacheScanners.cpp the categories; DiskFigures.cpp and SnapshotTools.cpp the
// volume's figures; ScanToolRunner the way tools are asked.
class ScanEngine {
public:
    using PathHandler = std::function<void(const std::string& path)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // What the volume reports about reclaimable space. Linux has no "important usage"
    // capacity, so the default provider leaves it absent and purgeable space is 0.
    struct VolumeCapacities {
        std::optional<int64_t> importantUsage;
        std::optional<int64_t> available;
    };
    struct CapacityReading {
        std::optional<VolumeCapacities> capacities;  // absent when the read failed
        std::string error;                             // why it failed
    };
    using CapacityProvider = std::function<CapacityReading(const std::string& volumePath)>;
    // statvfs(3) of a volume: 0, or -1 with errno set.
    using VolumeStatistics = std::function<int(const std::string& volumePath, struct statvfs& figures)>;

    struct SnapshotInfo {
        std::string name;
        int64_t size = 0;
        OptionalDate date;
    };

    static constexpr int64_t itemSizeFloor = 1024;             // listed entries must be larger
    static constexpr int directorySizeEntryLimit = 10'000;     // entries examined per folder size
    static constexpr int64_t purgeableFloor = 10 * 1024 * 1024;  // smaller differences are noise
    static constexpr std::chrono::milliseconds reportInterval{100};
    // An entry of a temporary folder is listed only when neither it nor anything inside it
    // changed for this long: what changed more recently may be in use.
    static constexpr std::chrono::hours temporaryRestPeriod{24};
    // Entries whose times are looked at to vouch that a temporary folder rests: every one
    // of a stale build tree or unpacked archive, while its size counts only the first
    // directorySizeEntryLimit, as everywhere.
    static constexpr int restCheckEntryLimit = 1'000'000;

    // Home is the current user's ($HOME, else the password database); settings come from
    // UserDefaults::standard().
    ScanEngine();
    // Tests give a fixture home and their own settings store (not owned; must outlive the engine).
    explicit ScanEngine(std::string home, UserDefaults* defaults = nullptr);
    ~ScanEngine();

    ScanEngine(const ScanEngine&) = delete;
    ScanEngine& operator=(const ScanEngine&) = delete;

    const std::string& home() const { return m_home; }

    // Seams for tests; set them before the engine is shared between threads. The clock
    // paces path reports; the wall clock is "now" for the age of temporary entries.
    void setClock(Clock clock);
    void setWallClock(WallClock clock);
    void setCapacityProvider(CapacityProvider provider);
    void setVolumeStatistics(VolumeStatistics statistics);
    void setToolTimeout(std::chrono::milliseconds timeout);

    // Scans one category. onPath receives the path being examined at most once per 0.1 s,
    // on the engine's executor thread; it must not call back into the engine. Callable from
    // any thread; never fails.
    CategoryResult scanCategory(CleaningCategory category, PathHandler onPath = {});
    DiskInfo getDiskInfo();

    // Logical size of the non-hidden regular files below a folder, at most 10,000 entries
    // (folders included) examined; links are never followed below the folder itself.
    int64_t directorySize(const std::string& path);
    // Modification date of the item itself (links not followed).
    static OptionalDate fileModDate(const std::string& path);
    // First regular executable file named `name` in the folders, in order; a folder ending
    // in "/.nvm/versions/node" is searched through its version folders' bin folders.
    static std::optional<std::string> locateExecutable(const std::string& name,
                                                       const std::vector<std::string>& searchPaths);
    // The fixed places the categories offer, as this engine builds them for its home folder
    // and the system root: `listed` when the entries below it become items (one level, or
    // any depth for Large & Old Files), else the place itself becomes one. What a tool
    // answers is not a fixed place and is not among them.
    struct OfferedPlace {
        CleaningCategory category;
        std::string path;
        bool listed = false;
    };
    std::vector<OfferedPlace> offeredPlaces() const;
    // "1.5GB" -> 1,500,000,000 (decimal units). Absent for anything else, for a number that
    // is not finite, and for a product that does not fit 64 bits.
    static std::optional<int64_t> parseHumanBytes(std::string_view text);

private:
    struct CleanupTarget {
        std::string name;
        std::string path;
        bool isSelected;
        int64_t minimumSize;  // an item must be larger
    };
    struct ManagerCache {
        std::string name;
        std::string defaultPath;
        std::string cli;
        std::vector<std::string> args;
    };
    // The tables of the categories, in their fixed order; offeredPlaces() is built from them.
    std::vector<std::string> listedFolders(CleaningCategory category) const;
    std::vector<std::string> userCacheToolCaches() const;
    std::vector<CleanupTarget> cleanupTargets() const;
    std::vector<std::string> xcodeFolders() const;
    std::string brewDefaultCache() const;
    std::vector<ManagerCache> managerCaches() const;
    std::vector<std::string> dockerFolders() const;

    CategoryResult runScanner(CleaningCategory category);
    CategoryResult scanSystemJunk();
    CategoryResult scanUserCache();
    CategoryResult scanAIApps();
    CategoryResult scanMailAttachments();
    CategoryResult scanTrash();
    CategoryResult scanLargeFiles();
    CategoryResult scanPurgeableSpace();
    CategoryResult scanXcodeJunk();
    CategoryResult scanBrewCache();
    CategoryResult scanNodeCache();
    CategoryResult scanDockerCache();

    DiskInfo diskInfo();
    static CapacityReading linuxCapacities(const std::string& volumePath);
    int64_t folderSize(const std::string& path);
    // The size of a folder's contents as folderSize gives it, and whether the folder and
    // everything in it (hidden entries too) rested since `restingSince`: absent when
    // something changed later, when some folder in it could not be read to its end, or when
    // the folder holds more than restCheckEntryLimit entries to look at.
    std::optional<int64_t> sizeOfFolderAtRest(const std::string& path, const struct timespec& restingSince);
    // Each folder that exists and holds something becomes one selected item, named `name`
    // or, when that is empty, by its last component.
    void appendFolderItems(std::vector<CleanableItem>& items, const std::vector<std::string>& folders,
                           CleaningCategory category, const std::string& name = {});
    // The entries of one folder larger than itemSizeFloor, in listing order. With
    // `onlyAtRest`, as for a temporary folder: no socket or FIFO, and only entries that
    // rested for temporaryRestPeriod.
    std::vector<CleanableItem> scanDirectory(const std::string& path, CleaningCategory category,
                                             const std::set<std::string>& excluding, bool onlyAtRest = false);
    static std::vector<CleanableItem> deduplicatedItems(std::vector<CleanableItem> items);
    static void sortLargestFirst(std::vector<CleanableItem>& items);
    std::vector<SnapshotInfo> getLocalSnapshots();
    std::map<std::string, int64_t> apfsSnapshotSizes();
    // A tool's standard output when it ran, exited 0 and wrote UTF-8.
    std::optional<std::string> runCommandReadingStdout(const std::string& executable,
                                                       const std::vector<std::string>& args);
    std::optional<int64_t> reclaimableDockerSpace(const std::string& dockerBin);

    // Path report, throttled; the path is only built when the report goes out.
    bool reportDue();
    void report(const std::string& path);
    // Walks inside one operation may run side by side; reports stay one at a time.
    template <class MakePath>
    void reportLazily(const MakePath& makePath)
    {
        if (!m_onPath)
            return;
        std::lock_guard lock(m_reportMutex);
        if (reportDue())
            m_onPath(makePath());
    }

    std::vector<std::string> nodeSearchPaths() const;
    ScanToolRunner toolRunner() const;
    std::string homePath(std::string_view suffix) const { return m_home + std::string(suffix); }

    // Runs `job` on the executor, in order with every other call, and waits for it.
    template <class Job>
    auto serialized(Job job) -> decltype(job());
    void post(std::function<void()> job);
    void executorLoop();

    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::thread m_executor;  // started on the first call
    std::atomic<std::thread::id> m_executorId{};

    std::string m_home;
    UserDefaults* m_defaults = nullptr;
    PathHandler m_onPath;
    std::mutex m_reportMutex;
    std::optional<std::chrono::steady_clock::time_point> m_lastReport;  // absent: the distant past
    Clock m_clock;
    WallClock m_wallClock;
    CapacityProvider m_capacityProvider;
    VolumeStatistics m_volumeStatistics;
    std::chrono::milliseconds m_toolTimeout{20000};
};

}  // namespace tidvex
