/*
 * Lists a folder tree through open directory descriptors and hands entries to a visitor, a folder
 * before its contents. The static walk() opens the root and sets up one walker; walkFolder() reads
 * one folder and calls itself for subfolders, sharing the name stack, the stop flag and the
 * completeness flag through that walker. An Entry borrows the walker, the open descriptor and the
 * name in the current directory record, so it must not be kept after the visitor returns.
 */
#include "Platform/DirectoryWalker.h"

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "Paths/Paths.h"

namespace tidvex {
namespace {

int openSubfolder(int dirFd, const char* name, int flags) { return ::openat(dirFd, name, flags); }

// Atomic because a test may swap the function while a walk on another thread loads it.
std::atomic<DirectoryWalker::OpenSubfolder> g_openSubfolder{&openSubfolder};

}  // namespace

DirectoryWalker::OpenSubfolder DirectoryWalker::setOpenSubfolderForTesting(OpenSubfolder open)
{
    return g_openSubfolder.exchange(open ? open : &openSubfolder);
}

std::string DirectoryWalker::Entry::path() const
{
    // With root "/a", stack {"b"} and name "c" this gives "/a/b/c"; the slash test keeps a root of
    // "/" from yielding "//c".
    std::string p = m_walker->m_root;
    for (const auto& component : m_walker->m_stack) {
        if (p.empty() || p.back() != '/')
            p += '/';
        p += component;
    }
    if (p.empty() || p.back() != '/')
        p += '/';
    p.append(m_name);
    return p;
}

const struct stat* DirectoryWalker::Entry::stat() const
{
    if (!m_statDone) {
        // Set before the call, so a failed lookup is remembered too and not tried again.
        m_statDone = true;
        std::string name(m_name);
        m_statOk = ::fstatat(m_parentFd, name.c_str(), &m_stat, AT_SYMLINK_NOFOLLOW) == 0;
    }
    return m_statOk ? &m_stat : nullptr;
}

bool DirectoryWalker::Entry::isDirectory() const
{
    // Some file systems leave the type unknown in the listing; only then is an lstat spent on it.
    if (m_type != DT_UNKNOWN)
        return m_type == DT_DIR;
    const struct stat* st = stat();
    return st && S_ISDIR(st->st_mode);
}

bool DirectoryWalker::Entry::isSymlink() const
{
    if (m_type != DT_UNKNOWN)
        return m_type == DT_LNK;
    const struct stat* st = stat();
    return st && S_ISLNK(st->st_mode);
}

bool DirectoryWalker::Entry::isRegular() const
{
    if (m_type != DT_UNKNOWN)
        return m_type == DT_REG;
    const struct stat* st = stat();
    return st && S_ISREG(st->st_mode);
}

bool DirectoryWalker::walk(const std::string& root, const Options& options, const Visitor& visitor, bool followRootLink,
                           bool* whole)
{
    int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    if (!followRootLink)
        flags |= O_NOFOLLOW;
    int fd = ::open(root.c_str(), flags);
    if (fd < 0)
        return false;
    // Holds references to options and visitor, which is sound because it does not outlive this
    // call.
    DirectoryWalker walker(options, visitor);
    walker.m_root = root;
    walker.walkFolder(fd, 1);
    if (whole)
        *whole = walker.m_whole;
    return true;
}

// Takes ownership of fd.
bool DirectoryWalker::walkFolder(int fd, int depth)
{
    // On success the stream owns fd and closedir() closes it; on failure fd is still ours to
    // close.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        m_whole = false;
        return true;
    }
    const int dirFd = ::dirfd(dir);
    while (!m_stopped) {
        // readdir() returns null both at the end and on error; only a cleared errno tells them
        // apart.
        errno = 0;
        dirent* d = ::readdir(dir);
        if (!d) {
            if (errno != 0)
                m_whole = false;
            break;
        }
        const char* name = d->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (m_options.skipHidden && name[0] == '.')
            continue;
        Entry entry;
        entry.m_walker = this;
        entry.m_parentFd = dirFd;
        entry.m_name = name;
        entry.m_type = d->d_type;
        entry.m_depth = depth;
        Action action = m_visitor(entry);
        if (action == Action::stop) {
            m_stopped = true;
            break;
        }
        if (action == Action::skipDescendants || !entry.isDirectory())
            continue;
        // With maxDepth 2, a folder at depth 1 is entered and one at depth 2 is only reported.
        if (m_options.maxDepth >= 0 && depth >= m_options.maxDepth)
            continue;
        if (m_options.skipPackageContents && paths::isPackageExtension(paths::extension(name)))
            continue;
        const OpenSubfolder open = g_openSubfolder.load(std::memory_order_relaxed);
        // O_NOFOLLOW also covers a folder replaced by a link since it was listed: the open fails
        // instead of leaving the tree.
        int child = open(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0) {
            m_whole = false;  // passed over, which the caller may not accept
            continue;
        }
        // Pushed before the recursion, since path() of the entries below is built from this stack.
        m_stack.emplace_back(name);
        walkFolder(child, depth + 1);
        m_stack.pop_back();
    }
    ::closedir(dir);
    return !m_stopped;
}

}  // namespace tidvex
