#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace tidvex {

class CleaningStore;
class SchedulerService;

// Runs the scan the scheduler asks for: the configured categories one after another into
// the cleaning store's results, then the automatic clean and the notification the schedule
// asks for. A scan that comes due while the user scans or cleans waits for its end; a scan
// the user starts meanwhile owns the results, and this one gives way. Main thread only.
class ScheduledScanRunner : public QObject {
    Q_OBJECT

public:
    using Notify = std::function<void(const QString& title, const QString& body)>;

    // `cleaning` and `scheduler` must outlive the runner.
    ScheduledScanRunner(CleaningStore& cleaning, SchedulerService& scheduler, Notify notify,
                        QObject* parent = nullptr);

    void runScheduledScan();
    void sendNotification(int64_t freed);

private:
    struct Run;

    void start();
    void next(const std::shared_ptr<Run>& run);

    CleaningStore& m_cleaning;
    SchedulerService& m_scheduler;
    Notify m_notify;
};

}  // namespace tidvex
