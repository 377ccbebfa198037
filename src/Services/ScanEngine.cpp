#include "Services/ScanEngine.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <future>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>

#include "Platform/Logger.h"
#include "Models/ByteCount.h"
#include "Platform/DirectoryWalker.h"
#include "Paths/Paths.h"
#include "Platform/VolumeFigures.h"
#include "Removal/HomeTrash.h"
#include "Platform/ProcessRunner.h"
#include "Platform/PropertyList.h"
#include "Platform/UserDefaults.h"

namespace tidvex {
namespace {

using Entry = DirectoryWalker::Entry;
using Action = DirectoryWalker::Action;

// "Something exists at the path", links followed as the file manager does.
bool existsAt(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool isFolderAt(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// File dates outside what a Date can hold (a few hundred years around 1970) are clamped
// rather than wrapped.
Date dateFrom(const struct timespec& ts)
{
    constexpr int64_t limit = INT64_MAX / 1'000'000'000 - 1;
    int64_t seconds = std::clamp<int64_t>(ts.tv_sec, -limit, limit);
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::seconds(seconds) +
                                                           std::chrono::nanoseconds(ts.tv_nsec)));
}

int64_t millisecondsOf(const struct timespec& ts)
{
    constexpr int64_t limit = INT64_MAX / 1000 - 1;
    return std::clamp<int64_t>(ts.tv_sec, -limit, limit) * 1000 + ts.tv_nsec / 1'000'000;
}

bool isBlankOrBreak(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s, bool (*isTrimmed)(char))
{
    while (!s.empty() && isTrimmed(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isTrimmed(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string trimWhitespaceAndBreaks(std::string_view s) { return std::string(trimmed(s, isBlankOrBreak)); }

std::string joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return out;
        start = at + 1;
    }
}

// An integer setting; a whole number stored as a double (as a slider writes it) counts too.
std::optional<int64_t> integerSetting(const UserDefaults& defaults, const QString& key)
{
    if (auto value = defaults.integerValue(key))
        return *value;
    if (auto value = defaults.doubleValue(key); value && std::isfinite(*value)) {
        if (*value >= 9.2e18)
            return INT64_MAX;
        if (*value <= -9.2e18)
            return INT64_MIN;
        return int64_t(*value);
    }
    return std::nullopt;
}

ScanEngine::CapacityReading linuxCapacities(const std::string& volumePath)
{
    // There is no "available for important usage" figure on Linux: the kernel reserves
    // nothing that it would free on demand, so only the plain capacity is known.
    ScanEngine::CapacityReading reading;
    struct statvfs s;
    if (::statvfs(volumePath.c_str(), &s) != 0) {
        reading.error = std::strerror(errno);
        return reading;
    }
    ScanEngine::VolumeCapacities capacities;
    capacities.available = int64_t(std::min<unsigned long long>(
        (unsigned long long)s.f_bavail * s.f_frsize, (unsigned long long)INT64_MAX));
    reading.capacities = capacities;
    return reading;
}

// Runs body(0..count-1) on up to four threads (the caller's included) and returns when all
// are done. Used for independent walks inside one operation.
template <class Body>
void forEachInParallel(size_t count, const Body& body)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min({count, cores, size_t(4)});
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i)
            body(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;)
            body(i);
    };
    std::vector<std::thread> helpers;
    try {
        for (size_t w = 1; w < workers; ++w)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the ones started and this one share the work.
    }
    work();
    for (auto& t : helpers)
        t.join();
}

const char* const kDirectoryScanSource = "scanDirectory(path:category:recursive:maxDepth:excluding:)";

}  // namespace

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
        std::lock_guard lock(m_queueMutex);
        m_stopping = true;
    }
    m_queueChanged.notify_all();
    if (m_executor.joinable())
        m_executor.join();
}

// MARK: - Serialised executor

void ScanEngine::post(std::function<void()> job)
{
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.push_back(std::move(job));
        if (!m_executor.joinable())
            m_executor = std::thread([this] { executorLoop(); });
    }
    m_queueChanged.notify_one();
}

void ScanEngine::executorLoop()
{
    m_executorId = std::this_thread::get_id();
    std::unique_lock lock(m_queueMutex);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;  // stopping, and nothing left to run
        std::function<void()> job = std::move(m_queue.front());
        m_queue.pop_front();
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
    std::future<Result> answer = task->get_future();
    post([task] { (*task)(); });
    return answer.get();
}

