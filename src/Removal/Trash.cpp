#include "Removal/Trash.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Removal/HeldFolder.h"

namespace tidvex {
namespace {

std::error_code errnoCode(int value) { return std::error_code(value, std::generic_category()); }

// A folder that must be a real folder (not a link) and is created with mode 0700 when missing.
std::error_code ensurePrivateFolder(const std::string& path, bool followLink)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return errnoCode(errno);
    struct stat st;
    int rc = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (rc != 0)
        return errnoCode(errno);
    if (!S_ISDIR(st.st_mode))
        return errnoCode(ENOTDIR);
    return {};
}

std::error_code ensureFolderPath(const std::string& path)
{
    // mkdir -p, each new folder private to the user.
    std::string built;
    for (auto component : paths::components(path)) {
        built = component == "/" ? "/" : paths::append(built, component);
        if (component == "/")
            continue;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST)
            return errnoCode(errno);
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return errnoCode(errno);
    return S_ISDIR(st.st_mode) ? std::error_code{} : errnoCode(ENOTDIR);
}

bool deviceOf(const std::string& path, dev_t& device)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    device = st.st_dev;
    return true;
}

// Device of the nearest existing folder on the way to `path`.
bool deviceOfNearestExisting(std::string path, dev_t& device)
{
    for (;;) {
        if (deviceOf(path, device))
            return true;
        std::string up = paths::parent(path);
        if (up == path)
            return false;
        path = up;
    }
}

std::string deletionDate()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
    return buf;
}

// The first tries keep names one can read ("a.txt", "a.2.txt" ... "a.9.txt"); a name the
// Trash already holds that often then takes a random suffix, so a move costs a bounded
// number of tries however many entries of that name the Trash holds.
constexpr int readableTries = 9;
constexpr int randomTries = 16;

// 64 random bits; where the kernel has none to give (early boot), the time, the process and
// a counter, mixed, still differ from one try to the next.
uint64_t randomBits()
{
    uint64_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == ssize_t(sizeof value))
        return value;
    static std::atomic<uint64_t> counter{0};
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    value = uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
    value ^= uint64_t(::getpid()) << 32 ^ (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15u;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
    return value ^ (value >> 31);
}

// What the try number `attempt` (from 1) adds to the name: nothing, ".2" ... ".9", then
// "." and 16 random hexadecimal digits.
std::string candidateSuffix(int attempt)
{
    if (attempt == 1)
        return {};
    if (attempt <= readableTries)
        return "." + std::to_string(attempt);
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(randomBits()));
    return std::string(".") + digits;
}

// The name with `suffix` before the extension ("a.2.txt"), shortened so that the info file
// name stays within NAME_MAX.
std::string candidateName(const std::string& name, const std::string& suffix)
{
    std::string stem = name, ext;
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        stem = name.substr(0, dot);
        ext = name.substr(dot);
    }
    const size_t limit = NAME_MAX - std::string(".trashinfo").size();
    std::string out = stem + suffix + ext;
    if (out.size() > limit) {
        size_t keep = limit > suffix.size() + ext.size() ? limit - suffix.size() - ext.size() : 1;
        if (ext.size() + suffix.size() >= limit) {
            ext.clear();
            keep = limit - suffix.size();
        }
        out = stem.substr(0, keep) + suffix + ext;
    }
    return out;
}

}  // namespace

std::string Trash::encodePath(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Trash::topDirectory(const std::string& physicalFolder)
{
    std::string current = physicalFolder;
    while (current.size() > 1 && current.back() == '/')
        current.pop_back();
    dev_t device;
    if (!deviceOf(current, device))
        return current;
    while (current != "/") {
        std::string up = paths::parent(current);
        dev_t upDevice;
        if (!deviceOf(up, upDevice) || upDevice != device)
            break;
        current = up;
    }
    return current;
}

std::error_code Trash::trashFolderFor(const std::string& physicalPath, const Owner& owner,
                                      std::string& trashFolder, std::string& infoPath)
{
    const std::string parentFolder = paths::parent(physicalPath);
    dev_t itemDevice;
    if (!deviceOf(parentFolder, itemDevice))
        return errnoCode(errno);

    const std::string homeTrash = paths::append(owner.dataHome, "Trash");
    dev_t homeDevice;
    if (!owner.dataHome.empty() && owner.dataHome[0] == '/' && deviceOfNearestExisting(homeTrash, homeDevice) &&
        homeDevice == itemDevice) {
        if (auto error = ensureFolderPath(homeTrash))
            return error;
        trashFolder = homeTrash;
        infoPath = physicalPath;
        return {};
    }

    const std::string top = topDirectory(parentFolder);
    const std::string uid = std::to_string(owner.uid);
    std::string relative = physicalPath.substr(top == "/" ? 1 : top.size() + 1);

    // An administrator-made "$topdir/.Trash" counts only as a sticky real folder.
    const std::string shared = paths::append(top, ".Trash");
    struct stat st;
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        // Anyone can create "$uid" in the sticky folder: only one of the user's own is theirs.
        const std::string mine = paths::append(shared, uid);
        if (!ensurePrivateFolder(mine, false) && ::lstat(mine.c_str(), &st) == 0 && st.st_uid == owner.uid) {
            trashFolder = mine;
            infoPath = relative;
            return {};
        }
    }
    const std::string own = paths::append(top, ".Trash-" + uid);
    if (auto error = ensurePrivateFolder(own, false))
        return error;
    if (::lstat(own.c_str(), &st) != 0)
        return errnoCode(errno);
    if (st.st_uid != owner.uid)
        return errnoCode(EPERM);
    trashFolder = own;
    infoPath = relative;
    return {};
}

