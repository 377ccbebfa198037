/*
 * Decides which section the main window shows and passes store changes on as a few grouped
 * signals. Requests come from three places: the smart scan flag, an app pending in the uninstall
 * store and a requested section in the AppState. Each is handled when its signal fires, or by
 * windowAppeared when it was already waiting, and is cleared so that it acts once. The selection
 * moves through setSelectedSection, which also keeps the one-step Back memory consistent. Badges,
 * alerts and access state are not cached here but read from the store on each call, with fallbacks
 * while no store is set.
 */
#include "MainWindowController.h"

#include <algorithm>
#include <QGuiApplication>

#include "Models/CleaningCategory.h"
#include "Platform/ByteCountFormatter.h"
#include "Services/Gui/MenuBarQuickActionBuffer.h"
#include "Services/NotificationHub.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/SpaceLensViewModel.h"
#include "ViewModels/Uninstall/UninstallStore.h"

namespace tidvex {
namespace {

// The dashboard has no kind of its own: it is the cleaning section with the smartScan category. It
// is also the fallback wherever no other section is known.
const AppSection dashboard = AppSection::cleaning(CleaningCategory::smartScan);

QString bytesText(int64_t bytes) { return QString::fromStdString(formatFileBytes(bytes)); }

// A count as plain digits; an empty list shows nothing rather than "0".
QString countBadge(size_t count) { return count > 0 ? QString::number(qulonglong(count)) : QString(); }

}  // namespace

// Returned by mutable reference, so the pair of functions can be replaced and takeSmartScanRequest
// will then use the replacement.
MainWindowController::SmartScanFlag& MainWindowController::smartScanFlag()
{
    static SmartScanFlag flag{[] { return MenuBarQuickActionBuffer::smartScanRequested(); },
                              [](bool value) { MenuBarQuickActionBuffer::setSmartScanRequested(value); }};
    return flag;
}

MainWindowController::MainWindowController(QObject* parent) : QObject(parent)
{
    connect(&NotificationHub::shared(), &NotificationHub::smartScanRequested, this,
            &MainWindowController::handleSmartScanRequested);
    // The cast gives null when there is no application object or only a QCoreApplication;
    // activation is then simply not followed.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationBecameActive();
        });
    }
}

// Moves every store connection from the old store to the new one; null is allowed and leaves the
// controller without a store. Requests already waiting in the new store are not taken here, since
// the connections report only later changes; windowAppeared collects them.
void MainWindowController::setAppState(AppState* store)
{
    if (m_store == store)
        return;
    // The old connections have to go first, or a replaced store that is still alive would keep
    // moving this window's selection.
    for (const auto& c : m_storeConnections)
        disconnect(c);
    m_storeConnections.clear();
    disconnect(m_permissionConnection);
    m_store = store;
    if (store) {
        auto& c = m_storeConnections;
        c << connect(store->uninstall(), &UninstallStore::pendingExternalAppChanged, this,
                     &MainWindowController::handlePendingExternalAppChanged);
        c << connect(store, &AppState::requestedSectionChanged, this,
                     &MainWindowController::handleRequestedSectionChanged);
        // Queued: the store sets the flag, the surviving items and the message together;
        // the handler acts once that update is complete, as long as the flag is still set.
        c << connect(store->cleaning(), &CleaningStore::cleanErrorIsFDAFixableChanged, this,
                     &MainWindowController::handleCleanErrorIsFDAFixableChanged, Qt::QueuedConnection);
        // The alert depends on both the message and the fixable flag, so either change has to
        // announce it.
        c << connect(store->cleaning(), &CleaningStore::cleanErrorChanged, this, &MainWindowController::cleanAlertChanged);
        c << connect(store->cleaning(), &CleaningStore::cleanErrorIsFDAFixableChanged, this, &MainWindowController::cleanAlertChanged);
        c << connect(store->cleaning(), &CleaningStore::hasFullDiskAccessChanged, this, &MainWindowController::accessChanged);
        c << connect(store, &AppState::fdaBannerDismissedChanged, this, &MainWindowController::accessChanged);
        // The badge getters read these five sources and share one signal. A badge built on a
        // further source needs its own connection here, or it will go stale.
        c << connect(store->cleaning(), &CleaningStore::totalJunkSizeChanged, this, &MainWindowController::badgesChanged);
        c << connect(store->cleaning(), &CleaningStore::categoryResultsChanged, this, &MainWindowController::badgesChanged);
        c << connect(store->uninstall(), &UninstallStore::installedAppsChanged, this, &MainWindowController::badgesChanged);
        c << connect(store->orphans(), &OrphanStore::orphanedFilesChanged, this, &MainWindowController::badgesChanged);
        c << connect(store->spaceLens(), &SpaceLensViewModel::treeChanged, this,
                     &MainWindowController::badgesChanged);
        m_permissionConnection = connect(&store->permissionCoordinator(), &PermissionCoordinator::isRequestingChanged,
                                         this, &MainWindowController::permissionSheetChanged);
    }
    // Everything derived from the store may differ now, also when the new store is null, so all
    // the groups are announced.
    Q_EMIT appStateChanged();
    Q_EMIT accessChanged();
    Q_EMIT cleanAlertChanged();
    Q_EMIT permissionSheetChanged();
    Q_EMIT badgesChanged();
}

