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

using namespace tidvex;
using namespace std::chrono_literals;

namespace {

constexpr int64_t MB = 1'000'000;
constexpr int64_t MiB = 1'048'576;
constexpr std::chrono::seconds days(int64_t n) { return std::chrono::seconds(n * 86400); }

// Journal records of one test.
class LogCapture {
public:
    LogCapture()
    {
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

std::vector<Row> rows(const CategoryResult& r)
{
    std::vector<Row> out;
    for (const auto& i : r.items)
        out.push_back({i.name, i.path, i.size, i.isSelected});
    return out;
}

char* toString(const std::vector<Row>& rows)
{
    std::string s = "\n";
    for (const auto& r : rows)
        s += "  [" + r.name + " | " + r.path + " | " + std::to_string(r.size) + " | " +
             (r.selected ? "on" : "off") + "]\n";
    return qstrdup(s.c_str());
}

// A home folder and a system root under the build tree, with a settings store of their own.
struct World {
    test::Fixture fx;
    std::string home = fx.mkdir("home");
    std::string sys = fx.mkdir("sys");
    UserDefaults defaults{QString::fromStdString(fx.path("defaults.json"))};
    test::SystemRootGuard root{sys};

    std::string h(const std::string& rel) const { return home + "/" + rel; }
    std::string s(const std::string& rel) const { return sys + "/" + rel; }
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
        auto e = std::make_unique<ScanEngine>(home, &defaults);
        e->setToolTimeout(10s);
        return e;
    }
};

// Every entry below a folder, as "relative path (type)".
QStringList treeOf(const std::string& folder)
{
    QStringList out;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        const auto& entry = *it;
        out << QString::fromStdString(std::filesystem::relative(entry.path(), folder).string()) + " (" +
                   QString::number(int(entry.symlink_status().type())) + ")";
    }
    out.sort();
    return out;
}

}  // namespace

class TestScanEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void directorySizeExaminesAtMostTenThousandEntries()
    {
        World w;
        auto engine = w.engine();
        w.fx.mkdir("home/big/sub");  // a folder is an entry too
        for (int i = 0; i < 9999; ++i)
            w.file("home/big/f" + std::to_string(i), 1);
        w.file("home/big/.hidden-not-an-entry", 5000);
        w.file("home/big/.git/objects", 5000);
        QCOMPARE(engine->directorySize(w.h("big")), int64_t(9999));
        w.file("home/big/sub/one-more", 1);
        QCOMPARE(engine->directorySize(w.h("big")), int64_t(9999));
        QCOMPARE(engine->directorySize(w.h("missing")), int64_t(0));
    }

    void oneLevelListingRules()
    {
        World w;
        const std::string bin = "bin\xff" "ary";  // not valid UTF-8
        w.file("home/.Trash/exactly-1024", 1024);
        w.file("home/.Trash/1025-bytes", 1025);
        w.file("home/.Trash/folder-1024/a", 512);
        w.file("home/.Trash/folder-1024/b", 512);
        w.file("home/.Trash/folder-1025/a", 1000);
        w.file("home/.Trash/folder-1025/deeper/b", 25);
        w.file("home/.Trash/hidden-inside/.big", 100'000);
        w.file("home/.Trash/.DS_Store", 6148);
        w.file("home/.Trash/" + bin, 2048);
        w.sparse("outside/huge.iso", 5'000 * MB);
        w.fx.symlink("home/.Trash/link-to-file", w.fx.path("outside/huge.iso"));
        w.fx.symlink("home/.Trash/link-to-folder", w.fx.path("outside"));
        w.fx.setAge("home/.Trash/1025-bytes", days(3));

        auto result = w.engine()->scanCategory(CleaningCategory::trashBins);
        auto got = rows(result);
        std::sort(got.begin(), got.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
        const std::vector<Row> expected{
            {".DS_Store", w.h(".Trash/.DS_Store"), 6148, true},
            {"1025-bytes", w.h(".Trash/1025-bytes"), 1025, true},
            {bin, w.h(".Trash/" + bin), 2048, true},
            {"folder-1025", w.h(".Trash/folder-1025"), 1025, true},
        };
        QCOMPARE(got, expected);
        QCOMPARE(result.totalSize, int64_t(6148 + 1025 + 2048 + 1025));
        QCOMPARE(result.category, CleaningCategory::trashBins);
        for (const auto& item : result.items) {
            QCOMPARE(item.category, CleaningCategory::trashBins);
            QVERIFY(item.lastModified.has_value());
            if (item.name == "1025-bytes") {
                const auto age = std::chrono::system_clock::now() - *item.lastModified;
                QVERIFY(age > days(3) - 60s && age < days(3) + 60s);
            }
        }
    }

    // The desktop's Trash, where the uninstaller and Space Lens move things, is listed after
    // "~/.Trash": the entries of its "files" folder, sized alike; its info files, cache and
    // expunged folder are not entries.
    void desktopTrashEntriesAreListed()
    {
        World w;
        w.file("home/.Trash/old.dmg", 3000);
        w.sparse("home/.local/share/Trash/files/Notes.app/Contents/MacOS/Notes", 26'000'000);
        w.file("home/.local/share/Trash/files/Notes.app/Contents/Info.plist", 1000);
        w.file("home/.local/share/Trash/files/tiny.txt", 1024);
        w.file("home/.local/share/Trash/info/Notes.app.trashinfo", 2000);
        w.file("home/.local/share/Trash/directorysizes", 2000);
        w.file("home/.local/share/Trash/expunged/gone", 5000);
        auto result = w.engine()->scanCategory(CleaningCategory::trashBins);
        const std::vector<Row> expected{
            {"old.dmg", w.h(".Trash/old.dmg"), 3000, true},
            {"Notes.app", w.h(".local/share/Trash/files/Notes.app"), 26'001'000, true},
        };
        QCOMPARE(rows(result), expected);
        QCOMPARE(result.totalSize, int64_t(26'004'000));

        // Without "~/.Trash" the desktop's Trash is listed alone.
        std::filesystem::remove_all(w.h(".Trash"));
        QCOMPARE(rows(w.engine()->scanCategory(CleaningCategory::trashBins)),
                 std::vector<Row>{expected.back()});
    }

    void listingOrderIsKeptWhileFoldersAreSized()
    {
        World w;
        for (int i = 0; i < 12; ++i)
            w.file("home/.Trash/folder" + std::to_string(i) + "/data", 2000 + (i % 3) * 40'000);
        w.file("home/.Trash/loose-file", 3000);
        const std::vector<std::string> listingOrder = paths::entryNames(w.h(".Trash"), false);
        std::vector<std::string> names;
        for (const auto& item : w.engine()->scanCategory(CleaningCategory::trashBins).items)
            names.push_back(item.name);
        QCOMPARE(names, listingOrder);
    }

    void listingThatFailsIsLoggedAndEmpty()
    {
        World w;
        LogCapture log;
        w.file("home/.Trash", 5000);  // a file where a folder should be
        auto result = w.engine()->scanCategory(CleaningCategory::trashBins);
        QVERIFY(result.items.empty());
        QVERIFY(log.has(journal::Priority::notice, "Cannot enumerate " + w.h(".Trash") + ": Not a directory"));
        // Missing folders are quietly empty.
        QCOMPARE(w.engine()->scanCategory(CleaningCategory::mailAttachments).items.size(), size_t(0));
    }

    void pathReportsAreThrottled()
    {
        World w;
        for (int i = 0; i < 5; ++i)
            w.file("home/.Trash/f" + std::to_string(i), 2000);
        auto engine = w.engine();
        auto now = std::chrono::steady_clock::time_point(1000s);
        engine->setClock([&] { return now; });
        std::vector<std::string> reports;
        auto record = [&](const std::string& p) { reports.push_back(p); };

        engine->scanCategory(CleaningCategory::trashBins, record);
        QCOMPARE(reports.size(), size_t(1));  // the first report of an engine always passes
        QVERIFY(paths::isStrictlyInside(reports[0], w.h(".Trash")));

        now += 100ms;  // not more than 0.1 s: nothing, also across calls
        engine->scanCategory(CleaningCategory::trashBins, record);
        QCOMPARE(reports.size(), size_t(1));
        now += 1ms;
        engine->scanCategory(CleaningCategory::trashBins, record);
        QCOMPARE(reports.size(), size_t(2));

        // With time running, every entry is reported; the smart-scan placeholder reports nothing.
        engine->setClock([&] { return now += 1s; });
        reports.clear();
        engine->scanCategory(CleaningCategory::trashBins, record);
        QCOMPARE(reports.size(), size_t(5));
        reports.clear();
        auto empty = engine->scanCategory(CleaningCategory::smartScan, record);
        QVERIFY(empty.items.empty());
        QCOMPARE(empty.totalSize, int64_t(0));
        QCOMPARE(empty.category, CleaningCategory::smartScan);
        QVERIFY(reports.empty());
    }

    void userCacheExclusionsToolCachesAndDuplicates()
    {
        World w;
        w.file("home/Library/Caches/com.app.one/data", 4000);
        w.file("home/Library/Caches/Homebrew/downloads/x", 9000);
        w.file("home/Library/Caches/ollama/blob", 9000);
        w.file("home/Library/Caches/com.electron.ollama/blob", 9000);
        w.file("home/Library/Caches/pip/wheels/w", 3000);
        w.file("home/.cache/pip/http/p", 7000);
        w.file("home/.npm/_cacache/index", 8000);
        w.file("home/.cache/yarn", 500);  // a small file: left out
        w.file("home/.cache/pnpm", 5000);  // a file counts too
        auto engine = w.engine();
        std::vector<std::string> reports;
        auto now = std::chrono::steady_clock::time_point(0s);
        engine->setClock([&] { return now += 1s; });
        auto result = engine->scanCategory(CleaningCategory::userCache,
                                           [&](const std::string& p) { reports.push_back(p); });
        auto got = rows(result);
        // Listing order of the first folder is the file system's; the tool caches follow in order.
        QCOMPARE(got.size(), size_t(5));
        std::vector<Row> listed(got.begin(), got.begin() + 2);
        std::sort(listed.begin(), listed.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
        QCOMPARE(listed, (std::vector<Row>{{"com.app.one", w.h("Library/Caches/com.app.one"), 4000, true},
                                           {"pip", w.h("Library/Caches/pip"), 3000, true}}));
        QCOMPARE(std::vector<Row>(got.begin() + 2, got.end()),
                 (std::vector<Row>{{"_cacache", w.h(".npm/_cacache"), 8000, true},
                                   {"pip", w.h(".cache/pip"), 7000, true},
                                   {"pnpm", w.h(".cache/pnpm"), 5000, true}}));
        QCOMPARE(result.totalSize, int64_t(4000 + 3000 + 8000 + 7000 + 5000));
        // Excluded entries are still reported.
        QVERIFY(std::count(reports.begin(), reports.end(), w.h("Library/Caches/Homebrew")) == 1);
    }

    void aiAppsTable()
    {
        World w;
        w.file("home/.ollama/logs/server.log", 5000);
        w.file("home/.ollama/history", 10);
        w.file("home/Library/Caches/ollama/blob", 1024);  // not larger than 1024
        w.file("home/.lmstudio/server-logs/a.log", 2000);
        w.file("home/.lmstudio/conversations/c.json", 900);
        w.file("home/Library/Saved Application State/com.electron.ollama.savedState/data", 30'000);
        auto result = w.engine()->scanCategory(CleaningCategory::aiApps);
        QCOMPARE(rows(result),
                 (std::vector<Row>{
                     {"Ollama Saved State", w.h("Library/Saved Application State/com.electron.ollama.savedState"),
                      30'000, true},
                     {"Ollama Logs", w.h(".ollama/logs"), 5000, true},
                     {"LM Studio Server Logs", w.h(".lmstudio/server-logs"), 2000, true},
                     {"LM Studio Conversations (Optional)", w.h(".lmstudio/conversations"), 900, false},
                     {"Ollama CLI Prompt History (Optional)", w.h(".ollama/history"), 10, false},
                 }));
        QCOMPARE(result.totalSize, int64_t(30'000 + 5000 + 2000 + 900 + 10));
    }

    void mailXcodeAndSystemFolders()
    {
        World w;
        w.file("home/Library/Mail Downloads/a.pdf", 3000);
        w.file("home/Library/Containers/com.apple.mail/Data/Library/Mail Downloads/b.pdf", 4000);
        auto mail = w.engine()->scanCategory(CleaningCategory::mailAttachments);
        QCOMPARE(rows(mail), (std::vector<Row>{
                                 {"a.pdf", w.h("Library/Mail Downloads/a.pdf"), 3000, true},
                                 {"b.pdf", w.h("Library/Containers/com.apple.mail/Data/Library/Mail Downloads/b.pdf"),
                                  4000, true}}));

        w.file("home/Library/Developer/Xcode/Archives/x.xcarchive/y", 10);
        w.file("home/Library/Developer/Xcode/DerivedData/App-abc/z", 20);
        w.fx.mkdir("home/Library/Developer/CoreSimulator/Caches");  // empty: left out
        auto xcode = w.engine()->scanCategory(CleaningCategory::xcodeJunk);
        QCOMPARE(rows(xcode), (std::vector<Row>{{"DerivedData", w.h("Library/Developer/Xcode/DerivedData"), 20, true},
                                                {"Archives", w.h("Library/Developer/Xcode/Archives"), 10, true}}));
        QVERIFY(!xcode.items[0].lastModified);

        // System folders are read under the system root, in table order.
        w.file("sys/Library/Caches/sys.cache", 2000);
        w.file("sys/private/var/log/system.log", 3000);
        w.file("home/Library/Logs/app.log", 4000);
        w.file("sys/tmp/scratch", 5000);
        w.file("sys/private/var/tmp/old", 6000);
        auto engine = w.engine();
        // Temporary entries must have rested a day: look at them from tomorrow.
        engine->setWallClock([] { return std::chrono::system_clock::now() + days(1) + 1h; });
        auto junk = engine->scanCategory(CleaningCategory::systemJunk);
        QCOMPARE(rows(junk), (std::vector<Row>{{"sys.cache", w.s("Library/Caches/sys.cache"), 2000, true},
                                               {"system.log", w.s("private/var/log/system.log"), 3000, true},
                                               {"app.log", w.h("Library/Logs/app.log"), 4000, true},
                                               {"scratch", w.s("tmp/scratch"), 5000, true},
                                               {"old", w.s("private/var/tmp/old"), 6000, true}}));
        QCOMPARE(junk.totalSize, int64_t(20'000));
    }

    // An entry of a temporary folder is listed only when neither it nor anything inside it
    // (hidden entries too) changed in the last 24 hours: modification or status change.
    // Status-change times cannot be set back, so "now" is moved forward instead.
    void temporaryEntriesAreListedOnlyAtRest_data()
    {
        QTest::addColumn<int>("hoursAhead");  // how far the engine's "now" is ahead of the real clock
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a day later") << 25 << QStringList{"build=5000", "day-old.log=5000", "hidden-at-rest=3000"};
        QTest::newRow("everything changed within the hour (status times)") << 1 << QStringList{};
    }
    void temporaryEntriesAreListedOnlyAtRest()
    {
        QFETCH(int, hoursAhead);
        QFETCH(QStringList, expected);
        World w;
        const auto twoDays = days(2);
        const auto inAnHour = -days(1);  // an hour before the engine's "now" in the first row
        w.file("sys/tmp/day-old.log", 5000);
        w.fx.setAge("sys/tmp/day-old.log", twoDays);
        w.file("sys/tmp/fresh.log", 5000);
        w.fx.setAge("sys/tmp/fresh.log", inAnHour);
        w.file("sys/tmp/build/obj/a.o", 5000);
        w.file("sys/tmp/live-build/src/x.c", 5000);
        w.file("sys/tmp/live-build/deep/er/new.o", 10);
        w.fx.setAge("sys/tmp/live-build/deep/er/new.o", inAnHour);
        w.file("sys/tmp/hidden-live/data", 5000);
        w.file("sys/tmp/hidden-live/.lock", 0);
        w.fx.setAge("sys/tmp/hidden-live/.lock", inAnHour);
        w.file("sys/tmp/hidden-at-rest/data", 3000);
        w.file("sys/tmp/hidden-at-rest/.git/objects", 9000);  // not counted, as everywhere
        for (int i = 0; i <= ScanEngine::directorySizeEntryLimit; ++i)
            w.file("sys/private/var/tmp/too-many-to-vouch-for/f" + std::to_string(i), 1);
        QCOMPARE(::mkfifo(w.s("tmp/pipe").c_str(), 0600), 0);
        // Outside the temporary folders fresh entries are listed as before.
        w.file("sys/Library/Logs/fresh.log", 2000);
        w.fx.setAge("sys/Library/Logs/fresh.log", inAnHour);

        auto engine = w.engine();
        const auto ahead = std::chrono::hours(hoursAhead);
        engine->setWallClock([ahead] { return std::chrono::system_clock::now() + ahead; });
        QStringList got;
        for (const auto& item : engine->scanCategory(CleaningCategory::systemJunk).items)
            if (paths::isStrictlyInside(item.path, w.s("tmp")) ||
                paths::isStrictlyInside(item.path, w.s("private/var/tmp")))
                got << QString::fromStdString(item.name + "=" + std::to_string(item.size));
            else
                QCOMPARE(item.path, w.s("Library/Logs/fresh.log"));
        got.sort();
        QCOMPARE(got, expected);
    }

    void largeAndOldFiles_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("expected");  // names, largest first
        const QString ex = "settings.cleaning.largeFileExcludedFolders";
        QTest::newRow("defaults") << QVariantMap{}
                                  << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf"};
        QTest::newRow("hidden files examined")
            << QVariantMap{{"settings.cleaning.skipHiddenFiles", false}}
            << QStringList{".hidden-160MB", "new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf"};
        QTest::newRow("threshold 0 works as 1 MiB")
            << QVariantMap{{"settings.cleaning.largeFileThreshold", 0}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf", "recent-15MB.dat", "old-5MB.bin",
                           "desk-2MB.png"};
        QTest::newRow("threshold as a whole double")
            << QVariantMap{{"settings.cleaning.largeFileThreshold", 40.0}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf"};
        QTest::newRow("threshold of another type is the default")
            << QVariantMap{{"settings.cleaning.largeFileThreshold", QString("1")}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf"};
        QTest::newRow("threshold beyond 64 bits: only old files")
            << QVariantMap{{"settings.cleaning.largeFileThreshold", qint64(9'000'000'000'000)}}
            << QStringList{"old-50MB.zip", "doc-old-20MB.pdf"};
        QTest::newRow("months 0 works as 1")
            << QVariantMap{{"settings.cleaning.oldFileMonths", 0}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf", "recent-15MB.dat"};
        QTest::newRow("36 months")
            << QVariantMap{{"settings.cleaning.oldFileMonths", 36}} << QStringList{"new-150MB.iso", "desk-tie-150MB"};
        QTest::newRow("months beyond the calendar")
            << QVariantMap{{"settings.cleaning.oldFileMonths", qint64(1) << 40}} << QStringList{"new-150MB.iso", "desk-tie-150MB"};
        QTest::newRow("exclusion with trailing slash")
            << QVariantMap{{ex, QStringList{"@home/Downloads/"}}} << QStringList{"desk-tie-150MB", "doc-old-20MB.pdf"};
        QTest::newRow("exclusion in another case excludes nothing")
            << QVariantMap{{ex, QStringList{"@home/downloads"}}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf"};
        QTest::newRow("exclusion of one file and an empty string")
            << QVariantMap{{ex, QStringList{"", "@home/Downloads/old-50MB.zip"}}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "doc-old-20MB.pdf"};
        QTest::newRow("exclusion is by components")
            << QVariantMap{{ex, QStringList{"@home/Down"}}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf"};
    }
    void largeAndOldFiles()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QStringList, expected);
        World w;
        const auto twoYears = days(730);
        w.sparse("home/Downloads/new-150MB.iso", 150 * MB);
        w.sparse("home/Downloads/old-50MB.zip", 50 * MB);
        w.fx.setAge("home/Downloads/old-50MB.zip", twoYears);
        w.sparse("home/Downloads/old-5MB.bin", 5 * MB);
        w.fx.setAge("home/Downloads/old-5MB.bin", twoYears);
        w.sparse("home/Downloads/Tool.app/Contents/payload", 150 * MB);
        w.sparse("home/Downloads/.hidden-160MB", 160 * MB);
        w.sparse("home/Downloads/recent-15MB.dat", 15 * MB);
        w.fx.setAge("home/Downloads/recent-15MB.dat", days(45));
        w.sparse("home/Documents/deep/er/doc-old-20MB.pdf", 20 * MB);
        w.fx.setAge("home/Documents/deep/er/doc-old-20MB.pdf", twoYears);
        w.sparse("home/Desktop/desk-2MB.png", 2 * MB);
        // Equal sizes keep root order (Downloads, Documents, Desktop), the roots being walked side by side.
        w.sparse("home/Desktop/desk-tie-150MB", 150 * MB);
        w.sparse("outside/linked-500MB", 500 * MB);
        w.fx.symlink("home/Desktop/link", w.fx.path("outside/linked-500MB"));
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            QVariant v = it.value();
            if (v.typeId() == QMetaType::QStringList) {
                QStringList list = v.toStringList();
                for (auto& s : list)
                    s.replace("@home", QString::fromStdString(w.home));
                v = list;
            }
            w.defaults.set(it.key(), v);
        }
        auto result = w.engine()->scanCategory(CleaningCategory::largeFiles);
        QStringList names;
        for (const auto& item : result.items) {
            names << QString::fromStdString(item.name);
            QVERIFY(!item.isSelected);
            QVERIFY(item.lastModified);
        }
        QCOMPARE(names, expected);
        QCOMPARE(result.totalSize, CategoryResult::sumOfSizes(result.items));
    }

    void diskFiguresAndThePurgeableBoundary_data()
    {
        QTest::addColumn<qint64>("difference");
        QTest::addColumn<qint64>("purgeable");
        QTest::newRow("none") << qint64(0) << qint64(0);
        QTest::newRow("exactly 10 MiB") << qint64(10 * MiB) << qint64(0);
        QTest::newRow("10 MiB and a byte") << qint64(10 * MiB + 1) << qint64(10 * MiB + 1);
        QTest::newRow("negative") << qint64(-5 * MiB * 100) << qint64(0);
    }
    void diskFiguresAndThePurgeableBoundary()
    {
        QFETCH(qint64, difference);
        QFETCH(qint64, purgeable);
        World w;
        auto engine = w.engine();
        engine->setCapacityProvider([&](const std::string&) {
            ScanEngine::CapacityReading r;
            r.capacities = ScanEngine::VolumeCapacities{50'000 * MiB + difference, 50'000 * MiB};
            return r;
        });
        const DiskInfo info = engine->getDiskInfo();
        QVERIFY(info.totalSpace > 0);
        QVERIFY(info.freeSpace > 0 && info.freeSpace <= info.totalSpace);
        QVERIFY(info.usedSpace >= 0 && info.usedSpace <= info.totalSpace - info.freeSpace);
        QCOMPARE(info.purgeableSpace, purgeable);

        auto result = engine->scanCategory(CleaningCategory::purgeableSpace);
        QCOMPARE(result.totalSize, purgeable);
        if (purgeable > 0)
            QCOMPARE(rows(result), (std::vector<Row>{{"APFS Purgeable Space", "", purgeable, true}}));
        else
            QVERIFY(result.items.empty());
    }

    // The figures df shows: Size f_blocks, Used f_blocks - f_bfree, Avail f_bavail, so the
    // blocks reserved for the superuser are neither used nor free.
    void diskFiguresAreDfs()
    {
        World w;
        auto engine = w.engine();
        std::string asked;
        engine->setVolumeStatistics([&](const std::string& volume, struct statvfs& s) {
            asked = volume;
            s = {};
            s.f_bsize = 4096;
            s.f_frsize = 4096;
            s.f_blocks = 1'000'000;  // 4.096 GB
            s.f_bfree = 800'000;     // 200,000 blocks in use
            s.f_bavail = 600'000;    // 200,000 reserved for the superuser
            return 0;
        });
        const DiskInfo info = engine->getDiskInfo();
        QCOMPARE(asked, paths::system("/"));
        QCOMPARE(info.totalSpace, int64_t(4'096'000'000));
        QCOMPARE(info.usedSpace, int64_t(819'200'000));
        QCOMPARE(info.freeSpace, int64_t(2'457'600'000));
        // df's Use%: 200,000 / (200,000 + 600,000) = 25 %, where total - free would say 40 %.
        QCOMPARE(VolumeFigures::usedFraction(info.usedSpace, info.freeSpace), 0.25);
    }

    void diskFiguresFailures()
    {
        World w;
        LogCapture log;
        auto engine = w.engine();
        // On Linux there is no important-usage figure: purgeable space is 0.
        QCOMPARE(engine->getDiskInfo().purgeableSpace, int64_t(0));
        engine->setCapacityProvider([](const std::string&) {
            ScanEngine::CapacityReading r;
            r.error = "volume gone";
            return r;
        });
        DiskInfo info = engine->getDiskInfo();
        QVERIFY(info.totalSpace > 0);
        QCOMPARE(info.purgeableSpace, int64_t(0));
        QVERIFY(log.has(journal::Priority::notice, "Disk info unavailable: volume gone"));
        const test::SystemRootGuard gone(w.fx.path("no-such-root"));
        QCOMPARE(engine->getDiskInfo(), DiskInfo{});
        QVERIFY(log.has(journal::Priority::notice, "Disk info unavailable: No such file or directory"));
    }

    void snapshotsFromTheBackupToolAndDiskUtility()
    {
        World w;
        LogCapture log;
        // Without the tools: their start fails, the line is logged, no snapshot.
        auto engine = w.engine();
        auto none = engine->scanCategory(CleaningCategory::purgeableSpace);
        QVERIFY(none.items.empty());
        QVERIFY(log.has(journal::Priority::info, "tmutil listlocalsnapshots failed: No such file or directory"));

        w.tool("sys/usr/bin/tmutil",
               "[ \"$1 $2\" = \"listlocalsnapshots /\" ] || exit 9\n"
               "printf 'Snapshots for disk /:\\n'\n"
               "printf '  com.apple.TimeMachine.2024-03-05-101112.local\\t\\n'\n"
               "printf 'com.apple.TimeMachine.2024-03-06-000000.local\\n'\n"
               "printf 'com.apple.TimeMachine.2024-03-07-000000.local\\n'\n"
               "printf 'com.apple.TimeMachine.no-date.local\\n'\n"
               "printf 'com.apple.os.update-ABC\\n'");
        w.tool("sys/usr/sbin/diskutil",
               "[ \"$*\" = \"apfs listSnapshots / -plist\" ] || exit 9\n"
               "cat <<'EOF'\n"
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<plist version=\"1.0\"><dict><key>Snapshots</key><array>\n"
               "<dict><key>SnapshotName</key><string>com.apple.TimeMachine.2024-03-05-101112.local</string>"
               "<key>DataSize</key><integer>2000000000</integer></dict>\n"
               "<dict><key>SnapshotName</key><string>com.apple.TimeMachine.2024-03-06-000000.local</string>"
               "<key>DataSize</key><integer>0</integer></dict>\n"
               "<dict><key>SnapshotName</key><string>com.apple.TimeMachine.no-date.local</string>"
               "<key>DataSize</key><integer>300</integer></dict>\n"
               "<dict><key>SnapshotName</key><string>com.apple.os.update-ABC</string>"
               "<key>DataSize</key><integer>999</integer></dict>\n"
               "</array></dict></plist>\n"
               "EOF");
        auto result = engine->scanCategory(CleaningCategory::purgeableSpace);
        QCOMPARE(rows(result),
                 (std::vector<Row>{{"TM Snapshot: com.apple.TimeMachine.2024-03-05-101112.local",
                                    "com.apple.TimeMachine.2024-03-05-101112.local", 2'000'000'000, false},
                                   {"TM Snapshot: com.apple.TimeMachine.no-date.local",
                                    "com.apple.TimeMachine.no-date.local", 300, false}}));
        QCOMPARE(result.totalSize, int64_t(0));  // snapshots are not counted
        QVERIFY(result.items[0].lastModified);
        const QDateTime expected(QDate(2024, 3, 5), QTime(10, 11, 12));
        QCOMPARE(std::chrono::duration_cast<std::chrono::milliseconds>(
                     result.items[0].lastModified->time_since_epoch()).count(),
                 expected.toMSecsSinceEpoch());
        QVERIFY(!result.items[1].lastModified);

        w.tool("sys/usr/sbin/diskutil", "echo 'not a property list'");
        QVERIFY(engine->scanCategory(CleaningCategory::purgeableSpace).items.empty());
        QVERIFY(log.has(journal::Priority::info, "Could not parse APFS snapshot plist"));
    }

    void brewCache_data()
    {
        QTest::addColumn<QString>("answer");     // what the fake brew prints; "@" = system root
        QTest::addColumn<QStringList>("paths");  // item paths
        QTest::addColumn<bool>("infoLine");
        QTest::addColumn<bool>("refused");
        QTest::newRow("no brew") << "" << QStringList{"~/Library/Caches/Homebrew"} << true << false;
        QTest::newRow("default with a slash")
            << "~/Library/Caches/Homebrew/" << QStringList{"~/Library/Caches/Homebrew"} << false << false;
        QTest::newRow("under an allowed root")
            << "@/opt/homebrew/Library/Caches/brew"
            << QStringList{"~/Library/Caches/Homebrew", "@/opt/homebrew/Library/Caches/brew"} << false << false;
        QTest::newRow("outside the roots") << "/etc" << QStringList{"~/Library/Caches/Homebrew"} << true << true;
        QTest::newRow("escape by dot-dot")
            << "@/opt/homebrew/Library/Caches/../../../etc" << QStringList{"~/Library/Caches/Homebrew"} << true
            << true;
        QTest::newRow("prefix of a root only")
            << "@/opt/homebrew/Library/CachesX" << QStringList{"~/Library/Caches/Homebrew"} << true << true;
        QTest::newRow("empty answer") << " \n" << QStringList{"~/Library/Caches/Homebrew"} << true << false;
    }
    void brewCache()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, paths);
        QFETCH(bool, infoLine);
        QFETCH(bool, refused);
        World w;
        LogCapture log;
        auto expand = [&](QString s) {
            return s.replace("~", QString::fromStdString(w.home)).replace("@", QString::fromStdString(w.sys)).toStdString();
        };
        w.file("home/Library/Caches/Homebrew/downloads/bottle", 7000);
        w.file("sys/opt/homebrew/Library/Caches/brew/x", 3000);
        w.file("sys/etc/passwd", 3000);
        const std::string text = expand(answer);
        const test::EnvironmentGuard cache("HOMEBREW_CACHE", std::nullopt);
        if (!answer.isEmpty()) {
            // The user's own HOMEBREW_ variables never reach the tool.
            cache.set("/etc");
            w.tool("sys/opt/homebrew/bin/brew", "[ \"$1\" = --cache ] || exit 3\n"
                                               "printf '%s' \"${HOMEBREW_CACHE:-" + text + "}\"");
        }
        auto result = w.engine()->scanCategory(CleaningCategory::brewCache);
        std::vector<std::string> got, want;
        for (const auto& i : result.items)
            got.push_back(i.path);
        for (const auto& p : paths)
            want.push_back(expand(p));
        QCOMPARE(got, want);
        QCOMPARE(log.has(journal::Priority::info,
                         "Homebrew not found at standard paths; scanning default cache location only"),
                 infoLine);
        QCOMPARE(log.anyContaining("Refusing suspicious brew cache path: "), refused);
    }

    void nodeCacheAsksTheTools()
    {
        World w;
        LogCapture log;
        w.file("home/.npm/_cacache/index", 4000);
        w.file("home/.npm/extra/blob", 1000);
        w.file("home/Library/Caches/Yarn/v6/pkg", 2000);
        w.file("home/pnpm-store/v3/files", 3000);
        // npm answers a folder inside its default: listed again under the same name.
        w.tool("sys/usr/local/bin/npm", "[ \"$*\" = \"config get cache\" ] || exit 4\necho '" + w.h(".npm/extra") + "'");
        // A folder named like the tool earlier in the search is not a tool.
        w.fx.mkdir("sys/opt/homebrew/bin/yarn");
        // yarn lives in a version manager folder; its answer is relative and so ignored.
        w.tool("home/.nvm/versions/node/v20.1.0/bin/yarn", "echo 'relative/cache'");
        w.fx.mkdir("home/.nvm/versions/node/v18.0.0/bin");
        // pnpm answers through Debian's folder, last in the search.
        w.tool("sys/usr/bin/pnpm", "printf '  %s  \\n' '" + w.h("pnpm-store") + "'");
        auto result = w.engine()->scanCategory(CleaningCategory::nodeCache);
        QCOMPARE(rows(result), (std::vector<Row>{{"npm cache", w.h(".npm"), 5000, true},
                                                 {"npm cache", w.h(".npm/extra"), 1000, true},
                                                 {"yarn classic cache", w.h("Library/Caches/Yarn"), 2000, true},
                                                 {"pnpm content-addressable store", w.h("pnpm-store"), 3000, true}}));
        QCOMPARE(result.totalSize, int64_t(11'000));  // the inner folder counts twice
        QCOMPARE(log.count(), size_t(0));
    }

    void nodeToolsThatFailOrHang()
    {
        World w;
        LogCapture log;
        w.file("home/.npm/_cacache/index", 4000);
        w.tool("sys/usr/local/bin/npm", "echo '" + w.h("elsewhere") + "'; exit 1");
        w.file("home/elsewhere/x", 100);
        w.tool("sys/usr/local/bin/yarn", "sleep 30");
        auto engine = w.engine();
        engine->setToolTimeout(300ms);
        const auto start = std::chrono::steady_clock::now();
        auto result = engine->scanCategory(CleaningCategory::nodeCache);
        QVERIFY(std::chrono::steady_clock::now() - start < 10s);
        QCOMPARE(rows(result), (std::vector<Row>{{"npm cache", w.h(".npm"), 4000, true}}));
        QVERIFY(log.has(journal::Priority::notice,
                        w.s("usr/local/bin/yarn") + " cache dir failed: no answer within 300 ms, stopped"));
        // A tool that cannot be started is named with its arguments.
        w.fx.write("sys/usr/local/bin/pnpm", "#!/no/such/interpreter\n");
        ::chmod(w.s("usr/local/bin/pnpm").c_str(), 0755);
        engine->scanCategory(CleaningCategory::nodeCache);
        QVERIFY(log.has(journal::Priority::notice,
                        w.s("usr/local/bin/pnpm") + " store path failed: No such file or directory"));
    }

    void nodeCacheWithTheRealNpm()
    {
        if (!paths::isExecutableFile("/usr/bin/npm"))
            QSKIP("npm is not installed in /usr/bin");
        World w;
        w.fx.symlink("sys/usr/bin/npm", "/usr/bin/npm");
        w.file("home/.npm/_cacache/index", 4000);
        const test::EnvironmentGuard home("HOME", w.home);
        const test::EnvironmentGuard npmCache("npm_config_cache", w.h("custom-npm-cache"));
        w.file("home/custom-npm-cache/content/blob", 2500);
        auto result = w.engine()->scanCategory(CleaningCategory::nodeCache);
        QCOMPARE(result.items.size(), size_t(2));
        QCOMPARE(result.items[0].path, w.h(".npm"));
        QCOMPARE(result.items[1].path, w.h("custom-npm-cache"));
        QCOMPARE(result.items[1].name, std::string("npm cache"));
        QVERIFY(result.items[1].size >= 2500);
    }

    // Asking the tools where their caches are must not write anything: no log, no update
    // stamp, no folder a tool creates on start. The stand-ins write what the real tools
    // write unless their quiet settings reach them.
    void aScanLeavesNoTrace_data()
    {
        QTest::addColumn<bool>("realNpm");
        QTest::newRow("stand-ins for every tool") << false;
        QTest::newRow("the installed npm") << true;
    }
    void aScanLeavesNoTrace()
    {
        QFETCH(bool, realNpm);
        World w;
        test::EnvironmentGuard home("HOME", w.home);
        if (realNpm) {
            if (!paths::isExecutableFile("/usr/bin/npm"))
                QSKIP("npm is not installed in /usr/bin");
            w.fx.symlink("sys/usr/local/bin/npm", "/usr/bin/npm");
        } else {
            w.tool("sys/usr/local/bin/npm",
                   "mkdir -p \"$HOME/.npm\"\n"
                   "[ \"$npm_config_logs_max\" = 0 ] || { mkdir -p \"$HOME/.npm/_logs\"; echo x > "
                   "\"$HOME/.npm/_logs/debug-0.log\"; }\n"
                   "[ \"$npm_config_update_notifier\" = false ] || touch \"$HOME/.npm/_update-notifier-last-checked\"\n"
                   "echo \"$HOME/.npm\"");
        }
        w.tool("sys/usr/local/bin/yarn",
               "mkdir -p \"$HOME/.cache/yarn/v6\"\n"
               "[ \"$YARN_DISABLE_SELF_UPDATE_CHECK\" = true ] || echo 'lastUpdateCheck 1' >> \"$HOME/.yarnrc\"\n"
               "echo \"$HOME/.cache/yarn/v6\"");
        w.tool("sys/usr/local/bin/pnpm",
               "[ \"$npm_config_update_notifier\" = false ] || touch \"$HOME/.pnpm-state.json\"\n"
               "echo \"$HOME/.local/share/pnpm/store/v3\"");
        w.tool("sys/opt/homebrew/bin/brew", "[ \"$HOMEBREW_NO_AUTO_UPDATE\" = 1 ] && [ \"$HOMEBREW_NO_ANALYTICS\" = 1 "
                                            "] || touch \"$HOME/.brew-updated\"\n"
                                            "echo \"$HOME/Library/Caches/Homebrew\"");
        w.tool("sys/usr/local/bin/docker",
               "[ \"$DOCKER_CLI_HINTS\" = false ] || touch \"$HOME/.docker-hints\"\necho 0B");
        const QStringList homeBefore = treeOf(w.home);
        const QStringList systemBefore = treeOf(w.sys);
        for (int run = 0; run < 2; ++run) {
            auto engine = w.engine();
            for (auto category : Category::scannable())
                engine->scanCategory(category);
            QCOMPARE(treeOf(w.home), homeBefore);
            QCOMPARE(treeOf(w.sys), systemBefore);
        }
        // A folder that was there before the tool was asked stays, empty or not.
        w.fx.mkdir("home/.npm");
        w.engine()->scanCategory(CleaningCategory::nodeCache);
        QVERIFY(w.fx.exists("home/.npm"));
    }

    void quietEnvironmentReplacesEverySpellingOfItsSettings()
    {
        const auto environment =
            ScanToolRunner::quietEnvironment({"PATH=/bin", "NPM_CONFIG_LOGS_MAX=10", "npm_config_cache=/c",
                                              "HOMEBREW_CACHE=/etc", "YARN_ENABLE_TELEMETRY=1"},
                                             {"HOMEBREW_"});
        QCOMPARE(std::count(environment.begin(), environment.end(), std::string("PATH=/bin")), 1);
        QCOMPARE(std::count(environment.begin(), environment.end(), std::string("npm_config_cache=/c")), 1);
        QCOMPARE(std::count(environment.begin(), environment.end(), std::string("npm_config_logs_max=0")), 1);
        QCOMPARE(std::count(environment.begin(), environment.end(), std::string("HOMEBREW_NO_AUTO_UPDATE=1")), 1);
        for (const auto& variable : environment) {
            QVERIFY(variable != "NPM_CONFIG_LOGS_MAX=10" && variable != "HOMEBREW_CACHE=/etc");
            QVERIFY(variable != "YARN_ENABLE_TELEMETRY=1");
        }
    }

    void dockerCache()
    {
        World w;
        w.file("home/Library/Containers/com.docker.docker/Data/log/vm.log", 2000);
        w.file("home/.docker/buildx/cache/layer", 3000);
        w.tool("sys/usr/local/bin/docker", "[ \"$*\" = \"system df --format {{.Reclaimable}}\" ] || exit 5\n"
                                           "printf '2.3GB (45%%)\\n\\n  512MB (10%%)\\nbogus\\n0B\\n'");
        auto result = w.engine()->scanCategory(CleaningCategory::dockerCache);
        QCOMPARE(rows(result), (std::vector<Row>{{"log", w.h("Library/Containers/com.docker.docker/Data/log"), 2000, true},
                                                 {"cache", w.h(".docker/buildx/cache"), 3000, true},
                                                 {"Reclaimable (run `docker system prune -af`)",
                                                  w.s("usr/local/bin/docker"), 2'812'000'000, false}}));
        QCOMPARE(result.totalSize, int64_t(2'812'005'000));

        w.tool("sys/usr/local/bin/docker", "echo '5GB'; exit 1");
        auto failed = w.engine()->scanCategory(CleaningCategory::dockerCache);
        QCOMPARE(failed.items.size(), size_t(2));
        QCOMPARE(failed.totalSize, int64_t(5000));
    }

    void parseHumanBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("bytes");  // -1: no number
        QTest::newRow("GB") << "1.5GB" << qint64(1'500'000'000);
        QTest::newRow("kB") << "12.3kB" << qint64(12'300);
        QTest::newRow("KB") << "7KB" << qint64(7'000);
        QTest::newRow("TB") << "2TB" << qint64(2'000'000'000'000);
        QTest::newRow("zero") << "0B" << qint64(0);
        QTest::newRow("trimmed") << " \t3MB\t " << qint64(3'000'000);
        QTest::newRow("blank before unit") << "512 MB" << qint64(-1);
        QTest::newRow("lower-case unit") << "5mb" << qint64(-1);
        QTest::newRow("no unit") << "512" << qint64(-1);
        QTest::newRow("unit only") << "GB" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("trailing text") << "1.5GBx" << qint64(-1);
        QTest::newRow("exponent") << "1e3B" << qint64(1'000);
        QTest::newRow("truncated") << "1.9B" << qint64(1);
        QTest::newRow("infinite") << "infGB" << qint64(-1);
        QTest::newRow("not a number") << "nanMB" << qint64(-1);
        QTest::newRow("beyond 64 bits") << "9300000TB" << qint64(-1);
        QTest::newRow("exactly 2^63") << "9223372036854775808B" << qint64(-1);
        QTest::newRow("largest exact") << "9223372036854774784B" << qint64(9'223'372'036'854'774'784);
    }
    void parseHumanBytes()
    {
        QFETCH(QString, text);
        QFETCH(qint64, bytes);
        const auto parsed = ScanEngine::parseHumanBytes(text.toStdString());
        QCOMPARE(parsed.value_or(-1), bytes);
        QCOMPARE(parsed.has_value(), bytes != -1);
    }

    void oneEngineServesManyThreads()
    {
        World w;
        for (int i = 0; i < 20; ++i)
            w.file("home/.Trash/f" + std::to_string(i), 2000 + i);
        w.file("home/Library/Caches/c/x", 5000);
        auto engine = w.engine();
        std::vector<std::thread> threads;
        std::vector<int64_t> totals(8);
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&, t] {
                totals[t] = engine->scanCategory(t % 2 ? CleaningCategory::trashBins : CleaningCategory::userCache,
                                                 [](const std::string&) {})
                                .totalSize;
            });
        for (auto& t : threads)
            t.join();
        for (int t = 0; t < 8; ++t)
            QCOMPARE(totals[t], t % 2 ? int64_t(20 * 2000 + 190) : int64_t(5000));
    }
};

QTEST_GUILESS_MAIN(TestScanEngine)
#include "tst_scanengine.moc"
