#include "Logic/Utilities/FileSize.h"

#include <sys/stat.h>

#include "Platform/DirectoryWalker.h"

namespace tidvex::FileSizeCalculator {
namespace {

// Allocated bytes: Linux reports allocation in 512-byte blocks on every file system, so
// a sparse file counts only what it really occupies.
int64_t allocated(const struct stat& st) { return int64_t(st.st_blocks) * 512; }

int64_t directorySize(const std::string& path)
{
    int64_t sum = 0;
    DirectoryWalker::Options options;
    options.skipHidden = true;
    DirectoryWalker::walk(path, options, [&](const DirectoryWalker::Entry& entry) {
        if (entry.isSymlink() || !entry.isRegular())
            return DirectoryWalker::Action::proceed;
        if (const struct stat* st = entry.stat())
            sum += allocated(*st);
        return DirectoryWalker::Action::proceed;
    });
    return sum;
}

}  // namespace

std::optional<int64_t> size(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    if (S_ISLNK(st.st_mode))
        return allocated(st);
    if (S_ISDIR(st.st_mode))
        return directorySize(path);
    return allocated(st);
}

}  // namespace tidvex::FileSizeCalculator
