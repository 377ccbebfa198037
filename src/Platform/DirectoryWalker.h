#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace tidvex {

// One deep walk of a folder, shared by every scanner: directory descriptors with openat,
// symbolic links never followed, hidden entries and package contents optionally skipped, a
// depth limit. Entries come in pre-order: a folder, then (unless skipped) its contents.
// Unreadable subfolders are passed over; a caller that must see the whole tree asks whether
// it did. Paths are built only when asked for.
class DirectoryWalker {
public:
    struct Options {
        bool skipHidden = false;           // names starting with "." and all below them
        bool skipPackageContents = false;  // a package folder is yielded, never entered
        int maxDepth = -1;                 // entries of the root are depth 1; -1 means no limit
    };

    enum class Action { proceed, skipDescendants, stop };

    class Entry {
    public:
        std::string_view name() const { return m_name; }
        int depth() const { return m_depth; }
        // The entry's full path, built on demand.
        std::string path() const;
        bool isDirectory() const;
        bool isSymlink() const;
        bool isRegular() const;
        // lstat of the entry; nullptr when it cannot be read. One call per entry at most.
        const struct stat* stat() const;
        int parentFd() const { return m_parentFd; }

    private:
        friend class DirectoryWalker;
        const DirectoryWalker* m_walker = nullptr;
        int m_parentFd = -1;
        std::string_view m_name;
        unsigned char m_type = 0;  // d_type
        int m_depth = 0;
        mutable bool m_statDone = false;
        mutable bool m_statOk = false;
        mutable struct stat m_stat {};
    };

    using Visitor = std::function<Action(const Entry&)>;

    // Returns false when the root cannot be opened as a folder (missing, unreadable, or
    // itself a symbolic link when `followRootLink` is false). Given `whole`, sets it to
    // whether every folder the walk meant to enter was listed to its end: false when a
    // subfolder could not be opened (unreadable, gone, out of descriptors) or a listing
    // failed part way. What the options or the visitor skip, and a stop, leave it true.
    static bool walk(const std::string& root, const Options& options, const Visitor& visitor,
                     bool followRootLink = true, bool* whole = nullptr);

    // How subfolders are opened (openat's arguments); tests put in one that fails for a
    // chosen folder, since root is not denied by file modes. Returns the one replaced.
    using OpenSubfolder = int (*)(int dirFd, const char* name, int flags);
    static OpenSubfolder setOpenSubfolderForTesting(OpenSubfolder open);

private:
    DirectoryWalker(const Options& options, const Visitor& visitor) : m_options(options), m_visitor(visitor) {}
    bool walkFolder(int fd, int depth);

    const Options& m_options;
    const Visitor& m_visitor;
    std::string m_root;
    // Names of the folders from the root to the one being listed.
    std::vector<std::string> m_stack;
    bool m_stopped = false;
    bool m_whole = true;
};

}  // namespace tidvex
