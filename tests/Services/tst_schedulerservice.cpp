/*
 * Checks how the scheduler service loads, saves and acts on a schedule. A test puts a
 * ScheduleConfig, or raw bytes, into a defaults file, builds the service over that file and a
 * hand-moved clock, then calls start(), advances the clock and pumps events. The stored settings
 * must be in place before the service is built, because the constructor already reads them. No
 * test waits for real time, so due times can be compared exactly.
 */
#include <QtTest>

#include "ManualDelayScheduler.h"
#include "Platform/UserDefaults.h"
#include "Services/SchedulerService.h"
#include "TestSupport.h"

using namespace tidvex;
using namespace std::chrono;
using namespace std::chrono_literals;

class TestSchedulerService : public QObject {
    Q_OBJECT

    struct Env {
        // Members are initialised in declaration order: the fixture has to come first, since the
        // defaults file path is taken from it.
        test::Fixture fx;
        UserDefaults defaults{QString::fromStdString(fx.path("defaults.json"))};
        test::ManualDelayScheduler clock;
        void store(const ScheduleConfig& c) { defaults.set(SchedulerService::configKey, c.toJson()); }
        // Reads through a second UserDefaults on the same file, so it sees what reached the disk
        // and not what the first object holds. Both optionals are dereferenced unchecked: call it
        // only when a decodable configuration has been saved.
        ScheduleConfig stored()
        {
            UserDefaults reread(defaults.filePath());
            return *ScheduleConfig::fromJson(*reread.dataValue(SchedulerService::configKey));
        }
    };

private Q_SLOTS:
    void noStoredSettingsMeansDefaultsAndNothingArmed()
    {
        Env env;
        SchedulerService s(env.defaults, env.clock);
        QCOMPARE(s.config(), ScheduleConfig());
        s.start();
        QVERIFY(!s.isArmed());
        QVERIFY(!env.defaults.contains(SchedulerService::configKey));  // nothing written back
    }

    void undecodableSettingsFallBackToDefaults()
    {
        Env env;
        // Valid JSON with the other fields absent. The whole configuration falls back, so the
        // isEnabled given here is not taken over.
        env.defaults.set(SchedulerService::configKey, QByteArray("{\"isEnabled\": true}"));
        SchedulerService s(env.defaults, env.clock);
        QCOMPARE(s.config(), ScheduleConfig());
    }

    void undecodableSettingsAreSetAsideBeforeTheFirstSave()
    {
        Env env;
        const QByteArray damaged("{\"isEnabled\": true, \"interval\": \"daily\"}");
        env.defaults.set(SchedulerService::configKey, damaged);
        SchedulerService s(env.defaults, env.clock);
        // Loading writes nothing back.
        QCOMPARE(env.defaults.dataValue(SchedulerService::configKey), std::optional<QByteArray>(damaged));
        QVERIFY(!env.defaults.contains(SchedulerService::unreadableConfigKey));
        ScheduleConfig c = s.config();
        c.autoClean = true;
        s.setConfig(c);
        QCOMPARE(env.stored(), c);
        QCOMPARE(UserDefaults(env.defaults.filePath()).dataValue(SchedulerService::unreadableConfigKey),
                 std::optional<QByteArray>(damaged));
        // Set aside once: a later save leaves the kept copy alone.
        c.autoClean = false;
        s.setConfig(c);
        QCOMPARE(UserDefaults(env.defaults.filePath()).dataValue(SchedulerService::unreadableConfigKey),
                 std::optional<QByteArray>(damaged));
    }

    void enabledWithoutDatesRunsOneIntervalAfterLaunch()
    {
        Env env;
        ScheduleConfig c;
        c.isEnabled = true;
        c.interval = ScheduleInterval::hours1;
        env.store(c);
        SchedulerService s(env.defaults, env.clock);
        int runs = 0;
        s.onTrigger = [&] { ++runs; };
        const Date launch = env.clock.now();
        s.start();
        QVERIFY(s.isArmed());
        QCOMPARE(s.config().nextRunDate, std::optional(launch + 1h));
        QCOMPARE(env.stored().nextRunDate.has_value(), true);  // saved

        env.clock.advance(59min);
        // Lets queued work run, so a count of 0 means that no run was triggered, not that one is
        // still waiting.
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
        env.clock.advance(1min);  // the tick at exactly the due time runs
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
        QCOMPARE(s.config().lastRunDate, std::optional(launch + 1h));
        // The next run is counted from the one just made: launch + 1h + 1h. The 30 minutes below
        // only reach launch + 1h30, short of it.
        QCOMPARE(s.config().nextRunDate, std::optional(launch + 2h));
        env.clock.advance(30min);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    void missedRunIsNotCaughtUp_data()
    {
        QTest::addColumn<int>("nextInSeconds");
        QTest::newRow("30 s ahead") << 30;
        QTest::newRow("in the past") << -3600;
        QTest::newRow("59 s ahead") << 59;
    }
    void missedRunIsNotCaughtUp()
    {
        QFETCH(int, nextInSeconds);
        Env env;
        ScheduleConfig c;
        c.isEnabled = true;
        c.lastRunDate = env.clock.now() - 23h;
        c.nextRunDate = env.clock.now() + seconds(nextInSeconds);
        env.store(c);
        SchedulerService s(env.defaults, env.clock);
        // The dates are already dropped by the constructor, before start().
        QVERIFY(!s.config().lastRunDate && !s.config().nextRunDate);
        s.start();
        // Had the last run been kept, 23h ago plus 24h would give a run in one hour. A full 24h
        // from now shows a fresh start, even for a run that was only 30 or 59 seconds ahead.
        QCOMPARE(s.config().nextRunDate, std::optional(env.clock.now() + 24h));
    }

    void futureRunIsRecomputedFromLastRun()
    {
        Env env;
        ScheduleConfig c;
        c.isEnabled = true;
        c.interval = ScheduleInterval::hours3;
        c.lastRunDate = env.clock.now() - 1h;
        c.nextRunDate = env.clock.now() + 2h;
        env.store(c);
        SchedulerService s(env.defaults, env.clock);
        s.start();
        // Last run 1h ago plus 3h is 2h from now, which agrees with the stored next run.
        QCOMPARE(s.config().nextRunDate, std::optional(*c.lastRunDate + 3h));
    }

    void switchedOffWhileArmedStopsRuns()
    {
        Env env;
        ScheduleConfig c;
        c.isEnabled = true;
        c.interval = ScheduleInterval::hours1;
        env.store(c);
        SchedulerService s(env.defaults, env.clock);
        int runs = 0;
        s.onTrigger = [&] { ++runs; };
        s.start();
        ScheduleConfig off = s.config();
        off.isEnabled = false;
        s.setConfig(off);
        // Passes five hourly due times, none of which may trigger a run.
        env.clock.advance(5h);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
        QVERIFY(s.isArmed());  // the timer keeps ticking
        QVERIFY(!env.stored().isEnabled);
    }
};

// Supplies the QCoreApplication that processEvents() needs, without a display.
QTEST_GUILESS_MAIN(TestSchedulerService)
#include "tst_schedulerservice.moc"
