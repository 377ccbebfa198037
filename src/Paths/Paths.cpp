/*
 * Locates the home folder, the running program and its companions, and brings path text into a
 * standard form. Program lookups try places relative to the running executable before the
 * configured install folders, so a relocated copy finds its own parts first. The system root is
 * one process-wide string with no lock, so it should be set before other threads read it. The file
 * tests near the end mostly look at the item itself and not at a link's target.
 */
#include "Paths/Paths.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tidvex::paths {

// An absolute HOME wins, then the password database, then "/". Because the value passed to
// standardize starts with '/', its "~" branch is not entered and the two functions cannot recurse
// into each other.
std::string homeDirectory()
{
    if (const char* env = std::getenv("HOME"); env && env[0] == '/')
        return standardize(env);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

std::string executablePath()
{
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length. Failure gives
    // an empty string, which the lookups below treat as an unknown location.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

// The application id and the configured install folders (GNUInstallDirs) come from the
// build, as definitions of this file alone.

const std::string& applicationId()
{
    static const std::string id = TIDVEX_APP_ID;
    return id;
}

std::string desktopEntryName() { return applicationId() + ".desktop"; }

const InstallLayout& installLayout()
{
    static const InstallLayout layout{TIDVEX_INSTALL_BINDIR, TIDVEX_INSTALL_LIBEXECDIR, TIDVEX_LIBEXEC_FROM_BIN,
                                      TIDVEX_BIN_FROM_LIBEXEC};
    return layout;
}

namespace {
// `folder` joined with a relative way ("../libexec/tidvex"), its "." and ".." taken away by
// the text alone: the folders need not exist.
std::string relativeFolder(const std::string& folder, const std::string& way)
{
    if (way.empty())
        return {};
    // An absolute way replaces the folder. Otherwise "/usr/bin" with "../libexec/tidvex" gives
    // "/usr/libexec/tidvex".
    if (way.front() == '/')
        return way;
    std::string joined = std::filesystem::path(folder + "/" + way).lexically_normal().string();
    // Normalizing "/usr/bin/.." leaves "/usr/"; trimming it lets equal folders compare equal.
    while (joined.size() > 1 && joined.back() == '/')
        joined.pop_back();
    return joined;
}

std::string firstExecutable(std::string_view name, const std::vector<std::string>& folders)
{
    for (const auto& folder : folders) {
        std::string candidate = append(folder, name);
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}
}  // namespace

// The order is the search preference: beside the executable, the libexec folder reached from
// there, then the configured one. Empty and repeated folders are dropped, so an installation in
// its configured place yields no duplicate.
std::vector<std::string> companionFolders(const InstallLayout& layout, const std::string& executable)
{
    std::vector<std::string> folders;
    auto add = [&folders](std::string folder) {
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    };
    if (!executable.empty() && executable.front() == '/') {
        const std::string beside = parent(executable);
        add(beside);
        add(relativeFolder(beside, layout.libexecFromBin));
    }
    add(layout.libexecFolder);
    return folders;
}

std::string companionProgram(std::string_view name, const InstallLayout& layout, const std::string& executable)
{
    return firstExecutable(name, companionFolders(layout, executable));
}

// Finds the command to start from whichever program is running: a helper in the libexec folder
// reaches "tidvex" through the relative way back. If no candidate is executable, the running
// program's own path is returned.
std::string launchProgram(const InstallLayout& layout, const std::string& executable)
{
    if (!executable.empty() && executable.front() == '/') {
        const std::string beside = parent(executable);
        if (std::string own = firstExecutable("tidvex", {beside, relativeFolder(beside, layout.binFromLibexec)});
            !own.empty())
            return own;
    }
    // Only a program under a configured folder may fall back to the configured command, so a copy
    // run from elsewhere does not start the installed one.
    const bool installed = (!layout.binFolder.empty() && isStrictlyInside(executable, layout.binFolder)) ||
                           (!layout.libexecFolder.empty() && isStrictlyInside(executable, layout.libexecFolder));
    if (installed) {
        const std::string command = append(layout.binFolder, "tidvex");
        if (isExecutableFile(command))
            return command;
    }
    return executable;
}

namespace {
// A function-local static is built on first use, so it is ready even during another file's static
// initialization.
std::string& rootStorage()
{
    static std::string root;
    return root;
}
}  // namespace

const std::string& systemRoot() { return rootStorage(); }

// The root is kept without a trailing slash, and "/" becomes empty, because system() simply
// concatenates: "/tmp/r/" with "/etc" gives "/tmp/r/etc".
void setSystemRoot(std::string root)
{
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (root == "/")
        root.clear();
    rootStorage() = std::move(root);
}

std::string system(std::string_view absolutePath)
{
    return rootStorage() + std::string(absolutePath);
}

// The returned views point into the argument's text, which must outlive them. A leading slash is
// its own element and empty parts vanish: "/a//b/" gives "/", "a", "b".
std::vector<std::string_view> components(std::string_view path)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    if (!path.empty() && path[0] == '/') {
        out.push_back(path.substr(0, 1));
        i = 1;
    }
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos)
            j = path.size();
        if (j > i)
            out.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

namespace {

std::string join(const std::vector<std::string>& parts, bool absolute)
{
    std::string out = absolute ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0)
            out += '/';
        out += parts[k];
    }
    return out;
}

}  // namespace

