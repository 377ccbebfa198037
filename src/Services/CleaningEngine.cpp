#include "Services/CleaningEngine.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>

#include "Models/ByteCount.h"
#include "Paths/Paths.h"
#include "Platform/AdminRunner.h"
#include "Platform/FileOperations.h"
#include "Platform/Logger.h"
#include "Platform/ProcessRunner.h"
#include "Removal/AdminReport.h"
#include "Removal/EntryIdentity.h"
#include "Removal/HeldFolder.h"
#include "Removal/HomeTrash.h"
#include "Removal/RemovalRules.h"
#include "Removal/TreeRemover.h"
#include "Services/AdminListFile.h"

namespace tidvex {
namespace {

const std::string cleanSource = "cleanItems(_:progressHandler:)";
const std::string adminSource = "cleanWithAdminPrivileges(items:)";
const std::string purgeSource = "purgePurgeableSpace()";
const std::string freeSpaceSource = "getCurrentFreeSpace()";
const std::string trashSource = "trashItems(_:)";

void log(const std::string& message, LogLevel level, const std::string& source)
{
    Logger::shared().log(message, level, source);
}

// A path with a NUL byte names no file: the system calls would see only its first part.
bool namesNothing(const std::string& path) { return path.empty() || path.find('\0') != std::string::npos; }

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Longer than PATH_MAX: the system calls refuse the whole path, so an existence test would
// only say it is not there.
bool isOverLong(const std::string& path) { return path.size() >= PATH_MAX; }
std::error_code overLongError() { return std::make_error_code(std::errc::filename_too_long); }

void addBytes(int64_t& total, int64_t bytes) { total = saturatingAdd(total, bytes); }

std::error_code changedSinceListed() { return makeRemovalError(RemovalError::changedSinceChecked); }

// What went, for the other lists: the entry removed, where it was (a link's target), and the
// item's own path when nothing is left there (a link that led to the target stays).
void noteRemovedEntry(CleaningEngine::CleaningResult& result, const FileOperations& fs, const std::string& path,
                      const std::string& removed)
{
    result.removedEntries.insert(removed);
    if (!fs.entryExists(path))
        result.removedEntries.insert(path);
}

void logHelperReport(const std::string& report)
{
    for (const auto& record : AdminReportRecord::parse(report))
        if (record.status == "refused" || record.status == "failed")
            log("Admin helper " + record.status + " " + record.path + ": " + record.reason, LogLevel::debug,
                adminSource);
}

}  // namespace

CleaningEngine::CleaningEngine() : CleaningEngine(Dependencies{}) {}

CleaningEngine::CleaningEngine(Dependencies dependencies)
    : m_dependencies(dependencies),
      m_protectedAtStart(rules().protectedFolderIdentities())
{
}

FileOperations& CleaningEngine::files() const
{
    return m_dependencies.fileOperations ? *m_dependencies.fileOperations : FileOperations::standard();
}

RemovalRules CleaningEngine::rules() const { return RemovalRules(files().homeDirectory()); }

bool CleaningEngine::isOtherUsersTemporaryEntry(const std::string& resolvedPath, const RemovalRules& rules) const
{
    FileOperations& fs = files();
    return rules.isOtherUsersTemporaryEntry(resolvedPath, fs.userId(),
                                            [&fs](const std::string& p) { return fs.ownerOf(p); });
}

CleaningEngine::CleaningResult CleaningEngine::cleanItems(const std::vector<CleanableItem>& items,
                                                          std::function<void(double)> progressHandler)
{
    std::lock_guard lock(m_mutex);
    CleaningResult result;
    const size_t n = items.size();
    FileOperations& fs = files();
    for (size_t i = 0; i < n; ++i) {
        const CleanableItem& item = items[i];
        if (progressHandler)
            progressHandler(double(i + 1) / double(n));

        if (item.category == CleaningCategory::purgeableSpace) {
            const int64_t gain = purgeLocked();
            addBytes(result.freedSpace, gain);
            if (gain > 0)
                ++result.itemsCleaned;
            result.cleanedPaths.insert(item.path);
            continue;
        }
        if (namesNothing(item.path))
            continue;
        // Longer than any path the system calls take: not skipped as missing, reported.
        if (isOverLong(item.path)) {
            const std::string line = item.name + " at " + item.path + ": " + overLongError().message();
            result.errors.push_back(line);
            log("Clean failed: " + line, LogLevel::error, cleanSource);
            continue;
        }
        if (!fs.fileExists(item.path))
            continue;

        const std::string resolved = fs.resolvingSymlinks(item.path);
        // The entry judged: taken before the rules look, compared when it is removed.
        std::error_code identityError;
        const auto identity = EntryIdentity::take(resolved, identityError);
        const RemovalRules pathRules = rules();
        const bool allowed =
            isAbsolute(item.path) && pathRules.allowsDeletion(item.path, resolved,
                                                              item.category == CleaningCategory::largeFiles
                                                                  ? RemovalRules::DeletionScope::largeFile
                                                                  : RemovalRules::DeletionScope::junk);
        if (!allowed) {
            const std::string line = "Skipped symlink or unsafe path: " + item.path + " -> " + resolved;
            log(line, LogLevel::warning, cleanSource);
            result.errors.push_back(line);
            continue;
        }

        if (fs.resolvingSymlinks(item.path) != resolved) {
            const std::string line = "Aborting delete: path resolution changed between check and unlink for " + item.path;
            log(line, LogLevel::warning, cleanSource);
            result.errors.push_back(line);
            continue;
        }

        if (!identity) {
            if (identityError == std::errc::no_such_file_or_directory)
                continue;  // gone meanwhile
            const std::string line = item.name + " at " + item.path + ": " + identityError.message();
            result.errors.push_back(line);
            log("Clean failed: " + line, LogLevel::error, cleanSource);
            continue;
        }
        // What sits at the path now was not what the scan listed, nor what the user chose.
        if (item.listedIdentity && *item.listedIdentity != *identity) {
            const std::string line = item.name + " at " + item.path + ": " + changedSinceListed().message();
            result.errors.push_back(line);
            log("Clean failed: " + line, LogLevel::error, cleanSource);
            continue;
        }

        // Another user's entry in a shared temporary folder is theirs (or a running
        // service's): checked before anything is touched, since a run as root never meets
        // a permission error; it is reported, never handed to the administrator. While
        // removing, the walk keeps any other user's entry it meets below.
        TreeRemover::Options options;
        options.expected = identity;
        const bool shared = pathRules.stickyTemporaryFolderOf(paths::standardize(resolved)).has_value();
        if (shared) {
            if (isOtherUsersTemporaryEntry(resolved, pathRules)) {
                const std::string line = item.name + " at " + item.path + ": belongs to another user";
                result.errors.push_back(line);
                log("Clean failed: " + line, LogLevel::error, cleanSource);
                continue;
            }
            options.onlyOwner = fs.userId();
        }

        // The resolved target goes, not the link that led to it; the removal holds its
        // folder without links and acts only there.
        std::error_code error = fs.removeItem(resolved, options);
        if (!error) {
            if (auto line = forgetTrashEntry(resolved, pathRules))
                result.errors.push_back(*line);
            addBytes(result.freedSpace, item.size);
            ++result.itemsCleaned;
            result.cleanedPaths.insert(item.path);
            noteRemovedEntry(result, fs, item.path, resolved);
            continue;
        }
        if (RemovalRules::isPermissionRefusal(error) && shared && fs.holdsOtherUsersEntry(resolved, fs.userId()))
            error = makeRemovalError(RemovalError::foreignEntriesKept);
        if (RemovalRules::isPermissionRefusal(error)) {
            result.permissionDeniedItems.push_back(item);
            log("Deferring to admin pass: " + item.path, LogLevel::info, cleanSource);
            continue;
        }
        const std::string line = item.name + " at " + item.path + ": " + error.message();
        result.errors.push_back(line);
        log("Clean failed: " + line, LogLevel::error, cleanSource);
    }
    return result;
}

CleaningEngine::CleaningResult CleaningEngine::cleanWithAdminPrivileges(const std::vector<CleanableItem>& items)
{
    std::unique_lock lock(m_mutex);
    log("Admin pass starting with " + std::to_string(items.size()) + " item(s)", LogLevel::info, adminSource);
    FileOperations& fs = files();
    CleaningResult result;

    struct Validated {
        const CleanableItem* item;
        std::string resolved;
        std::optional<EntryIdentity> identity;  // none when already gone: nothing to list
    };
    std::vector<Validated> validated;
    for (const CleanableItem& item : items) {
        bool accepted = false;
        std::string resolved;
        std::optional<EntryIdentity> identity;
        if (!namesNothing(item.path) && isAbsolute(item.path) && !isOverLong(item.path)) {
            resolved = fs.resolvingSymlinks(item.path);
            // The entry judged travels to the helper, which removes only that very entry.
            std::error_code identityError;
            identity = EntryIdentity::take(resolved, identityError);
            const bool gone = !identity && identityError == std::errc::no_such_file_or_directory;
            // Another entry than the one listed is never escalated, and is reported.
            if (identity && item.listedIdentity && *identity != *item.listedIdentity) {
                const std::string line = item.name + " at " + item.path + ": " + changedSinceListed().message();
                result.errors.push_back(line);
                log("Refusing admin escalation for changed entry: " + item.path, LogLevel::warning, adminSource);
                continue;
            }
            const RemovalRules pathRules = rules();
            accepted = pathRules.allowsDeletion(item.path, resolved,
                                                item.category == CleaningCategory::largeFiles
                                                    ? RemovalRules::DeletionScope::largeFile
                                                    : RemovalRules::DeletionScope::junkOrEscalation);
            // Never escalated: another user's entry in a shared temporary folder, at the path
            // or anywhere below it.
            accepted = accepted && (identity || gone) && !isOtherUsersTemporaryEntry(resolved, pathRules) &&
                       !(pathRules.stickyTemporaryFolderOf(paths::standardize(resolved)) &&
                         fs.holdsOtherUsersEntry(resolved, fs.userId()));
        }
        if (!accepted) {
            log("Refusing admin escalation for unsafe path: " + item.path, LogLevel::warning, adminSource);
            continue;
        }
        validated.push_back({&item, resolved, identity});
    }
    if (validated.empty()) {
        log("Admin pass: no items survived validation", LogLevel::warning, adminSource);
        return result;
    }

    std::vector<AdminListEntry> listed;
    for (const Validated& v : validated)
        if (v.identity)
            listed.push_back({v.resolved, v.identity});
    // What the helper refused or could not remove (another entry now at the place is not
    // a removal).
    std::set<std::string> notRemoved;
    // Only what is still there needs the administrator: with every accepted item already
    // gone there is no prompt, and the check below counts them as removed.
    if (!listed.empty()) {
        std::error_code stageError;
        const auto listFile = AdminListFile::stage(fs, listed, stageError);
        if (!listFile) {
            log("Couldn't stage admin path list: " + stageError.message(), LogLevel::error, adminSource);
            return result;
        }

        // The prompt can stay open for long: other calls on the engine may run meanwhile.
        AdminRunner& runner = m_dependencies.adminRunner ? *m_dependencies.adminRunner : AdminRunner::shared();
        lock.unlock();
        const AdminRunner::Result run = runner.removeListedPaths(listFile->path());
        lock.lock();

        switch (run.outcome) {
        case AdminRunner::Result::Outcome::cancelled:
            return result;
        case AdminRunner::Result::Outcome::notAuthorized:
        case AdminRunner::Result::Outcome::couldNotStart:
            log("Admin clean failed: " + run.errorText, LogLevel::error, adminSource);
            result.errors.push_back("Administrator authorization failed");
            return result;
        case AdminRunner::Result::Outcome::ran:
            break;
        }
        logHelperReport(run.report);
        if (run.exitStatus != 0)
            log("Admin helper exited with status " + std::to_string(run.exitStatus), LogLevel::debug, adminSource);
        for (const auto& record : AdminReportRecord::parse(run.report))
            if (record.status == "refused" || record.status == "failed")
                notRemoved.insert(record.path);
    }

    // Whatever the exit status, what is gone counts as removed and what is left is reported.
    int survivors = 0;
    for (const Validated& entry : validated) {
        if (notRemoved.count(entry.resolved) || fs.entryExists(entry.resolved)) {
            const std::string line = entry.item->name + " at " + entry.item->path + " survived admin removal";
            result.errors.push_back(line);
            log("Admin pass survivor: " + line, LogLevel::error, adminSource);
            ++survivors;
        } else {
            if (auto line = forgetTrashEntry(entry.resolved, rules()))
                result.errors.push_back(*line);
            result.cleanedPaths.insert(entry.item->path);
            noteRemovedEntry(result, fs, entry.item->path, entry.resolved);
            ++result.itemsCleaned;
            addBytes(result.freedSpace, entry.item->size);
        }
    }
    log("Admin pass complete: " + std::to_string(result.itemsCleaned) + " deleted, " + std::to_string(survivors) +
            " survived",
        LogLevel::info, adminSource);
    return result;
}

std::optional<std::string> CleaningEngine::forgetTrashEntry(const std::string& removedPath, const RemovalRules& rules)
{
    const auto entry = HomeTrash::entryOf(removedPath, rules.homeForms());
    if (!entry)
        return std::nullopt;
    FileOperations& fs = files();
    const std::string info = entry->infoFile();
    std::optional<std::string> line;
    // Looked at and removed in the same held info folder: a folder swapped for a link on the
    // way, before or after the look, never leads the unlink to a file elsewhere.
    std::error_code holdError;
    const auto held = HeldFolder::holdEntry(info, holdError);
    if (!held) {
        if (holdError != std::errc::no_such_file_or_directory)
            log("Skipped the Trash info file " + info + ": " + holdError.message(), LogLevel::warning, cleanSource);
    } else if (held->entry()) {
        // Only the info file itself, inside the allowed folders; and only a regular file,
        // removed as one (a folder under that name is never emptied).
        if (!S_ISREG(held->entry()->st_mode)) {
            line = "Trash info file " + info + ": not a regular file, left in place";
            log(*line, LogLevel::error, cleanSource);
        } else if (!rules.isSafeToDelete(info)) {
            log("Skipped the Trash info file " + info, LogLevel::warning, cleanSource);
        } else if (const std::error_code error = fs.removeHeldFile(*held, EntryIdentity::of(*held->entry()))) {
            if (error == makeRemovalError(RemovalError::changedSinceChecked)) {
                line = "Trash info file " + info + ": " + error.message() + ", left in place";
                log(*line, LogLevel::error, cleanSource);
            } else {
                log("Trash info file " + info + ": " + error.message(), LogLevel::warning, cleanSource);
            }
        }
    }
    if (const std::error_code error = HomeTrash::dropDirectorySize(entry->trashFolder, entry->name))
        log("Trash folder-size cache in " + entry->trashFolder + ": " + error.message(), LogLevel::warning,
            cleanSource);
    return line;
}

std::optional<int64_t> CleaningEngine::getCurrentFreeSpace()
{
    std::error_code error;
    auto free = files().freeSpace(paths::system("/"), error);
    if (!free) {
        log("Cannot read filesystem attributes: " + error.message(), LogLevel::warning, freeSpaceSource);
        return std::nullopt;
    }
    return free;
}

int64_t CleaningEngine::purgeLocked()
{
    const auto before = getCurrentFreeSpace();
    ProcessRunner& runner = m_dependencies.processRunner ? *m_dependencies.processRunner : ProcessRunner::shared();
    ProcessOptions options;
    options.timeout = std::chrono::hours(1);
    const ProcessResult run =
        runner.run(paths::system("/usr/sbin/diskutil"), {"apfs", "purgePurgeable", "/"}, options);
    if (!run.started) {
        log("diskutil purge failed: " + run.startError, LogLevel::error, purgeSource);
        return 0;
    }
    const auto after = getCurrentFreeSpace();
    // A failed reading is no measurement: only two good readings can show a gain.
    if (!before || !after)
        return 0;
    return std::max<int64_t>(0, *after - *before);
}

int64_t CleaningEngine::purgePurgeableSpace()
{
    std::lock_guard lock(m_mutex);
    return purgeLocked();
}

CleaningEngine::TrashResult CleaningEngine::trashItems(const std::vector<std::pair<std::string, int64_t>>& items)
{
    std::lock_guard lock(m_mutex);
    TrashResult result;
    FileOperations& fs = files();
    for (const auto& [path, size] : items) {
        if (namesNothing(path))
            continue;
        // Longer than any path the system calls take: not skipped as missing, reported.
        if (isOverLong(path)) {
            const std::string line = paths::lastComponent(path) + ": " + overLongError().message();
            result.errors.push_back(line);
            log("Trash failed: " + line, LogLevel::error, trashSource);
            continue;
        }
        if (!fs.fileExists(path))
            continue;
        // Judged where it really is, once: the folder found is held and the move acts in it.
        RemovalRules::TrashMoveRequest request;
        request.path = path;
        request.protectedEarlier = m_protectedAtStart;
        std::error_code error;
        const auto judged =
            rules().judgeTrashMove(request, error, [&fs](const std::string& p) { return fs.resolvingSymlinks(p); });
        if (!judged && (error == makeRemovalError(RemovalError::protectedPlace) ||
                        error == makeRemovalError(RemovalError::resolutionChanged))) {
            const std::string line = error == makeRemovalError(RemovalError::protectedPlace)
                                         ? "Refusing to trash protected path: " + path
                                         : "Aborting trash: path resolution changed for " + path;
            log(line, LogLevel::warning, trashSource);
            result.errors.push_back(line);
            continue;
        }
        if (judged && !judged->identity)
            continue;  // gone meanwhile
        // The entry itself moves: a link goes to the Trash as a link, its target stays.
        if (judged)
            error = fs.trashHeldEntry(*judged->folder, judged->identity);
        if (error) {
            const std::string line = paths::lastComponent(path) + ": " + error.message();
            result.errors.push_back(line);
            log("Trash failed: " + line, LogLevel::error, trashSource);
            continue;
        }
        addBytes(result.trashedBytes, size);
        ++result.trashedCount;
        result.trashedPaths.insert(path);
        log("Trashed " + path, LogLevel::debug, trashSource);
    }
    return result;
}

}  // namespace tidvex
