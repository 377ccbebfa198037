#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Models/CleaningCategory.h"
#include "Models/Date.h"

namespace tidvex {

// How often a scheduled scan runs. The raw value is the display title and the stored form.
enum class ScheduleInterval { hours1, hours3, hours6, hours12, daily, weekly, biweekly, monthly };

namespace Interval {
const std::string& rawValue(ScheduleInterval interval);
inline const std::string& id(ScheduleInterval interval) { return rawValue(interval); }
// Length of one interval in seconds (a month counts as 30 days).
int64_t seconds(ScheduleInterval interval);
const std::vector<ScheduleInterval>& allCases();
std::optional<ScheduleInterval> fromRawValue(std::string_view raw);
}  // namespace Interval

// The user's scheduled-scan settings and the scheduler's two run dates, stored as JSON under
// "Tidvex.ScheduleConfig". Dates are written as seconds since 2001-01-01 00:00:00 UTC.
struct ScheduleConfig {
    bool isEnabled = false;
    ScheduleInterval interval = ScheduleInterval::daily;
    bool autoClean = false;
    bool autoPurge = false;  // stored and carried along; nothing acts on it
    std::vector<CleaningCategory> categoriesToScan = Category::scannable();
    OptionalDate lastRunDate;
    OptionalDate nextRunDate;
    bool notifyOnCompletion = true;
    int64_t minimumCleanSize = 104'857'600;  // 100 MiB

    QByteArray toJson() const;
    // Strict: every key but the two dates is required with its exact type; a title that is
    // not exactly one of the known ones fails the whole record. Unknown keys are ignored.
    static std::optional<ScheduleConfig> fromJson(const QByteArray& data);

    // "Never", or the last run relative to `now` in abbreviated units ("2 hr. ago").
    QString formattedLastRun(Date now) const;

    friend bool operator==(const ScheduleConfig&, const ScheduleConfig&) = default;
};

// Seconds between the Unix epoch and 2001-01-01, the reference date of the stored form.
constexpr int64_t kReferenceDateOffset = 978'307'200;
double secondsSinceReferenceDate(Date date);
Date dateFromReferenceSeconds(double seconds);

}  // namespace tidvex
