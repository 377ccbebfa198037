/*
 * Checks the two destinations of a log call: the journal, written at once on the calling thread,
 * and the in-memory entries, filled only when the main thread processes events. A sink set in init
 * records journal writes in m_records, so tests compare the two sides. Logger::shared() outlives
 * each test, which is why init empties it before every row.
 */
#include <QtTest>
#include <mutex>
#include <thread>

#include "Platform/Logger.h"
#include "Platform/Journal.h"

using namespace tidvex;

namespace {
struct JournalRecord {
    journal::Priority priority;
    std::string message;
};
}  // namespace

class TestLogger : public QObject {
    Q_OBJECT
    std::mutex m_recordsMutex;
    // Filled by the sink on whichever thread logs, hence the lock there. Tests read it without the
    // lock, which holds only because any worker has been joined by then.
    std::vector<JournalRecord> m_records;

private Q_SLOTS:
    void init()
    {
        m_records.clear();
        journal::setSinkForTesting([this](journal::Priority p, const std::string& message) {
            std::lock_guard lock(m_recordsMutex);
            m_records.push_back({p, message});
        });
        // Entries still queued from an earlier test are delivered first; clearing before that
        // would let them show up in the next test.
        QCoreApplication::processEvents();
        Logger::shared().clearForTesting();
    }
    // The sink captures this, so it must not stay installed after the test object is gone.
    void cleanup() { journal::setSinkForTesting({}); }

    void levelsMapToJournalPriorities_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("priority");
        QTest::addColumn<bool>("kept");
        // Debug messages reach the journal but are not kept in memory.
        QTest::newRow("debug") << int(LogLevel::debug) << 7 << false;
        QTest::newRow("info") << int(LogLevel::info) << 6 << true;
        QTest::newRow("warning") << int(LogLevel::warning) << 5 << true;
        QTest::newRow("error") << int(LogLevel::error) << 3 << true;
    }
    void levelsMapToJournalPriorities()
    {
        QFETCH(int, level);
        QFETCH(int, priority);
        QFETCH(bool, kept);
        Logger::shared().log("entry", LogLevel(level), "test()");
        // The journal gets it at once, on the caller's thread.
        QCOMPARE(m_records.size(), size_t(1));
        QCOMPARE(int(m_records[0].priority), priority);
        QCoreApplication::processEvents();
        QCOMPARE(Logger::shared().entries().size(), size_t(kept ? 1 : 0));
        if (kept) {
            const LogEntry& e = Logger::shared().entries().front();
            QCOMPARE(e.message, std::string("entry"));
            QCOMPARE(e.source, std::string("test()"));
            QCOMPARE(int(e.level), level);
        }
    }

    void formatCharactersAreWrittenVerbatim()
    {
        // Passed through a printf-style call as the format, this text would be altered: "%%" would
        // shrink to "%" and "%s" would read a missing argument.
        const std::string message = "100% done %s %n %{public}s %%";
        Logger::shared().log(message, LogLevel::error, "test()");
        QCOMPARE(m_records.size(), size_t(1));
        QCOMPARE(m_records[0].message, message);
    }

    void keepsTheNewestThousand()
    {
        // One more than the limit of 1000, so exactly "message 0" is dropped, while the journal
        // still receives all 1001.
        for (int i = 0; i < 1001; ++i)
            Logger::shared().log("message " + std::to_string(i), LogLevel::info, "test()");
        QCoreApplication::processEvents();
        const auto& entries = Logger::shared().entries();
        QCOMPARE(entries.size(), size_t(1000));
        QCOMPARE(entries.front().message, std::string("message 1"));
        QCOMPARE(entries.back().message, std::string("message 1000"));
        QCOMPARE(m_records.size(), size_t(1001));
    }

    void backgroundEntriesArriveOnTheMainThread()
    {
        QSignalSpy spy(&Logger::shared(), &Logger::entriesChanged);
        std::thread worker([] { Logger::shared().log("from a worker", LogLevel::warning, "worker()"); });
        worker.join();
        // Written to the journal already, but not kept until the main thread has run.
        QCOMPARE(m_records.size(), size_t(1));
        QVERIFY(Logger::shared().entries().empty());
        // Runs the event loop until the queued entry arrives, which the join alone does not bring
        // about.
        QTRY_COMPARE(Logger::shared().entries().size(), size_t(1));
        QCOMPARE(Logger::shared().entries().front().message, std::string("from a worker"));
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