void ScanEngine::setClock(Clock clock) { m_clock = std::move(clock); }
void ScanEngine::setVolumeStatistics(VolumeStatistics statistics) { m_volumeStatistics = std::move(statistics); }

void ScanEngine::setCapacityProvider(CapacityProvider provider)
{
    m_capacityProvider = provider ? std::move(provider) : CapacityProvider(linuxCapacities);
}
void ScanEngine::setProcessRunner(ProcessRunner* runner) { m_runner = runner; }
void ScanEngine::setToolTimeout(std::chrono::milliseconds timeout) { m_toolTimeout = timeout; }

ProcessRunner& ScanEngine::runner() const { return m_runner ? *m_runner : ProcessRunner::shared(); }

// MARK: - Path report

bool ScanEngine::reportDue()
{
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
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return dateFrom(st.st_mtim);
}

// MARK: - Building blocks

int64_t ScanEngine::folderSize(const std::string& path)
{
    int64_t sum = 0;
    int examined = 0;
    DirectoryWalker::Options options;
    options.skipHidden = true;
    DirectoryWalker::walk(path, options, [&](const Entry& entry) {
        if (++examined > directorySizeEntryLimit)
            return Action::stop;
        reportLazily([&] { return entry.path(); });
        // The entry type comes with the listing, so only regular files cost a stat.
        if (!entry.isRegular())
            return Action::proceed;
        if (const struct stat* st = entry.stat(); st && S_ISREG(st->st_mode))
            sum = saturatingAdd(sum, st->st_size);
        return Action::proceed;
    });
    return sum;
}

std::vector<CleanableItem> ScanEngine::scanDirectory(const std::string& path, CleaningCategory category,
                                                     const std::set<std::string>& excluding)
{
    std::vector<CleanableItem> items;
    if (!existsAt(path) || ::access(path.c_str(), R_OK) != 0)
        return items;
    struct Listed {
        std::string name;
        std::string path;
        struct stat st;
        int64_t size = 0;
    };
    std::vector<Listed> listed;
    DirectoryWalker::Options listing;
    listing.maxDepth = 1;
    const bool opened = DirectoryWalker::walk(path, listing, [&](const Entry& found) {
        Listed entry;
        entry.name = std::string(found.name());
        entry.path = paths::append(path, entry.name);
        report(entry.path);
        if (!excluding.empty() && excluding.count(paths::standardize(entry.path)))
            return Action::skipDescendants;
        const struct stat* st = found.stat();
        if (!st || S_ISLNK(st->st_mode))
            return Action::skipDescendants;
        entry.st = *st;
        entry.size = st->st_size;
        listed.push_back(std::move(entry));
        return Action::skipDescendants;
    });
    if (!opened) {
        Logger::shared().log("Cannot enumerate " + path + ": " + std::strerror(errno), LogLevel::warning,
                             kDirectoryScanSource);
        return items;
    }

    // Folder sizes are independent walks: run them side by side, keep the listing order.
    std::vector<size_t> folders;
    for (size_t i = 0; i < listed.size(); ++i)
        if (S_ISDIR(listed[i].st.st_mode))
            folders.push_back(i);
    forEachInParallel(folders.size(), [&](size_t k) {
        Listed& entry = listed[folders[k]];
        entry.size = folderSize(entry.path);
    });
    for (auto& entry : listed)
        if (entry.size > itemSizeFloor)
            items.emplace_back(std::move(entry.name), std::move(entry.path), entry.size, category, true,
                               dateFrom(entry.st.st_mtim));
    return items;
}

std::vector<CleanableItem> ScanEngine::deduplicatedItems(std::vector<CleanableItem> items)
{
    std::set<std::string> seen;
    std::vector<CleanableItem> kept;
    kept.reserve(items.size());
    for (auto& item : items)
        if (seen.insert(paths::standardize(item.path)).second)
            kept.push_back(std::move(item));
    return kept;
}

void ScanEngine::sortLargestFirst(std::vector<CleanableItem>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const CleanableItem& a, const CleanableItem& b) { return a.size > b.size; });
}

// MARK: - Disk figures and snapshots

