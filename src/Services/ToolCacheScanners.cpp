/*
 * Builds the results for the Homebrew, Node and docker cache categories. The three scans start
 * from fixed folders under the home folder and then ask an installed command-line tool, through
 * toolRunner(), what it knows. For brew and the Node managers the tool's answer is one more folder
 * to measure; for docker it is an amount of bytes that becomes an item of its own. A missing or
 * failing tool therefore costs only its own contribution, and the fixed folders are still scanned.
 */
#include "Services/ScanEngine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "Models/ByteCount.h"
#include "Paths/Paths.h"
#include "Platform/Logger.h"
#include "Platform/ProcessRunner.h"
#include "Services/ScanSupport.h"
#include "Services/ScanToolRunner.h"

// The caches that tools know the place of: Homebrew, the Node package managers, docker.
namespace tidvex {

using namespace scansupport;

// The order is the priority, since locateExecutable stops at the first match. The nvm entry is not
// a folder of programs but a folder of versions, which locateExecutable recognises by its ending.
std::vector<std::string> ScanEngine::nodeSearchPaths() const
{
    // Debian installs npm into /usr/bin, which the other places never hold; it is tried last
    // so a tool installed in one of the usual places still wins.
    return {paths::system("/opt/homebrew/bin"),
            paths::system("/usr/local/bin"),
            homePath("/.local/bin"),
            homePath("/.volta/bin"),
            homePath("/.nvm/versions/node"),
            paths::system("/usr/bin")};
}

// Tries each folder in order for an executable file of that name. Below an nvm folder it also
// looks one level down, so "npm" with an entry "v20.1.0" is tried as <folder>/v20.1.0/bin/npm. The
// first version in the order of entryNames that has the tool wins.
std::optional<std::string> ScanEngine::locateExecutable(const std::string& name,
                                                        const std::vector<std::string>& searchPaths)
{
    static const std::string nvmSuffix = "/.nvm/versions/node";
    for (const auto& folder : searchPaths) {
        std::string candidate = paths::append(folder, name);
        if (paths::isExecutableFile(candidate))
            return candidate;
        // The length test must come first: for a shorter folder the unsigned subtraction would
        // wrap, and compare would throw for a start beyond the end.
        if (folder.size() >= nvmSuffix.size() &&
            folder.compare(folder.size() - nvmSuffix.size(), nvmSuffix.size(), nvmSuffix) == 0) {
            for (const std::string& version : paths::entryNames(folder)) {
                std::string inVersion = paths::append(folder, version + "/bin/" + name);
                if (paths::isExecutableFile(inVersion))
                    return inVersion;
            }
        }
    }
    return std::nullopt;
}

// Gives the tool's output untrimmed, and nothing when the run fails, exits with a status other
// than 0 or prints text that is not UTF-8. Callers can thus treat a returned string as a real
// answer, though it may be empty.
std::optional<std::string> ScanEngine::runCommandReadingStdout(const std::string& executable,
                                                               const std::vector<std::string>& args)
{
    // The joined text serves only the failure message; the runner gets the arguments as a list, so
    // blanks in them need no quoting.
    std::string command = executable;
    for (const auto& a : args)
        command += " " + a;
    const auto result = toolRunner().run(
        {executable, args, command + " failed", LogLevel::warning, "runCommandReadingStdout(executable:args:)", {}});
    if (!result || result->exitStatus != 0 || !isValidUtf8(result->standardOutput))
        return std::nullopt;
    return result->standardOutput;
}

// Turns a size such as "1.5GB" into bytes, here 1500000000. The units are decimal (1 kB is 1000
// bytes) and case matters, with both kB and KB accepted. A text without a unit, such as "0", gives
// nothing rather than a count of bytes.
std::optional<int64_t> ScanEngine::parseHumanBytes(std::string_view text)
{
    struct Unit {
        std::string_view suffix;
        double multiplier;
    };
    static const Unit units[] = {
        {"TB", 1e12}, {"GB", 1e9}, {"MB", 1e6}, {"kB", 1e3}, {"KB", 1e3}, {"B", 1},
    };
    text = trimmed(text, [](char c) { return c == ' ' || c == '\t'; });
    if (text.empty())
        return std::nullopt;
    // Every other suffix also ends in "B", so a text can match twice. A number that does not parse
    // moves on to the next unit instead of ending the search: "x5kB" fails as "x5" and then, for
    // "B", as "x5k", and so yields nothing.
    for (const Unit& unit : units) {
        if (text.size() < unit.suffix.size() ||
            text.compare(text.size() - unit.suffix.size(), unit.suffix.size(), unit.suffix) != 0)
            continue;
        // from_chars accepts a leading minus but no plus, so one plus is dropped: "+5B" is 5.
        // "+-5B" keeps its plus and is refused.
        std::string_view number = text.substr(0, text.size() - unit.suffix.size());
        // The number must span the whole text; from_chars never skips blanks and does not
        // depend on the locale.
        if (!number.empty() && number.front() == '+' && number.size() > 1 && number[1] != '-')
            number.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (number.empty() || error != std::errc() || end != number.data() + number.size())
            continue;
        // from_chars also reads "inf" and "nan", hence the test for a finite product. The upper
        // bound is 2^63, the first value too large for int64_t, so it is excluded, while -2^63
        // still fits. Converting a double outside that range would be undefined behaviour.
        const double product = value * unit.multiplier;
        // Not a number, infinite, or beyond 64 bits: no size.
        if (!std::isfinite(product) || product >= 9223372036854775808.0 || product < -9223372036854775808.0)
            return std::nullopt;
        // The cast drops the fraction, so "0.5B" becomes 0.
        return int64_t(product);
    }
    return std::nullopt;
}

// Adds up the first word of every line docker prints. The lines "1.2GB (45%)" and "300MB" give
// 1500000000. A line whose first word is no size adds nothing, so a successful run without usable
// lines returns 0, while a failed run returns nothing.
std::optional<int64_t> ScanEngine::reclaimableDockerSpace(const std::string& dockerBin)
{
    const auto result = toolRunner().run({dockerBin,
                                          {"system", "df", "--format", "{{.Reclaimable}}"},
                                          "docker system df failed",
                                          LogLevel::warning,
                                          "reclaimableDockerSpace(dockerBin:)",
                                          {}});
    if (!result || result->exitStatus != 0 || !isValidUtf8(result->standardOutput))
        return std::nullopt;
    int64_t sum = 0;
    for (std::string_view line : split(result->standardOutput, '\n')) {
        if (line.empty())
            continue;
        // Stays empty for a line of blanks, which parseHumanBytes answers with nothing.
        std::string_view first;
        for (std::string_view piece : split(line, ' '))
            if (!piece.empty()) {
                first = piece;
                break;
            }
        if (auto bytes = parseHumanBytes(first))
            sum = saturatingAdd(sum, *bytes);
    }
    return sum;
}

std::string ScanEngine::brewDefaultCache() const { return homePath("/Library/Caches/Homebrew"); }

// One row per manager: the label for its items, the folder scanned even when the tool is absent,
// the program to locate and the arguments that make it print its cache folder.
std::vector<ScanEngine::ManagerCache> ScanEngine::managerCaches() const
{
    return {
        {"npm cache", homePath("/.npm"), "npm", {"config", "get", "cache"}},
        {"yarn classic cache", homePath("/Library/Caches/Yarn"), "yarn", {"cache", "dir"}},
        {"pnpm content-addressable store", homePath("/Library/pnpm/store"), "pnpm", {"store", "path"}},
    };
}

std::vector<std::string> ScanEngine::dockerFolders() const
{
    return {
        homePath("/Library/Containers/com.docker.docker/Data/cache"),
        homePath("/Library/Containers/com.docker.docker/Data/log"),
        homePath("/Library/Containers/com.docker.docker/Data/tmp"),
        homePath("/Library/Group Containers/group.com.docker/Caches"),
        homePath("/.docker/cli-plugins/.cache"),
        homePath("/.docker/buildx/cache"),
    };
}

// The default folder is a candidate in every case. The answer of brew joins it only when it lies
// in one of the allowed roots, because whatever is listed here is offered as a brew cache. The
// first brew found is the only one asked.
CategoryResult ScanEngine::scanBrewCache()
{
    const std::string defaultCache = brewDefaultCache();
    std::vector<std::string> candidates{defaultCache};
    bool toolAnswered = false;

    std::optional<std::string> brew;
    for (const auto& path : {paths::system("/opt/homebrew/bin/brew"), paths::system("/usr/local/bin/brew")})
        if (existsAt(path)) {
            brew = path;
            break;
        }
    if (brew) {
        // The user's HOMEBREW_ variables could point the answer anywhere; ask for the default.
        const auto result = toolRunner().run({*brew,
                                              {"--cache"},
                                              "Failed to run " + *brew + " --cache",
                                              LogLevel::warning,
                                              "scanBrewCache()",
                                              {"HOMEBREW_"}});
        if (result && isValidUtf8(result->standardOutput)) {
            const std::string answer = trimWhitespaceAndBreaks(result->standardOutput);
            if (!answer.empty()) {
                // The roots are tested against the standardized path, not the raw answer.
                const std::string standardized = paths::standardize(answer);
                const std::vector<std::string> allowedRoots{
                    defaultCache,
                    paths::system("/opt/homebrew/Library/Caches"),
                    paths::system("/usr/local/Homebrew/Library/Caches"),
                    paths::system("/Library/Caches/Homebrew"),
                };
                const bool allowed = std::any_of(allowedRoots.begin(), allowedRoots.end(), [&](const auto& root) {
                    return paths::isInsideOrEqual(standardized, root);
                });
                if (!allowed) {
                    Logger::shared().log("Refusing suspicious brew cache path: " + answer, LogLevel::warning,
                                         "scanBrewCache()");
                } else {
                    // Set also when brew names the default folder, since the flag only decides
                    // about the log line below. The comparison that follows keeps that folder from
                    // entering the list twice.
                    toolAnswered = true;
                    if (standardized != paths::standardize(defaultCache))
                        candidates.push_back(answer);
                }
            }
        }
    }
    if (!toolAnswered)
        Logger::shared().log("Homebrew not found at standard paths; scanning default cache location only",
                             LogLevel::info, "scanBrewCache()");

    std::vector<CleanableItem> items;
    appendFolderItems(items, candidates, CleaningCategory::brewCache);
    // Summed before the result is built: the arguments of one call have no fixed order, so a sum
    // taken there could see items already moved from.
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::brewCache, std::move(items), total);
}

