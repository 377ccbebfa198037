/*
 * Converts the scan schedule to JSON and back, and words the time of the last run. Intervals and
 * categories are stored by their English titles and dates as seconds from a reference date, which
 * the two date helpers convert in opposite directions. fromJson() is strict: a missing or mistyped
 * required key gives no config at all, not a half-filled one. formattedLastRun() picks a unit by
 * the size of the gap and leaves the wording to ICU.
 */
#include "Models/ScheduleConfig.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cmath>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

namespace tidvex {
namespace Interval {
namespace {
struct Row {
    ScheduleInterval interval;
    std::string raw;
    int64_t seconds;
};
const std::array<Row, 8>& table()
{
    // Rows must follow the order of the enum, as rawValue() and seconds() index by its value. A
    // month counts as 30 days: 30 * 86,400 = 2,592,000. The titles are also the stored form, so a
    // changed one no longer matches saved settings.
    static const std::array<Row, 8> rows{{
        {ScheduleInterval::hours1, QT_TRANSLATE_NOOP("Tidvex", "Every Hour"), 3'600},
        {ScheduleInterval::hours3, QT_TRANSLATE_NOOP("Tidvex", "Every 3 Hours"), 10'800},
        {ScheduleInterval::hours6, QT_TRANSLATE_NOOP("Tidvex", "Every 6 Hours"), 21'600},
        {ScheduleInterval::hours12, QT_TRANSLATE_NOOP("Tidvex", "Every 12 Hours"), 43'200},
        {ScheduleInterval::daily, QT_TRANSLATE_NOOP("Tidvex", "Daily"), 86'400},
        {ScheduleInterval::weekly, QT_TRANSLATE_NOOP("Tidvex", "Weekly"), 604'800},
        {ScheduleInterval::biweekly, QT_TRANSLATE_NOOP("Tidvex", "Every 2 Weeks"), 1'209'600},
        {ScheduleInterval::monthly, QT_TRANSLATE_NOOP("Tidvex", "Monthly"), 2'592'000},
    }};
    return rows;
}
}  // namespace

const std::string& rawValue(ScheduleInterval interval) { return table()[size_t(interval)].raw; }
int64_t seconds(ScheduleInterval interval) { return table()[size_t(interval)].seconds; }

const std::vector<ScheduleInterval>& allCases()
{
    static const std::vector<ScheduleInterval> cases = [] {
        std::vector<ScheduleInterval> v;
        for (const auto& r : table())
            v.push_back(r.interval);
        return v;
    }();
    return cases;
}

std::optional<ScheduleInterval> fromRawValue(std::string_view raw)
{
    for (const auto& r : table())
        if (r.raw == raw)
            return r.interval;
    return std::nullopt;
}
}  // namespace Interval

double secondsSinceReferenceDate(Date date)
{
    using namespace std::chrono;
    // A double near today's Unix time (about 1.7e9) has steps of roughly 0.24 microseconds, so
    // finer digits of the clock are lost.
    const double unixSeconds = duration<double>(date.time_since_epoch()).count();
    return unixSeconds - double(kReferenceDateOffset);
}

Date dateFromReferenceSeconds(double seconds)
{
    using namespace std::chrono;
    const double unixSeconds = seconds + double(kReferenceDateOffset);
    // The cast cuts toward zero to the clock's tick, so a date written and read back may differ by
    // a tiny fraction of a second.
    return Date(duration_cast<system_clock::duration>(duration<double>(unixSeconds)));
}

QByteArray ScheduleConfig::toJson() const
{
    QJsonObject o;
    o["isEnabled"] = isEnabled;
    o["interval"] = QString::fromStdString(Interval::rawValue(interval));
    o["autoClean"] = autoClean;
    o["autoPurge"] = autoPurge;
    QJsonArray categories;
    for (auto c : categoriesToScan)
        categories.append(QString::fromStdString(Category::rawValue(c)));
    o["categoriesToScan"] = categories;
    // An absent date leaves its key out, which readDate() reads back as absent.
    if (lastRunDate)
        o["lastRunDate"] = secondsSinceReferenceDate(*lastRunDate);
    if (nextRunDate)
        o["nextRunDate"] = secondsSinceReferenceDate(*nextRunDate);
    o["notifyOnCompletion"] = notifyOnCompletion;
    // The cast selects the 64-bit integer form of the JSON value; as a double, sizes above 2^53
    // could lose their last digits.
    o["minimumCleanSize"] = qint64(minimumCleanSize);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

namespace {

bool readBool(const QJsonObject& o, const char* key, bool& out)
{
    // The type is checked first because toBool() gives false for anything that is not a boolean,
    // so 1 or "true" would quietly read as false. On failure the output keeps its value.
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isBool())
        return false;
    out = v.toBool();
    return true;
}

// Present-and-null and absent both leave the date absent; any other non-number fails.
bool readDate(const QJsonObject& o, const char* key, OptionalDate& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
        out.reset();
        return true;
    }
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return false;
    out = dateFromReferenceSeconds(v.toDouble());
    return true;
}

}  // namespace

std::optional<ScheduleConfig> ScheduleConfig::fromJson(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    // Valid JSON that is not an object, such as an array, is refused as well.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    ScheduleConfig c;
    if (!readBool(o, "isEnabled", c.isEnabled))
        return std::nullopt;
    const QJsonValue interval = o.value("interval");
    if (!interval.isString())
        return std::nullopt;
    auto parsedInterval = Interval::fromRawValue(interval.toString().toStdString());
    if (!parsedInterval)
        return std::nullopt;
    c.interval = *parsedInterval;
    if (!readBool(o, "autoClean", c.autoClean) || !readBool(o, "autoPurge", c.autoPurge))
        return std::nullopt;
    const QJsonValue categories = o.value("categoriesToScan");
    if (!categories.isArray())
        return std::nullopt;
    // Cleared so that the stored list replaces the default one instead of adding to it. An empty
    // array gives an empty list, and the stored order and repeats are kept.
    c.categoriesToScan.clear();
    for (const auto& entry : categories.toArray()) {
        if (!entry.isString())
            return std::nullopt;
        // One unknown title rejects the whole config rather than dropping that category.
        auto category = Category::fromRawValue(entry.toString().toStdString());
        if (!category)
            return std::nullopt;
        c.categoriesToScan.push_back(*category);
    }
    if (!readDate(o, "lastRunDate", c.lastRunDate) || !readDate(o, "nextRunDate", c.nextRunDate))
        return std::nullopt;
    if (!readBool(o, "notifyOnCompletion", c.notifyOnCompletion))
        return std::nullopt;
    const QJsonValue minimum = o.value("minimumCleanSize");
    if (!minimum.isDouble())
        return std::nullopt;
    // The double serves only for the checks. The bounds are -2^63, which fits and is allowed, and
    // 2^63, which is one too many and is not; 1.5 fails the comparison with its truncated value.
    const double m = minimum.toDouble();
    // An integer is required; a fraction or a number beyond 64 bits is not a byte count.
    if (!std::isfinite(m) || std::trunc(m) != m || m < -9.2233720368547758e18 || m >= 9.2233720368547758e18)
        return std::nullopt;
    // Read from the JSON value and not from the double, so an integer above 2^53 keeps its exact
    // digits.
    c.minimumCleanSize = minimum.toInteger();
    return c;
}

QString ScheduleConfig::formattedLastRun(Date now) const
{
    if (!lastRunDate)
        return QCoreApplication::translate("Tidvex", "Never");
    using namespace std::chrono;
    const double delta = duration<double>(*lastRunDate - now).count();  // negative: past
    const double magnitude = std::fabs(delta);
    UDateRelativeUnit unit;
    double value;
    // Each limit is where the next unit reaches 1, so only seconds can come out as 0. Ten days are
    // 864,000 s: past the 604,800 of the days branch and below 2,592,000, so weeks, at 1.43.
    if (magnitude < 60) {
        unit = UDAT_RELATIVE_SECONDS;
        value = magnitude;
    } else if (magnitude < 3600) {
        unit = UDAT_RELATIVE_MINUTES;
        value = magnitude / 60;
    } else if (magnitude < 86400) {
        unit = UDAT_RELATIVE_HOURS;
        value = magnitude / 3600;
    } else if (magnitude < 7 * 86400) {
        unit = UDAT_RELATIVE_DAYS;
        value = magnitude / 86400;
    } else if (magnitude < 30 * 86400) {
        unit = UDAT_RELATIVE_WEEKS;
        value = magnitude / (7 * 86400);
    } else if (magnitude < 365 * 86400) {
        unit = UDAT_RELATIVE_MONTHS;
        value = magnitude / (30 * 86400);
    } else {
        unit = UDAT_RELATIVE_YEARS;
        value = magnitude / (365 * 86400);
    }
    // Whole units only, cut down: 1.43 weeks reads as 1, and 90 minutes as 1 hour.
    value = std::floor(value);
    // ICU calls do nothing when handed a failed status, so it has to start as U_ZERO_ERROR. The
    // null argument lets ICU create the locale's own number format.
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale::getDefault(), nullptr, UDAT_STYLE_SHORT,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString text;
    // The value carries no sign, so the direction alone tells past from future. A gap of exactly
    // zero counts as future.
    formatter.format(value, delta < 0 ? UDAT_DIRECTION_LAST : UDAT_DIRECTION_NEXT, unit, text, status);
    if (U_FAILURE(status))
        return {};
    // toUTF8String() appends to its target, so the string must start empty.
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

}  // namespace tidvex