DiskInfo ScanEngine::diskInfo()
{
    DiskInfo info;
    const std::string volume = paths::system("/");
    struct statvfs s {};
    if (m_volumeStatistics(volume, s) != 0) {
        Logger::shared().log(std::string("Disk info unavailable: ") + std::strerror(errno), LogLevel::warning,
                             "getDiskInfo()");
        return info;
    }
    // As df shows them: Size, Used (blocks in use) and Avail (what the user may still
    // write); blocks reserved for the superuser count as neither used nor free.
    const VolumeFigures figures = VolumeFigures::fromStatvfs(s);
    info.totalSpace = figures.total;
    info.usedSpace = figures.used;
    info.freeSpace = figures.free;

    const CapacityReading reading = m_capacityProvider(volume);
    if (!reading.capacities) {
        Logger::shared().log("Disk info unavailable: " + reading.error, LogLevel::warning, "getDiskInfo()");
        return info;
    }
    const VolumeCapacities& c = *reading.capacities;
    if (c.importantUsage && c.available) {
        int64_t d;
        if (!__builtin_sub_overflow(*c.importantUsage, *c.available, &d) && d > purgeableFloor)
            info.purgeableSpace = d;
    }
    return info;
}

std::string ScanEngine::describeTimeout(const std::string& executable, const std::vector<std::string>& args) const
{
    std::string command = executable;
    for (const auto& a : args)
        command += " " + a;
    return command + " failed: no answer within " + std::to_string(m_toolTimeout.count()) +
           " ms, stopped";
}

std::vector<ScanEngine::SnapshotInfo> ScanEngine::getLocalSnapshots()
{
    std::vector<SnapshotInfo> snapshots;
    const std::string tool = paths::system("/usr/bin/tmutil");
    const std::vector<std::string> args{"listlocalsnapshots", "/"};
    ProcessOptions options;
    options.timeout = m_toolTimeout;
    const ProcessResult result = runner().run(tool, args, options);
    if (!result.started) {
        Logger::shared().log("tmutil listlocalsnapshots failed: " + result.startError, LogLevel::info,
                             "getLocalSnapshots()");
        return snapshots;
    }
    if (result.timedOut) {
        Logger::shared().log(describeTimeout(tool, args), LogLevel::warning, "getLocalSnapshots()");
        return snapshots;
    }
    if (!isValidUtf8(result.standardOutput))
        return snapshots;

    std::optional<std::map<std::string, int64_t>> sizes;
    for (std::string_view raw : split(result.standardOutput, '\n')) {
        const std::string_view line = trimmed(raw, [](char c) { return c == ' ' || c == '\t'; });
        if (line.empty() || line.find("TimeMachine") == std::string_view::npos)
            continue;
        OptionalDate date;
        for (std::string_view piece : split(line, '.')) {
            const QDateTime parsed = QDateTime::fromString(
                QString::fromUtf8(piece.data(), qsizetype(piece.size())), QStringLiteral("yyyy-MM-dd-HHmmss"));
            if (parsed.isValid()) {
                date = Date(std::chrono::milliseconds(parsed.toMSecsSinceEpoch()));
                break;
            }
        }
        if (!sizes)
            sizes = apfsSnapshotSizes();
        auto it = sizes->find(std::string(line));
        if (it != sizes->end() && it->second > 0)
            snapshots.push_back({std::string(line), it->second, date});
    }
    return snapshots;
}

std::map<std::string, int64_t> ScanEngine::apfsSnapshotSizes()
{
    std::map<std::string, int64_t> sizes;
    const std::string tool = paths::system("/usr/sbin/diskutil");
    const std::vector<std::string> args{"apfs", "listSnapshots", "/", "-plist"};
    ProcessOptions options;
    options.timeout = m_toolTimeout;
    const ProcessResult result = runner().run(tool, args, options);
    if (!result.started) {
        Logger::shared().log("diskutil apfs listSnapshots failed: " + result.startError, LogLevel::warning,
                             "apfsSnapshotSizes()");
        return sizes;
    }
    if (result.timedOut) {
        Logger::shared().log(describeTimeout(tool, args), LogLevel::warning, "apfsSnapshotSizes()");
        return sizes;
    }
    const auto root = plist::fromData(result.standardOutput);
    const auto fail = [&] {
        Logger::shared().log("Could not parse APFS snapshot plist", LogLevel::info, "apfsSnapshotSizes()");
        return std::map<std::string, int64_t>{};
    };
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return fail();
    const QVariant list = root->toMap().value(QStringLiteral("Snapshots"));
    if (list.typeId() != QMetaType::QVariantList)
        return fail();
    const QVariantList entries = list.toList();
    for (const QVariant& entry : entries)
        if (entry.typeId() != QMetaType::QVariantMap)
            return fail();
    for (const QVariant& entry : entries) {
        const QVariantMap snapshot = entry.toMap();
        const QVariant name = snapshot.value(QStringLiteral("SnapshotName"));
        const QVariant size = snapshot.value(QStringLiteral("DataSize"));
        if (name.typeId() == QMetaType::QString && size.typeId() == QMetaType::LongLong)
            sizes[name.toString().toStdString()] = size.toLongLong();
    }
    return sizes;
}

