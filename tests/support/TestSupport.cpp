#include "TestSupport.h"

#include "Guards.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utime.h>

#include "Logic/Scanning/Conditions.h"
#include "Logic/Scanning/Locations.h"
#include "Paths/Paths.h"
#include "Platform/UserDefaults.h"
#include "Removal/RemovalRules.h"

namespace fs = std::filesystem;

namespace tidvex::test {

namespace {

// Whether the program, run by this user or through the administrator helper for them, may
// clean something at `path`, or guards it as a high-risk place of the home (~/.local,
// ~/.config, ...) or as the operating system's own tree (a checkout in /usr/src): fixtures
// there would make tests pass or fail for the wrong reason.
bool isUnsuitable(const std::string& path)
{
    std::vector<std::string> homes{paths::homeDirectory()};
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && homes.front() != pw->pw_dir)
        homes.emplace_back(pw->pw_dir);
    std::vector<std::string> forms{paths::standardize(path)};
    if (auto real = paths::resolved(forms.front()); real && *real != forms.front())
        forms.push_back(*real);
    for (const auto& home : homes) {
        const RemovalRules rules(home);
        for (const auto& form : forms)
            if (rules.isSafeToDelete(form) || rules.isExplicitSingleFileDeletable(form) ||
                rules.isProtectedFromTrashing(form))
                return true;
    }
    for (const auto& guarded : highRiskHomeDotPaths())
        for (const auto& form : forms)
            if (paths::isInsideOrEqual(form, guarded))
                return true;
    return false;
}

// A stable short name for the build tree, so two checkouts never share a fallback folder.
std::string buildTag()
{
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : std::string(TIDVEX_FIXTURE_ROOT))
        hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Fixtures go where the program may clean nothing, wherever the checkout lives: the folder
// named by $TIDVEX_TEST_FIXTURE_ROOT when set, else the build tree's fixture folder, else (a
// build under /tmp or /var/tmp) a folder of this build in ~/.tidvex-test-fixtures.
std::string chooseFixtureRoot()
{
    std::string root;
    if (const char* given = std::getenv("TIDVEX_TEST_FIXTURE_ROOT"); given && given[0] == '/')
        root = given;
    else if (!isUnsuitable(TIDVEX_FIXTURE_ROOT))
        root = TIDVEX_FIXTURE_ROOT;
    else
        root = paths::homeDirectory() + "/.tidvex-test-fixtures/" + buildTag();
    std::error_code ignored;
    fs::create_directories(root, ignored);
    if (isUnsuitable(root)) {
        std::fprintf(stderr,
                     "The test fixture folder %s lies where Tidvex may clean or guards; set "
                     "TIDVEX_TEST_FIXTURE_ROOT to a folder outside /tmp, /var/tmp and the cleanable or "
                     "high-risk folders of the home.\n",
                     root.c_str());
        std::abort();
    }
    return root;
}

}  // namespace

// Chosen once, before any test changes HOME.
std::string fixtureRoot()
{
    static const std::string root = chooseFixtureRoot();
    return root;
}
namespace {
[[maybe_unused]] const bool fixtureRootChosenAtStart = !fixtureRoot().empty();
}
std::string binaryDir() { return TIDVEX_BINARY_DIR; }

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

QString useFreshStandardDefaults(const QString& name)
{
    // A folder of this process's own, so two runs of one test side by side keep their
    // settings apart; it goes when the process ends.
    static std::map<QString, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir>& dir = folders[name];
    if (!dir) {
        QDir().mkpath(QString::fromStdString(fixtureRoot()));
        dir = std::make_unique<QTemporaryDir>(QString::fromStdString(fixtureRoot()) + "/" + name + "-XXXXXX");
    }
    const QString folder = dir->path();
    QFile::remove(folder + "/defaults.json");
    UserDefaults::resetStandard(folder + "/defaults.json");
    return folder;
}

Fixture::Fixture() : m_dir(QString::fromStdString(fixtureRoot()) + "/fx-XXXXXX")
{
    QDir().mkpath(QString::fromStdString(fixtureRoot()));
    m_root = m_dir.path().toStdString();
}

Fixture::~Fixture()
{
    std::error_code ignored;
    if (!m_root.empty())
        fs::remove_all(m_root, ignored);  // never follows links
}

std::string Fixture::path(const std::string& relative) const
{
    return relative.empty() ? m_root : m_root + "/" + relative;
}

std::string Fixture::mkdir(const std::string& relative) const
{
    std::string p = path(relative);
    fs::create_directories(p);
    return p;
}

std::string Fixture::file(const std::string& relative, int64_t size) const
{
    return write(relative, std::string(size_t(size), 'x'));
}

std::string Fixture::write(const std::string& relative, const std::string& contents) const
{
    std::string p = path(relative);
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << contents;
    return p;
}

std::string Fixture::sparse(const std::string& relative, int64_t size) const
{
    std::string p = path(relative);
    fs::create_directories(fs::path(p).parent_path());
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (::ftruncate(fd, size) != 0) {
        }
        ::close(fd);
    }
    return p;
}

std::string Fixture::symlink(const std::string& relative, const std::string& target) const
{
    std::string p = path(relative);
    fs::create_directories(fs::path(p).parent_path());
    fs::create_symlink(target, p);
    return p;
}

void Fixture::setAge(const std::string& relative, std::chrono::seconds age) const
{
    std::string p = path(relative);
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= age.count();
    times[1] = times[0];
    ::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

bool Fixture::exists(const std::string& relative) const
{
    struct stat st;
    return ::lstat(path(relative).c_str(), &st) == 0;
}

HomeAndSystemRoot::HomeAndSystemRoot() : home(mkdir("home")), systemRoot(mkdir("sys"))
{
    overrideHome(home);
    paths::setSystemRoot(systemRoot);
}

HomeAndSystemRoot::~HomeAndSystemRoot()
{
    overrideHome(std::nullopt);
    paths::setSystemRoot("");
}

int exchange(const std::string& a, const std::string& b)
{
    // Through the system call: older C libraries have no wrapper for it.
    constexpr unsigned exchangeFlag = 1u << 1;  // RENAME_EXCHANGE
    return ::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), exchangeFlag) == 0 ? 0 : errno;
}

EnvironmentGuard::EnvironmentGuard(std::string name, std::optional<std::string> value) : m_name(std::move(name))
{
    if (const char* old = std::getenv(m_name.c_str()))
        m_old = old;
    set(std::move(value));
}

EnvironmentGuard::~EnvironmentGuard() { set(m_old); }

void EnvironmentGuard::set(std::optional<std::string> value) const
{
    if (value)
        ::setenv(m_name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

SystemRootGuard::SystemRootGuard(std::string root) : m_old(paths::systemRoot())
{
    paths::setSystemRoot(std::move(root));
}

SystemRootGuard::~SystemRootGuard() { paths::setSystemRoot(m_old); }

HomeGuard::HomeGuard(std::string home) { overrideHome(std::move(home)); }

HomeGuard::~HomeGuard() { overrideHome(std::nullopt); }

}  // namespace tidvex::test
