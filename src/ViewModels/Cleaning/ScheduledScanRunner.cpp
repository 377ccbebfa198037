/*
 * Scans the configured categories one at a time through the cleaning store. start opens a new
 * results generation and clears the old results, then next posts one category and is called again
 * from its completion until the list runs out. The generation number taken at the start is
 * compared at each step, and a mismatch ends the run without storing or notifying. The last step
 * sets the total, then cleans and notifies as configured.
 */
#include "ViewModels/Cleaning/ScheduledScanRunner.h"

#include <QPointer>
#include <vector>

#include "Platform/ByteCountFormatter.h"
#include "Platform/Localization.h"
#include "Services/SchedulerService.h"
#include "ViewModels/Cleaning/CleaningStore.h"

namespace tidvex {

// The state of one run, kept alive by the pending completion that holds a shared pointer to it.
struct ScheduledScanRunner::Run {
    std::vector<CleaningCategory> categories;
    size_t next = 0;
    int64_t total = 0;
    uint64_t generation = 0;
};

ScheduledScanRunner::ScheduledScanRunner(CleaningStore& cleaning, SchedulerService& scheduler, Notify notify,
                                         QObject* parent)
    : QObject(parent), m_cleaning(cleaning), m_scheduler(scheduler), m_notify(std::move(notify))
{
}

void ScheduledScanRunner::runScheduledScan()
{
    // A scheduled scan that comes due during a user's scan or clean waits for its end.
    QPointer<ScheduledScanRunner> self(this);
    // The guarded pointer covers a runner destroyed while the call waits.
    m_cleaning.whenNotBusy([self] {
        if (self)
            self->start();
    });
}

void ScheduledScanRunner::start()
{
    auto run = std::make_shared<Run>();
    // Copied, so a change to the schedule during the run does not alter the categories being
    // walked.
    run->categories = m_scheduler.config().categoriesToScan;
    run->generation = m_cleaning.beginResultsGeneration();
    m_cleaning.clearOverlays();
    m_cleaning.clearResults();
    next(run);
}

void ScheduledScanRunner::next(const std::shared_ptr<Run>& run)
{
    CleaningStore& store = m_cleaning;
    // A scan started since then owns the results; this run gives way.
    if (run->generation != store.m_resultsGeneration)
        return;
    if (run->next < run->categories.size()) {
        const CleaningCategory category = run->categories[run->next++];
        QPointer<ScheduledScanRunner> self(this);
        // The background part holds its own copies of the engine pointer and category and uses
        // neither the runner nor the store. The completion does the storing.
        store.runInBackground(
            store.m_workPool, [engine = store.m_scanEngine, category] { return engine->scanCategory(category, {}); },
            [self, run, category](CleaningStore& s, CategoryResult result) {
                // Checked again here because the generation can change while the category is being
                // scanned.
                if (!self || run->generation != s.m_resultsGeneration)
                    return;
                // Read before the result is moved into the store.
                run->total += result.totalSize;
                result.category = category;
                s.storeResult(std::move(result));
                self->next(run);
            });
        return;
    }
    store.setTotalJunkSize(run->total);
    // The configuration is read at the end, so cleaning and notification follow the settings as
    // they stand now, not as they stood at the start.
    const ScheduleConfig& config = m_scheduler.config();
    const bool notify = config.notifyOnCompletion;
    // A total equal to the minimum is enough to clean.
    if (config.autoClean && run->total >= config.minimumCleanSize)
        store.cleanAll();
    if (notify)
        sendNotification(run->total);
}

void ScheduledScanRunner::sendNotification(int64_t freed)
{
    const QString body =
        format(Tidvex::tr("Found %@ of junk files."), {QString::fromStdString(formatFileBytes(freed))});
    if (m_notify)
        m_notify(QStringLiteral("Tidvex"), body);
}

}  // namespace tidvex