// MARK: - File-system categories

CategoryResult ScanEngine::scanSystemJunk()
{
    const std::vector<std::string> folders{
        paths::system("/Library/Caches"), paths::system("/Library/Logs"), paths::system("/private/var/log"),
        homePath("/Library/Logs"),        paths::system("/tmp"),          paths::system("/private/var/tmp"),
    };
    std::vector<CleanableItem> items;
    for (const auto& folder : folders) {
        auto found = scanDirectory(folder, CleaningCategory::systemJunk, {});
        std::move(found.begin(), found.end(), std::back_inserter(items));
    }
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::systemJunk, std::move(items), total);
}

CategoryResult ScanEngine::scanUserCache()
{
    // Brew Cache and AI Apps list these folders themselves.
    const std::set<std::string> excluded{
        paths::standardize(homePath("/Library/Caches/Homebrew")),
        paths::standardize(homePath("/Library/Caches/com.electron.ollama")),
        paths::standardize(homePath("/Library/Caches/ollama")),
    };
    std::vector<CleanableItem> items =
        scanDirectory(homePath("/Library/Caches"), CleaningCategory::userCache, excluded);

    const std::vector<std::string> toolCaches{
        homePath("/.npm/_cacache"), homePath("/.cache/pip"),         homePath("/.cache/yarn"),
        homePath("/.cache/pnpm"),   homePath("/Library/Caches/pip"),
    };
    for (const auto& path : toolCaches) {
        report(path);
        if (!existsAt(path) || ::access(path.c_str(), R_OK) != 0)
            continue;
        int64_t size = 0;
        OptionalDate modified;
        if (isFolderAt(path)) {
            size = folderSize(path);
            modified = fileModDate(path);
        } else {
            struct stat st;
            if (::lstat(path.c_str(), &st) != 0)
                continue;
            size = st.st_size;
            modified = dateFrom(st.st_mtim);
        }
        if (size <= itemSizeFloor)
            continue;
        items.emplace_back(paths::lastComponent(path), path, size, CleaningCategory::userCache, true, modified);
    }
    items = deduplicatedItems(std::move(items));
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::userCache, std::move(items), total);
}

CategoryResult ScanEngine::scanAIApps()
{
    struct CleanupTarget {
        std::string name;
        std::string path;
        bool isSelected;
        int64_t minimumSize;
    };
    const std::vector<CleanupTarget> targets{
        {"Ollama Logs", homePath("/.ollama/logs"), true, 1024},
        {"Ollama Cache", homePath("/Library/Caches/ollama"), true, 1024},
        {"Ollama Electron Cache", homePath("/Library/Caches/com.electron.ollama"), true, 1024},
        {"Ollama WebKit Data", homePath("/Library/WebKit/com.electron.ollama"), true, 1024},
        {"Ollama Saved State", homePath("/Library/Saved Application State/com.electron.ollama.savedState"), true,
         1024},
        {"Ollama CLI Prompt History (Optional)", homePath("/.ollama/history"), false, 0},
        {"LM Studio Server Logs", homePath("/.lmstudio/server-logs"), true, 1024},
        {"LM Studio Conversations (Optional)", homePath("/.lmstudio/conversations"), false, 0},
    };
    std::vector<CleanableItem> items;
    for (const auto& target : targets) {
        report(target.path);
        if (!existsAt(target.path) || ::access(target.path.c_str(), R_OK) != 0)
            continue;
        int64_t size = 0;
        OptionalDate modified;
        if (isFolderAt(target.path)) {
            size = folderSize(target.path);
            modified = fileModDate(target.path);
        } else {
            struct stat st;
            if (::lstat(target.path.c_str(), &st) != 0)
                continue;
            size = st.st_size;
            modified = dateFrom(st.st_mtim);
        }
        if (size <= target.minimumSize)
            continue;
        items.emplace_back(target.name, target.path, size, CleaningCategory::aiApps, target.isSelected, modified);
    }
    items = deduplicatedItems(std::move(items));
    int64_t total = CategoryResult::sumOfSizes(items);
    sortLargestFirst(items);
    return CategoryResult(CleaningCategory::aiApps, std::move(items), total);
}