std::error_code Trash::moveToTrash(const std::string& input, const Owner& owner, std::string* trashedAs)
{
    std::string path = input;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty() || path[0] != '/' || path == "/")
        return errnoCode(EINVAL);
    const std::string name = paths::lastComponent(path);
    if (name == "." || name == "..")
        return errnoCode(EINVAL);
    // The entry's real place: its folder with every link resolved, the name itself kept.
    auto parentFolder = paths::resolved(paths::parent(path));
    if (!parentFolder)
        return errnoCode(errno ? errno : ENOENT);
    return moveEntryToTrash(paths::append(*parentFolder, name), owner, trashedAs);
}

std::error_code Trash::moveEntryToTrash(const std::string& physicalPath, const Owner& owner, std::string* trashedAs,
                                        const std::optional<EntryIdentity>& expected)
{
    std::error_code holdError;
    auto held = HeldFolder::holdEntry(physicalPath, holdError);
    if (!held)
        return holdError;
    return moveHeldEntryToTrash(*held, owner, trashedAs, expected);
}

std::error_code Trash::moveHeldEntryToTrash(const HeldFolder& held, const Owner& owner, std::string* trashedAs,
                                            const std::optional<EntryIdentity>& expected)
{
    if (const std::error_code error = held.confirmNow(expected))
        return error;
    const std::string& name = held.name();
    const std::string physical = held.path();

    std::string trashFolder, infoPath;
    if (auto error = trashFolderFor(physical, owner, trashFolder, infoPath))
        return error;
    const bool homeTrash = infoPath == physical;
    const std::string filesFolder = paths::append(trashFolder, "files");
    const std::string infoFolder = paths::append(trashFolder, "info");
    for (const auto& folder : {filesFolder, infoFolder})
        if (auto error = ensurePrivateFolder(folder, homeTrash))
            return error;

    const std::string contents =
        "[Trash Info]\nPath=" + encodePath(infoPath) + "\nDeletionDate=" + deletionDate() + "\n";
    for (int attempt = 1; attempt <= readableTries + randomTries; ++attempt) {
        const std::string trashName = candidateName(name, candidateSuffix(attempt));
        const std::string infoFile = paths::append(infoFolder, trashName + ".trashinfo");
        const std::string target = paths::append(filesFolder, trashName);
        // The info file is the reservation of the name: created exclusively, never over
        // anything that is already there.
        int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errnoCode(errno);
        }
        struct stat existing;
        if (::lstat(target.c_str(), &existing) == 0) {
            ::close(fd);
            ::unlink(infoFile.c_str());
            continue;
        }
        size_t written = 0;
        while (written < contents.size()) {
            ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                int saved = n < 0 ? errno : EIO;
                ::close(fd);
                ::unlink(infoFile.c_str());
                return errnoCode(saved);
            }
            written += size_t(n);
        }
        if (::close(fd) != 0) {
            int saved = errno;
            ::unlink(infoFile.c_str());
            return errnoCode(saved);
        }
        // Renamed out of the folder that is held, never out of whatever the path names now.
        const int folder = held.descriptor();
        int rc = ::renameat2(folder, name.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && errno == EINVAL && ::fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
            // A file system without RENAME_NOREPLACE: the name was checked free just above.
            rc = ::renameat(folder, name.c_str(), AT_FDCWD, target.c_str());
        }
        if (rc != 0) {
            int saved = errno;
            ::unlink(infoFile.c_str());
            if (saved == EEXIST)
                continue;
            return errnoCode(saved);
        }
        // Exchanged between the look and the rename: what arrived is not what was judged,
        // so it goes back where it was taken from.
        if (expected && (::lstat(target.c_str(), &existing) != 0 || !expected->matches(existing))) {
            ::renameat2(AT_FDCWD, target.c_str(), folder, name.c_str(), RENAME_NOREPLACE);
            ::unlink(infoFile.c_str());
            return makeRemovalError(RemovalError::changedSinceChecked);
        }
        if (trashedAs)
            *trashedAs = target;
        return {};
    }
    return errnoCode(EEXIST);
}

}  // namespace tidvex