std::string standardize(std::string_view input)
{
    if (input.empty())
        return {};
    std::string path(input);
    // Only "~" and "~/..." are expanded; "~name" stays an ordinary name.
    if (path[0] == '~' && (path.size() == 1 || path[1] == '/')) {
        const char* env = std::getenv("HOME");
        std::string home = (env && env[0] == '/') ? env : homeDirectory();
        path = home + path.substr(1);
    }
    const bool absolute = path[0] == '/';
    std::vector<std::string> parts;
    for (auto c : components(path)) {
        if (c == "/" || c == ".")
            continue;
        // In a relative path ".." is kept, since its starting folder is not known here.
        if (c == ".." && absolute) {
            // Resolve the parent through the file system, so "a/link/.." goes where the link
            // really leads; a prefix that does not exist is reduced by text.
            std::string prefix = join(parts, true);
            // If "/a/link" leads to "/b/c", then "/a/link/../x" becomes "/b/c", loses "c" and ends
            // as "/b/x". Links not followed by ".." stay in the path.
            if (auto real = resolved(prefix)) {
                parts.clear();
                for (auto rc : components(*real))
                    if (rc != "/")
                        parts.emplace_back(rc);
            }
            // At the root there is nothing to drop, so "/.." stays "/".
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.emplace_back(c);
    }
    std::string out = join(parts, absolute);
    // "/private/tmp/x" is shortened to "/tmp/x" only if that exists. Cutting 8 characters keeps
    // the second slash.
    if (absolute && out.size() > 8 && out.compare(0, 9, "/private/") == 0) {
        std::string shorter = out.substr(8);
        if (exists(shorter))
            out = shorter;
    }
    if (out.empty())
        return absolute ? "/" : ".";
    return out;
}

// Works on text alone: "/a/b/" gives "/a", "/a" and "/" give "/", and a bare name gives ".".
std::string parent(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    if (slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

std::string joined(std::span<const std::string> parts, std::string_view separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += separator;
        out += parts[i];
    }
    return out;
}

// Slashes at the front of the component are dropped, so "/a" with "/b" gives "/a/b" and an
// absolute component cannot replace the base. An empty base yields "/b".
std::string append(std::string_view base, std::string_view component)
{
    std::string out(base);
    while (!component.empty() && component.front() == '/')
        component.remove_prefix(1);
    if (out.empty() || out.back() != '/')
        out += '/';
    out += component;
    return out;
}

std::string extension(std::string_view path)
{
    std::string name = lastComponent(path);
    size_t dot = name.rfind('.');
    // A leading dot marks a hidden name, not an extension: ".profile" gives an empty string,
    // "a.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(dot + 1);
}

// realpath needs every component to exist; otherwise the result is nullopt, and standardize then
// falls back to reducing by text.
std::optional<std::string> resolved(std::string_view path)
{
    std::string p(path);
    char buf[PATH_MAX];
    if (::realpath(p.c_str(), buf) == nullptr)
        return std::nullopt;
    return std::string(buf);
}

// A folder that cannot be opened gives the same empty list as an empty one. Names come in
// directory order, unsorted.
std::vector<std::string> entryNames(std::string_view folder, bool includeHidden)
{
    std::vector<std::string> names;
    if (folder.empty())
        return names;
    DIR* dir = ::opendir(std::string(folder).c_str());
    if (!dir)
        return names;
    while (dirent* d = ::readdir(dir)) {
        const char* name = d->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (!includeHidden && name[0] == '.')
            continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

// lstat does not follow a final link, so a link that leads nowhere still exists.
bool exists(std::string_view path)
{
    struct stat st;
    return ::lstat(std::string(path).c_str(), &st) == 0;
}

// A link to a folder is not a directory here, so a caller descending on this test does not leave
// the tree through links.
bool isDirectory(std::string_view path)
{
    struct stat st;
    return ::lstat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isSymlink(std::string_view path)
{
    struct stat st;
    return ::lstat(std::string(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool isReadable(std::string_view path) { return ::access(std::string(path).c_str(), R_OK) == 0; }

bool isExecutableFile(std::string_view path)
{
    std::string p(path);
    struct stat st;
    // Unlike the tests above, stat follows links, so a link to a program qualifies. The
    // regular-file check is needed because folders also carry execute permission.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace tidvex::paths