CategoryResult ScanEngine::scanMailAttachments()
{
    std::vector<CleanableItem> items =
        scanDirectory(homePath("/Library/Mail Downloads"), CleaningCategory::mailAttachments, {});
    auto more = scanDirectory(homePath("/Library/Containers/com.apple.mail/Data/Library/Mail Downloads"),
                              CleaningCategory::mailAttachments, {});
    std::move(more.begin(), more.end(), std::back_inserter(items));
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::mailAttachments, std::move(items), total);
}

CategoryResult ScanEngine::scanTrash()
{
    std::vector<CleanableItem> items = scanDirectory(homePath("/.Trash"), CleaningCategory::trashBins, {});
    // The desktop's own Trash, where the uninstaller and Space Lens move things: its entries,
    // not the info files, the cache or the expunged folder beside them.
    auto desktopTrash = scanDirectory(HomeTrash::filesFolder(m_home), CleaningCategory::trashBins, {});
    std::move(desktopTrash.begin(), desktopTrash.end(), std::back_inserter(items));
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::trashBins, std::move(items), total);
}

CategoryResult ScanEngine::scanLargeFiles()
{
    const UserDefaults& defaults = m_defaults ? *m_defaults : UserDefaults::standard();
    constexpr int64_t mebibyte = 1'048'576;
    constexpr int64_t oldFileFloor = 10 * mebibyte;

    const int64_t megabytes = integerSetting(defaults, QStringLiteral("settings.cleaning.largeFileThreshold")).value_or(100);
    // A threshold beyond the 64-bit range saturates: then no file qualifies by size alone.
    const int64_t threshold = megabytes <= 0 ? mebibyte
                              : megabytes > INT64_MAX / mebibyte ? INT64_MAX
                                                                 : megabytes * mebibyte;

    int64_t months = integerSetting(defaults, QStringLiteral("settings.cleaning.oldFileMonths")).value_or(12);
    if (months < 1)
        months = 1;
    // Milliseconds since 1970; a month count the calendar cannot go back by leaves the
    // cut-off in the distant past, so no file counts as old.
    int64_t cutoff = INT64_MIN;
    if (months <= INT_MAX) {
        const QDateTime date = QDateTime::currentDateTime().addMonths(-int(months));
        if (date.isValid())
            cutoff = date.toMSecsSinceEpoch();
    }

    std::vector<std::string> excluded;
    for (const QString& folder :
         defaults.stringListValue(QStringLiteral("settings.cleaning.largeFileExcludedFolders")).value_or(QStringList{})) {
        std::string standardized = paths::standardize(folder.toStdString());
        if (!standardized.empty())
            excluded.push_back(std::move(standardized));
    }
    const bool skipHidden = defaults.boolValue(QStringLiteral("settings.cleaning.skipHiddenFiles")).value_or(true);

    DirectoryWalker::Options options;
    options.skipPackageContents = true;
    options.skipHidden = skipHidden;

    // The three roots are walked side by side; their items are joined in root order.
    const std::vector<std::string> roots{homePath("/Downloads"), homePath("/Documents"), homePath("/Desktop")};
    std::vector<std::vector<CleanableItem>> found(roots.size());
    forEachInParallel(roots.size(), [&](size_t r) {
        std::vector<CleanableItem>& items = found[r];
        DirectoryWalker::walk(roots[r], options, [&](const Entry& entry) {
            if (!excluded.empty()) {
                const std::string standardized = paths::standardize(entry.path());
                for (const auto& folder : excluded)
                    if (paths::isInsideOrEqual(standardized, folder))
                        return Action::skipDescendants;
            }
            reportLazily([&] { return entry.path(); });
            if (!entry.isRegular())
                return Action::proceed;
            const struct stat* st = entry.stat();
            if (!st || !S_ISREG(st->st_mode))
                return Action::proceed;
            const int64_t size = st->st_size;
            const bool large = size > threshold;
            const bool oldAndBig = size > oldFileFloor && millisecondsOf(st->st_mtim) < cutoff;
            if (large || oldAndBig)
                items.emplace_back(std::string(entry.name()), entry.path(), size, CleaningCategory::largeFiles,
                                   false, dateFrom(st->st_mtim));
            return Action::proceed;
        });
    });
    std::vector<CleanableItem> items;
    for (auto& rootItems : found)
        std::move(rootItems.begin(), rootItems.end(), std::back_inserter(items));
    sortLargestFirst(items);
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::largeFiles, std::move(items), total);
}