PermissionCoordinator* MainWindowController::permission() const
{
    return m_store ? &m_store->permissionCoordinator() : nullptr;
}

// ---------------------------------------------------------------- selection and Back

void MainWindowController::setSelectedSection(std::optional<AppSection> section)
{
    // An unchanged section emits nothing and leaves the Back memory alone. Callers that change the
    // memory themselves therefore emit backChanged on their own.
    if (m_selected == section)
        return;
    m_selected = section;
    // Emitted before the memory is cleared below. A slot that asks backVisible at this point still
    // gets the right answer, because that compares the selection with the target.
    Q_EMIT selectedSectionChanged();
    // Leaving the requested section by any other way forgets the Back memory.
    if (m_backTarget && !(m_selected && *m_selected == *m_backTarget)) {
        m_backTarget.reset();
        m_backReturn.reset();
    }
    // Back's visibility depends on the selection as well as on the memory, so each real move
    // announces it.
    Q_EMIT backChanged();
}

// No selection becomes an invalid QVariant, which QML sees as undefined.
QVariant MainWindowController::selectedSectionVariant() const
{
    return m_selected ? QVariant::fromValue(*m_selected) : QVariant();
}

// Maps the selection to a string key, empty when nothing is selected. The cleaning kind has two
// keys, because the dashboard shares that kind with the category screens.
QString MainWindowController::sectionKey() const
{
    if (!m_selected)
        return {};
    switch (m_selected->kind()) {
    case AppSection::Kind::cleaning:
        return m_selected->category() == CleaningCategory::smartScan ? QStringLiteral("dashboard")
                                                                      : QStringLiteral("category");
    case AppSection::Kind::apps:
        return QStringLiteral("apps");
    case AppSection::Kind::orphans:
        return QStringLiteral("orphans");
    case AppSection::Kind::spaceLens:
        return QStringLiteral("spaceLens");
    }
    return {};
}

// -1 means that no cleaning section is selected. The dashboard counts as one and returns the index
// of smartScan.
int MainWindowController::selectedCategory() const
{
    return m_selected && m_selected->kind() == AppSection::Kind::cleaning ? m_selected->categoryIndex() : -1;
}

bool MainWindowController::backVisible() const
{
    return m_backTarget && m_selected && *m_selected == *m_backTarget;
}

namespace {
// The category matters only for the cleaning kind and is ignored for the others. It is cast
// unchecked, so the caller must pass a real CleaningCategory index. A kind outside the enum ends
// at the dashboard.
AppSection sectionOf(AppSection::Kind kind, int category)
{
    switch (kind) {
    case AppSection::Kind::cleaning:
        return AppSection::cleaning(CleaningCategory(category));
    case AppSection::Kind::apps:
        return AppSection::apps();
    case AppSection::Kind::orphans:
        return AppSection::orphans();
    case AppSection::Kind::spaceLens:
        return AppSection::spaceLens();
    }
    return dashboard;
}
}  // namespace

void MainWindowController::select(int kind, int category)
{
    setSelectedSection(sectionOf(AppSection::Kind(kind), category));
}

// Builds the section the same way as select, so a row reads as selected exactly when select with
// the same arguments would change nothing.
bool MainWindowController::isSelected(int kind, int category) const
{
    return m_selected && *m_selected == sectionOf(AppSection::Kind(kind), category);
}

