/*
 * Carries an access request from prompt to retry on the scheduler's timers. requestAccess stores
 * the retry and either runs it at once or starts a repeating check. A tick that newly finds access
 * leads to handleGrant, which closes the request a second later; a tick without access may start a
 * probe in a fresh process, whose success raises needsRelaunch. dismiss ends a request early. Pool
 * threads run copies of the probes and queue the answers back through the application object,
 * where the members are updated.
 */
#include "Services/Gui/PermissionCoordinator.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QPointer>
#include <QThreadPool>

#include "Platform/Localization.h"
#include "Services/FullDiskAccessManager.h"
#include "Services/Haptics.h"

namespace tidvex {

using namespace std::chrono_literals;

QString PermissionCoordinator::PromptContext::headline() const
{
    switch (kind) {
    case Kind::cleanup:
        return format(Tidvex::tr("%lld item(s) need Full Disk Access", nullptr, pluralCount(failedCount)), {failedCount});
    case Kind::uninstall:
        return format(Tidvex::tr("Uninstalling %@: %lld file(s) need Full Disk Access", nullptr, pluralCount(failedCount)), {appName, failedCount});
    case Kind::general:
        break;
    }
    return Tidvex::tr("Grant Full Disk Access");
}

PermissionCoordinator& PermissionCoordinator::shared()
{
    static PermissionCoordinator* coordinator = [] {
        Services services;
        services.hasFullDiskAccess = [] { return FullDiskAccessManager::shared().hasFullDiskAccess(); };
        services.hasFullDiskAccessInFreshProcess = [] {
            return FullDiskAccessManager::shared().hasFullDiskAccessInFreshProcess();
        };
        services.revealAppInFinder = [] { FullDiskAccessManager::shared().revealAppInFinder(); };
        services.resetFullDiskAccess = [] { return FullDiskAccessManager::shared().resetFullDiskAccess(); };
        services.triggerRegistration = [] { FullDiskAccessManager::shared().triggerRegistration(); };
        services.openUrl = &PermissionCoordinator::openSystemAddress;
        // The haptic itself, not the success feedback: no sound, whatever the setting.
        services.playHaptic = [] { Haptics::player().performLevelChange(); };
        return new PermissionCoordinator(std::move(services), DelayScheduler::main());
    }();
    return *coordinator;
}

void PermissionCoordinator::openSystemAddress(const QString& url)
{
    const QUrl address(url);
    // Only the scheme is compared, so an address with the scheme of settingsUrl is dropped
    // whichever pane it names.
    if (address.scheme() == QUrl(QString::fromLatin1(settingsUrl)).scheme())
        return;
    QDesktopServices::openUrl(address);
}

PermissionCoordinator::PermissionCoordinator(Services services, DelayScheduler& scheduler, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_scheduler(scheduler)
{
    // An unset service counts as no access; calling an empty std::function would throw.
    m_hasFullDiskAccess = m_services.hasFullDiskAccess && m_services.hasFullDiskAccess();
}

PermissionCoordinator::~PermissionCoordinator()
{
    stopTimer();
    cancelPendingGrant();
}

void PermissionCoordinator::setRequesting(bool value)
{
    // Like the three setters after it, this emits only on a real change, so repeated ticks with
    // the same result do not wake the bindings.
    if (m_isRequesting != value) {
        m_isRequesting = value;
        Q_EMIT isRequestingChanged();
    }
}

void PermissionCoordinator::setHasAccess(bool value)
{
    if (m_hasFullDiskAccess != value) {
        m_hasFullDiskAccess = value;
        Q_EMIT hasFullDiskAccessChanged();
    }
}

void PermissionCoordinator::setFailedPaths(const QStringList& value)
{
    if (m_failedItemPaths != value) {
        m_failedItemPaths = value;
        Q_EMIT failedItemPathsChanged();
    }
}

void PermissionCoordinator::setContext(const PromptContext& value)
{
    if (!(m_context == value)) {
        m_context = value;
        Q_EMIT contextChanged();
    }
}

void PermissionCoordinator::stopTimer()
{
    if (m_pollTimer) {
        m_scheduler.cancel(*m_pollTimer);
        m_pollTimer.reset();
    }
}

void PermissionCoordinator::cancelPendingGrant()
{
    if (m_pendingGrantWork) {
        m_scheduler.cancel(*m_pendingGrantWork);
        m_pendingGrantWork.reset();
    }
}

void PermissionCoordinator::requestAccess(const PromptContext& context, const QStringList& failedPaths,
                                          std::function<void()> onGranted)
{
    m_onGrantCallback = nullptr;  // an earlier request's retry is never called
    // An earlier grant may still be in its one-second wait; left scheduled, it would close this
    // new request and take its retry.
    cancelPendingGrant();
    setContext(context);
    setFailedPaths(failedPaths);
    m_onGrantCallback = std::move(onGranted);
    setHasAccess(m_services.hasFullDiskAccess && m_services.hasFullDiskAccess());
    if (m_hasFullDiskAccess) {
        // Moved out and cleared before the call, so that a retry which calls requestAccess again
        // can store a new callback without losing it here.
        auto retry = std::move(m_onGrantCallback);
        m_onGrantCallback = nullptr;
        if (retry)
            retry();
        return;
    }
    setRequesting(true);
    startPolling();
}

void PermissionCoordinator::startPolling()
{
    // A request made while another is being watched replaces the timer instead of adding a second
    // one.
    stopTimer();
    QPointer<PermissionCoordinator> self(this);
    m_pollTimer = m_scheduler.schedule(
        1000ms,
        [self] {
            if (self)
                self->pollTick();
        },
        true);
    // The immediate check notices a grant without waiting a second; it never probes in a
    // child process.
    m_scheduler.schedule(0ms, [self] {
        if (self && self->m_services.hasFullDiskAccess && self->m_services.hasFullDiskAccess()) {
            self->setHasAccess(true);
            self->handleGrant();
        }
    });
}

void PermissionCoordinator::pollTick()
{
    const bool granted = m_services.hasFullDiskAccess && m_services.hasFullDiskAccess();
    if (granted) {
        // Only the step from no access to access counts as a grant; one already recorded must not
        // repeat the haptic or restart the closing wait.
        if (m_hasFullDiskAccess)
            return;
        setHasAccess(true);
        handleGrant();
        return;
    }
    setHasAccess(false);
    checkForPendingRelaunch();
}

void PermissionCoordinator::checkForPendingRelaunch()
{
    // Ticks come every second, so without the in-flight flag a probe that takes three seconds
    // would overlap with later ones. m_needsRelaunch is not cleared again in this class, so once
    // it is set the probing ends.
    if (m_needsRelaunch || m_freshProbeInFlight)
        return;
    m_freshProbeInFlight = true;
    QPointer<PermissionCoordinator> self(this);
    // Copied on this thread, because the coordinator and its m_services may be destroyed while the
    // pool thread is still probing.
    auto probe = m_services.hasFullDiskAccessInFreshProcess;
    QThreadPool::globalInstance()->start([self, probe]() mutable {
        const bool fresh = probe && probe();
        // The answer goes back through the application object; the coordinator may be gone.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self = std::move(self), fresh] {
                if (!self)
                    return;
                // Cleared whatever the answer, so that after a negative one the next tick can
                // probe again.
                self->m_freshProbeInFlight = false;
                // This process may have gained access itself while the probe ran; then no relaunch
                // is needed.
                if (fresh && !self->m_hasFullDiskAccess) {
                    self->m_needsRelaunch = true;
                    Q_EMIT self->needsRelaunchChanged();
                    if (self->m_services.playHaptic)
                        self->m_services.playHaptic();
                }
            },
            Qt::QueuedConnection);
    });
}