CategoryResult ScanEngine::scanPurgeableSpace()
{
    const int64_t purgeable = diskInfo().purgeableSpace;
    std::vector<CleanableItem> items;
    if (purgeable >= 1)
        items.emplace_back("APFS Purgeable Space", "", purgeable, CleaningCategory::purgeableSpace, true);
    for (const auto& snapshot : getLocalSnapshots())
        if (snapshot.size > 0)
            items.emplace_back("TM Snapshot: " + snapshot.name, snapshot.name, snapshot.size,
                               CleaningCategory::purgeableSpace, false, snapshot.date);
    // Snapshots are shown but not counted: the purgeable figure alone is the total.
    return CategoryResult(CleaningCategory::purgeableSpace, std::move(items), purgeable >= 1 ? purgeable : 0);
}

void ScanEngine::appendFolderItems(std::vector<CleanableItem>& items, const std::vector<std::string>& folders,
                                   CleaningCategory category, const std::string& name)
{
    for (const auto& folder : folders) {
        if (!existsAt(folder))
            continue;
        const int64_t size = folderSize(folder);
        if (size > 0)
            items.emplace_back(name.empty() ? paths::lastComponent(folder) : name, folder, size, category, true);
    }
}

CategoryResult ScanEngine::scanXcodeJunk()
{
    const std::vector<std::string> folders{
        homePath("/Library/Developer/Xcode/DerivedData"),
        homePath("/Library/Developer/Xcode/Archives"),
        homePath("/Library/Developer/CoreSimulator/Caches"),
        homePath("/Library/Caches/com.apple.dt.Xcode"),
    };
    std::vector<CleanableItem> items;
    appendFolderItems(items, folders, CleaningCategory::xcodeJunk);
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::xcodeJunk, std::move(items), total);
}

// MARK: - Tool-backed caches

std::vector<std::string> ScanEngine::nodeSearchPaths() const
{
    // Debian installs npm into /usr/bin, which the other places never hold; it is tried last
    // so a tool installed in one of the usual places still wins.
    return {paths::system("/opt/homebrew/bin"), paths::system("/usr/local/bin"), homePath("/.local/bin"),
            homePath("/.volta/bin"),             homePath("/.nvm/versions/node"), paths::system("/usr/bin")};
}

