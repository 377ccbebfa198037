#pragma once

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <string>

namespace tidvex::test {

// A fresh folder under the fixture root (never where the program may clean), removed when
// the object goes away.
class Fixture {
public:
    Fixture();
    // Removes the tree byte-wise first: QTemporaryDir cannot remove names that are not UTF-8.
    ~Fixture();
    const std::string& root() const { return m_root; }
    // root + "/" + relative
    std::string path(const std::string& relative) const;

    // Creates parents as needed. Returns the full path.
    std::string mkdir(const std::string& relative) const;
    // A file of exactly `size` bytes of data.
    std::string file(const std::string& relative, int64_t size = 0) const;
    // A file with the given contents.
    std::string write(const std::string& relative, const std::string& contents) const;
    // A sparse file of logical length `size` (occupies almost nothing on disk).
    std::string sparse(const std::string& relative, int64_t size) const;
    // A symbolic link at `relative` pointing to `target` (as given).
    std::string symlink(const std::string& relative, const std::string& target) const;
    // Sets the modification time to now minus `age`.
    void setAge(const std::string& relative, std::chrono::seconds age) const;
    bool exists(const std::string& relative) const;

private:
    QTemporaryDir m_dir;
    std::string m_root;
};

// A fixture whose folders "home" and "sys" are the user's home and the system root while it
// lives; the real ones come back when it goes away.
class HomeAndSystemRoot : public Fixture {
public:
    HomeAndSystemRoot();
    ~HomeAndSystemRoot();
    const std::string home;
    const std::string systemRoot;
};

// The whole contents of a file ("" when it cannot be read).
std::string readFile(const std::string& path);

// Points the standard settings at an empty file in the fixture folder `name` (made when
// missing) and returns that folder.
QString useFreshStandardDefaults(const QString& name);

// The fixture root itself: outside every folder the program may clean, wherever the
// checkout lives (the build tree when it qualifies; see TestSupport.cpp).
std::string fixtureRoot();
// Folder of the built executables (tidvex, the admin helper).
std::string binaryDir();

// Exchanges two entries in one step (renameat2 with RENAME_EXCHANGE): each takes the
// other's place, as an attacker swapping a checked entry would. 0, or the errno.
int exchange(const std::string& a, const std::string& b);

}  // namespace tidvex::test
