#include <QtTest>

#include "ManualDelayScheduler.h"
#include "Services/Gui/MenuBarFigures.h"
#include "Services/SystemMonitor.h"

using namespace tidvex;
using namespace std::chrono_literals;
using Ticks = SystemMonitor::CpuTicks;

namespace {

struct FakeHost {
    std::optional<Ticks> ticks = Ticks{};
    std::optional<int64_t> memory = 0;
    int64_t physical = 16'000;
    std::optional<SystemMonitor::VolumeCapacity> volume;
    int memoryReads = 0;

    SystemMonitor::Sources sources()
    {
        return {[this] { return ticks; },
                [this] {
                    ++memoryReads;
                    return memory;
                },
                [this] { return physical; },
                [this] { return volume; }};
    }
};

}  // namespace

class TestSystemMonitor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cpuFractionFromTickDifferences()
    {
        FakeHost host;
        host.ticks = Ticks{100, 50, 800, 50};
        test::ManualDelayScheduler clock;
        SystemMonitor m(host.sources(), clock);
        m.start(2);
        QCOMPARE(m.cpuUsage(), 0.0);  // the first sample only primes
        host.ticks = Ticks{130, 60, 850, 60};  // busy +50, idle +50
        clock.advance(2s);
        QCOMPARE(m.cpuUsage(), 0.5);
        host.ticks = Ticks{130, 60, 900, 60};  // busy unchanged, idle grown
        clock.advance(2s);
        QCOMPARE(m.cpuUsage(), 0.0);
        host.ticks = Ticks{140, 60, 900, 60};  // idle unchanged, busy grown
        clock.advance(2s);
        QCOMPARE(m.cpuUsage(), 1.0);
        // Total unchanged (wrap or no time): value kept, sums re-primed from this sample.
        host.ticks = Ticks{100, 100, 900, 0};
        clock.advance(2s);
        QCOMPARE(m.cpuUsage(), 1.0);
        host.ticks = Ticks{100, 100, 910, 0};
        clock.advance(2s);
        QCOMPARE(m.cpuUsage(), 0.0);
        // A failed reading changes nothing, not even the sums.
        host.ticks.reset();
        clock.advance(2s);
        QCOMPARE(m.cpuUsage(), 0.0);
        host.ticks = Ticks{110, 100, 910, 0};
        clock.advance(2s);
        QCOMPARE(m.cpuUsage(), 1.0);
    }

    void countedStartAndStop()
    {
        FakeHost host;
        test::ManualDelayScheduler clock;
        host.ticks = Ticks{0, 0, 10, 0};
        SystemMonitor m(host.sources(), clock);
        m.start(2);
        m.start(5);  // the first interval stays in force
        host.ticks = Ticks{10, 0, 10, 0};
        clock.advance(2s);
        QVERIFY(m.cpuUsage() > 0);
        m.stop();
        QVERIFY(m.isRunning());
        m.stop();
        QVERIFY(!m.isRunning());
        m.stop();
        QVERIFY(!m.isRunning());
        QCOMPARE(m.observerCount(), 0);
        QCOMPARE(clock.pendingCount(), size_t(0));
    }

    void detailSamplingIsImmediateAndCounted()
    {
        FakeHost host;
        host.memory = 4'000;
        host.volume = SystemMonitor::VolumeCapacity{1'000, 250, std::nullopt};
        test::ManualDelayScheduler clock;
        SystemMonitor m(host.sources(), clock);
        m.start(2);
        clock.advance(2s);
        QCOMPARE(host.memoryReads, 0);  // processor only without a detail user
        m.beginDetailSampling();
        QCOMPARE(m.memoryUsed(), qint64(4'000));
        QCOMPARE(m.memoryTotal(), qint64(16'000));
        QCOMPARE(m.memoryFraction(), 0.25);
        QCOMPARE(m.diskUsed(), qint64(750));
        QCOMPARE(m.diskFraction(), 0.75);
        const int reads = host.memoryReads;
        clock.advance(2s);
        QCOMPARE(host.memoryReads, reads + 1);
        m.endDetailSampling();
        QVERIFY(m.isRunning());  // the tray user still holds the timer
        QCOMPARE(m.detailObserverCount(), 0);
        m.endDetailSampling();  // floors at 0 and still releases a timer user
        QCOMPARE(m.detailObserverCount(), 0);
        QVERIFY(!m.isRunning());
    }

    void diskFigures()
    {
        FakeHost host;
        test::ManualDelayScheduler clock;
        SystemMonitor m(host.sources(), clock);
        QCOMPARE(m.diskFraction(), 0.0);  // nothing measured: no division by zero
        host.volume = SystemMonitor::VolumeCapacity{1'000, 1'500, std::nullopt};
        m.beginDetailSampling();
        QCOMPARE(m.diskUsed(), qint64(0));  // important-usage capacity above the total
        host.volume = SystemMonitor::VolumeCapacity{std::nullopt, 400, std::nullopt};
        clock.advance(2s);
        QCOMPARE(m.diskTotal(), qint64(1'000));  // the last known total is used
        QCOMPARE(m.diskUsed(), qint64(600));
        host.volume.reset();
        clock.advance(2s);
        QCOMPARE(m.diskUsed(), qint64(600));
    }

    // With the used figure of the volume (df's Used), blocks reserved for the superuser are
    // in neither used nor the total: the fraction is df's Use%, used over used + free, and
    // the total is that same base, so used / total is the fraction.
    void diskFractionIsDfs()
    {
        FakeHost host;
        test::ManualDelayScheduler clock;
        SystemMonitor m(host.sources(), clock);
        host.volume = SystemMonitor::VolumeCapacity{1'000, 610, 290};
        m.beginDetailSampling();
        QCOMPARE(m.diskTotal(), qint64(900));
        QCOMPARE(m.diskUsed(), qint64(290));
        QCOMPARE(m.diskFraction(), 290.0 / 900.0);
        // A later reading without a used figure falls back to Size less Avail.
        host.volume = SystemMonitor::VolumeCapacity{1'000, 500, std::nullopt};
        clock.advance(2s);
        QCOMPARE(m.diskTotal(), qint64(1'000));
        QCOMPARE(m.diskUsed(), qint64(500));
        QCOMPARE(m.diskFraction(), 0.5);
    }

    // A file system may report absurd figures: the total shown (used + free) stops at the
    // top of the range, never wraps to a negative "… / -2 bytes" in the tray.
    void absurdDiskFiguresKeepTheTotal_data()
    {
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<qint64>("total");
        constexpr qint64 top = std::numeric_limits<qint64>::max(), bottom = std::numeric_limits<qint64>::min();
        QTest::newRow("used at the top, 1 free") << top << qint64(1) << top;
        QTest::newRow("free at the top, 1 used") << qint64(1) << top << top;
        QTest::newRow("both at the top") << top << top << top;
        QTest::newRow("two halves just past the top") << top / 2 + 1 << top / 2 + 1 << top;
        QTest::newRow("negative used counts as none") << qint64(-2) << qint64(100) << qint64(100);
        QTest::newRow("both at the bottom") << bottom << bottom << qint64(0);
    }
    void absurdDiskFiguresKeepTheTotal()
    {
        QFETCH(qint64, used);
        QFETCH(qint64, free);
        QFETCH(qint64, total);
        FakeHost host;
        test::ManualDelayScheduler clock;
        SystemMonitor m(host.sources(), clock);
        host.volume = SystemMonitor::VolumeCapacity{1'000, free, used};
        m.beginDetailSampling();
        QCOMPARE(m.diskTotal(), total);
        QVERIFY(m.diskUsed() >= 0 && m.diskUsed() <= m.diskTotal());
        QVERIFY(m.diskFraction() >= 0 && m.diskFraction() <= 1);
        const QString text = MenuBarFigures::bytesDetail(m.diskUsed(), m.diskTotal());
        QVERIFY2(!text.contains(QLatin1Char('-')), qPrintable(text));
    }

    // Lines as kernels write them, against busy = user + system + nice and total = busy +
    // idle: waiting for I/O is idle, interrupts and stolen time are system, and guest time
    // (already inside user time) is not counted twice.
    void procStatLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<quint64>("busy");
        QTest::addColumn<quint64>("total");
        QTest::newRow("whole file") << QByteArray("cpu  224115 0 70705 82545 619 0 442 0 0 0\n"
                                                  "cpu0 26874 0 9449 10865 52 0 227 0 0 0\n"
                                                  "intr 5531710 0 9 0 0\n")
                                    << true << quint64(295262) << quint64(378426);
        QTest::newRow("guest time") << QByteArray("cpu  10132153 290696 3084719 46828483 16683 0 25195 0 175628 0\n")
                                    << true << quint64(13532763) << quint64(60377929);
        QTest::newRow("stolen time") << QByteArray("cpu  4705 356 584 3699176 23060 0 277 3151 0 0") << true
                                     << quint64(9073) << quint64(3731309);
        QTest::newRow("eight fields") << QByteArray("cpu  2255 34 2290 22625563 6290 127 456 0\n") << true
                                      << quint64(5162) << quint64(22637015);
        QTest::newRow("one processor first")
            << QByteArray("cpu0 26874 0 9449 10865 52 0 227 0 0 0\n") << false << quint64(0) << quint64(0);
        // The next line's numbers must not complete a short one.
        QTest::newRow("short line") << QByteArray("cpu  1 2 3 4\ncpu0 5 6 7 8 9 10 11 12\n") << false << quint64(0)
                                    << quint64(0);
        QTest::newRow("negative") << QByteArray("cpu  -1 0 0 10 0 0 0 0\n") << false << quint64(0) << quint64(0);
        QTest::newRow("not a number") << QByteArray("cpu  1 0 x 10 0 0 0 0\n") << false << quint64(0) << quint64(0);
        QTest::newRow("beyond 64 bits") << QByteArray("cpu  18446744073709551616 0 0 10 0 0 0 0\n") << false
                                        << quint64(0) << quint64(0);
        QTest::newRow("empty") << QByteArray() << false << quint64(0) << quint64(0);
    }

    void procStatLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        const auto ticks = SystemMonitor::parseProcStat(std::string_view(text.constData(), size_t(text.size())));
        QCOMPARE(ticks.has_value(), read);
        if (!read)
            return;
        QFETCH(quint64, busy);
        QFETCH(quint64, total);
        QCOMPARE(quint64(ticks->user + ticks->system + ticks->nice), busy);
        QCOMPARE(quint64(ticks->user + ticks->system + ticks->nice + ticks->idle), total);
    }

    void linuxSourcesRead()
    {
        const auto s = SystemMonitor::systemSources();
        const auto ticks = s.cpuTicks();
        QVERIFY(ticks);
        QVERIFY(ticks->user + ticks->system + ticks->idle + ticks->nice > 0);
        QVERIFY(s.physicalMemory() > 0);
        const auto used = s.memoryInUse();
        QVERIFY(used && *used > 0 && *used <= s.physicalMemory());
        const auto volume = s.homeVolume();
        QVERIFY(volume && volume->total && *volume->total > 0);
        QVERIFY(volume->used && volume->availableForImportantUsage);
        QVERIFY(*volume->used + *volume->availableForImportantUsage <= *volume->total);
    }
};

QTEST_GUILESS_MAIN(TestSystemMonitor)
#include "tst_systemmonitor.moc"