// Handles the managers one by one, with a fresh candidate list for each: its default folder, then
// the folder its tool reports if that differs. The items of all managers end up in one result.
CategoryResult ScanEngine::scanNodeCache()
{
    const std::vector<ManagerCache> managers = managerCaches();
    const std::vector<std::string> searchPaths = nodeSearchPaths();
    std::vector<CleanableItem> items;
    for (const auto& manager : managers) {
        std::vector<std::string> candidates{manager.defaultPath};
        if (auto cli = locateExecutable(manager.cli, searchPaths)) {
            // The mark has to be taken before the tool starts, as removeFoldersCreatedSince needs
            // it to tell folders made by this run from those that were there before.
            const struct timespec asked = ScanToolRunner::markFileTime();
            if (auto output = runCommandReadingStdout(*cli, manager.args)) {
                const std::string answer = trimWhitespaceAndBreaks(*output);
                // Only an absolute answer is a place: a relative one would be taken against
                // whatever folder this program happens to run in.
                if (!answer.empty() && answer.front() == '/') {
                    // npm creates its cache folder whenever it starts: a scan must not
                    // leave behind what it measures.
                    ScanToolRunner::removeFoldersCreatedSince(answer, asked, m_home);
                    // Compared after the cleanup and in standardized form on both sides, so
                    // another spelling of the default folder is not added as a second candidate.
                    const std::string standardized = paths::standardize(answer);
                    const bool known = std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) {
                        return paths::standardize(c) == standardized;
                    });
                    if (!known)
                        candidates.push_back(answer);
                }
            }
        }
        appendFolderItems(items, candidates, CleaningCategory::nodeCache, manager.name);
    }
    int64_t total = CategoryResult::sumOfSizes(items);
    return CategoryResult(CleaningCategory::nodeCache, std::move(items), total);
}

// Combines the fixed docker folders, measured on disk, with docker's own figure for reclaimable
// space. The folders are listed even when no docker program is found.
CategoryResult ScanEngine::scanDockerCache()
{
    std::vector<CleanableItem> items;
    appendFolderItems(items, dockerFolders(), CleaningCategory::dockerCache);
    std::optional<std::string> docker;
    for (const auto& path : {paths::system("/usr/local/bin/docker"), paths::system("/opt/homebrew/bin/docker")})
        if (existsAt(path)) {
            docker = path;
            break;
        }
    if (docker) {
        // A failed query and a sum of 0 both add no item. The space has no folder of its own to
        // show, so the item carries the path of the docker program.
        if (auto reclaimable = reclaimableDockerSpace(*docker); reclaimable && *reclaimable >= 1)
            items.emplace_back("Reclaimable (run `docker system prune -af`)", *docker, *reclaimable,
                               CleaningCategory::dockerCache, false);
    }
    int64_t total = 0;
    for (const auto& item : items)
        total = saturatingAdd(total, item.size);
    return CategoryResult(CleaningCategory::dockerCache, std::move(items), total);
}

}  // namespace tidvex