// Moves through the rows in the order listed here and stops at the ends instead of wrapping: from
// Space Lens, at index 1, a step of -1 gives the dashboard, and another -1 stays there. The
// category rows come from Category::scannable(), the same source and order as cleanupRows.
void MainWindowController::selectAdjacent(int step)
{
    std::vector<AppSection> rows{dashboard, AppSection::spaceLens(), AppSection::apps(), AppSection::orphans()};
    for (CleaningCategory c : Category::scannable())
        rows.push_back(AppSection::cleaning(c));
    const auto at = m_selected ? std::find(rows.begin(), rows.end(), *m_selected) : rows.end();
    const int last = int(rows.size()) - 1;
    int target;
    // With no selection, or one that is not among the rows, a backward step enters at the bottom
    // and any other step at the top.
    if (at == rows.end())
        target = step < 0 ? last : 0;
    else
        target = std::clamp(int(at - rows.begin()) + step, 0, last);
    setSelectedSection(rows[size_t(target)]);
}

void MainWindowController::goBack()
{
    // Copied out before the reset below wipes it.
    const AppSection target = m_backReturn.value_or(dashboard);
    // Clear first: moving to the return section must not count as leaving by another way
    // with a memory still armed (the result is the same, an empty memory).
    m_backTarget.reset();
    m_backReturn.reset();
    setSelectedSection(target);
    // Needed as well as the signal inside setSelectedSection, which returns early without emitting
    // when the target is already selected.
    Q_EMIT backChanged();
}

// ---------------------------------------------------------------- requests from elsewhere

void MainWindowController::takeSmartScanRequest()
{
    // Both the notification and windowAppeared lead here. Whichever comes first clears the flag,
    // so the other finds it unset and one request does not start two scans.
    SmartScanFlag& flag = smartScanFlag();
    if (!flag.get())
        return;
    flag.set(false);
    setSelectedSection(dashboard);
    if (m_store)
        m_store->cleaning()->startSmartScan();
}

void MainWindowController::handleSmartScanRequested() { takeSmartScanRequest(); }

void MainWindowController::handlePendingExternalAppChanged()
{
    // The signal also fires when the pending app is cleared, as the last line here does; that call
    // finds nothing pending and stops.
    if (!m_store || !m_store->uninstall()->pendingExternalApp())
        return;
    setSelectedSection(AppSection::apps());
    m_store->uninstall()->clearPendingExternalApp();
}

// Moves to the requested section and remembers where the user was. From the orphans screen, a
// request for a category arms Back to return to orphans. Only one step is kept: a second request
// from there replaces the memory, and Back then leads to the first category.
void MainWindowController::handleRequestedSectionChanged()
{
    if (!m_store || !m_store->requestedSection())
        return;
    // Copied, because the request is cleared in the store at the end of this method.
    const AppSection requested = *m_store->requestedSection();
    const AppSection returnTo = m_selected.value_or(dashboard);
    // Arm the memory before moving, so the move counts as reaching the target.
    m_backReturn = returnTo;
    m_backTarget = requested;
    setSelectedSection(requested);
    Q_EMIT backChanged();
    m_store->setRequestedSection(std::nullopt);
}

void MainWindowController::handleCleanErrorIsFDAFixableChanged()
{
    // The flag's signal fires for both directions, and the queued call may arrive after the flag
    // has been reset, so its current value decides.
    if (!m_store || !m_store->cleaning()->cleanErrorIsFDAFixable())
        return;
    // Clears the message and the flag, then asks for access to retry the surviving items.
    m_store->cleaning()->requestAccessForPendingCleanRetry();
}

// Picks up requests made before the window existed or was connected. The order sets the priority,
// because each step may move the selection: if all three are waiting, the window ends on the
// dashboard with a scan started.
void MainWindowController::windowAppeared()
{
    if (m_store && m_store->uninstall()->pendingExternalApp()) {
        setSelectedSection(AppSection::apps());
        m_store->uninstall()->clearPendingExternalApp();
    }
    if (m_store && m_store->requestedSection()) {
        const AppSection requested = *m_store->requestedSection();
        setSelectedSection(requested);  // no Back memory for a request found on arrival
        m_store->setRequestedSection(std::nullopt);
    }
    takeSmartScanRequest();
}

