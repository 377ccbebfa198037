/*
 * Plays the looping Full Disk Access demo by scheduling a whole cycle of timed frame changes at
 * once and deriving the rows from the current frame. appeared() drops leftover jobs and calls
 * cycle(), which queues one job per entry of steps() plus a restart job that calls cycle() again.
 * The jobs share m_isActive and m_pending with disappeared(), which clears both to end the loop.
 * Rows are not stored: rows() rebuilds them from m_frame, so frameChanged covers both properties.
 */
#include "ViewModels/Onboarding/FDADemoViewModel.h"

#include <QPointer>
#include <QVariantMap>

#include "ViewModels/Onboarding/OnboardingServices.h"

namespace tidvex {

using namespace std::chrono_literals;

namespace {

// A set without a scheduler falls back to the main one, so the constructor can bind its reference
// without a null check.
DelayScheduler& currentScheduler()
{
    DelayScheduler* scheduler = OnboardingServices::current().scheduler;
    return scheduler ? *scheduler : DelayScheduler::main();
}

}  // namespace

const std::vector<FDADemoViewModel::Step>& FDADemoViewModel::steps()
{
    // Times count from the start of the cycle, not from the step before: the switch turns on at
    // 1500 ms and the check follows 800 ms later, at 2300 ms. The last step must stay below
    // cycleLength, because cycle() relies on every step having run by the restart.
    static const std::vector<Step> table{
        {idle, 0ms}, {highlight, 600ms}, {toggleOn, 1500ms}, {granted, 2300ms}, {hold, 2700ms}};
    return table;
}

std::optional<FDADemoViewModel::Frame> FDADemoViewModel::frameFromRaw(int raw)
{
    if (raw < idle || raw > hold)
        return std::nullopt;
    return Frame(raw);
}

std::vector<FDADemoViewModel::DemoRow> FDADemoViewModel::rowsFor(Frame frame)
{
    // The switch stays on from toggleOn to the end, while the check waits for granted. In toggleOn
    // the row is thus granted but has no check yet, and granted and hold give identical rows.
    const bool on = frame == toggleOn || frame == granted || frame == hold;
    DemoRow finder{QStringLiteral("Finder"), QStringLiteral("macwindow"), true, false};
    DemoRow tidvex{QStringLiteral("Tidvex"), QStringLiteral("sparkles"), on, true};
    tidvex.highlighted = frame == highlight;
    tidvex.checkShown = frame == granted || frame == hold;
    DemoRow terminal{QStringLiteral("Terminal"), QStringLiteral("terminal"), true, false};
    return {finder, tidvex, terminal};
}

FDADemoViewModel::FDADemoViewModel(QObject* parent) : FDADemoViewModel(currentScheduler(), parent) {}

FDADemoViewModel::FDADemoViewModel(DelayScheduler& scheduler, QObject* parent)
    : QObject(parent), m_scheduler(scheduler)
{
}

FDADemoViewModel::~FDADemoViewModel()
{
    // The jobs hold only a weak pointer and would do nothing after this, but cancelling takes them
    // off the scheduler, which must outlive this object.
    cancelPending();
}

QVariantList FDADemoViewModel::rows() const
{
    QVariantList list;
    for (const DemoRow& row : rowsFor(Frame(m_frame)))
        list << QVariantMap{{"name", row.name},           {"systemImage", row.systemImage},
                            {"granted", row.granted},     {"isTidvex", row.isTidvex},
                            {"highlighted", row.highlighted}, {"checkShown", row.checkShown}};
    return list;
}

void FDADemoViewModel::setReduceMotion(bool value)
{
    if (m_reduceMotion == value)
        return;
    m_reduceMotion = value;
    Q_EMIT reduceMotionChanged();
}

void FDADemoViewModel::setFrame(Frame frame)
{
    // Rows are bound to the same signal, so skipping an unchanged frame also spares the view a
    // rebuild of the list.
    if (m_frame == frame)
        return;
    m_frame = frame;
    Q_EMIT frameChanged();
}

void FDADemoViewModel::setActive(bool value)
{
    if (m_isActive == value)
        return;
    m_isActive = value;
    Q_EMIT isActiveChanged();
}

void FDADemoViewModel::cancelPending()
{
    // The list can still hold handles of steps that ran earlier in the cycle, so cancel() is
    // called on those as well.
    for (DelayScheduler::Handle handle : m_pending)
        m_scheduler.cancel(handle);
    m_pending.clear();
}

void FDADemoViewModel::appeared()
{
    // Under reduce motion the end state is set directly and no job is scheduled.
    if (m_reduceMotion) {
        setFrame(hold);
        return;
    }
    setActive(true);
    // A cycle of an earlier visit must not run alongside the new one.
    cancelPending();
    cycle();
}

void FDADemoViewModel::disappeared()
{
    // The flag falls before the jobs are cancelled, and each job checks it too. The frame stays
    // where it was until the next appearance.
    setActive(false);
    cancelPending();
}

void FDADemoViewModel::cycle()
{
    if (!m_isActive || m_reduceMotion)
        return;
    m_pending.clear();  // the jobs of the cycle before have all run
    QPointer<FDADemoViewModel> self(this);
    for (const Step& step : steps())
        m_pending.push_back(m_scheduler.schedule(step.at, [self, frame = step.frame] {
            if (self && self->m_isActive)
                self->setFrame(frame);
        }));
    // The restart comes 2000 ms after the hold step (4700 - 2700), which is how long the end state
    // stands. It sets idle itself, so the next cycle's 0 ms step finds the frame unchanged and
    // emits nothing.
    m_pending.push_back(m_scheduler.schedule(cycleLength, [self] {
        if (!self || !self->m_isActive)
            return;
        self->setFrame(idle);
        self->cycle();
    }));
}

}  // namespace tidvex
