/*
 * Turns the coordinator's permission state into what the sheet shows and passes button presses
 * back to it. body() makes the one decision that the primary button, symbol and caption follow.
 * Values are computed at each read, so the coordinator's change signals only need relaying.
 * Without a coordinator the getters fall back to the request state, and only the haptic, relaunch
 * and reveal actions still run.
 */
#include "PermissionSheetController.h"

#include <chrono>

#include "Platform/DelayScheduler.h"
#include "Platform/Localization.h"
#include "Services/FullDiskAccessManager.h"
#include "Services/Haptics.h"

namespace tidvex {

PermissionSheetController::Actions PermissionSheetController::standardActions()
{
    // Each lambda fetches its shared service when it is called, so building the set does not
    // create any of them.
    Actions actions;
    actions.revealApp = [] { FullDiskAccessManager::shared().revealAppInFinder(); };
    actions.relaunch = [] { FullDiskAccessManager::shared().relaunchApp(); };
    actions.alignmentHaptic = [] { Haptics::player().performAlignment(); };
    return actions;
}

// The null scheduler makes retry() use the coordinator's own.
PermissionSheetController::PermissionSheetController(QObject* parent)
    : QObject(parent), m_actions(standardActions()), m_scheduler(nullptr)
{
}

PermissionSheetController::PermissionSheetController(Actions actions, DelayScheduler& scheduler, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)), m_scheduler(&scheduler)
{
}

void PermissionSheetController::setCoordinator(PermissionCoordinator* coordinator)
{
    // Setting the same coordinator again would connect its signals twice and relay every change
    // twice.
    if (m_coordinator == coordinator)
        return;
    if (m_coordinator)
        disconnect(m_coordinator, nullptr, this, nullptr);
    m_coordinator = coordinator;
    if (coordinator) {
        connect(coordinator, &PermissionCoordinator::hasFullDiskAccessChanged, this,
                &PermissionSheetController::stateChanged);
        connect(coordinator, &PermissionCoordinator::needsRelaunchChanged, this,
                &PermissionSheetController::stateChanged);
        connect(coordinator, &PermissionCoordinator::contextChanged, this,
                &PermissionSheetController::headlineChanged);
        connect(coordinator, &PermissionCoordinator::failedItemPathsChanged, this,
                &PermissionSheetController::pathsChanged);
    }
    // Sent for a null coordinator too, because the getters then switch to their fallback values.
    Q_EMIT coordinatorChanged();
    Q_EMIT stateChanged();
    Q_EMIT headlineChanged();
    Q_EMIT pathsChanged();
}

PermissionSheetController::Body PermissionSheetController::body() const
{
    if (!m_coordinator)
        return Body::Request;
    // Access is tested first, so Granted wins when a relaunch is flagged as well.
    if (m_coordinator->hasFullDiskAccess())
        return Body::Granted;
    if (m_coordinator->needsRelaunch())
        return Body::Relaunch;
    return Body::Request;
}

PermissionSheetController::PrimaryButton PermissionSheetController::primaryButton() const
{
    switch (body()) {
    case Body::Granted:
        return PrimaryButton::NoButton;
    case Body::Relaunch:
        return PrimaryButton::RelaunchButton;
    case Body::Request:
        break;
    }
    return PrimaryButton::RetryButton;
}

bool PermissionSheetController::granted() const
{
    return body() == Body::Granted;
}

QString PermissionSheetController::headerSymbol() const
{
    return granted() ? QStringLiteral("checkmark.shield.fill") : QStringLiteral("lock.shield.fill");
}

QString PermissionSheetController::caption() const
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

QString PermissionSheetController::headline() const
{
    return m_coordinator ? m_coordinator->headline() : PermissionCoordinator::PromptContext::general().headline();
}

QStringList PermissionSheetController::shownPaths() const
{
    // A list shorter than the limit is returned whole; the rest of a longer one is counted by
    // morePathCount().
    return m_coordinator ? m_coordinator->failedItemPaths().mid(0, shownPathLimit) : QStringList();
}

int PermissionSheetController::morePathCount() const
{
    const qsizetype count = m_coordinator ? m_coordinator->failedItemPaths().size() : 0;
    // Two paths over the limit give 2. Below the limit the difference is negative and is raised to
    // 0, which leaves moreText() empty.
    return int(std::max<qsizetype>(0, count - shownPathLimit));
}

QString PermissionSheetController::blockedTitle() const
{
    const qint64 count = m_coordinator ? m_coordinator->failedItemPaths().size() : 0;
    // The count is used twice: to select the plural form of the translation and as the number put
    // into it.
    return format(Tidvex::tr("%lld blocked path(s)", nullptr, pluralCount(count)), {count});
}

QString PermissionSheetController::moreText() const
{
    const int more = morePathCount();
    return more > 0 ? format(Tidvex::tr("+ %lld more"), {qint64(more)}) : QString();
}

void PermissionSheetController::openSettings()
{
    // The haptic does not depend on a coordinator being set.
    if (m_actions.alignmentHaptic)
        m_actions.alignmentHaptic();
    if (m_coordinator)
        m_coordinator->openSettingsAndReveal();
}

void PermissionSheetController::retry()
{
    if (!m_coordinator)
        return;
    m_coordinator->refreshStatus();
    // The delayed check holds the coordinator weakly and does not capture this controller, so it
    // still works after the sheet has gone and does nothing once the coordinator is destroyed.
    QPointer<PermissionCoordinator> coordinator = m_coordinator;
    DelayScheduler& scheduler = m_scheduler ? *m_scheduler : m_coordinator->scheduler();
    scheduler.schedule(std::chrono::milliseconds(retryCheckDelayMs), [coordinator] {
        // Without access nothing happens, and the sheet stays as it is for another try. Each
        // retry() schedules its own check.
        if (coordinator && coordinator->hasFullDiskAccess())
            coordinator->dismiss(true);
    });
}

void PermissionSheetController::skip()
{
    if (m_coordinator)
        m_coordinator->dismiss(false);
}

void PermissionSheetController::relaunch()
{
    if (m_actions.relaunch)
        m_actions.relaunch();
}

void PermissionSheetController::revealApp()
{
    if (m_actions.revealApp)
        m_actions.revealApp();
}

void PermissionSheetController::resetAndReprime()
{
    if (m_coordinator)
        m_coordinator->resetAndReprime();
}

}  // namespace tidvex