void PermissionCoordinator::handleGrant()
{
    // Stopped first, so no further tick runs during the wait. If the tick at 1000 ms sees the
    // grant, the request closes and the retry runs at about 2000 ms.
    stopTimer();
    if (m_services.playHaptic)
        m_services.playHaptic();
    cancelPendingGrant();
    QPointer<PermissionCoordinator> self(this);
    m_pendingGrantWork = m_scheduler.schedule(1000ms, [self] {
        if (!self)
            return;
        // This work is now running, so its handle is spent and must not be cancelled later.
        self->m_pendingGrantWork.reset();
        self->setRequesting(false);
        self->setFailedPaths({});
        self->setContext(PromptContext::general());
        // The retry runs last, after the request's state is reset; if it opens a new request,
        // nothing here overwrites that one.
        auto retry = std::move(self->m_onGrantCallback);
        self->m_onGrantCallback = nullptr;
        if (retry)
            retry();
    });
}

void PermissionCoordinator::dismiss(bool callRetry)
{
    stopTimer();
    cancelPendingGrant();
    // Taken out before the setters emit their signals and called at the end, for the same reason
    // as in handleGrant. With callRetry false it is dropped for good.
    auto retry = std::move(m_onGrantCallback);
    m_onGrantCallback = nullptr;
    setRequesting(false);
    setFailedPaths({});
    setContext(PromptContext::general());
    if (callRetry && retry)
        retry();
}

void PermissionCoordinator::refreshStatus()
{
    QPointer<PermissionCoordinator> self(this);
    auto probe = m_services.hasFullDiskAccess;
    QThreadPool::globalInstance()->start([self, probe]() mutable {
        const bool granted = probe && probe();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self = std::move(self), granted] {
                if (!self)
                    return;
                // The old value is read before the update: handleGrant may run only if this answer
                // turned access on while a request is open. A grant already known has had its
                // handling, and a repeat would restart the one-second wait.
                const bool old = self->m_hasFullDiskAccess;
                self->setHasAccess(granted);
                if (granted && !old && self->m_isRequesting)
                    self->handleGrant();
            },
            Qt::QueuedConnection);
    });
}

void PermissionCoordinator::openSettingsAndReveal()
{
    if (m_services.openUrl)
        m_services.openUrl(QString::fromLatin1(settingsUrl));
    // The copy lets the delayed call run without touching the coordinator, which may be gone after
    // 600 ms.
    auto reveal = m_services.revealAppInFinder;
    m_scheduler.schedule(600ms, [reveal] {
        if (reveal)
            reveal();
    });
}

void PermissionCoordinator::resetAndReprime()
{
    // The order matters: registering before the reset would let the reset undo it. The reset's
    // result is not consulted, and the settings address follows 800 ms later.
    if (m_services.resetFullDiskAccess)
        m_services.resetFullDiskAccess();
    if (m_services.triggerRegistration)
        m_services.triggerRegistration();
    auto open = m_services.openUrl;
    m_scheduler.schedule(800ms, [open] {
        if (open)
            open(QString::fromLatin1(settingsUrl));
    });
}

}  // namespace tidvex
