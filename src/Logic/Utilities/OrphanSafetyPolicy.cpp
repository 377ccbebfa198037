#include "Logic/Utilities/OrphanSafetyPolicy.h"

#include <array>
#include <climits>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>

#include "Logic/Scanning/Conditions.h"
#include "Logic/Scanning/Locations.h"
#include "Logic/Scanning/StringNormalization.h"
#include "Platform/Paths.h"

namespace tidvex {
namespace {

constexpr int kMaximumLinkHops = 40;

std::vector<std::string> rootsFor(const std::string& homeFolder, const std::string& systemPrefix)
{
    return {homeFolder + "/Library/Caches",
            homeFolder + "/Library/Logs",
            homeFolder + "/Library/Saved Application State",
            homeFolder + "/Library/HTTPStorages",
            homeFolder + "/Library/WebKit",
            homeFolder + "/Library/Application Support/CrashReporter",
            systemPrefix + "/Library/Caches",
            systemPrefix + "/Library/Logs"};
}

bool beginsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::vector<std::string> OrphanSafetyPolicy::allowedRoots() { return rootsFor(home(), paths::systemRoot()); }

std::optional<std::string> OrphanSafetyPolicy::resolvedPath(std::string_view input)
{
    const std::string standardized = paths::standardize(input);
    if (standardized.empty() || standardized[0] != '/')
        return standardized;
    std::deque<std::string> pending;
    for (auto c : paths::components(standardized))
        if (c != "/")
            pending.emplace_back(c);
    std::string current;  // resolved so far; "" stands for "/"
    bool missing = false;  // once a component does not exist, the rest is kept as written
    int hops = 0;
    while (!pending.empty()) {
        std::string name = std::move(pending.front());
        pending.pop_front();
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            auto slash = current.rfind('/');
            current = slash == std::string::npos ? std::string() : current.substr(0, slash);
            continue;
        }
        std::string next = current + "/" + name;
        struct stat st;
        if (missing || ::lstat(next.c_str(), &st) != 0) {
            missing = true;
            current = std::move(next);
            continue;
        }
        if (!S_ISLNK(st.st_mode)) {
            current = std::move(next);
            continue;
        }
        if (++hops > kMaximumLinkHops)
            return std::nullopt;
        char buffer[PATH_MAX];
        ssize_t length = ::readlink(next.c_str(), buffer, sizeof buffer);
        if (length <= 0) {
            current = std::move(next);
            continue;
        }
        const std::string target(buffer, size_t(length));
        std::deque<std::string> expanded;
        for (auto c : paths::components(target))
            if (c != "/")
                expanded.emplace_back(c);
        pending.insert(pending.begin(), expanded.begin(), expanded.end());
        if (target[0] == '/')
            current.clear();
    }
    return current.empty() ? std::string("/") : current;
}

bool OrphanSafetyPolicy::isSafeCandidate(std::string_view path)
{
    // The system calls would see only the part before a NUL byte, which is not what is judged.
    if (path.find('\0') != std::string_view::npos)
        return false;
    const auto real = resolvedPath(path);
    if (!real)
        return false;
    const std::string& resolved = *real;

    if (isHighRiskHomeDotPath(resolved))
        return false;

    // The roots are tried with the home folder and the system root as written and with
    // their links resolved: a home reached through a link would otherwise fail everything.
    std::vector<std::string> roots = allowedRoots();
    const std::string h = home();
    const std::string realHome = paths::resolved(h).value_or(h);
    const std::string& prefix = paths::systemRoot();
    const std::string realPrefix = prefix.empty() ? prefix : paths::resolved(prefix).value_or(prefix);
    if (realHome != h || realPrefix != prefix)
        for (auto& root : rootsFor(realHome, realPrefix))
            roots.push_back(std::move(root));

    const std::string lower = lowercased(resolved);
    bool insideRoot = false;
    for (const auto& root : roots)
        insideRoot = insideRoot || beginsWith(lower, lowercased(root) + "/");
    if (!insideRoot)
        return false;

    static const std::array<std::string_view, 16> blockedFragments{
        "/Library/Preferences",   "/Library/PreferencePanes",      "/Library/Containers",
        "/Library/Group Containers", "/Library/Application Scripts", "/Library/LaunchAgents",
        "/Library/LaunchDaemons", "/Library/PrivilegedHelperTools", "/Library/Keychains",
        "/Library/Mail",          "/Library/Safari",               "/Library/Messages",
        "/Library/Calendars",     "/Library/Accounts",             "/Library/Mobile Documents",
        "/Library/CloudStorage"};
    for (auto fragment : blockedFragments)
        if (lower.find(lowercased(fragment)) != std::string::npos)
            return false;

    const std::string name = lowercased(paths::lastComponent(path));
    if (beginsWith(name, "com.apple.") || name == ".globalpreferences.plist")
        return false;
    return true;
}

}  // namespace tidvex
