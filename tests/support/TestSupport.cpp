#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "Logic/Scanning/Locations.h"
#include "Platform/Paths.h"
#include "Platform/UserDefaults.h"

namespace fs = std::filesystem;

namespace tidvex::test {

std::string fixtureRoot() { return TIDVEX_FIXTURE_ROOT; }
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
    const QString folder = QString::fromStdString(fixtureRoot()) + "/" + name;
    QDir().mkpath(folder);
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

}  // namespace tidvex::test
