#include "Services/ScanToolRunner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include "Paths/Paths.h"

namespace tidvex {
namespace {

bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool later(const struct timespec& t, const struct timespec& since)
{
    return t.tv_sec > since.tv_sec || (t.tv_sec == since.tv_sec && t.tv_nsec > since.tv_nsec);
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& ScanToolRunner::quietSettings()
{
    static const std::vector<std::pair<std::string, std::string>> settings{
        // npm and pnpm: no debug log file, no update check (npm's writes a stamp file).
        {"npm_config_logs_max", "0"},
        {"npm_config_update_notifier", "false"},
        // yarn 1 writes the time of its update check into ~/.yarnrc; later yarns report usage.
        {"YARN_DISABLE_SELF_UPDATE_CHECK", "true"},
        {"YARN_ENABLE_TELEMETRY", "0"},
        // Homebrew may update itself and send analytics when asked anything.
        {"HOMEBREW_NO_AUTO_UPDATE", "1"},
        {"HOMEBREW_NO_ANALYTICS", "1"},
        {"HOMEBREW_NO_ENV_HINTS", "1"},
        // docker prints advertisements after some commands.
        {"DOCKER_CLI_HINTS", "false"},
    };
    return settings;
}

std::vector<std::string> ScanToolRunner::quietEnvironment(const std::vector<std::string>& environment,
                                                          const std::vector<std::string>& withheldPrefixes)
{
    std::vector<std::string> out;
    out.reserve(environment.size() + quietSettings().size());
    for (const std::string& variable : environment) {
        const std::string_view name = std::string_view(variable).substr(0, variable.find('='));
        const bool withheld = std::any_of(withheldPrefixes.begin(), withheldPrefixes.end(),
                                          [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; });
        const bool overridden = std::any_of(quietSettings().begin(), quietSettings().end(), [&](const auto& setting) {
            return sameNameIgnoringCase(name, setting.first);
        });
        if (!withheld && !overridden)
            out.push_back(variable);
    }
    for (const auto& [name, value] : quietSettings())
        out.push_back(name + "=" + value);
    return out;
}

std::string ScanToolRunner::describeTimeout(const std::string& executable, const std::vector<std::string>& args) const
{
    std::string command = executable;
    for (const auto& a : args)
        command += " " + a;
    return command + " failed: no answer within " + std::to_string(m_timeout.count()) + " ms, stopped";
}

std::optional<ProcessResult> ScanToolRunner::run(const Request& request) const
{
    ProcessOptions options;
    options.timeout = m_timeout;
    options.environment = quietEnvironment(currentEnvironment(), request.withheldPrefixes);
    ProcessResult result = ProcessRunner::shared().run(request.executable, request.arguments, options);
    if (!result.started) {
        Logger::shared().log(request.failureText + ": " + result.startError, request.failureLevel, request.source);
        return std::nullopt;
    }
    if (result.timedOut) {
        Logger::shared().log(describeTimeout(request.executable, request.arguments), LogLevel::warning, request.source);
        return std::nullopt;
    }
    return result;
}

struct timespec ScanToolRunner::markFileTime()
{
    // File systems stamp times from the coarse clock, some (multigrain time stamps) from the
    // fine one when the previous time was looked at: mark by the fine clock, and wait until
    // the coarse one has passed it.
    struct timespec mark {};
    ::clock_gettime(CLOCK_REALTIME, &mark);
    for (int i = 0; i < 100; ++i) {
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (later(now, mark))
            break;
        const struct timespec pause {
            0, 500'000
        };
        ::nanosleep(&pause, nullptr);
    }
    return mark;
}

void ScanToolRunner::removeFoldersCreatedSince(const std::string& folder, const struct timespec& since,
                                               const std::string& home)
{
    const std::string stop = paths::standardize(home);
    for (std::string path = paths::standardize(folder); path.size() > 1 && path.front() == '/' && path != stop;
         path = paths::parent(path)) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !later(st.st_ctim, since))
            return;
        // rmdir removes nothing but an empty folder, and never follows a link.
        if (::rmdir(path.c_str()) != 0)
            return;
    }
}

}  // namespace tidvex