std::optional<std::string> ScanEngine::locateExecutable(const std::string& name,
                                                        const std::vector<std::string>& searchPaths)
{
    static const std::string nvmSuffix = "/.nvm/versions/node";
    for (const auto& folder : searchPaths) {
        std::string candidate = paths::append(folder, name);
        if (paths::isExecutableFile(candidate))
            return candidate;
        if (folder.size() >= nvmSuffix.size() &&
            folder.compare(folder.size() - nvmSuffix.size(), nvmSuffix.size(), nvmSuffix) == 0) {
            for (const std::string& version : paths::entryNames(folder)) {
                std::string inVersion = paths::append(folder, version + "/bin/" + name);
                if (paths::isExecutableFile(inVersion))
                    return inVersion;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> ScanEngine::runCommandReadingStdout(const std::string& executable,
                                                               const std::vector<std::string>& args)
{
    ProcessOptions options;
    options.timeout = m_toolTimeout;
    const ProcessResult result = runner().run(executable, args, options);
    if (!result.started) {
        std::string command = executable + " " + joined(args, " ");
        Logger::shared().log(command + " failed: " + result.startError, LogLevel::warning,
                             "runCommandReadingStdout(executable:args:)");
        return std::nullopt;
    }
    if (result.timedOut) {
        Logger::shared().log(describeTimeout(executable, args), LogLevel::warning,
                             "runCommandReadingStdout(executable:args:)");
        return std::nullopt;
    }
    if (result.exitStatus != 0 || !isValidUtf8(result.standardOutput))
        return std::nullopt;
    return result.standardOutput;
}

std::optional<int64_t> ScanEngine::parseHumanBytes(std::string_view text)
{
    struct Unit {
        std::string_view suffix;
        double multiplier;
    };
    static const Unit units[] = {
        {"TB", 1e12}, {"GB", 1e9}, {"MB", 1e6}, {"kB", 1e3}, {"KB", 1e3}, {"B", 1},
    };
    text = trimmed(text, [](char c) { return c == ' ' || c == '\t'; });
    if (text.empty())
        return std::nullopt;
    for (const Unit& unit : units) {
        if (text.size() < unit.suffix.size() ||
            text.compare(text.size() - unit.suffix.size(), unit.suffix.size(), unit.suffix) != 0)
            continue;
        std::string_view number = text.substr(0, text.size() - unit.suffix.size());
        // The number must span the whole text; from_chars never skips blanks and does not
        // depend on the locale.
        if (!number.empty() && number.front() == '+' && number.size() > 1 && number[1] != '-')
            number.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (number.empty() || error != std::errc() || end != number.data() + number.size())
            continue;
        const double product = value * unit.multiplier;
        // Not a number, infinite, or beyond 64 bits: no size.
        if (!std::isfinite(product) || product >= 9223372036854775808.0 || product < -9223372036854775808.0)
            return std::nullopt;
        return int64_t(product);
    }
    return std::nullopt;
}

std::optional<int64_t> ScanEngine::reclaimableDockerSpace(const std::string& dockerBin)
{
    const std::vector<std::string> args{"system", "df", "--format", "{{.Reclaimable}}"};
    ProcessOptions options;
    options.timeout = m_toolTimeout;
    const ProcessResult result = runner().run(dockerBin, args, options);
    if (!result.started) {
        Logger::shared().log("docker system df failed: " + result.startError, LogLevel::warning,
                             "reclaimableDockerSpace(dockerBin:)");
        return std::nullopt;
    }
    if (result.timedOut) {
        Logger::shared().log(describeTimeout(dockerBin, args), LogLevel::warning,
                             "reclaimableDockerSpace(dockerBin:)");
        return std::nullopt;
    }
    if (result.exitStatus != 0 || !isValidUtf8(result.standardOutput))
        return std::nullopt;
    int64_t sum = 0;
    for (std::string_view line : split(result.standardOutput, '\n')) {
        if (line.empty())
            continue;
        std::string_view first;
        for (std::string_view piece : split(line, ' '))
            if (!piece.empty()) {
                first = piece;
                break;
            }
        if (auto bytes = parseHumanBytes(first))
            sum = saturatingAdd(sum, *bytes);
    }
    return sum;
}

CategoryResult ScanEngine::scanBrewCache()
{
    const std::string defaultCache = homePath("/Library/Caches/Homebrew");
    std::vector<std::string> candidates{defaultCache};
    bool toolAnswered = false;

    std::optional<std::string> brew;
    for (const auto& path : {paths::system("/opt/homebrew/bin/brew"), paths::system("/usr/local/bin/brew")})
        if (existsAt(path)) {
            brew = path;
            break;
        }
    if (brew) {
        ProcessOptions options;
        options.timeout = m_toolTimeout;
        // The user's HOMEBREW_ variables could point the answer anywhere; ask for the default.
        std::vector<std::string> environment;
        for (auto& variable : currentEnvironment())
            if (variable.rfind("HOMEBREW_", 0) != 0)
                environment.push_back(std::move(variable));
        options.environment = std::move(environment);
        const ProcessResult result = runner().run(*brew, {"--cache"}, options);
        if (!result.started) {
            Logger::shared().log("Failed to run " + *brew + " --cache: " + result.startError, LogLevel::warning,
                                 "scanBrewCache()");
        } else if (result.timedOut) {
            Logger::shared().log(describeTimeout(*brew, {"--cache"}), LogLevel::warning, "scanBrewCache()");
        } else if (isValidUtf8(result.standardOutput)) {
            const std::string answer = trimWhitespaceAndBreaks(result.standardOutput);
            if (!answer.empty()) {
                const std::string standardized = paths::standardize(answer);
                const std::vector<std::string> allowedRoots{
                    defaultCache,
                    paths::system("/opt/homebrew/Library/Caches"),
                    paths::system("/usr/local/Homebrew/Library/Caches"),
                    paths::system("/Library/Caches/Homebrew"),
                };
                const bool allowed = std::any_of(allowedRoots.begin(), allowedRoots.end(), [&](const auto& root) {
                    return paths::isInsideOrEqual(standardized, root);
                });
                if (!allowed) {
                    Logger::shared().log("Refusing suspicious brew cache path: " + answer, LogLevel::warning,
                                         "scanBrewCache()");
                } else {
                    toolAnswered = true;
                    if (standardized != paths::standardize(defaultCache))
                        candidates.push_back(answer);
                }
            }
        }
    }
    if (!toolAnswered)
        Logger::shared().log("Homebrew not found at standard paths; scanning default cache location only",
                             LogLevel::info, "scanBrewCache()");

    std::vector<CleanableItem> items;
    appendFolderItems(items, candidates, CleaningCategory::brewCache);
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::brewCache, std::move(items), total);
}

CategoryResult ScanEngine::scanNodeCache()
{
    struct ManagerCache {
        std::string name;
        std::string defaultPath;
        std::string cli;
        std::vector<std::string> args;
    };
    const std::vector<ManagerCache> managers{
        {"npm cache", homePath("/.npm"), "npm", {"config", "get", "cache"}},
        {"yarn classic cache", homePath("/Library/Caches/Yarn"), "yarn", {"cache", "dir"}},
        {"pnpm content-addressable store", homePath("/Library/pnpm/store"), "pnpm", {"store", "path"}},
    };
    const std::vector<std::string> searchPaths = nodeSearchPaths();
    std::vector<CleanableItem> items;
    for (const auto& manager : managers) {
        std::vector<std::string> candidates{manager.defaultPath};
        if (auto cli = locateExecutable(manager.cli, searchPaths)) {
            if (auto output = runCommandReadingStdout(*cli, manager.args)) {
                const std::string answer = trimWhitespaceAndBreaks(*output);
                // Only an absolute answer is a place: a relative one would be taken against
                // whatever folder this program happens to run in.
                if (!answer.empty() && answer.front() == '/') {
                    const std::string standardized = paths::standardize(answer);
                    const bool known = std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) {
                        return paths::standardize(c) == standardized;
                    });
                    if (!known)
                        candidates.push_back(answer);
                }
            }
        }
        appendFolderItems(items, candidates, CleaningCategory::nodeCache, manager.name);
    }
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::nodeCache, std::move(items), total);
}

