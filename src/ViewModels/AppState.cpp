/*
 * Builds the feature stores over one set of dependencies and joins them by signals, so that paths
 * removed on one screen leave the lists of the others. Requests to uninstall an application come
 * in either parked in a buffer before construction or later as a notification, and both end in the
 * uninstall store. The rest is window state, whose setters signal only real changes.
 */
#include "ViewModels/AppState.h"

#include <QFile>
#include <QPointer>

#include "Platform/UserDefaults.h"
#include "Services/Gui/PermissionCoordinator.h"
#include "Services/NotificationHub.h"
#include "Services/SchedulerService.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Cleaning/ScheduledScanRunner.h"
#include "ViewModels/Uninstall/ExternalUninstallBuffer.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"
#include "ViewModels/StoreWork.h"
#include "ViewModels/Uninstall/UninstallStore.h"

namespace tidvex {

AppState::AppState(bool performStartupTasks, AppStateDependencies dependencies, QObject* parent)
    : QObject(parent),
      m_deps(defaultStoreDependencies(std::move(dependencies))),
      m_permissions(*m_deps.permissionCoordinator)
{
    // The order matters: each constructor dereferences stores made above it, the uninstall store
    // taking the cleaning store, the orphan store the uninstall store, and the runner both the
    // cleaning store and the scheduler.
    m_cleaning = new CleaningStore(m_deps, this);
    m_uninstall = new UninstallStore(*m_cleaning, m_deps, this);
    m_orphans = new OrphanStore(*m_uninstall, m_deps, this);
    m_scheduler = new SchedulerService(*m_deps.defaults, *m_deps.delays, this);
    m_scheduledScans = new ScheduledScanRunner(*m_cleaning, *m_scheduler, m_deps.notify, this);
    m_spaceLens = new SpaceLensViewModel(this);  // used only by the Space Lens screens

    // A removal on one screen takes the removed paths off every other list that shows them.
    connect(m_cleaning, &CleaningStore::pathsRemoved, this, [this](const std::vector<std::string>& paths) {
        m_uninstall->forgetRemovedPaths(paths);
        m_orphans->forgetRemovedPaths(paths);
    });
    // The uninstaller and Space Lens move what they remove to the Trash, which Trash Bins lists.
    connect(m_uninstall, &UninstallStore::pathsRemoved, this, [this](const std::vector<std::string>& paths) {
        m_cleaning->forgetRemovedPaths(paths);
        m_cleaning->refreshTrashBins();
        m_orphans->forgetRemovedPaths(paths);
    });
    connect(m_orphans, &OrphanStore::pathsRemoved, this, [this](const std::vector<std::string>& paths) {
        m_cleaning->forgetRemovedPaths(paths);
        m_uninstall->forgetRemovedPaths(paths);
    });
    connect(m_spaceLens, &SpaceLensViewModel::pathsRemoved, this, [this](const std::vector<std::string>& paths) {
        m_cleaning->forgetRemovedPaths(paths);
        m_cleaning->refreshTrashBins();
        m_uninstall->forgetRemovedPaths(paths);
        m_orphans->forgetRemovedPaths(paths);
    });

    connect(&NotificationHub::shared(), &NotificationHub::externalUninstall, this,
            &AppState::handleExternalUninstallNotification);

    // Read after the connection above, so a request parked earlier is picked up here and a later
    // one arrives by signal. The buffer is emptied first, so the same request is not taken twice.
    if (ExternalUninstallBuffer::pendingPath) {
        const std::string path = *ExternalUninstallBuffer::pendingPath;
        ExternalUninstallBuffer::pendingPath.reset();
        m_uninstall->presentExternalUninstall(path);
    }

    if (!performStartupTasks)
        return;
    m_cleaning->loadDiskInfo();
    m_cleaning->checkFullDiskAccess();
    m_uninstall->loadInstalledApps();
    // The destructor deletes the runner while the scheduler lives on until the QObject base
    // deletes its children; the guarded pointer turns a trigger in between into a no-op.
    QPointer<ScheduledScanRunner> runner(m_scheduledScans);
    m_scheduler->onTrigger = [runner] {
        if (runner)
            runner->runScheduledScan();
    };
    // A missing key counts as onboarding not completed, and the scheduler stays unstarted here.
    if (m_deps.defaults->boolValue(QStringLiteral("Tidvex.OnboardingComplete")).value_or(false))
        m_scheduler->start();
}

AppState::~AppState()
{
    // The stores go before the services they were given; each waits for its own work.
    delete m_spaceLens;
    // Reverse order of construction, so no store outlives one it refers to. Left to the QObject
    // base, these children would go only after m_deps had been destroyed.
    delete m_scheduledScans;
    delete m_orphans;
    delete m_uninstall;
    delete m_cleaning;
}

void AppState::handleExternalUninstallNotification(const QVariantMap& userInfo)
{
    std::optional<std::string> path;
    const QVariant value = userInfo.value(QStringLiteral("path"));
    // Text is encoded to the file system's bytes, while a byte array is taken as it is. Any other
    // type, or no "path" entry, falls back to the parked path.
    if (value.metaType() == QMetaType::fromType<QString>())
        path = QFile::encodeName(value.toString()).toStdString();
    else if (value.metaType() == QMetaType::fromType<QByteArray>())
        path = value.toByteArray().toStdString();
    else
        path = ExternalUninstallBuffer::pendingPath;
    // Emptied even when the path came with the notification, so a parked copy cannot be presented
    // later.
    ExternalUninstallBuffer::pendingPath.reset();
    if (!path)
        return;
    storework::onMain<UninstallStore>(QPointer<UninstallStore>(m_uninstall), [path = *path](UninstallStore& store) {
        store.presentExternalUninstall(path);
    });
}

void AppState::setFdaBannerDismissed(bool value)
{
    if (m_fdaBannerDismissed != value) {
        m_fdaBannerDismissed = value;
        Q_EMIT fdaBannerDismissedChanged();
    }
}

void AppState::setRequestedSection(std::optional<AppSection> section)
{
    // Asking for apps twice in a row signals once; the request has to be cleared in between for
    // the second to be noticed. Cleaning sections of two different categories do count as a
    // change.
    if (m_requestedSection != section) {
        m_requestedSection = section;
        Q_EMIT requestedSectionChanged();
    }
}

QVariant AppState::requestedSectionVariant() const
{
    return m_requestedSection ? QVariant::fromValue(*m_requestedSection) : QVariant();
}

void AppState::requestSection(AppSection::Kind kind, int category)
{
    switch (kind) {
    case AppSection::Kind::cleaning:
        // Only this case reads the category; the cast does no range check, so callers pass a
        // number that categoryIndex() could return.
        setRequestedSection(AppSection::cleaning(CleaningCategory(category)));
        break;
    case AppSection::Kind::apps:
        setRequestedSection(AppSection::apps());
        break;
    case AppSection::Kind::orphans:
        setRequestedSection(AppSection::orphans());
        break;
    case AppSection::Kind::spaceLens:
        setRequestedSection(AppSection::spaceLens());
        break;
    }
}

void AppState::setRequestedSectionVariant(const QVariant& value)
{
    // The exact type is required, not just a convertible one; anything else, undefined included,
    // clears the request.
    if (value.canConvert<AppSection>() && value.metaType() == QMetaType::fromType<AppSection>())
        setRequestedSection(value.value<AppSection>());
    else
        setRequestedSection(std::nullopt);
}

}  // namespace tidvex