void MainWindowController::applicationBecameActive()
{
    if (!m_store)
        return;
    // Full Disk Access is granted in System Settings, outside the app, so the status is read again
    // each time the user comes back.
    m_store->cleaning()->checkFullDiskAccess();
    m_store->permissionCoordinator().refreshStatus();
}

// ---------------------------------------------------------------- access and alerts

bool MainWindowController::showAccessToast() const
{
    return m_store && !m_store->cleaning()->hasFullDiskAccess() && !m_store->fdaBannerDismissed();
}

// Without a store this reports access as present, so no hint about missing access shows before the
// real state is known.
bool MainWindowController::hasFullDiskAccess() const { return !m_store || m_store->cleaning()->hasFullDiskAccess(); }

void MainWindowController::requestGeneralAccess()
{
    if (!m_store)
        return;
    // The callback may run after the store is gone, so it holds a weak pointer and checks it.
    QPointer<AppState> store = m_store;
    m_store->permissionCoordinator().requestAccess(PermissionCoordinator::PromptContext::general(), {}, [store] {
        if (store)
            store->cleaning()->checkFullDiskAccess();
    });
}

void MainWindowController::dismissAccessToast()
{
    if (m_store)
        m_store->setFdaBannerDismissed(true);
}

// Only errors that access cannot fix become an alert; the fixable ones are taken by
// handleCleanErrorIsFDAFixableChanged, which asks for access instead.
bool MainWindowController::showCleanAlert() const
{
    return m_store && m_store->cleaning()->cleanError().has_value() && !m_store->cleaning()->cleanErrorIsFDAFixable();
}

QString MainWindowController::cleanAlertMessage() const { return m_store ? m_store->cleaning()->cleanErrorText() : QString(); }

void MainWindowController::dismissCleanAlert()
{
    if (m_store)
        m_store->cleaning()->setCleanError(std::nullopt);
}

bool MainWindowController::showPermissionSheet() const
{
    return m_store && m_store->permissionCoordinator().isRequesting();
}

void MainWindowController::permissionSheetDismissed()
{
    // The sheet also closes when the request ends by itself. The check keeps that case from
    // dismissing a request that is already over.
    if (m_store && m_store->permissionCoordinator().isRequesting())
        m_store->permissionCoordinator().dismiss(false);
}

// ---------------------------------------------------------------- sidebar badges

QString MainWindowController::dashboardBadge() const
{
    return m_store && m_store->cleaning()->totalJunkSize() >= 1 ? bytesText(m_store->cleaning()->totalJunkSize()) : QString();
}

QString MainWindowController::appsBadge() const
{
    return m_store ? countBadge(m_store->uninstall()->installedApps().size()) : QString();
}

QString MainWindowController::orphansBadge() const
{
    return m_store ? countBadge(m_store->orphans()->orphanedFiles().size()) : QString();
}

QString MainWindowController::spaceLensBadge() const
{
    // The size is asked for only once there is a root; before that the badge stays empty.
    if (!m_store || !m_store->spaceLens()->hasRoot())
        return {};
    const qint64 size = m_store->spaceLens()->rootSize();
    return size >= 1 ? bytesText(size) : QString();
}

QString MainWindowController::categoryBadge(CleaningCategory category) const
{
    if (!m_store)
        return {};
    const auto& results = m_store->cleaning()->categoryResults();
    // Looked up with find, so a category without a result adds no entry; it gets the same empty
    // badge as one with 0 bytes.
    auto it = results.find(category);
    return it != results.end() && it->second.totalSize > 0 ? bytesText(it->second.totalSize) : QString();
}

// Each row holds its badge text as it was at the time of the call, so the list has to be read
// again after badgesChanged. The label is the untranslated raw value.
QVariantList MainWindowController::cleanupRows() const
{
    QVariantList rows;
    for (CleaningCategory c : Category::scannable()) {
        rows << QVariantMap{{QStringLiteral("category"), int(c)},
                            {QStringLiteral("label"), QString::fromStdString(Category::rawValue(c))},
                            {QStringLiteral("icon"), QString::fromStdString(Category::icon(c))},
                            {QStringLiteral("colorName"), QString::fromStdString(Category::color(c))},
                            {QStringLiteral("badge"), categoryBadge(c)}};
    }
    return rows;
}

}  // namespace tidvex
