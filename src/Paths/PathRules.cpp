/*
 * Answers containment and naming questions from path text alone. Nothing here consults the file
 * system, so links and ".." are not resolved and both paths must already be spelled the same way.
 * The strict containment test trims its arguments and then relies on the inclusive one.
 */
#include "Paths/Paths.h"

// The path rules that need nothing but the standard library: the Space Lens scan, which is
// built without Qt, uses them too.

namespace tidvex::paths {

bool isInsideOrEqual(std::string_view path, std::string_view folder)
{
    if (folder.empty())
        return false;
    // The root needs its own case: the final test would look for a slash at index 1, which "/usr"
    // does not have.
    if (folder == "/")
        return !path.empty() && path[0] == '/';
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    if (path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0)
        return false;
    // The boundary check keeps "/a/bc" out of "/a/b" while "/a/b/c" is inside.
    return path.size() == folder.size() || path[folder.size()] == '/';
}

bool isStrictlyInside(std::string_view path, std::string_view folder)
{
    // Both sides are trimmed so that "/a/b/" and "/a/b" compare as equal and not as nested.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    return path != folder && isInsideOrEqual(path, folder);
}

std::string lastComponent(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    if (path == "/")
        return "/";
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool isPackageExtension(std::string_view ext)
{
    static const char* const kinds[] = {"app",   "bundle",    "framework", "plugin",     "kext",
                                        "xpc",   "appex",     "qlgenerator", "mdimporter", "prefPane",
                                        "saver", "component", "photoslibrary", "pkg",    "mpkg"};
    // Case-sensitive and without the dot: "app" matches, ".app" does not.
    for (const char* k : kinds)
        if (ext == k)
            return true;
    return false;
}

}  // namespace tidvex::paths
