#include "Removal/OrphanSafetyPolicy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sys/stat.h>

#include "Paths/Paths.h"

namespace tidvex {
namespace {

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The folders orphans may lie in, in their fixed order: below the home folder, or fixed
// system folders (below the system root).
struct AllowedRoot {
    bool inHome;
    const char* folder;
};
// clang-format off
constexpr AllowedRoot allowedRootTable[] = {
    {true, "/Library/Caches"},
    {true, "/Library/Logs"},
    {true, "/Library/Saved Application State"},
    {true, "/Library/HTTPStorages"},
    {true, "/Library/WebKit"},
    {true, "/Library/Application Support/CrashReporter"},
    {false, "/Library/Caches"},
    {false, "/Library/Logs"},
};

constexpr std::array<std::string_view, 16> blockedFragments{
    "/Library/Preferences",      "/Library/PreferencePanes",       "/Library/Containers",
    "/Library/Group Containers", "/Library/Application Scripts",   "/Library/LaunchAgents",
    "/Library/LaunchDaemons",    "/Library/PrivilegedHelperTools", "/Library/Keychains",
    "/Library/Mail",             "/Library/Safari",                "/Library/Messages",
    "/Library/Calendars",        "/Library/Accounts",              "/Library/Mobile Documents",
    "/Library/CloudStorage"};
// clang-format on

}  // namespace

OrphanSafetyPolicy::OrphanSafetyPolicy(std::string home) : m_rules(std::move(home)) {}

std::vector<std::string> OrphanSafetyPolicy::allowedRoots() const
{
    const auto& homes = m_rules.homeForms();
    const std::string h = homes.empty() ? std::string() : homes.front();
    std::vector<std::string> roots;
    for (const auto& root : allowedRootTable)
        roots.push_back((root.inHome ? h : paths::systemRoot()) + root.folder);
    return roots;
}

bool OrphanSafetyPolicy::isAllowedPlace(const std::string& resolved, const std::string& givenName) const
{
    if (m_rules.isCredentialPath(resolved))
        return false;
    // The roots in every form of the home folder and of the system root, compared exactly.
    const std::string& prefix = paths::systemRoot();
    std::vector<std::string> prefixes{prefix};
    if (!prefix.empty())
        if (auto real = paths::resolved(prefix); real && *real != prefix)
            prefixes.push_back(*real);
    bool insideRoot = false;
    for (const auto& root : allowedRootTable)
        for (const auto& base : root.inHome ? m_rules.homeForms() : prefixes)
            insideRoot = insideRoot || paths::isStrictlyInside(resolved, base + root.folder);
    if (!insideRoot)
        return false;

    const std::string lower = lowered(resolved);
    for (auto fragment : blockedFragments)
        if (lower.find(lowered(std::string(fragment))) != std::string::npos)
            return false;

    const std::string name = lowered(givenName);
    return name.rfind("com.apple.", 0) != 0 && name != ".globalpreferences.plist";
}

bool OrphanSafetyPolicy::isSafeCandidate(std::string_view path) const
{
    // The system calls would see only the part before a NUL byte, which is not what is judged.
    if (path.find('\0') != std::string_view::npos || m_rules.homeForms().empty())
        return false;
    const std::string standardized = paths::standardize(path);
    if (standardized.empty() || standardized[0] != '/')
        return false;
    const std::string name = paths::lastComponent(standardized);
    if (name == "/" || name == "." || name == "..")
        return false;
    const std::string givenName = paths::lastComponent(path);
    // The entry itself: its folder resolved, its own name kept.
    const auto folder = RemovalRules::resolvedPath(paths::parent(standardized));
    if (!folder)
        return false;
    const std::string entry = paths::append(*folder, name);
    if (!isAllowedPlace(entry, givenName))
        return false;
    struct stat st;
    if (::lstat(entry.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return true;
    // A link is removed as a link; where it leads can only refuse it.
    const auto target = RemovalRules::resolvedPath(entry);
    return target && isAllowedPlace(*target, givenName);
}

}  // namespace tidvex