CategoryResult ScanEngine::scanDockerCache()
{
    const std::vector<std::string> folders{
        homePath("/Library/Containers/com.docker.docker/Data/cache"),
        homePath("/Library/Containers/com.docker.docker/Data/log"),
        homePath("/Library/Containers/com.docker.docker/Data/tmp"),
        homePath("/Library/Group Containers/group.com.docker/Caches"),
        homePath("/.docker/cli-plugins/.cache"),
        homePath("/.docker/buildx/cache"),
    };
    std::vector<CleanableItem> items;
    appendFolderItems(items, folders, CleaningCategory::dockerCache);
    std::optional<std::string> docker;
    for (const auto& path : {paths::system("/usr/local/bin/docker"), paths::system("/opt/homebrew/bin/docker")})
        if (existsAt(path)) {
            docker = path;
            break;
        }
    if (docker) {
        if (auto reclaimable = reclaimableDockerSpace(*docker); reclaimable && *reclaimable >= 1)
            items.emplace_back("Reclaimable (run `docker system prune -af`)", *docker, *reclaimable,
                               CleaningCategory::dockerCache, false);
    }
    int64_t total = 0;
    for (const auto& item : items)
        total = saturatingAdd(total, item.size);
    return CategoryResult(CleaningCategory::dockerCache, std::move(items), total);
}

}  // namespace tidvex
