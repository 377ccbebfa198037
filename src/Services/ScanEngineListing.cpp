#include "Services/ScanEngine.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <unistd.h>

#include "Models/ByteCount.h"
#include "Paths/Paths.h"
#include "Platform/DirectoryWalker.h"
#include "Platform/Logger.h"
#include "Services/ScanSupport.h"

// The folder walks every category shares: folder sizes, one-level listings, and the
// shaping of item lists.
namespace tidvex {
namespace {

using Entry = DirectoryWalker::Entry;
using Action = DirectoryWalker::Action;
using namespace scansupport;

const char* const kDirectoryScanSource = "scanDirectory(path:category:recursive:maxDepth:excluding:)";

bool changedAfter(const struct stat& st, const struct timespec& moment)
{
    auto after = [&](const struct timespec& t) {
        return t.tv_sec > moment.tv_sec || (t.tv_sec == moment.tv_sec && t.tv_nsec > moment.tv_nsec);
    };
    return after(st.st_mtim) || after(st.st_ctim);
}

}  // namespace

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

std::optional<int64_t> ScanEngine::sizeOfFolderAtRest(const std::string& path, const struct timespec& restingSince)
{
    // One walk that sees hidden entries too (a live program may write only there) while
    // summing what folderSize sums: the non-hidden regular files outside hidden folders,
    // among the first directorySizeEntryLimit of those entries. The times are looked at
    // over the whole tree; what cannot be looked at whole cannot be vouched for: a subfolder
    // not opened (unreadable, or deeper than the descriptors go) may hide a fresh file.
    int64_t sum = 0;
    int examined = 0;
    int sized = 0;  // entries folderSize would have examined
    bool atRest = true;
    int hiddenDepth = INT_MAX;  // depth of the hidden folder the walk is inside, if any
    bool whole = false;
    const bool opened = DirectoryWalker::walk(
        path, {},
        [&](const Entry& entry) {
            if (++examined > restCheckEntryLimit) {
                atRest = false;
                return Action::stop;
            }
            reportLazily([&] { return entry.path(); });
            const struct stat* st = entry.stat();
            if (!st || changedAfter(*st, restingSince)) {
                atRest = false;
                return Action::stop;
            }
            if (entry.depth() <= hiddenDepth)
                hiddenDepth = INT_MAX;
            if (hiddenDepth == INT_MAX && entry.name().front() == '.')
                hiddenDepth = entry.depth();
            if (hiddenDepth == INT_MAX && ++sized <= directorySizeEntryLimit && S_ISREG(st->st_mode))
                sum = saturatingAdd(sum, st->st_size);
            return Action::proceed;
        },
        false, &whole);
    if (!opened || !atRest || !whole)
        return std::nullopt;
    return sum;
}

std::vector<CleanableItem> ScanEngine::scanDirectory(const std::string& path, CleaningCategory category,
                                                     const std::set<std::string>& excluding, bool onlyAtRest)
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
    struct timespec restingSince {};
    if (onlyAtRest) {
        const auto now = m_wallClock ? m_wallClock() : std::chrono::system_clock::now();
        const auto since =
            std::chrono::duration_cast<std::chrono::nanoseconds>((now - temporaryRestPeriod).time_since_epoch());
        restingSince.tv_sec = std::chrono::floor<std::chrono::seconds>(since).count();
        restingSince.tv_nsec = (since - std::chrono::seconds(restingSince.tv_sec)).count();
    }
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
        // Sockets and FIFOs in a temporary folder belong to running programs.
        if (onlyAtRest && (S_ISSOCK(st->st_mode) || S_ISFIFO(st->st_mode) || changedAfter(*st, restingSince)))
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
        if (!onlyAtRest) {
            entry.size = folderSize(entry.path);
        } else if (auto size = sizeOfFolderAtRest(entry.path, restingSince)) {
            entry.size = *size;
        } else {
            entry.size = 0;  // in use: not listed
        }
    });
    for (auto& entry : listed)
        if (entry.size > itemSizeFloor)
            items.emplace_back(std::move(entry.name), std::move(entry.path), entry.size, category, true,
                               dateFrom(entry.st.st_mtim), EntryIdentity::of(entry.st));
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

void ScanEngine::appendFolderItems(std::vector<CleanableItem>& items, const std::vector<std::string>& folders,
                                   CleaningCategory category, const std::string& name)
{
    for (const auto& folder : folders) {
        const auto st = statAt(folder);
        if (!st)
            continue;
        const int64_t size = folderSize(folder);
        if (size > 0)
            items.emplace_back(name.empty() ? paths::lastComponent(folder) : name, folder, size, category, true,
                               std::nullopt, EntryIdentity::of(*st));
    }
}

}  // namespace tidvex
