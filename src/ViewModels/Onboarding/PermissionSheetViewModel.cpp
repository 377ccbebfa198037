/*
 * Turns the permission coordinator's state into what the sheet shows, and passes the sheet's
 * buttons back to it. Nothing derived is cached: body() reads the coordinator on each call, and
 * the button, header symbol and caption follow from it. setCoordinator() relays the coordinator's
 * signals as this object's own, so the view re-reads those values. Without a coordinator the
 * getters fall back to a plain request with no paths.
 */
#include "ViewModels/Onboarding/PermissionSheetViewModel.h"

#include <chrono>

#include "Platform/DelayScheduler.h"
#include "Platform/Localization.h"
#include "Services/FullDiskAccessManager.h"
#include "Services/Haptics.h"

namespace tidvex {

PermissionSheetViewModel::Actions PermissionSheetViewModel::standardActions()
{
    Actions actions;
    actions.revealApp = [] { FullDiskAccessManager::shared().revealAppInFinder(); };
    actions.relaunch = [] { FullDiskAccessManager::shared().relaunchApp(); };
    actions.alignmentHaptic = [] { Haptics::player().performAlignment(); };
    return actions;
}

// With no scheduler of its own, retry() uses the coordinator's.
PermissionSheetViewModel::PermissionSheetViewModel(QObject* parent)
    : QObject(parent), m_actions(standardActions()), m_scheduler(nullptr)
{
}

PermissionSheetViewModel::PermissionSheetViewModel(Actions actions, DelayScheduler& scheduler, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)), m_scheduler(&scheduler)
{
}

void PermissionSheetViewModel::setCoordinator(PermissionCoordinator* coordinator)
{
    if (m_coordinator == coordinator)
        return;
    // The old coordinator is disconnected before the pointer changes; otherwise its signals would
    // keep refreshing a sheet that shows another one's state.
    if (m_coordinator)
        disconnect(m_coordinator, nullptr, this, nullptr);
    m_coordinator = coordinator;
    if (coordinator) {
        connect(coordinator, &PermissionCoordinator::hasFullDiskAccessChanged, this,
                &PermissionSheetViewModel::stateChanged);
        connect(coordinator, &PermissionCoordinator::needsRelaunchChanged, this,
                &PermissionSheetViewModel::stateChanged);
        connect(coordinator, &PermissionCoordinator::contextChanged, this,
                &PermissionSheetViewModel::headlineChanged);
        connect(coordinator, &PermissionCoordinator::failedItemPathsChanged, this,
                &PermissionSheetViewModel::pathsChanged);
    }
    // All four signals are sent even when the new coordinator is null, since every derived value
    // may differ from the previous one's.
    Q_EMIT coordinatorChanged();
    Q_EMIT stateChanged();
    Q_EMIT headlineChanged();
    Q_EMIT pathsChanged();
}

PermissionSheetViewModel::Body PermissionSheetViewModel::body() const
{
    if (!m_coordinator)
        return Body::Request;
    // The order matters: access that already works wins over a pending relaunch, so Relaunch shows
    // only while this process still reads no access.
    if (m_coordinator->hasFullDiskAccess())
        return Body::Granted;
    if (m_coordinator->needsRelaunch())
        return Body::Relaunch;
    return Body::Request;
}

PermissionSheetViewModel::PrimaryButton PermissionSheetViewModel::primaryButton() const
{
    switch (body()) {
    case Body::Granted:
        // With access there is nothing left to press.
        return PrimaryButton::NoButton;
    case Body::Relaunch:
        return PrimaryButton::RelaunchButton;
    case Body::Request:
        break;
    }
    return PrimaryButton::RetryButton;
}

bool PermissionSheetViewModel::granted() const
{
    return body() == Body::Granted;
}

QString PermissionSheetViewModel::headerSymbol() const
{
    return granted() ? QStringLiteral("checkmark.shield.fill") : QStringLiteral("lock.shield.fill");
}

QString PermissionSheetViewModel::caption() const
{
    switch (body()) {
    case Body::Granted:
        return Tidvex::tr("Access granted. Retrying…");
    case Body::Relaunch:
        return Tidvex::tr("Access granted — relaunch to apply");
    case Body::Request:
        break;
    }
    return Tidvex::tr("1-tap setup. We'll detect the change automatically.");
}

QString PermissionSheetViewModel::headline() const
{
    return m_coordinator ? m_coordinator->headline() : PermissionCoordinator::PromptContext::general().headline();
}

QStringList PermissionSheetViewModel::shownPaths() const
{
    // mid() returns the whole list when it is shorter than the limit.
    return m_coordinator ? m_coordinator->failedItemPaths().mid(0, shownPathLimit) : QStringList();
}

int PermissionSheetViewModel::morePathCount() const
{
    const qsizetype count = m_coordinator ? m_coordinator->failedItemPaths().size() : 0;
    // Two paths over shownPathLimit give 2; a list below the limit gives a negative difference,
    // which is raised to 0. The template argument is spelled out because the literal 0 is an int
    // and the difference a qsizetype.
    return int(std::max<qsizetype>(0, count - shownPathLimit));
}

QString PermissionSheetViewModel::blockedTitle() const
{
    const qint64 count = m_coordinator ? m_coordinator->failedItemPaths().size() : 0;
    // The count is used twice: once to pick the plural form of the translation, once to fill the
    // %lld placeholder, which is why it is a 64-bit value.
    return format(Tidvex::tr("%lld blocked path(s)", nullptr, pluralCount(count)), {count});
}

QString PermissionSheetViewModel::moreText() const
{
    const int more = morePathCount();
    // An empty text means that all blocked paths are already shown.
    return more > 0 ? format(Tidvex::tr("+ %lld more"), {qint64(more)}) : QString();
}

void PermissionSheetViewModel::openSettings()
{
    // The haptic plays even without a coordinator, when the rest of the call does nothing.
    if (m_actions.alignmentHaptic)
        m_actions.alignmentHaptic();
    if (m_coordinator)
        m_coordinator->openSettingsAndReveal();
}

void PermissionSheetViewModel::retry()
{
    if (!m_coordinator)
        return;
    // The status is refreshed now but judged only after retryCheckDelayMs. If access is still
    // missing then, the job does nothing and the request stays open.
    m_coordinator->refreshStatus();
    // The job captures the coordinator weakly and nothing of this object, so the check still runs
    // if the sheet's view model has gone, and is skipped if the coordinator has.
    QPointer<PermissionCoordinator> coordinator = m_coordinator;
    DelayScheduler& scheduler = m_scheduler ? *m_scheduler : m_coordinator->scheduler();
    scheduler.schedule(std::chrono::milliseconds(retryCheckDelayMs), [coordinator] {
        if (coordinator && coordinator->hasFullDiskAccess())
            coordinator->dismiss(true);
    });
}

void PermissionSheetViewModel::skip()
{
    // Passes false whatever the access state, whereas retry() passes true and only once access is
    // confirmed.
    if (m_coordinator)
        m_coordinator->dismiss(false);
}

void PermissionSheetViewModel::relaunch()
{
    if (m_actions.relaunch)
        m_actions.relaunch();
}

void PermissionSheetViewModel::revealApp()
{
    if (m_actions.revealApp)
        m_actions.revealApp();
}

void PermissionSheetViewModel::resetAndReprime()
{
    if (m_coordinator)
        m_coordinator->resetAndReprime();
}

}  // namespace tidvex
