/*
 * Runs scans and disk queries one at a time on a single background thread. A public call wraps its
 * work with serialized, which queues it through post and blocks until executorLoop has run it, so
 * scanners can share members such as the path handler without locking them. The queue and the stop
 * flag are guarded by m_queueMutex. fileModDate works outside the queue, directly on the calling
 * thread.
 */
#include "Services/ScanEngine.h"

#include <future>
#include <sys/stat.h>

#include "Paths/Paths.h"
#include "Services/ScanSupport.h"
#include "Services/ScanToolRunner.h"

namespace tidvex {

ScanEngine::ScanEngine() : ScanEngine(paths::homeDirectory(), nullptr) {}
ScanEngine::ScanEngine(std::string home, UserDefaults* defaults)
    : m_home(std::move(home)),
      m_defaults(defaults),
      m_capacityProvider(linuxCapacities),
      m_volumeStatistics([](const std::string& volume, struct statvfs& figures) {
          return ::statvfs(volume.c_str(), &figures);
      })
{
}

ScanEngine::~ScanEngine()
{
    {
        // The flag changes under the mutex so that the executor cannot miss it between testing its
        // wait condition and going to sleep. Jobs already queued still run before the join
        // returns.
        std::lock_guard lock(m_queueMutex);
        m_stopping = true;
    }
    m_queueChanged.notify_all();
    // The thread exists only if something was posted.
    if (m_executor.joinable())
        m_executor.join();
}

// MARK: - Serialised executor

void ScanEngine::post(std::function<void()> job)
{
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.push_back(std::move(job));
        // Started by the first job; holding the lock keeps two simultaneous first posts from each
        // starting a thread.
        if (!m_executor.joinable())
            m_executor = std::thread([this] { executorLoop(); });
    }
    m_queueChanged.notify_one();
}

void ScanEngine::executorLoop()
{
    // Recorded before any job runs, so serialized can recognise a nested call from the first job
    // on.
    m_executorId = std::this_thread::get_id();
    std::unique_lock lock(m_queueMutex);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;  // stopping, and nothing left to run
        std::function<void()> job = std::move(m_queue.front());
        m_queue.pop_front();
        // The job runs unlocked, so other threads can go on posting meanwhile.
        lock.unlock();
        job();
        lock.lock();
    }
}

template <class Job>
auto ScanEngine::serialized(Job job) -> decltype(job())
{
    using Result = decltype(job());
    // Already on the executor (a nested call): run in place rather than wait on ourselves.
    if (std::this_thread::get_id() == m_executorId.load())
        return job();
    // The task is shared with the queued job, so it lives until the job is done with it.
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    // The future must be taken before posting, as the task may run at once. An exception thrown by
    // the job is stored in the task and rethrown to the caller by get().
    std::future<Result> answer = task->get_future();
    post([task] { (*task)(); });
    return answer.get();
}

void ScanEngine::setClock(Clock clock) { m_clock = std::move(clock); }
void ScanEngine::setWallClock(WallClock clock) { m_wallClock = std::move(clock); }
void ScanEngine::setVolumeStatistics(VolumeStatistics statistics) { m_volumeStatistics = std::move(statistics); }

void ScanEngine::setCapacityProvider(CapacityProvider provider)
{
    // An empty provider restores the default, so m_capacityProvider can always be called.
    m_capacityProvider = provider ? std::move(provider) : CapacityProvider(linuxCapacities);
}
void ScanEngine::setToolTimeout(std::chrono::milliseconds timeout) { m_toolTimeout = timeout; }

ScanToolRunner ScanEngine::toolRunner() const { return ScanToolRunner(m_toolTimeout); }

// MARK: - Path report

bool ScanEngine::reportDue()
{
    // The first report is always due. Later ones must come more than reportInterval after the last
    // accepted one; a refused report leaves m_lastReport alone, so frequent calls cannot postpone
    // the next report for ever.
    const auto now = m_clock ? m_clock() : std::chrono::steady_clock::now();
    if (m_lastReport && now - *m_lastReport <= reportInterval)
        return false;
    m_lastReport = now;
    return true;
}

void ScanEngine::report(const std::string& path)
{
    reportLazily([&] { return path; });
}

// MARK: - Public operations

CategoryResult ScanEngine::scanCategory(CleaningCategory category, PathHandler onPath)
{
    return serialized([&] {
        // Set inside the job, so a scan still waiting in the queue cannot replace the handler of
        // the one running. It is cleared afterwards so the caller's captures are not kept.
        m_onPath = std::move(onPath);
        CategoryResult result = runScanner(category);
        m_onPath = nullptr;
        return result;
    });
}

CategoryResult ScanEngine::runScanner(CleaningCategory category)
{
    CategoryResult result;
    switch (category) {
    case CleaningCategory::smartScan:
        // Has no scanner of its own here: the result is empty, with size 0.
        result = CategoryResult(CleaningCategory::smartScan, {}, 0);
        break;
    case CleaningCategory::systemJunk:
        result = scanSystemJunk();
        break;
    case CleaningCategory::userCache:
        result = scanUserCache();
        break;
    case CleaningCategory::aiApps:
        result = scanAIApps();
        break;
    case CleaningCategory::mailAttachments:
        result = scanMailAttachments();
        break;
    case CleaningCategory::trashBins:
        result = scanTrash();
        break;
    case CleaningCategory::largeFiles:
        result = scanLargeFiles();
        break;
    case CleaningCategory::purgeableSpace:
        result = scanPurgeableSpace();
        break;
    case CleaningCategory::xcodeJunk:
        result = scanXcodeJunk();
        break;
    case CleaningCategory::brewCache:
        result = scanBrewCache();
        break;
    case CleaningCategory::nodeCache:
        result = scanNodeCache();
        break;
    case CleaningCategory::dockerCache:
        result = scanDockerCache();
        break;
    }
    return result;
}

DiskInfo ScanEngine::getDiskInfo()
{
    return serialized([this] { return diskInfo(); });
}

int64_t ScanEngine::directorySize(const std::string& path)
{
    return serialized([&] { return folderSize(path); });
}

OptionalDate ScanEngine::fileModDate(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a symbolic link gives its own date. A missing or unreachable
    // path gives no date.
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return scansupport::dateFrom(st.st_mtim);
}

}  // namespace tidvex
