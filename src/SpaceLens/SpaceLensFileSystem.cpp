/*
 * Answers the scan's questions about the file system with Linux system calls on open folder
 * descriptors. A folder is opened by path or relative to its parent and listed into a flat buffer
 * of names; its entries are then read or opened by name through the same descriptor until close.
 * Mount points are parsed from the kernel's mount table. The object behind posix() has no data
 * members, so one shared instance serves concurrent callers without a lock.
 */
#include "SpaceLens/SpaceLensFileSystem.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include "Paths/BoundedFile.h"

namespace tidvex {

// Only the difference between two readings means something, since the steady clock counts from an
// arbitrary start.
int64_t SpaceLensFileSystem::nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

// The layout getdents64 fills in.
struct LinuxDirent64 {
    uint64_t d_ino;
    int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

SpaceLensFileSystem::EntryType typeFromDirent(unsigned char type)
{
    using T = SpaceLensFileSystem::EntryType;
    switch (type) {
    case DT_DIR: return T::directory;
    case DT_LNK: return T::symlink;
    case DT_REG: return T::regular;
    case DT_UNKNOWN: return T::unknown;
    default: return T::other;
    }
}

SpaceLensFileSystem::EntryType typeFromMode(mode_t mode)
{
    using T = SpaceLensFileSystem::EntryType;
    if (S_ISDIR(mode))
        return T::directory;
    if (S_ISLNK(mode))
        return T::symlink;
    if (S_ISREG(mode))
        return T::regular;
    return T::other;
}

// Mount tables escape blanks, tabs, newlines and backslashes as three octal digits.
std::string unescapeMountField(const std::string& field)
{
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        // An escape cut short at the end of the field is copied as it stands. For \040 the digits
        // give 0 * 64 + 4 * 8 + 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            if (a >= '0' && a <= '7' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out.push_back(char((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

class PosixSpaceLensFileSystem final : public SpaceLensFileSystem {
public:
    Handle openFolder(const std::string& path) override
    {
        int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return fd < 0 ? invalidHandle : Handle(fd);
    }

    Handle openChild(Handle parent, const char* name) override
    {
        // O_NOFOLLOW makes a name that is a symbolic link fail, so the walk can't leave the tree
        // or loop through links.
        int fd = ::openat(int(parent), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        return fd < 0 ? invalidHandle : Handle(fd);
    }

    void close(Handle handle) override
    {
        if (handle >= 0)
            ::close(int(handle));
    }

    bool list(Handle folder, Listing& out) override
    {
        constexpr size_t bufferSize = 64 * 1024;
        thread_local std::unique_ptr<char[]> buffer(new char[bufferSize]);
        out.clear();
        for (;;) {
            // Each call goes on from the descriptor's current position. Nothing rewinds it, so a
            // second listing of the same handle would come back empty.
            long n = ::syscall(SYS_getdents64, int(folder), buffer.get(), bufferSize);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                out.clear();
                return false;
            }
            if (n == 0)
                return true;
            for (long offset = 0; offset < n;) {
                auto* d = reinterpret_cast<LinuxDirent64*>(buffer.get() + offset);
                // Records vary in length. The step comes before the continue below, or the loop
                // would stay on a dot entry.
                offset += d->d_reclen;
                const char* name = d->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                    continue;
                out.add(name, typeFromDirent(d->d_type));
            }
        }
    }

    bool values(Handle folder, const char* name, Values& out) override
    {
        struct statx sx;
        const unsigned mask = STATX_TYPE | STATX_NLINK | STATX_INO | STATX_BLOCKS;
        if (::statx(int(folder), name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &sx) != 0)
            return false;
        out = Values{};
        // The kernel tells in stx_mask which fields it filled. A missing type becomes unknown, and
        // a missing link count becomes 1, as for a file with a single name.
        out.type = (sx.stx_mask & STATX_TYPE) ? typeFromMode(sx.stx_mode) : EntryType::unknown;
        out.hasAllocatedSize = (sx.stx_mask & STATX_BLOCKS) != 0;
        // stx_blocks counts units of 512 bytes whatever the file system's block size: 8 blocks are
        // 4096 bytes.
        out.allocatedSize = out.hasAllocatedSize ? int64_t(sx.stx_blocks) * 512 : 0;
        out.linkCount = (sx.stx_mask & STATX_NLINK) ? sx.stx_nlink : 1;
        out.hasIdentifier = (sx.stx_mask & STATX_INO) != 0;
        out.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        out.inode = sx.stx_ino;
        return true;
    }

    std::vector<MountPoint> mountPoints() override
    {
        // Read with plain system calls: this file stays free of the stream library, whose
        // locale set-up alone would cost the scan's small executable more memory than its tree.
        const BoundedFile file = BoundedFile::read("/proc/self/mountinfo", 64u << 20);
        // The views below point into these bytes, so file has to outlive the loop; the two strings
        // pushed to out are copies.
        const std::string& text = file.bytes;
        std::vector<MountPoint> out;
        std::string_view rest = text;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            // id parent major:minor root mount-point options [optional...] - type source super-options
            std::vector<std::string_view> fields;
            for (size_t at = 0; at < line.size();) {
                const size_t blank = line.find(' ', at);
                const size_t stop = blank == std::string_view::npos ? line.size() : blank;
                if (stop > at)
                    fields.push_back(line.substr(at, stop - at));
                at = stop + 1;
            }
            if (fields.size() < 5)
                continue;
            // The optional fields vary in number, so the lone "-" is searched for and the type is
            // the field after it. In "25 1 8:2 / /home rw shared:1 - ext4 /dev/sda2 rw" the path
            // is field 4, "-" is field 7 and the type is field 8. A line without "-" adds nothing.
            for (size_t i = 5; i + 1 < fields.size(); ++i) {
                if (fields[i] == "-") {
                    out.push_back({unescapeMountField(std::string(fields[4])), std::string(fields[i + 1])});
                    break;
                }
            }
        }
        return out;
    }

    // The coarse clock: read for every sized entry, and a report every 0.1 s needs no finer
    // tick than the scheduler's.
    int64_t nowNanoseconds() override
    {
        struct timespec ts;
        if (::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0)
            return SpaceLensFileSystem::nowNanoseconds();
        return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    }

    std::string canonicalPath(const std::string& path) override
    {
        char buffer[PATH_MAX];
        // The caller gets its argument back when, for example, the path doesn't exist, and can't
        // tell this from a path without links.
        if (::realpath(path.c_str(), buffer) == nullptr)
            return path;
        return buffer;
    }
};

}  // namespace

std::shared_ptr<SpaceLensFileSystem> SpaceLensFileSystem::posix()
{
    static const std::shared_ptr<SpaceLensFileSystem> instance = std::make_shared<PosixSpaceLensFileSystem>();
    return instance;
}

}  // namespace tidvex
