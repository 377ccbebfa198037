/*
 * Moves the first-run pages and decides when the walk-through ends. appeared() starts a repeating
 * one-second job whose tick() calls refreshFda() on the permission page; once access is seen, that
 * schedules a single delayed advance(1). Buttons and the delayed move share advance(), which
 * clamps the page and emits pageChanged for everything derived from it. Outside effects go through
 * m_services, whose function members may be empty and are tested before each call.
 */
#include "ViewModels/Onboarding/OnboardingViewModel.h"
#include "ViewModels/Palette.h"

#include <QPointer>
#include <algorithm>


namespace tidvex {

using namespace std::chrono_literals;

std::optional<OnboardingViewModel::Page> OnboardingViewModel::pageFromRaw(int raw)
{
    if (raw < welcome || raw > ready)
        return std::nullopt;
    return Page(raw);
}

QColor OnboardingViewModel::tintFor(Page page)
{
    switch (page) {
    case welcome:
        return palette::blue();
    case mission:
        return palette::purple();
    case permission:
        return palette::orange();
    case ready:
        return palette::green();
    }
    // tint() casts a plain int to Page, so a value outside the four pages still needs a colour
    // here.
    return palette::blue();
}

OnboardingViewModel::OnboardingViewModel(QObject* parent)
    : OnboardingViewModel(OnboardingServices::current(), parent)
{
}

// The set is copied, so installing another one later does not affect an existing object. Its
// scheduler pointer is only borrowed and must stay valid until the destructor has cancelled the
// jobs.
OnboardingViewModel::OnboardingViewModel(OnboardingServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
}

OnboardingViewModel::~OnboardingViewModel()
{
    // The pending jobs hold this object only weakly; dropping them keeps the scheduler tidy.
    if (m_pollTimer)
        scheduler().cancel(*m_pollTimer);
    // The job clears this handle as it fires, so a value here means that the move is still
    // pending.
    if (m_autoAdvance)
        scheduler().cancel(*m_autoAdvance);
}

DelayScheduler& OnboardingViewModel::scheduler() const
{
    return m_services.scheduler ? *m_services.scheduler : DelayScheduler::main();
}

void OnboardingViewModel::setIsComplete(bool value)
{
    if (m_isComplete == value)
        return;
    m_isComplete = value;
    Q_EMIT isCompleteChanged();
}

QString OnboardingViewModel::leadingTitle() const
{
    // QT_TRANSLATE_NOOP only marks the text for extraction and returns it unchanged. The result is
    // the English key, which the caller has to translate.
    return m_page == welcome ? QStringLiteral(QT_TRANSLATE_NOOP("Tidvex", "Skip")) : QStringLiteral(QT_TRANSLATE_NOOP("Tidvex", "Back"));
}

QString OnboardingViewModel::trailingTitle() const
{
    switch (m_page) {
    case permission:
        return QStringLiteral(QT_TRANSLATE_NOOP("Tidvex", "Continue"));
    case ready:
        return QStringLiteral(QT_TRANSLATE_NOOP("Tidvex", "Start"));
    default:
        return QStringLiteral(QT_TRANSLATE_NOOP("Tidvex", "Next"));
    }
}

void OnboardingViewModel::appeared()
{
    if (m_services.triggerRegistration)
        m_services.triggerRegistration();
    refreshFda();
    // Registration and the first reading repeat on each appearance, but a running clock is kept,
    // so two calls in a row do not double the ticks.
    if (m_pollTimer)
        return;
    QPointer<OnboardingViewModel> self(this);
    m_pollTimer = scheduler().schedule(
        1000ms,
        [self] {
            if (self)
                self->tick();
        },
        true);
}

void OnboardingViewModel::disappeared()
{
    if (m_pollTimer) {
        scheduler().cancel(*m_pollTimer);
        m_pollTimer.reset();
    }
}

void OnboardingViewModel::tick()
{
    // Only the permission page re-reads access; elsewhere a tick does nothing.
    if (m_page == permission)
        refreshFda();
}

void OnboardingViewModel::refreshFda()
{
    // Without a probe, access counts as missing.
    const bool granted = m_services.hasFullDiskAccess && m_services.hasFullDiskAccess();
    if (granted != m_hasFda) {
        m_hasFda = granted;
        Q_EMIT hasFdaChanged();
        // Losing access plays nothing.
        if (granted && m_services.playLevelChange)
            m_services.playLevelChange();
    }
    if (!granted)
        return;
    // The flag keeps later readings from queuing a second move while one is pending. If a tick at
    // 3000 ms sees access, the move comes at 3800 ms, and a manual refresh between the two adds
    // nothing.
    if (m_page != permission || m_autoAdvanceScheduled)
        return;
    setAutoAdvanceScheduled(true);
    QPointer<OnboardingViewModel> self(this);
    m_autoAdvance = scheduler().schedule(800ms, [self] {
        if (!self)
            return;
        self->m_autoAdvance.reset();
        // A move made by hand in the meantime wins; the pending one then does nothing.
        if (self->m_page == permission)
            self->advance(1);
        // Cleared whether or not the page moved, so a later reading with access on the permission
        // page can schedule a new move.
        self->setAutoAdvanceScheduled(false);
    });
}

void OnboardingViewModel::setAutoAdvanceScheduled(bool value)
{
    if (m_autoAdvanceScheduled == value)
        return;
    m_autoAdvanceScheduled = value;
    Q_EMIT autoAdvanceScheduledChanged();
}

void OnboardingViewModel::openSettings()
{
    if (m_services.openUrl)
        m_services.openUrl(QString::fromLatin1(settingsUrl));
    // The reveal holds nothing of this object: it still runs if the onboarding has gone.
    auto reveal = m_services.revealAppInFinder;
    scheduler().schedule(500ms, [reveal] {
        if (reveal)
            reveal();
    });
    // Set on the first call and not taken back, so the signal fires once per object.
    if (!m_hasOpenedSettings) {
        m_hasOpenedSettings = true;
        Q_EMIT hasOpenedSettingsChanged();
    }
}

void OnboardingViewModel::revealAppInFinder()
{
    if (m_services.revealAppInFinder)
        m_services.revealAppInFinder();
}

void OnboardingViewModel::resetPermissions()
{
    // The old entry has to go before the new registration, or the reset would remove what was just
    // listed. The result is ignored; m_hasFda changes only with the next reading.
    if (m_services.resetFullDiskAccess)
        m_services.resetFullDiskAccess();
    if (m_services.triggerRegistration)
        m_services.triggerRegistration();
}

void OnboardingViewModel::advance(int by)
{
    // From ready (3), advance(1) clamps to 3 and returns, with no haptic, direction change or
    // signal.
    const int target = std::clamp(m_page + by, int(welcome), int(ready));
    if (target == m_page)
        return;
    if (m_services.playAlignment)
        m_services.playAlignment();
    // direction shares pageChanged with page, so it is set before the signal for the view to read
    // a matching pair.
    m_direction = by < 0 ? -1 : 1;
    m_page = target;
    Q_EMIT pageChanged();
}

void OnboardingViewModel::leadingAction()
{
    // Skip completes without asking for a scan, even when access is present.
    if (m_page == welcome)
        setIsComplete(true);
    else
        advance(-1);
}

void OnboardingViewModel::trailingAction()
{
    if (m_page != ready) {
        advance(1);
        return;
    }
    // "Hit Start to run your first Smart Scan." shows only with access, and then Start does
    // so; without access Start only opens the dashboard.
    if (m_hasFda && m_services.requestSmartScan)
        m_services.requestSmartScan();
    // Completion comes last: its signal lets the main window appear, and that window takes the
    // scan request as it does, so the request must already be set.
    setIsComplete(true);
}

}  // namespace tidvex
