/*
 * Maps paths to entries of a home Trash and takes an entry's lines out of the size cache. entryOf
 * compares text only and touches no file. dropDirectorySize holds the Trash folder, reads the
 * cache through that descriptor, filters it with withoutLinesFor and renames a new file over the
 * old one. Reading, creating and renaming use the same descriptor, so they stay in one folder. A
 * missing folder, cache or line counts as success, since there is nothing to drop.
 */
#include "Removal/HomeTrash.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "Paths/BoundedFile.h"
#include "Paths/Paths.h"
#include "Removal/HeldFolder.h"

namespace tidvex {
namespace {

std::error_code errnoCode(int value) { return std::error_code(value, std::generic_category()); }

// A cache line is "<size> <mtime> <percent-encoded name>".
std::string decoded(const std::string& text)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present: "%20" gives 2 * 16 + 0 = 32, a space, while "%4" at the end
        // or "%zz" is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool isLineFor(const std::string& line, const std::string& name)
{
    const size_t first = line.find(' ');
    if (first == std::string::npos)
        return false;
    const size_t second = line.find(' ', first + 1);
    if (second == std::string::npos)
        return false;
    // The name runs from the second space to the end of the line, so a space left unencoded in it
    // does no harm.
    std::string field = line.substr(second + 1);
    if (!field.empty() && field.back() == '\r')
        field.pop_back();
    // Comparing the decoded form makes the line "120 99 a%20b" match the name "a b", whichever
    // characters the writer chose to encode.
    return decoded(field) == name;
}

// Closes the descriptor when the scope ends, which covers the early returns after a failed write
// or rename.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

std::string HomeTrash::folder(const std::string& home) { return paths::append(home, ".local/share/Trash"); }

std::string HomeTrash::filesFolder(const std::string& home) { return paths::append(folder(home), "files"); }

std::string HomeTrash::Entry::infoFile() const
{
    return paths::append(paths::append(trashFolder, "info"), name + ".trashinfo");
}

std::optional<HomeTrash::Entry> HomeTrash::entryOf(const std::string& path, const std::vector<std::string>& homes)
{
    const std::string name = paths::lastComponent(path);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    const std::string parent = paths::parent(path);
    // The parent must equal the "files" folder as text, with no links resolved, so homes has to
    // hold each form of the home folder that may occur. The first match decides trashFolder.
    for (const auto& home : homes)
        if (parent == filesFolder(home))
            return Entry{folder(home), name};
    return std::nullopt;
}

std::optional<std::string> HomeTrash::withoutLinesFor(const std::string& contents, const std::string& name)
{
    std::string kept;
    bool dropped = false;
    size_t start = 0;
    while (start < contents.size()) {
        size_t end = contents.find('\n', start);
        // A last line without a line break is kept without one, so the lines that stay are
        // unchanged byte for byte.
        const bool lastWithoutBreak = end == std::string::npos;
        if (lastWithoutBreak)
            end = contents.size();
        const std::string line = contents.substr(start, end - start);
        if (isLineFor(line, name))
            dropped = true;
        else
            kept += line + (lastWithoutBreak ? "" : "\n");
        start = end + 1;
    }
    // Absent and empty differ: dropping the only line gives an empty text, which still has to be
    // written.
    if (!dropped)
        return std::nullopt;
    return kept;
}

std::error_code HomeTrash::dropDirectorySize(const std::string& trashFolder, const std::string& name)
{
    // The Trash folder is reached from "/" without following any link and held, as the info
    // file is: a folder on the way exchanged for a link leads nothing to a cache elsewhere.
    std::error_code holdError;
    const std::optional<HeldFolder> held =
        HeldFolder::holdEntry(paths::append(trashFolder, "directorysizes"), holdError);
    // A missing Trash folder has no cache to correct. If only the cache is missing, the hold
    // succeeds and the read below reports it.
    if (!held)
        return holdError == std::errc::no_such_file_or_directory ? std::error_code{} : holdError;
    const int dir = held->descriptor();
    // A cache is a few lines per trashed folder; anything far larger is not one to rewrite.
    // Opened without blocking and checked to be a regular file before it is read: a FIFO or a
    // device planted under the name is left alone like a damaged cache.
    constexpr size_t largest = 16 * 1024 * 1024;
    const BoundedFile cache = BoundedFile::readAt(dir, "directorysizes", largest, BoundedFile::Links::refuse);
    if (cache.outcome == BoundedFile::Outcome::missing)
        return {};
    // Some outcomes carry no errno value; EIO stands in so that they are not returned as success.
    if (cache.outcome != BoundedFile::Outcome::read)
        return errnoCode(cache.errorNumber ? cache.errorNumber : EIO);
    const std::optional<std::string> kept = withoutLinesFor(cache.bytes, name);
    if (!kept)
        return {};

    std::random_device random;
    std::string temporary;
    int fd = -1;
    // O_EXCL refuses a name already taken, and only that case is worth another random suffix. The
    // limit keeps the loop from running on.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", unsigned(random()));
        temporary = std::string("directorysizes.") + suffix;
        // Takes over the permission bits of the old cache, less what the umask removes.
        fd = ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, cache.mode & 0777);
        if (fd < 0 && errno != EEXIST)
            return errnoCode(errno);
    }
    if (fd < 0)
        return errnoCode(EEXIST);
    Descriptor output(fd);
    size_t written = 0;
    // write may take only part of the data, so the loop goes on from what was written. An
    // interrupted call is repeated, and a result of 0 becomes EIO, as it would otherwise loop
    // without progress.
    while (written < kept->size()) {
        const ssize_t n = ::write(fd, kept->data() + written, kept->size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int saved = n < 0 ? errno : EIO;
            ::unlinkat(dir, temporary.c_str(), 0);
            return errnoCode(saved);
        }
        written += size_t(n);
    }
    // The old cache stays in place until this succeeds. On failure the temporary file is removed,
    // with errno saved first because unlinkat may change it.
    if (::renameat(dir, temporary.c_str(), dir, "directorysizes") != 0) {
        const int saved = errno;
        ::unlinkat(dir, temporary.c_str(), 0);
        return errnoCode(saved);
    }
    return {};
}

}  // namespace tidvex
