/*
 * Gives scan engine tests a throwaway set of folders and ways to compare what comes out of a scan.
 * A World creates the folders first, then the settings store and the system root guard that depend
 * on them, and hands out engines bound to that home and store. LogCapture collects journal records
 * while it lives, and rows() and treeOf() turn results and folder contents into plain values that
 * can be compared whole.
 */
#pragma once

#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/stat.h>

#include "Guards.h"
#include "Models/CleaningCategory.h"
#include "Paths/Paths.h"
#include "Platform/Journal.h"
#include "Platform/UserDefaults.h"
#include "Platform/VolumeFigures.h"
#include "Services/ScanEngine.h"
#include "Services/ScanToolRunner.h"
#include "TestSupport.h"

// The scan engine tests' fixture: a home and a system root under the build tree, journal
// capture, environment guards.
namespace tidvex::test {

using namespace std::chrono_literals;

constexpr int64_t MB = 1'000'000;
constexpr int64_t MiB = 1'048'576;
// Converts by a fixed 86400 seconds a day, so days(2) is 172800 s whatever the calendar does.
constexpr std::chrono::seconds days(int64_t n) { return std::chrono::seconds(n * 86400); }

// Journal records of one test.
class LogCapture {
public:
    LogCapture()
    {
        // The sink keeps this object's address. The mutex member makes the class neither copyable
        // nor movable, so that address holds until the destructor clears the sink.
        journal::setSinkForTesting([this](journal::Priority p, const std::string& message) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back({p, message});
        });
    }
    ~LogCapture() { journal::setSinkForTesting({}); }
    bool has(journal::Priority p, const std::string& message) const
    {
        std::lock_guard lock(m_mutex);
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&](const auto& l) { return l.first == p && l.second == message; });
    }
    bool anyContaining(const std::string& text) const
    {
        std::lock_guard lock(m_mutex);
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&](const auto& l) { return l.second.find(text) != std::string::npos; });
    }
    size_t count() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines.size();
    }

private:
    // Mutable so that the const queries can lock it too.
    mutable std::mutex m_mutex;
    std::vector<std::pair<journal::Priority, std::string>> m_lines;
};

struct Row {
    std::string name;
    std::string path;
    int64_t size;
    bool selected;
    friend bool operator==(const Row&, const Row&) = default;
};

// Keeps the order of the items, so comparing two lists also checks their order.
inline std::vector<Row> rows(const CategoryResult& r)
{
    std::vector<Row> out;
    for (const auto& i : r.items)
        out.push_back({i.name, i.path, i.size, i.isSelected});
    return out;
}

// QCOMPARE finds this overload through Row's namespace and frees the text with delete[], hence
// qstrdup.
inline char* toString(const std::vector<Row>& rows)
{
    std::string s = "\n";
    for (const auto& r : rows)
        s += "  [" + r.name + " | " + r.path + " | " + std::to_string(r.size) + " | " + (r.selected ? "on" : "off") +
             "]\n";
    return qstrdup(s.c_str());
}

// A home folder and a system root under the build tree, with a settings store of their own.
struct World {
    // Must stay the first member: the initialisers below create folders through it, and it is
    // destroyed after them.
    test::Fixture fx;
    std::string home = fx.mkdir("home");
    std::string sys = fx.mkdir("sys");
    UserDefaults defaults{QString::fromStdString(fx.path("defaults.json"))};
    test::SystemRootGuard root{sys};

    std::string h(const std::string& rel) const { return home + "/" + rel; }
    std::string s(const std::string& rel) const { return sys + "/" + rel; }
    // Relative to the fixture, not to the home: file("home/a", 1) creates what h("a") names.
    std::string file(const std::string& rel, int64_t size) const { return fx.file(rel, size); }
    std::string sparse(const std::string& rel, int64_t size) const { return fx.sparse(rel, size); }
    // An executable shell script standing in for a tool.
    std::string tool(const std::string& rel, const std::string& body) const
    {
        std::string p = fx.write(rel, "#!/bin/sh\n" + body + "\n");
        ::chmod(p.c_str(), 0755);
        return p;
    }
    std::unique_ptr<ScanEngine> engine()
    {
        // The engine is given the address of this World's settings store, so the World must
        // outlive it.
        auto e = std::make_unique<ScanEngine>(home, &defaults);
        e->setToolTimeout(10s);
        return e;
    }
};

// Every entry below a folder, as "relative path (type)".
inline QStringList treeOf(const std::string& folder)
{
    // With the error code overloads a missing folder gives an empty list instead of an exception.
    QStringList out;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        const auto& entry = *it;
        out << QString::fromStdString(std::filesystem::relative(entry.path(), folder).string()) + " (" +
                   QString::number(int(entry.symlink_status().type())) + ")";
    }
    // Directory order is unspecified; sorting makes two listings comparable.
    out.sort();
    return out;
}

}  // namespace tidvex::test
