#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tidvex::paths {

// The user's home folder: $HOME when set and absolute, else the password database.
std::string homeDirectory();

// This process's executable file ("" when the system does not say).
std::string executablePath();

// The reverse-DNS application id ("com.vorlune.tidvex"): the installed desktop entry is
// "<id>.desktop", and so is the login item's autostart entry.
const std::string& applicationId();
// applicationId() + ".desktop"
std::string desktopEntryName();

// The folders `cmake --install` puts the programs in, absolute, from the configured install
// prefix ("<prefix>/bin" and "<prefix>/libexec/tidvex"), and the way from one to the other,
// so a copy installed under another prefix finds its parts relative to itself.
struct InstallLayout {
    std::string binFolder;
    std::string libexecFolder;
    std::string libexecFromBin = "../libexec/tidvex";
    std::string binFromLibexec = "../../bin";
};
const InstallLayout& installLayout();

// The folders a program that ships with this one is looked for in, in order: beside
// `executable` (the build tree, and the programs in the libexec folder), the libexec folder
// relative to it (an installed command, wherever it was installed), the configured libexec
// folder. Each folder once.
std::vector<std::string> companionFolders(const InstallLayout& layout = installLayout(),
                                          const std::string& executable = executablePath());
// A program that ships with this one ("tidvex-window", "tidvex-admin-helper"): the first
// executable file of that name in companionFolders(); "" when there is none.
std::string companionProgram(std::string_view name, const InstallLayout& layout = installLayout(),
                             const std::string& executable = executablePath());

// What a relaunch or the login item starts: the command "tidvex" of the installation
// `executable` belongs to (beside it, or in the bin folder relative to the libexec folder)
// when it is an executable file there, else the configured "<bin>/tidvex" when `executable`
// is inside the configured folders and that command is there, else `executable` itself.
std::string launchProgram(const InstallLayout& layout = installLayout(),
                          const std::string& executable = executablePath());

// Prefix put before every fixed absolute system path ("/Library/Caches", "/Applications",
// "/usr/local/bin/docker", ...). Empty in production; tests point it at a fixture so they
// never read or write the real system folders.
const std::string& systemRoot();
void setSystemRoot(std::string root);
// systemRoot() + absolutePath.
std::string system(std::string_view absolutePath);

// The platform's path standardisation: leading "~" expanded, empty and "." components
// collapsed, ".." of absolute paths resolved through the file system, trailing "/" removed,
// a leading "/private" dropped when the shorter path exists.
std::string standardize(std::string_view path);

// Path split into components ("/" counts as the first component of an absolute path).
std::vector<std::string_view> components(std::string_view path);

// True when `path` equals `folder` or lies below it, compared by components ("/a/bc" is
// not inside "/a/b"). Both are compared as given: standardise first where needed.
bool isInsideOrEqual(std::string_view path, std::string_view folder);
// Strictly below `folder`.
bool isStrictlyInside(std::string_view path, std::string_view folder);

std::string lastComponent(std::string_view path);
std::string parent(std::string_view path);
// Appends one or more components with exactly one "/" between.
std::string append(std::string_view base, std::string_view component);
// The parts with `separator` between them.
std::string joined(std::span<const std::string> parts, std::string_view separator);
// Extension of the last component without the dot ("" when none).
std::string extension(std::string_view path);

// realpath(3): every link in every component resolved; absent when the path cannot be resolved.
std::optional<std::string> resolved(std::string_view path);

// Names of a folder's direct entries in listing order, "." and ".." left out; empty when
// the folder cannot be listed.
std::vector<std::string> entryNames(std::string_view folder, bool includeHidden = true);

// lstat-based tests: links are not followed.
bool exists(std::string_view path);           // something is there (a dangling link counts)
bool isDirectory(std::string_view path);      // a real directory, not a link to one
bool isSymlink(std::string_view path);
bool isReadable(std::string_view path);       // access(R_OK)
bool isExecutableFile(std::string_view path); // a regular file (links followed) with execute permission

// Bundle kinds that count as packages: a directory with one of these extensions is shown
// and sized as one item and its contents are not listed on their own. Case-sensitive.
bool isPackageExtension(std::string_view extension);

}  // namespace tidvex::paths
