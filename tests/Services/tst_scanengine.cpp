/*
 * Runs the scan engine over file trees made afresh for each test and compares what it returns. A
 * World holds the tree, with a home, a system root ("sys") and a place outside both, and hands out
 * engines that read it; files and settings are put in place first, then directorySize or
 * scanCategory is called. Path reports are throttled by a replaceable steady clock and the age
 * rules use a replaceable wall clock, so time passes without waiting. Where the order of rows is
 * the file system's, they are sorted or compared with the folder's own listing.
 */
#include "ScanEngineWorld.h"

#include <cerrno>
#include <fcntl.h>

#include "DescriptorLimitGuard.h"
#include "Platform/DirectoryWalker.h"

using namespace tidvex;
using namespace tidvex::test;

namespace {
// Folders named "locked" cannot be opened, as another user's private folder (root is not
// refused by file modes).
int openRefusingLocked(int dirFd, const char* name, int flags)
{
    // The name is a single folder name relative to dirFd, not a path, so the whole of it is
    // compared. errno is set too, because a caller of openat looks there for the reason.
    if (std::string_view(name) == "locked") {
        errno = EACCES;
        return -1;
    }
    return ::openat(dirFd, name, flags);
}
}  // namespace

// The scan engine: listings, the category scanners, and one engine shared by threads.
class TestScanEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The limit counts entries, not bytes. The folder "sub" and 9,999 one-byte files make exactly
    // 10,000 entries and 9,999 bytes; the hidden file and hidden folder add neither to the size
    // nor to the count.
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
        // This is entry 10,001. The total stays 9,999 whichever file is left out, since all of
        // them hold one byte, so the check does not depend on the order of the walk.
        w.file("home/big/sub/one-more", 1);
        QCOMPARE(engine->directorySize(w.h("big")), int64_t(9999));
        // A path that does not exist has size 0 rather than being an error.
        QCOMPARE(engine->directorySize(w.h("missing")), int64_t(0));
    }

    // Each direct entry of the folder gives one row if its size is more than 1024 bytes, a folder
    // counting with everything visible below it. Hidden entries are listed at the top level but
    // not counted inside folders, and symbolic links are left out whatever they point to.
    void oneLevelListingRules()
    {
        World w;
        // The literal is split because a hex escape takes in all hex digits that follow: written
        // in one piece, the "a" of "ary" would become part of it.
        const std::string bin = "bin\xff" "ary";  // not valid UTF-8
        w.file("home/.Trash/exactly-1024", 1024);
        w.file("home/.Trash/1025-bytes", 1025);
        w.file("home/.Trash/folder-1024/a", 512);
        // 512 + 512 is exactly 1024, so this folder stays out, while 1000 + 25 in the next one
        // makes 1025 and gets in. The 25 bytes lie a level deeper, so the sum has to be recursive.
        w.file("home/.Trash/folder-1024/b", 512);
        w.file("home/.Trash/folder-1025/a", 1000);
        w.file("home/.Trash/folder-1025/deeper/b", 25);
        // Its one file is hidden, so the folder counts as 0 bytes and is dropped in spite of the
        // 100,000 bytes inside.
        w.file("home/.Trash/hidden-inside/.big", 100'000);
        w.file("home/.Trash/.DS_Store", 6148);
        w.file("home/.Trash/" + bin, 2048);
        w.sparse("outside/huge.iso", 5'000 * MB);
        w.fx.symlink("home/.Trash/link-to-file", w.fx.path("outside/huge.iso"));
        w.fx.symlink("home/.Trash/link-to-folder", w.fx.path("outside"));
        w.fx.setAge("home/.Trash/1025-bytes", days(3));

        auto result = w.engine()->scanCategory(CleaningCategory::trashBins);
        auto got = rows(result);
        // Rows come in the file system's order, which differs between machines. Sorting by bytes
        // puts "." before "1", "b" and "f", as in the expected list.
        std::sort(got.begin(), got.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
        const std::vector<Row> expected{
            {".DS_Store", w.h(".Trash/.DS_Store"), 6148, true},
            {"1025-bytes", w.h(".Trash/1025-bytes"), 1025, true},
            {bin, w.h(".Trash/" + bin), 2048, true},
            {"folder-1025", w.h(".Trash/folder-1025"), 1025, true},
        };
        // The name that is not UTF-8 must come back byte for byte, as a lossy conversion would
        // give a path that no longer opens.
        QCOMPARE(got, expected);
        QCOMPARE(result.totalSize, int64_t(6148 + 1025 + 2048 + 1025));
        QCOMPARE(result.category, CleaningCategory::trashBins);
        for (const auto& item : result.items) {
            QCOMPARE(item.category, CleaningCategory::trashBins);
            QVERIFY(item.lastModified.has_value());
            if (item.name == "1025-bytes") {
                const auto age = std::chrono::system_clock::now() - *item.lastModified;
                // The minute on either side allows for the time that passes between setting the
                // age and reading the clock here.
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
        // Exactly 1024 bytes, so the limit of "~/.Trash" is seen to hold in this folder too.
        w.file("home/.local/share/Trash/files/tiny.txt", 1024);
        w.file("home/.local/share/Trash/info/Notes.app.trashinfo", 2000);
        w.file("home/.local/share/Trash/directorysizes", 2000);
        w.file("home/.local/share/Trash/expunged/gone", 5000);
        auto result = w.engine()->scanCategory(CleaningCategory::trashBins);
        // The application folder is one row with the size of its whole tree, 26,000,000 + 1,000
        // bytes; with the 3,000 of old.dmg the total is 26,004,000.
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

    // Sizes cycle through 2,000, 42,000 and 82,000 bytes, and a loose file sits among the folders.
    // Rows ordered by size, or appended as each folder's sizing ends, would not match the listing.
    void listingOrderIsKeptWhileFoldersAreSized()
    {
        World w;
        for (int i = 0; i < 12; ++i)
            w.file("home/.Trash/folder" + std::to_string(i) + "/data", 2000 + (i % 3) * 40'000);
        w.file("home/.Trash/loose-file", 3000);
        // The expected order is read from the folder itself, since no fixed order can be assumed
        // for a file system.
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
        // Opening a plain file as a folder fails with ENOTDIR, whose text ends the expected log
        // line. The failure gives an empty result, not an exception.
        w.file("home/.Trash", 5000);  // a file where a folder should be
        auto result = w.engine()->scanCategory(CleaningCategory::trashBins);
        QVERIFY(result.items.empty());
        QVERIFY(log.has(journal::Priority::notice, "Cannot enumerate " + w.h(".Trash") + ": Not a directory"));
        // Missing folders are quietly empty.
        QCOMPARE(w.engine()->scanCategory(CleaningCategory::mailAttachments).items.size(), size_t(0));
    }

    // A path is reported when more than 0.1 s has passed since the last one that was reported.
    // That moment is kept by the engine and not by the call, so the same engine is used
    // throughout.
    void pathReportsAreThrottled()
    {
        World w;
        for (int i = 0; i < 5; ++i)
            w.file("home/.Trash/f" + std::to_string(i), 2000);
        auto engine = w.engine();
        auto now = std::chrono::steady_clock::time_point(1000s);
        // The clock reads the local variable by reference, so adding to it below moves the
        // engine's time. Until then time stands still, and five entries give one report.
        engine->setClock([&] { return now; });
        std::vector<std::string> reports;
        auto record = [&](const std::string& p) { reports.push_back(p); };

        engine->scanCategory(CleaningCategory::trashBins, record);
        QCOMPARE(reports.size(), size_t(1));  // the first report of an engine always passes
        QVERIFY(paths::isStrictlyInside(reports[0], w.h(".Trash")));

        now += 100ms;  // not more than 0.1 s: nothing, also across calls
        engine->scanCategory(CleaningCategory::trashBins, record);
        QCOMPARE(reports.size(), size_t(1));
        // Now 101 ms after the report that passed. The calls refused at 100 ms must not have
        // restarted the interval, or just 1 ms would have gone by here.
        now += 1ms;
        engine->scanCategory(CleaningCategory::trashBins, record);
        QCOMPARE(reports.size(), size_t(2));

        // With time running, every entry is reported; the smart-scan placeholder reports nothing.
        engine->setClock([&] { return now += 1s; });
        reports.clear();
        // The clock now jumps a second each time it is read, so none of the five entries is held
        // back.
        engine->scanCategory(CleaningCategory::trashBins, record);
        QCOMPARE(reports.size(), size_t(5));
        reports.clear();
        auto empty = engine->scanCategory(CleaningCategory::smartScan, record);
        QVERIFY(empty.items.empty());
        QCOMPARE(empty.totalSize, int64_t(0));
        QCOMPARE(empty.category, CleaningCategory::smartScan);
        QVERIFY(reports.empty());
    }

    // Folders of the user cache that belong to other tools are left out, then fixed tool caches
    // are added. "pip" turns up in both places; the rows share a name but have different paths, so
    // both are kept and both count in the total.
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
        // Moving a second at each reading switches the throttle off, so that the reports can be
        // checked for an excluded folder.
        engine->setClock([&] { return now += 1s; });
        auto result = engine->scanCategory(CleaningCategory::userCache,
                                           [&](const std::string& p) { reports.push_back(p); });
        auto got = rows(result);
        // Listing order of the first folder is the file system's; the tool caches follow in order.
        QCOMPARE(got.size(), size_t(5));
        // The count checked just before makes taking the first two and the remaining three rows
        // valid. Just the first two are sorted; the order of the tool caches is part of what is
        // tested.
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

    // Rows carry labels rather than file names, and a row can be a single file or a whole folder.
    // The two optional ones, of 900 and 10 bytes, are listed although they are below the 1024 that
    // keeps the Ollama cache out, and they carry false where the others carry true.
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

    // Three categories that read fixed folders. Mail lists the entries of two folders, one after
    // the other; Xcode gives one row for each folder as a whole; system junk joins folders from
    // the home and the system root.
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
        // With 20 and 10 bytes both rows are far below 1024, so that limit does not apply here;
        // being empty is what drops the simulator caches.
        QCOMPARE(rows(xcode), (std::vector<Row>{{"DerivedData", w.h("Library/Developer/Xcode/DerivedData"), 20, true},
                                                {"Archives", w.h("Library/Developer/Xcode/Archives"), 10, true}}));
        // These rows have no modification time, so code that uses lastModified must test it first.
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
        // Sizes grow from 2,000 to 6,000 in the expected order, so rows sorted largest first would
        // fail here. Home logs come between the system's logs and the temporary folders.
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
        // Each expected string is "name=size", so one list checks both which entries are taken and
        // how they are measured.
        QTest::addColumn<int>("hoursAhead");  // how far the engine's "now" is ahead of the real clock
        QTest::addColumn<QStringList>("expected");
        // A stale tree of 12,000 entries: its times all looked at, its size that of the first
        // 10,000 entries, as everywhere.
        QTest::newRow("a day later") << 25
                                     << QStringList{"build=5000", "day-old.log=5000", "hidden-at-rest=3000",
                                                    "stale-build=10000"};
        QTest::newRow("everything changed within the hour (status times)") << 1 << QStringList{};
    }
    void temporaryEntriesAreListedOnlyAtRest()
    {
        QFETCH(int, hoursAhead);
        QFETCH(QStringList, expected);
        World w;
        const auto twoDays = days(2);
        // A negative age puts the file's time a day into the future. With "now" 25 hours ahead,
        // such a file is one hour old, while files just written are 25 hours old and at rest.
        const auto inAnHour = -days(1);  // an hour before the engine's "now" in the first row
        w.file("sys/tmp/day-old.log", 5000);
        // Setting the time back is itself a status change made now. In the second row, with "now"
        // one hour ahead, that change is an hour old and keeps the file out, although its
        // modification time is two days back.
        w.fx.setAge("sys/tmp/day-old.log", twoDays);
        w.file("sys/tmp/fresh.log", 5000);
        w.fx.setAge("sys/tmp/fresh.log", inAnHour);
        w.file("sys/tmp/build/obj/a.o", 5000);
        w.file("sys/tmp/live-build/src/x.c", 5000);
        w.file("sys/tmp/live-build/deep/er/new.o", 10);
        // The fresh file is three levels down and changing it leaves the times of the folders
        // above alone, so looking at "live-build" itself would not be enough.
        w.fx.setAge("sys/tmp/live-build/deep/er/new.o", inAnHour);
        w.file("sys/tmp/hidden-live/data", 5000);
        // Hidden and empty, it adds nothing to the size, yet its time alone keeps the folder out.
        w.file("sys/tmp/hidden-live/.lock", 0);
        w.fx.setAge("sys/tmp/hidden-live/.lock", inAnHour);
        w.file("sys/tmp/hidden-at-rest/data", 3000);
        w.file("sys/tmp/hidden-at-rest/.git/objects", 9000);  // not counted, as everywhere
        // The walk cannot stop at the 10,000 entries that bound the size: all 12,000 times are
        // needed. At one byte a file the size shown is 10,000.
        for (int i = 0; i < 12'000; ++i)
            w.file("sys/private/var/tmp/stale-build/f" + std::to_string(i), 1);
        // Opening a pipe for reading normally waits for a writer, so a scan that opened this one
        // could hang.
        QCOMPARE(::mkfifo(w.s("tmp/pipe").c_str(), 0600), 0);
        // Outside the temporary folders fresh entries are listed as before.
        w.file("sys/Library/Logs/fresh.log", 2000);
        w.fx.setAge("sys/Library/Logs/fresh.log", inAnHour);

        auto engine = w.engine();
        const auto ahead = std::chrono::hours(hoursAhead);
        engine->setWallClock([ahead] { return std::chrono::system_clock::now() + ahead; });
        QStringList got;
        // System junk also covers folders that are not temporary. A row from outside the two
        // temporary ones has to be the fresh log, which the age rule does not touch.
        for (const auto& item : engine->scanCategory(CleaningCategory::systemJunk).items)
            if (paths::isStrictlyInside(item.path, w.s("tmp")) ||
                paths::isStrictlyInside(item.path, w.s("private/var/tmp")))
                got << QString::fromStdString(item.name + "=" + std::to_string(item.size));
            else
                QCOMPARE(item.path, w.s("Library/Logs/fresh.log"));
        got.sort();
        QCOMPARE(got, expected);
    }

    // An old temporary folder is vouched for only when the whole tree was looked at: a file
    // written 12 hours ago in a subfolder the walk could not open, or past where the
    // descriptors ran out, keeps it from being listed.
    void temporaryFolderNotReadWholeIsNotAtRest_data()
    {
        QTest::addColumn<QString>("top");  // the first folder of the branch holding the file
        QTest::addColumn<int>("depth");  // folders from the listed one down to the file
        QTest::addColumn<int>("hoursOld");
        QTest::addColumn<bool>("listed");
        // The file is 48 hours old by the engine's clock and everything can be read, so this row
        // shows that the folder is listed when nothing stands in the way.
        QTest::newRow("plain old folder") << "open" << 2 << 48 << true;
        QTest::newRow("unreadable subfolder") << "locked" << 1 << 12 << false;
        QTest::newRow("branch deeper than the descriptors go") << "open" << 200 << 12 << false;
    }
    void temporaryFolderNotReadWholeIsNotAtRest()
    {
        QFETCH(QString, top);
        QFETCH(int, depth);
        QFETCH(int, hoursOld);
        QFETCH(bool, listed);
        World w;
        // The branch starts with the row's first folder and gets one "/d" for each further level:
        // depth 1 gives "old-folder/locked", depth 200 gives "open" and 199 more.
        std::string branch = "sys/tmp/old-folder/" + top.toStdString();
        for (int i = 1; i < depth; ++i)
            branch += "/d";
        w.file(branch + "/data", 5000);
        // These 5,000 bytes can be read in all three rows and are above the size limit, so when
        // the folder is missing it is for its age and not for its size.
        w.file("sys/tmp/old-folder/notes.txt", 5000);  // enough to list on its own
        // Everything else is a day and an hour old by the engine's clock.
        const auto ahead = days(1) + 1h;
        // Turns an age by the engine's clock into one by the real clock, 25 hours behind: 48
        // becomes 23 hours ago, and 12 becomes 13 hours in the future.
        w.fx.setAge(branch + "/data", std::chrono::hours(hoursOld) - ahead);
        auto engine = w.engine();
        engine->setWallClock([ahead] { return std::chrono::system_clock::now() + ahead; });

        // In force for all three rows, but a folder named "locked" occurs in just one; the others
        // go on to the real openat.
        SeamGuard open(DirectoryWalker::setOpenSubfolderForTesting, &openRefusingLocked);
        QStringList got;
        {
            // Lowered after the tree is built and the engine made, and limited to this block, so
            // it bears on the scan and not on the setup. With 64 descriptors a walk holding one
            // open per level cannot reach level 200.
            DescriptorLimitGuard limit(64);
            QVERIFY(limit.lowered());
            for (const auto& item : engine->scanCategory(CleaningCategory::systemJunk).items)
                if (paths::isStrictlyInside(item.path, w.s("tmp")))
                    got << QString::fromStdString(item.name + "=" + std::to_string(item.size));
        }
        // The listed folder counts both files, 5,000 + 5,000 bytes.
        QCOMPARE(got, listed ? QStringList{"old-folder=10000"} : QStringList{});
    }

    // A file is taken for its size alone above the threshold, or for its age if it is not too
    // small. The two-year-old 5 MB file is missing even from the rows where age decides, while one
    // of 12 MB gets in once it counts as old. Each row sets at most one setting and the rest keep
    // their defaults.
    void largeAndOldFiles_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("expected");  // names, largest first
        const QString ex = "settings.cleaning.largeFileExcludedFolders";
        // 13 months is old by the default of 12, 8 months is not: a default of 6 or 18 fails here.
        QTest::newRow("defaults") << QVariantMap{}
                                  << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf",
                                                 "13-months-13MB.tgz"};
        QTest::newRow("hidden files examined")
            << QVariantMap{{"settings.cleaning.skipHiddenFiles", false}}
            << QStringList{".hidden-160MB", "new-150MB.iso",    "desk-tie-150MB",
                           "old-50MB.zip",  "doc-old-20MB.pdf", "13-months-13MB.tgz"};
        // The 2 MB picture is recent and gets in by size alone, which shows how low the threshold
        // has gone.
        QTest::newRow("threshold 0 works as 1 MiB")
            << QVariantMap{{"settings.cleaning.largeFileThreshold", 0}}
            << QStringList{"new-150MB.iso",     "desk-tie-150MB",  "old-50MB.zip",
                           "doc-old-20MB.pdf",  "recent-15MB.dat", "13-months-13MB.tgz",
                           "8-months-12MB.mov", "old-5MB.bin",     "desk-2MB.png"};
        QTest::newRow("threshold as a whole double")
            << QVariantMap{{"settings.cleaning.largeFileThreshold", 40.0}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf", "13-months-13MB.tgz"};
        // Read as the number 1, the string would bring in the 2 MB, 5 MB, 12 MB and 15 MB files;
        // the default list shows that it was not converted.
        QTest::newRow("threshold of another type is the default")
            << QVariantMap{{"settings.cleaning.largeFileThreshold", QString("1")}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf", "13-months-13MB.tgz"};
        // 9,000,000,000,000 MiB is about 9.44e18 bytes, above the 64-bit signed maximum of about
        // 9.22e18. A product that wrapped round would be negative and let every size through;
        // instead no file is large enough, and age alone decides.
        QTest::newRow("threshold beyond 64 bits: only old files")
            << QVariantMap{{"settings.cleaning.largeFileThreshold", qint64(9'000'000'000'000)}}
            << QStringList{"old-50MB.zip", "doc-old-20MB.pdf", "13-months-13MB.tgz"};
        // One month makes the files of 45 and 240 days old, so both join the list.
        QTest::newRow("months 0 works as 1")
            << QVariantMap{{"settings.cleaning.oldFileMonths", 0}}
            << QStringList{"new-150MB.iso",   "desk-tie-150MB",     "old-50MB.zip",     "doc-old-20MB.pdf",
                           "recent-15MB.dat", "13-months-13MB.tgz", "8-months-12MB.mov"};
        // Two years is short of 36 months, so no file counts as old and just the two of 150 MB
        // remain.
        QTest::newRow("36 months")
            << QVariantMap{{"settings.cleaning.oldFileMonths", 36}} << QStringList{"new-150MB.iso", "desk-tie-150MB"};
        QTest::newRow("months beyond the calendar")
            << QVariantMap{{"settings.cleaning.oldFileMonths", qint64(1) << 40}} << QStringList{"new-150MB.iso", "desk-tie-150MB"};
        QTest::newRow("exclusion with trailing slash")
            << QVariantMap{{ex, QStringList{"@home/Downloads/"}}} << QStringList{"desk-tie-150MB", "doc-old-20MB.pdf"};
        QTest::newRow("exclusion in another case excludes nothing")
            << QVariantMap{{ex, QStringList{"@home/downloads"}}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf", "13-months-13MB.tgz"};
        // The empty string must exclude nothing: taken as a prefix it would match all paths and
        // leave the list empty.
        QTest::newRow("exclusion of one file and an empty string")
            << QVariantMap{{ex, QStringList{"", "@home/Downloads/old-50MB.zip"}}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "doc-old-20MB.pdf", "13-months-13MB.tgz"};
        // "Down" begins the text "Downloads" but is not a folder on the path, so it does not
        // match.
        QTest::newRow("exclusion is by components")
            << QVariantMap{{ex, QStringList{"@home/Down"}}}
            << QStringList{"new-150MB.iso", "desk-tie-150MB", "old-50MB.zip", "doc-old-20MB.pdf", "13-months-13MB.tgz"};
    }
    // One tree serves all rows. The payload inside Tool.app and the file behind the link would be
    // large enough, but they are in none of the expected lists: application folders are not
    // entered and links are not followed.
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
        // Either side of the 12-month default, well clear of 6 and 18 months.
        w.sparse("home/Downloads/8-months-12MB.mov", 12 * MB);
        // 240 days is about 8 months and the 396 below about 13, so the default of 12 separates
        // them.
        w.fx.setAge("home/Downloads/8-months-12MB.mov", days(240));
        w.sparse("home/Downloads/13-months-13MB.tgz", 13 * MB);
        w.fx.setAge("home/Downloads/13-months-13MB.tgz", days(396));
        w.sparse("home/Documents/deep/er/doc-old-20MB.pdf", 20 * MB);
        w.fx.setAge("home/Documents/deep/er/doc-old-20MB.pdf", twoYears);
        w.sparse("home/Desktop/desk-2MB.png", 2 * MB);
        // Equal sizes keep root order (Downloads, Documents, Desktop), the roots being walked side by side.
        w.sparse("home/Desktop/desk-tie-150MB", 150 * MB);
        w.sparse("outside/linked-500MB", 500 * MB);
        w.fx.symlink("home/Desktop/link", w.fx.path("outside/linked-500MB"));
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            QVariant v = it.value();
            // "@home" is replaced here because the home's path is not known when the rows are
            // written. Just lists are rewritten; numbers and the string "1" keep their type, which
            // some rows depend on.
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
            // Large files are offered unselected, unlike the caches and Trash entries above.
            QVERIFY(!item.isSelected);
            QVERIFY(item.lastModified);
        }
        QCOMPARE(names, expected);
        QCOMPARE(result.totalSize, CategoryResult::sumOfSizes(result.items));
    }

    // Eight threads call the same engine at once, the odd ones on the Trash and the even ones on
    // the user cache, so a result mixed up between calls would give a wrong total.
    void oneEngineServesManyThreads()
    {
        World w;
        for (int i = 0; i < 20; ++i)
            w.file("home/.Trash/f" + std::to_string(i), 2000 + i);
        w.file("home/Library/Caches/c/x", 5000);
        auto engine = w.engine();
        std::vector<std::thread> threads;
        // Sized before the threads start and not resized after, so each thread writes its own
        // element and no lock is needed.
        std::vector<int64_t> totals(8);
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&, t] {
                // Passing a callback makes the threads share the engine's throttle state as well.
                totals[t] = engine->scanCategory(t % 2 ? CleaningCategory::trashBins : CleaningCategory::userCache,
                                                 [](const std::string&) {})
                                .totalSize;
            });
        // All threads are joined before the first comparison: QCOMPARE returns from the function
        // on failure, and destroying a std::thread that is still joinable ends the program.
        for (auto& t : threads)
            t.join();
        // File sizes run from 2,000 to 2,019, so the Trash adds up to 20 × 2,000 plus 0 + 1 + ...
        // + 19 = 190, which is 40,190.
        for (int t = 0; t < 8; ++t)
            QCOMPARE(totals[t], t % 2 ? int64_t(20 * 2000 + 190) : int64_t(5000));
    }
};

QTEST_GUILESS_MAIN(TestScanEngine)
#include "tst_scanengine.moc"
