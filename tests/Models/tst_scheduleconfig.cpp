/*
 * Checks the schedule settings: their defaults, the interval table, the JSON form and the text for
 * the last run. toJson() and fromJson() are tested as a pair, and decoding is all or nothing: one
 * missing or mistyped member yields no config instead of a default for that member. The two dates
 * are the exception, as they may be absent or null. The decoding table starts from a valid default
 * config and changes one key per row, so a failure points to that key.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "Models/ScheduleConfig.h"

using namespace tidvex;
using namespace std::chrono;

namespace {
// Text that does not parse gives an empty object here, not an error, so a broken document shows up
// as missing keys.
QJsonObject objectOf(const QByteArray& data) { return QJsonDocument::fromJson(data).object(); }
QByteArray dataOf(const QJsonObject& o) { return QJsonDocument(o).toJson(); }
}  // namespace

class TestScheduleConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults()
    {
        ScheduleConfig c;
        QVERIFY(!c.isEnabled);
        QCOMPARE(c.interval, ScheduleInterval::daily);
        QCOMPARE(c.categoriesToScan, Category::scannable());
        QVERIFY(c.notifyOnCompletion);
        // 100 * 1024 * 1024 bytes, counted in binary units.
        QCOMPARE(c.minimumCleanSize, int64_t(104857600));
        QVERIFY(!c.lastRunDate && !c.nextRunDate);
    }

    void intervalTable()
    {
        QCOMPARE(Interval::allCases().size(), size_t(8));
        // A month is a fixed 30 days: 30 * 86400 = 2592000. Two weeks are 14 * 86400 = 1209600.
        QCOMPARE(Interval::seconds(ScheduleInterval::monthly), int64_t(2592000));
        QCOMPARE(Interval::seconds(ScheduleInterval::biweekly), int64_t(1209600));
        QCOMPARE(Interval::rawValue(ScheduleInterval::hours3), std::string("Every 3 Hours"));
        for (auto i : Interval::allCases())
            QCOMPARE(Interval::fromRawValue(Interval::rawValue(i)), std::optional(i));
        QVERIFY(!Interval::fromRawValue("daily"));
    }

    void withoutDatesHasSevenMembersAndRoundTrips()
    {
        ScheduleConfig c;
        c.isEnabled = true;
        c.interval = ScheduleInterval::weekly;
        // The repeated category is deliberate: the list must come back with both entries, so it
        // cannot be stored as a set.
        c.categoriesToScan = {CleaningCategory::trashBins, CleaningCategory::trashBins};
        const QByteArray data = c.toJson();
        // Unset dates are left out rather than written as null; with both set there would be nine
        // members.
        QCOMPARE(objectOf(data).size(), 7);
        QVERIFY(!objectOf(data).contains("lastRunDate"));
        QCOMPARE(ScheduleConfig::fromJson(data), std::optional(c));
    }

    void datesUseTheReferenceEpochAndRoundTrip()
    {
        ScheduleConfig c;
        // 2001-01-01T00:00:10.5Z
        c.lastRunDate = system_clock::time_point(seconds(978307210) + milliseconds(500));
        c.nextRunDate = system_clock::now();
        const QJsonObject o = objectOf(c.toJson());
        // The reference date 2001-01-01 is 978307200 seconds after 1970, so 978307210.5 is written
        // as 10.5. That value is exact in binary, which is why this date can be compared for
        // equality below.
        QCOMPARE(o.value("lastRunDate").toDouble(), 10.5);
        auto back = ScheduleConfig::fromJson(c.toJson());
        QVERIFY(back);
        QCOMPARE(back->lastRunDate, c.lastRunDate);
        // The current time goes through a double of seconds since 2001, where neighbouring values
        // lie about 0.12 microseconds apart. Finer clock ticks are lost, so equality would be too
        // strict.
        const auto drift = *back->nextRunDate - *c.nextRunDate;
        QVERIFY(drift < microseconds(1) && drift > -microseconds(1));
    }

    void strictDecoding_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined: remove the key
        QTest::addColumn<bool>("decodes");
        QTest::newRow("missing notify") << "notifyOnCompletion" << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("missing isEnabled") << "isEnabled" << QJsonValue(QJsonValue::Undefined) << false;
        // JSON numbers are not converted to bool, not even 1.
        QTest::newRow("bool as number") << "autoClean" << QJsonValue(1) << false;
        QTest::newRow("interval lower case") << "interval" << QJsonValue("daily") << false;
        QTest::newRow("category lower case")
            << "categoriesToScan" << QJsonValue(QJsonArray{"system junk"}) << false;
        // Neither category is in scannable(), yet both decode: the names are checked against the
        // whole category table.
        QTest::newRow("smart scan accepted")
            << "categoriesToScan" << QJsonValue(QJsonArray{"Smart Scan", "Purgeable Space"}) << true;
        QTest::newRow("null date is absent") << "lastRunDate" << QJsonValue(QJsonValue::Null) << true;
        QTest::newRow("date as string") << "nextRunDate" << QJsonValue("2026-01-01") << false;
        QTest::newRow("fractional size") << "minimumCleanSize" << QJsonValue(1.5) << false;
        QTest::newRow("size as string") << "minimumCleanSize" << QJsonValue("100") << false;
        QTest::newRow("unknown key ignored") << "somethingElse" << QJsonValue(42) << true;
    }
    void strictDecoding()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, decodes);
        QJsonObject o = objectOf(ScheduleConfig().toJson());
        if (value.isUndefined())
            o.remove(key);
        else
            o.insert(key, value);
        QCOMPARE(ScheduleConfig::fromJson(dataOf(o)).has_value(), decodes);
    }

    void notJsonFails()
    {
        QVERIFY(!ScheduleConfig::fromJson("{not json"));
        // Valid JSON is not enough; the top level has to be an object.
        QVERIFY(!ScheduleConfig::fromJson("[]"));
        QVERIFY(!ScheduleConfig::fromJson(""));
    }

    void formattedLastRun()
    {
        ScheduleConfig c;
        const auto now = system_clock::now();
        QCOMPARE(c.formattedLastRun(now), QString("Never"));
        // The same now is passed to the call, so the gap is exactly two hours however slowly the
        // test runs.
        c.lastRunDate = now - hours(2);
        const QString text = c.formattedLastRun(now);
        QVERIFY2(text.contains("2") && text.contains("ago"), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestScheduleConfig)
#include "tst_scheduleconfig.moc"
