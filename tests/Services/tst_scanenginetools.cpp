// The scan engine's disk figures and the tools it asks (backup snapshots, brew, npm, docker).
#include "ScanEngineWorld.h"

using namespace tidvex;
using namespace tidvex::test;

// Runs the scan engine's disk, snapshot, brew, npm, yarn, pnpm and docker paths as Qt test slots,
// without relying on the machine's own caches. The slots build a World with a private home and
// system root, put files and small shell scripts there in place of the real tools, then scan one
// category and compare the resulting items, total and log lines. Files and scripts must be in
// place before the scan that is to see them, though an engine made earlier still picks them up. A
// slot whose name has a _data partner runs once for each row of that partner's table.
class TestScanEngineTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The difference is how far the first capacity figure exceeds the second. It counts as
    // purgeable only when strictly greater than 10 MiB, so the second and third rows sit on either
    // side of that limit.
    void diskFiguresAndThePurgeableBoundary_data()
    {
        QTest::addColumn<qint64>("difference");
        QTest::addColumn<qint64>("purgeable");
        QTest::newRow("none") << qint64(0) << qint64(0);
        QTest::newRow("exactly 10 MiB") << qint64(10 * MiB) << qint64(0);
        // One byte over the limit reports the whole difference, 10,485,761 bytes, not just the
        // byte above it.
        QTest::newRow("10 MiB and a byte") << qint64(10 * MiB + 1) << qint64(10 * MiB + 1);
        // This is -500 MiB: the first figure is below the second, and the result must be 0 rather
        // than a negative size.
        QTest::newRow("negative") << qint64(-5 * MiB * 100) << qint64(0);
    }
    void diskFiguresAndThePurgeableBoundary()
    {
        QFETCH(qint64, difference);
        QFETCH(qint64, purgeable);
        World w;
        auto engine = w.engine();
        // Stands in for the platform's capacity query. With 50,000 MiB as the second figure, the
        // engine has to arrive at exactly the row's difference by subtraction.
        engine->setCapacityProvider([&](const std::string&) {
            ScanEngine::CapacityReading r;
            r.capacities = ScanEngine::VolumeCapacities{50'000 * MiB + difference, 50'000 * MiB};
            return r;
        });
        const DiskInfo info = engine->getDiskInfo();
        QVERIFY(info.totalSpace > 0);
        QVERIFY(info.freeSpace > 0 && info.freeSpace <= info.totalSpace);
        // No volume statistics are set here, so only relations between the figures can be checked.
        // Used may be less than total minus free, because blocks reserved for the superuser belong
        // to neither.
        QVERIFY(info.usedSpace >= 0 && info.usedSpace <= info.totalSpace - info.freeSpace);
        QCOMPARE(info.purgeableSpace, purgeable);

        // The same boundary must hold for the scan: above it there is one item with an empty path
        // that counts towards the total, at or below it there is no item.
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
        // Replaces the statvfs call with fixed numbers and keeps statvfs's convention that 0 means
        // success. The volume is recorded so that the test can tell which path was queried.
        engine->setVolumeStatistics([&](const std::string& volume, struct statvfs& s) {
            asked = volume;
            // Clears the fields that are not set below, so the engine cannot read leftover values
            // from them.
            s = {};
            s.f_bsize = 4096;
            s.f_frsize = 4096;
            s.f_blocks = 1'000'000;  // 4.096 GB
            s.f_bfree = 800'000;  // 200,000 blocks in use
            s.f_bavail = 600'000;  // 200,000 reserved for the superuser
            return 0;
        });
        const DiskInfo info = engine->getDiskInfo();
        // The engine must ask about the root mapped into the test's system folder, not the
        // machine's own "/".
        QCOMPARE(asked, paths::system("/"));
        // Block counts are multiplied by the 4096-byte fragment size: 1,000,000 blocks give
        // 4,096,000,000 bytes, 200,000 used give 819,200,000 and 600,000 available give
        // 2,457,600,000.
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
        // A reading with an error and no capacities costs only the purgeable figure: the message
        // is logged and the total still comes through.
        engine->setCapacityProvider([](const std::string&) {
            ScanEngine::CapacityReading r;
            r.error = "volume gone";
            return r;
        });
        DiskInfo info = engine->getDiskInfo();
        QVERIFY(info.totalSpace > 0);
        QCOMPARE(info.purgeableSpace, int64_t(0));
        QVERIFY(log.has(journal::Priority::notice, "Disk info unavailable: volume gone"));
        // From here to the end of the slot the system root is a path that does not exist. The same
        // engine then fails to read the volume itself and must return a default DiskInfo, with no
        // figures kept from the earlier calls.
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
        // Neither tool has been installed yet, so this scan covers the case where tmutil cannot be
        // started.
        auto none = engine->scanCategory(CleaningCategory::purgeableSpace);
        QVERIFY(none.items.empty());
        QVERIFY(log.has(journal::Priority::info, "tmutil listlocalsnapshots failed: No such file or directory"));

        // The script exits with 9 on unexpected arguments, so a changed command line fails the
        // test. Its answer mixes a heading, a name padded with blanks and a tab, two plain dated
        // names, one without a date and one that is not a Time Machine snapshot.
        w.tool("sys/usr/bin/tmutil", "[ \"$1 $2\" = \"listlocalsnapshots /\" ] || exit 9\n"
                                     "printf 'Snapshots for disk /:\\n'\n"
                                     "printf '  com.apple.TimeMachine.2024-03-05-101112.local\\t\\n'\n"
                                     "printf 'com.apple.TimeMachine.2024-03-06-000000.local\\n'\n"
                                     "printf 'com.apple.TimeMachine.2024-03-07-000000.local\\n'\n"
                                     "printf 'com.apple.TimeMachine.no-date.local\\n'\n"
                                     "printf 'com.apple.os.update-ABC\\n'");
        // Supplies the sizes, matched to tmutil's list by name. The 03-06 snapshot has size 0, the
        // 03-07 one is absent, and the system update has a size but must still be left out because
        // of its name.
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
        // Two of the names survive: 03-05 with 2,000,000,000 bytes and the undated one with 300.
        // 03-06 and 03-07 drop out for want of a size above 0.
        auto result = engine->scanCategory(CleaningCategory::purgeableSpace);
        QCOMPARE(rows(result),
                 (std::vector<Row>{{"TM Snapshot: com.apple.TimeMachine.2024-03-05-101112.local",
                                    "com.apple.TimeMachine.2024-03-05-101112.local", 2'000'000'000, false},
                                   {"TM Snapshot: com.apple.TimeMachine.no-date.local",
                                    "com.apple.TimeMachine.no-date.local", 300, false}}));
        QCOMPARE(result.totalSize, int64_t(0));  // snapshots are not counted
        QVERIFY(result.items[0].lastModified);
        // The stamp 2024-03-05-101112 in the name is read as local time, 10:11:12. QDateTime built
        // from a date and a time is local as well, so the comparison holds in whatever time zone
        // the test runs.
        const QDateTime expected(QDate(2024, 3, 5), QTime(10, 11, 12));
        QCOMPARE(std::chrono::duration_cast<std::chrono::milliseconds>(result.items[0].lastModified->time_since_epoch())
                     .count(),
                 expected.toMSecsSinceEpoch());
        // A name whose date cannot be read keeps its item but leaves the time unset, instead of
        // inventing one.
        QVERIFY(!result.items[1].lastModified);

        // tmutil still lists its snapshots, but without a readable property list none has a size,
        // so the result is empty and the reason is logged.
        w.tool("sys/usr/sbin/diskutil", "echo 'not a property list'");
        QVERIFY(engine->scanCategory(CleaningCategory::purgeableSpace).items.empty());
        QVERIFY(log.has(journal::Priority::info, "Could not parse APFS snapshot plist"));
    }

    // The default cache folder is expected in each row, whatever brew says. The info line is
    // expected when brew gives no usable answer, and the refusal line only when it names a folder
    // outside the allowed roots.
    void brewCache_data()
    {
        QTest::addColumn<QString>("answer");  // what the fake brew prints; "@" = system root
        QTest::addColumn<QStringList>("paths");  // item paths
        QTest::addColumn<bool>("infoLine");
        QTest::addColumn<bool>("refused");
        // An empty answer here means that no brew script is installed at all. The last row
        // differs: there brew runs but prints only blanks.
        QTest::newRow("no brew") << "" << QStringList{"~/Library/Caches/Homebrew"} << true << false;
        // The trailing slash must not make the default folder appear a second time.
        QTest::newRow("default with a slash")
            << "~/Library/Caches/Homebrew/" << QStringList{"~/Library/Caches/Homebrew"} << false << false;
        QTest::newRow("under an allowed root")
            << "@/opt/homebrew/Library/Caches/brew"
            << QStringList{"~/Library/Caches/Homebrew", "@/opt/homebrew/Library/Caches/brew"} << false << false;
        QTest::newRow("outside the roots") << "/etc" << QStringList{"~/Library/Caches/Homebrew"} << true << true;
        // The text begins with an allowed root, but its three dot-dots climb to @/opt, so it
        // really means @/opt/etc. Comparing the unresolved text would let it through.
        QTest::newRow("escape by dot-dot")
            << "@/opt/homebrew/Library/Caches/../../../etc" << QStringList{"~/Library/Caches/Homebrew"} << true << true;
        // CachesX starts with the same letters as the allowed Caches folder but is a sibling of
        // it, so the check has to respect folder boundaries.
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
        // Takes its argument by value because QString::replace changes the string in place.
        auto expand = [&](QString s) {
            return s.replace("~", QString::fromStdString(w.home))
                .replace("@", QString::fromStdString(w.sys))
                .toStdString();
        };
        w.file("home/Library/Caches/Homebrew/downloads/bottle", 7000);
        w.file("sys/opt/homebrew/Library/Caches/brew/x", 3000);
        w.file("sys/etc/passwd", 3000);
        const std::string text = expand(answer);
        // Starts with the variable unset, so a value from the tester's own shell cannot affect the
        // row without brew.
        const test::EnvironmentGuard cache("HOMEBREW_CACHE", std::nullopt);
        if (!answer.isEmpty()) {
            // The user's own HOMEBREW_ variables never reach the tool.
            cache.set("/etc");
            // The script prints HOMEBREW_CACHE if it is set and the row's answer otherwise. If the
            // variable leaked through, brew would answer /etc and the rows that expect an accepted
            // answer would fail.
            w.tool("sys/opt/homebrew/bin/brew", "[ \"$1\" = --cache ] || exit 3\n"
                                                "printf '%s' \"${HOMEBREW_CACHE:-" +
                                                    text + "}\"");
        }
        auto result = w.engine()->scanCategory(CleaningCategory::brewCache);
        std::vector<std::string> got, want;
        for (const auto& i : result.items)
            got.push_back(i.path);
        for (const auto& p : paths)
            want.push_back(expand(p));
        // Order matters as well as content: the default folder comes first, then the one brew
        // named.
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
        // The two files under .npm make its size 4000 + 1000 = 5000, while .npm/extra, which npm
        // will name itself, holds 1000 of those bytes.
        w.file("home/.npm/_cacache/index", 4000);
        w.file("home/.npm/extra/blob", 1000);
        w.file("home/Library/Caches/Yarn/v6/pkg", 2000);
        w.file("home/pnpm-store/v3/files", 3000);
        // npm answers a folder inside its default: listed again under the same name.
        w.tool("sys/usr/local/bin/npm",
               "[ \"$*\" = \"config get cache\" ] || exit 4\necho '" + w.h(".npm/extra") + "'");
        // A folder named like the tool earlier in the search is not a tool.
        w.fx.mkdir("sys/opt/homebrew/bin/yarn");
        // yarn lives in a version manager folder; its answer is relative and so ignored.
        w.tool("home/.nvm/versions/node/v20.1.0/bin/yarn", "echo 'relative/cache'");
        // A version folder without yarn must not end the search before v20.1.0 is reached.
        w.fx.mkdir("home/.nvm/versions/node/v18.0.0/bin");
        // pnpm answers through Debian's folder, last in the search.
        w.tool("sys/usr/bin/pnpm", "printf '  %s  \\n' '" + w.h("pnpm-store") + "'");
        auto result = w.engine()->scanCategory(CleaningCategory::nodeCache);
        // The yarn row comes from its default folder, since the tool's answer is dropped. The
        // blanks around pnpm's answer are trimmed before the path is used.
        QCOMPARE(rows(result), (std::vector<Row>{{"npm cache", w.h(".npm"), 5000, true},
                                                 {"npm cache", w.h(".npm/extra"), 1000, true},
                                                 {"yarn classic cache", w.h("Library/Caches/Yarn"), 2000, true},
                                                 {"pnpm content-addressable store", w.h("pnpm-store"), 3000, true}}));
        QCOMPARE(result.totalSize, int64_t(11'000));  // the inner folder counts twice
        // Ignoring yarn's relative answer is not treated as a failure, so nothing is logged.
        QCOMPARE(log.count(), size_t(0));
    }

    void nodeToolsThatFailOrHang()
    {
        World w;
        LogCapture log;
        w.file("home/.npm/_cacache/index", 4000);
        // The folder it prints exists and holds 100 bytes, yet the exit status of 1 must make the
        // engine discard the answer.
        w.tool("sys/usr/local/bin/npm", "echo '" + w.h("elsewhere") + "'; exit 1");
        w.file("home/elsewhere/x", 100);
        w.tool("sys/usr/local/bin/yarn", "sleep 30");
        auto engine = w.engine();
        // Short enough to keep the test quick, while the fake yarn would sleep for 30 seconds.
        engine->setToolTimeout(300ms);
        const auto start = std::chrono::steady_clock::now();
        auto result = engine->scanCategory(CleaningCategory::nodeCache);
        // The 10 second limit leaves room for a slow machine but is far below 30, so it fails if
        // the engine waits for yarn to finish.
        QVERIFY(std::chrono::steady_clock::now() - start < 10s);
        QCOMPARE(rows(result), (std::vector<Row>{{"npm cache", w.h(".npm"), 4000, true}}));
        QVERIFY(log.has(journal::Priority::notice,
                        w.s("usr/local/bin/yarn") + " cache dir failed: no answer within 300 ms, stopped"));
        // A tool that cannot be started is named with its arguments.
        w.fx.write("sys/usr/local/bin/pnpm", "#!/no/such/interpreter\n");
        ::chmod(w.s("usr/local/bin/pnpm").c_str(), 0755);
        engine->scanCategory(CleaningCategory::nodeCache);
        // The script exists and is executable, but its interpreter does not, and the system
        // reports that as "No such file or directory".
        QVERIFY(log.has(journal::Priority::notice,
                        w.s("usr/local/bin/pnpm") + " store path failed: No such file or directory"));
    }

    void nodeCacheWithTheRealNpm()
    {
        if (!paths::isExecutableFile("/usr/bin/npm"))
            QSKIP("npm is not installed in /usr/bin");
        World w;
        // Places the installed npm inside the test's system root, where the engine looks for
        // tools.
        w.fx.symlink("sys/usr/bin/npm", "/usr/bin/npm");
        w.file("home/.npm/_cacache/index", 4000);
        const test::EnvironmentGuard home("HOME", w.home);
        // Unlike the HOMEBREW_ variables, npm's own cache setting must reach the tool, or npm
        // would name its default folder and the second item would be missing.
        const test::EnvironmentGuard npmCache("npm_config_cache", w.h("custom-npm-cache"));
        w.file("home/custom-npm-cache/content/blob", 2500);
        auto result = w.engine()->scanCategory(CleaningCategory::nodeCache);
        QCOMPARE(result.items.size(), size_t(2));
        QCOMPARE(result.items[0].path, w.h(".npm"));
        QCOMPARE(result.items[1].path, w.h("custom-npm-cache"));
        QCOMPARE(result.items[1].name, std::string("npm cache"));
        // A lower bound only, because the real npm may add files of its own to the cache it is
        // given.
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
        // Points the tools at the test's home, so anything they write lands in the tree that is
        // compared below.
        test::EnvironmentGuard home("HOME", w.home);
        if (realNpm) {
            if (!paths::isExecutableFile("/usr/bin/npm"))
                QSKIP("npm is not installed in /usr/bin");
            w.fx.symlink("sys/usr/local/bin/npm", "/usr/bin/npm");
        } else {
            // The script creates .npm whatever its settings are, so quiet variables alone cannot
            // leave the tree unchanged. The log and the update stamp appear only when their
            // settings fail to arrive.
            w.tool("sys/usr/local/bin/npm",
                   "mkdir -p \"$HOME/.npm\"\n"
                   "[ \"$npm_config_logs_max\" = 0 ] || { mkdir -p \"$HOME/.npm/_logs\"; echo x > "
                   "\"$HOME/.npm/_logs/debug-0.log\"; }\n"
                   "[ \"$npm_config_update_notifier\" = false ] || touch \"$HOME/.npm/_update-notifier-last-checked\"\n"
                   "echo \"$HOME/.npm\"");
        }
        // Creates three nested folders at each start, so leaving no trace takes more than removing
        // the innermost one.
        w.tool("sys/usr/local/bin/yarn",
               "mkdir -p \"$HOME/.cache/yarn/v6\"\n"
               "[ \"$YARN_DISABLE_SELF_UPDATE_CHECK\" = true ] || echo 'lastUpdateCheck 1' >> \"$HOME/.yarnrc\"\n"
               "echo \"$HOME/.cache/yarn/v6\"");
        w.tool("sys/usr/local/bin/pnpm",
               "[ \"$npm_config_update_notifier\" = false ] || touch \"$HOME/.pnpm-state.json\"\n"
               "echo \"$HOME/.local/share/pnpm/store/v3\"");
        // Both settings are needed: if either one is missing, the marker file is written and the
        // comparison fails.
        w.tool("sys/opt/homebrew/bin/brew", "[ \"$HOMEBREW_NO_AUTO_UPDATE\" = 1 ] && [ \"$HOMEBREW_NO_ANALYTICS\" = 1 "
                                            "] || touch \"$HOME/.brew-updated\"\n"
                                            "echo \"$HOME/Library/Caches/Homebrew\"");
        w.tool("sys/usr/local/bin/docker",
               "[ \"$DOCKER_CLI_HINTS\" = false ] || touch \"$HOME/.docker-hints\"\necho 0B");
        // Taken after the scripts are installed, so the scripts themselves do not show up as a
        // change.
        const QStringList homeBefore = treeOf(w.home);
        const QStringList systemBefore = treeOf(w.sys);
        // The second round uses a new engine on the same folders, so it also checks that a scan
        // which follows another leaves nothing behind.
        for (int run = 0; run < 2; ++run) {
            auto engine = w.engine();
            for (auto category : Category::scannable())
                engine->scanCategory(category);
            QCOMPARE(treeOf(w.home), homeBefore);
            QCOMPARE(treeOf(w.sys), systemBefore);
        }
        // A folder that was there before the tool was asked stays, empty or not.
        w.fx.mkdir("home/.npm");
        // This .npm is empty, just like one the npm script would create, so the engine has to know
        // that it existed before the tool ran.
        w.engine()->scanCategory(CleaningCategory::nodeCache);
        QVERIFY(w.fx.exists("home/.npm"));
    }

    void quietEnvironmentReplacesEverySpellingOfItsSettings()
    {
        // The second argument lists prefixes whose variables are removed from the given
        // environment. The quiet settings are then present in the result, including HOMEBREW_ ones
        // that share the removed prefix.
        const auto environment =
            ScanToolRunner::quietEnvironment({"PATH=/bin", "NPM_CONFIG_LOGS_MAX=10", "npm_config_cache=/c",
                                              "HOMEBREW_CACHE=/etc", "YARN_ENABLE_TELEMETRY=1"},
                                             {"HOMEBREW_"});
        QCOMPARE(std::count(environment.begin(), environment.end(), std::string("PATH=/bin")), 1);
        QCOMPARE(std::count(environment.begin(), environment.end(), std::string("npm_config_cache=/c")), 1);
        // npm accepts its variables in either case, so the upper-case value of 10 has to go; left
        // beside the quiet 0, it could win. A count of exactly 1 also rules out duplicates.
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
        // The sum is 2,300,000,000 + 512,000,000 = 2,812,000,000. The percentages in brackets are
        // cut off, the blank line and "bogus" add nothing, and 0B adds zero.
        w.tool("sys/usr/local/bin/docker", "[ \"$*\" = \"system df --format {{.Reclaimable}}\" ] || exit 5\n"
                                           "printf '2.3GB (45%%)\\n\\n  512MB (10%%)\\nbogus\\n0B\\n'");
        auto result = w.engine()->scanCategory(CleaningCategory::dockerCache);
        QCOMPARE(rows(result),
                 (std::vector<Row>{{"log", w.h("Library/Containers/com.docker.docker/Data/log"), 2000, true},
                                   {"cache", w.h(".docker/buildx/cache"), 3000, true},
                                   {"Reclaimable (run `docker system prune -af`)", w.s("usr/local/bin/docker"),
                                    2'812'000'000, false}}));
        // Unlike the snapshots, the reclaimable figure counts towards the total although its row
        // also ends in false: 2000 + 3000 + 2,812,000,000.
        QCOMPARE(result.totalSize, int64_t(2'812'005'000));

        // A readable size from a tool that exits with 1 is discarded, which leaves the two folders
        // and their 5000 bytes.
        w.tool("sys/usr/local/bin/docker", "echo '5GB'; exit 1");
        auto failed = w.engine()->scanCategory(CleaningCategory::dockerCache);
        QCOMPARE(failed.items.size(), size_t(2));
        QCOMPARE(failed.totalSize, int64_t(5000));
    }

    // Units are decimal, so 1.5GB is 1,500,000,000. Both kB and KB are accepted, but other
    // lower-case units are not, and blanks are allowed around the text but not between number and
    // unit.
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
        // Fractions of a byte are cut off, not rounded: 1.9 becomes 1.
        QTest::newRow("truncated") << "1.9B" << qint64(1);
        // Floating-point parsing commonly accepts "inf" and "nan" as numbers, so they need to be
        // refused before the conversion to an integer.
        QTest::newRow("infinite") << "infGB" << qint64(-1);
        QTest::newRow("not a number") << "nanMB" << qint64(-1);
        // 9,300,000 TB is 9.3e18 bytes, above the signed 64-bit limit of about 9.22e18.
        QTest::newRow("beyond 64 bits") << "9300000TB" << qint64(-1);
        QTest::newRow("exactly 2^63") << "9223372036854775808B" << qint64(-1);
        // This is 2^63 - 1024, the largest double below 2^63. Together with the row before it,
        // this pins the limit to neighbouring values.
        QTest::newRow("largest exact") << "9223372036854774784B" << qint64(9'223'372'036'854'774'784);
    }
    void parseHumanBytes()
    {
        QFETCH(QString, text);
        QFETCH(qint64, bytes);
        const auto parsed = ScanEngine::parseHumanBytes(text.toStdString());
        QCOMPARE(parsed.value_or(-1), bytes);
        // Without this check, a parser that really returned -1 would look the same as one that
        // returned no value.
        QCOMPARE(parsed.has_value(), bytes != -1);
    }
};

// Supplies a main function with no graphical application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestScanEngineTools)
#include "tst_scanenginetools.moc"
