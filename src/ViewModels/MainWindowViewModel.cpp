/*
 * Decides which section the main window shows and derives the alerts, access notice and sidebar
 * badges from the app's stores. setAppState wires store signals either to handlers that move the
 * selection or straight to this object's own signals, after which the getters read the stores
 * afresh. Section changes go through setSelectedSection, which also keeps the Back memory
 * consistent. Requests from elsewhere are consumed once handled, and windowAppeared picks up those
 * that were made before the window could hear them. Nearly all of it tolerates a missing store.
 */
#include "ViewModels/MainWindowViewModel.h"

#include <algorithm>
#include <QGuiApplication>

#include "Models/CleaningCategory.h"
#include "ViewModels/Cleaning/CategoryDetailViewModel.h"
#include "ViewModels/FileBytesText.h"
#include "Services/Gui/MenuBarQuickActionBuffer.h"
#include "Services/NotificationHub.h"
#include "ViewModels/Cleaning/CleaningStore.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"
#include "ViewModels/Uninstall/UninstallStore.h"

namespace tidvex {
namespace {

// Also the fallback when there is no section to return to or a kind is not known.
const AppSection dashboard = AppSection::cleaning(CleaningCategory::smartScan);

// A count as plain digits; an empty list shows nothing rather than "0".
QString countBadge(size_t count) { return count > 0 ? QString::number(qulonglong(count)) : QString(); }

}  // namespace

MainWindowViewModel::SmartScanFlag& MainWindowViewModel::smartScanFlag()
{
    // A function-local static, so all instances share one flag. It is reached through a pair of
    // functions and returned by non-const reference, which lets them be swapped for others.
    static SmartScanFlag flag{[] { return MenuBarQuickActionBuffer::smartScanRequested(); },
                              [](bool value) { MenuBarQuickActionBuffer::setSmartScanRequested(value); }};
    return flag;
}

MainWindowViewModel::MainWindowViewModel(QObject* parent) : QObject(parent)
{
    // Passing this as the receiver lets Qt drop the connection when the view model is destroyed,
    // although the hub is shared.
    connect(&NotificationHub::shared(), &NotificationHub::smartScanRequested, this,
            &MainWindowViewModel::handleSmartScanRequested);
    // The cast gives null when the application object is not a GUI one or does not exist, and then
    // activation is simply not watched.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationBecameActive();
        });
    }
}

// Moves the view model to another store, or to none with null. The old store is disconnected
// first, so its later changes cannot move the selection or refresh the badges.
void MainWindowViewModel::setAppState(AppState* store)
{
    if (m_store == store)
        return;
    for (const auto& c : m_storeConnections)
        disconnect(c);
    m_storeConnections.clear();
    disconnect(m_permissionConnection);
    m_store = store;
    if (store) {
        auto& c = m_storeConnections;
        // Only changes from now on arrive through these connections. A request already waiting in
        // the store is read by windowAppeared.
        c << connect(store->uninstall(), &UninstallStore::pendingExternalAppChanged, this,
                     &MainWindowViewModel::handlePendingExternalAppChanged);
        c << connect(store, &AppState::requestedSectionChanged, this,
                     &MainWindowViewModel::handleRequestedSectionChanged);
        // Queued: the store sets the flag, the surviving items and the message together;
        // the handler acts once that update is complete, as long as the flag is still set.
        c << connect(store->cleaning(), &CleaningStore::cleanErrorIsFDAFixableChanged, this,
                     &MainWindowViewModel::handleCleanErrorIsFDAFixableChanged, Qt::QueuedConnection);
        // From here signals are joined to signals: several store changes share one of this
        // object's signals, so one badge change makes listeners read all the badges again.
        c << connect(store->cleaning(), &CleaningStore::cleanErrorChanged, this, &MainWindowViewModel::cleanAlertChanged);
        c << connect(store->cleaning(), &CleaningStore::cleanErrorIsFDAFixableChanged, this, &MainWindowViewModel::cleanAlertChanged);
        c << connect(store->cleaning(), &CleaningStore::hasFullDiskAccessChanged, this, &MainWindowViewModel::accessChanged);
        c << connect(store, &AppState::fdaBannerDismissedChanged, this, &MainWindowViewModel::accessChanged);
        c << connect(store->cleaning(), &CleaningStore::totalJunkSizeChanged, this, &MainWindowViewModel::badgesChanged);
        c << connect(store->cleaning(), &CleaningStore::categoryResultsChanged, this, &MainWindowViewModel::badgesChanged);
        c << connect(store->uninstall(), &UninstallStore::installedAppsChanged, this, &MainWindowViewModel::badgesChanged);
        c << connect(store->orphans(), &OrphanStore::orphanedFilesChanged, this, &MainWindowViewModel::badgesChanged);
        c << connect(store->spaceLens(), &SpaceLensViewModel::treeChanged, this,
                     &MainWindowViewModel::badgesChanged);
        // Held in its own handle, so it needs the separate disconnect above.
        m_permissionConnection = connect(&store->permissionCoordinator(), &PermissionCoordinator::isRequestingChanged,
                                         this, &MainWindowViewModel::permissionSheetChanged);
    }
    // Sent for a null store too, since the getters' answers change then as well: the badges become
    // empty and the alerts hide.
    Q_EMIT appStateChanged();
    Q_EMIT accessChanged();
    Q_EMIT cleanAlertChanged();
    Q_EMIT permissionSheetChanged();
    Q_EMIT badgesChanged();
}

PermissionCoordinator* MainWindowViewModel::permission() const
{
    return m_store ? &m_store->permissionCoordinator() : nullptr;
}

// ---------------------------------------------------------------- selection and Back

void MainWindowViewModel::setSelectedSection(std::optional<AppSection> section)
{
    // Choosing the current section again does nothing, so no signal is sent and the Back memory
    // stays.
    if (m_selected == section)
        return;
    m_selected = section;
    Q_EMIT selectedSectionChanged();
    // Leaving the requested section by any other way forgets the Back memory.
    if (m_backTarget && !(m_selected && *m_selected == *m_backTarget)) {
        // Both halves go together, because goBack would otherwise return to a section from an
        // older request.
        m_backTarget.reset();
        m_backReturn.reset();
    }
    // Sent on each change of section, since backVisible depends on the selection as well as on the
    // memory.
    Q_EMIT backChanged();
}

QVariant MainWindowViewModel::selectedSectionVariant() const
{
    // An invalid variant stands for no selection, which QML sees as undefined.
    return m_selected ? QVariant::fromValue(*m_selected) : QVariant();
}

QString MainWindowViewModel::sectionKey() const
{
    if (!m_selected)
        return {};
    switch (m_selected->kind()) {
    case AppSection::Kind::cleaning:
        // The dashboard has no kind of its own: it is the cleaning section whose category is
        // smartScan.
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

// Gives -1 for no selection and for sections that are not of the cleaning kind. The dashboard is
// of that kind, so it gives an index too.
int MainWindowViewModel::selectedCategory() const
{
    return m_selected && m_selected->kind() == AppSection::Kind::cleaning ? m_selected->categoryIndex() : -1;
}

bool MainWindowViewModel::backVisible() const
{
    // Back shows only while the requested section is the one on screen.
    return m_backTarget && m_selected && *m_selected == *m_backTarget;
}

namespace {
// Builds the section for a kind; the category is read only for the cleaning kind.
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
    // Reached when the kind was cast from a number that matches none of the cases.
    return dashboard;
}
}  // namespace

void MainWindowViewModel::select(int kind, int category)
{
    setSelectedSection(sectionOf(AppSection::Kind(kind), category));
}

bool MainWindowViewModel::isSelected(int kind, int category) const
{
    // Compares whole sections, so two cleaning categories differ, while for the other kinds the
    // category argument has no effect.
    return m_selected && *m_selected == sectionOf(AppSection::Kind(kind), category);
}

// Moves the selection by step rows and stops at either end instead of wrapping. On the first row a
// step of -1 gives -1, which is clamped to 0, so the selection stays.
void MainWindowViewModel::selectAdjacent(int step)
{
    // The order here is the order the steps follow: four fixed sections, then the scannable
    // categories.
    std::vector<AppSection> rows{dashboard, AppSection::spaceLens(), AppSection::apps(), AppSection::orphans()};
    for (CleaningCategory c : Category::scannable())
        rows.push_back(AppSection::cleaning(c));
    // No selection and a selection that is not in the list both give end(). A negative step then
    // starts from the last row and any other step from the first.
    const auto at = m_selected ? std::find(rows.begin(), rows.end(), *m_selected) : rows.end();
    const int last = int(rows.size()) - 1;
    int target;
    if (at == rows.end())
        target = step < 0 ? last : 0;
    else
        target = std::clamp(int(at - rows.begin()) + step, 0, last);
    setSelectedSection(rows[size_t(target)]);
}

QString MainWindowViewModel::categoryName(int category) { return CategoryDetailViewModel::categoryName(category); }

void MainWindowViewModel::goBack()
{
    // Copied out before the memory is cleared below.
    const AppSection target = m_backReturn.value_or(dashboard);
    // Clear first: moving to the return section must not count as leaving by another way
    // with a memory still armed (the result is the same, an empty memory).
    m_backTarget.reset();
    m_backReturn.reset();
    setSelectedSection(target);
    // Needed even though setSelectedSection signals too: it returns early when the target is
    // already selected, and Back would then stay on screen.
    Q_EMIT backChanged();
}

// ---------------------------------------------------------------- requests from elsewhere

void MainWindowViewModel::takeSmartScanRequest()
{
    // Shared by the hub's signal and by windowAppeared, so a request is found whichever of the two
    // comes first.
    SmartScanFlag& flag = smartScanFlag();
    if (!flag.get())
        return;
    // Cleared before the scan starts, so a second call for the same request finds nothing and does
    // not start another.
    flag.set(false);
    setSelectedSection(dashboard);
    if (m_store)
        m_store->cleaning()->startSmartScan();
}

void MainWindowViewModel::handleSmartScanRequested() { takeSmartScanRequest(); }

void MainWindowViewModel::handlePendingExternalAppChanged()
{
    // A change to empty, as after the clear below, has nothing to open.
    if (!m_store || !m_store->uninstall()->pendingExternalApp())
        return;
    setSelectedSection(AppSection::apps());
    // Cleared once handled, so windowAppeared does not open the section again for the same app.
    m_store->uninstall()->clearPendingExternalApp();
}

// Moves to the requested section and remembers the way back. With apps selected and orphans
// requested, the return is apps and the target orphans: Back shows on orphans and leads to apps,
// while choosing Space Lens instead forgets both.
void MainWindowViewModel::handleRequestedSectionChanged()
{
    if (!m_store || !m_store->requestedSection())
        return;
    // Copied, since the request is emptied at the end while the value is still needed in between.
    const AppSection requested = *m_store->requestedSection();
    const AppSection returnTo = m_selected.value_or(dashboard);
    // Arm the memory before moving, so the move counts as reaching the target.
    m_backReturn = returnTo;
    // If the target were set after the move, an older target would still be compared in
    // setSelectedSection, and the memory just stored in m_backReturn would be wiped with it.
    m_backTarget = requested;
    setSelectedSection(requested);
    // Covers a request for the section already shown, where setSelectedSection returns before it
    // signals.
    Q_EMIT backChanged();
    m_store->setRequestedSection(std::nullopt);
}

void MainWindowViewModel::handleCleanErrorIsFDAFixableChanged()
{
    // The call is queued, so the flag may have been cleared since the signal was sent.
    if (!m_store || !m_store->cleaning()->cleanErrorIsFDAFixable())
        return;
    // Clears the message and the flag, then asks for access to retry the surviving items.
    m_store->cleaning()->requestAccessForPendingCleanRetry();
}

// Takes up what was requested before the window appeared. The three checks run in this order and a
// later one overrides the selection of an earlier one, so with all of them waiting the window ends
// on the dashboard.
void MainWindowViewModel::windowAppeared()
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

// Access may have been granted or withdrawn while another application was in front, so both
// holders of that state look again.
void MainWindowViewModel::applicationBecameActive()
{
    if (!m_store)
        return;
    m_store->cleaning()->checkFullDiskAccess();
    m_store->permissionCoordinator().refreshStatus();
}

// ---------------------------------------------------------------- access and alerts

bool MainWindowViewModel::showAccessToast() const
{
    // Needs a store, missing access and a notice that has not been dismissed.
    return m_store && !m_store->cleaning()->hasFullDiskAccess() && !m_store->fdaBannerDismissed();
}

// Without a store access counts as present, so nothing is reported missing before the state is
// known.
bool MainWindowViewModel::hasFullDiskAccess() const { return !m_store || m_store->cleaning()->hasFullDiskAccess(); }

void MainWindowViewModel::requestGeneralAccess()
{
    if (!m_store)
        return;
    // The callback may run after the store is gone, so it holds a guarded pointer. It does not
    // capture the view model, whose lifetime therefore does not matter to it.
    QPointer<AppState> store = m_store;
    m_store->permissionCoordinator().requestAccess(PermissionCoordinator::PromptContext::general(), {}, [store] {
        if (store)
            store->cleaning()->checkFullDiskAccess();
    });
}

void MainWindowViewModel::dismissAccessToast()
{
    if (m_store)
        m_store->setFdaBannerDismissed(true);
}

bool MainWindowViewModel::showCleanAlert() const
{
    // An error that Full Disk Access can fix shows no alert, because
    // handleCleanErrorIsFDAFixableChanged answers it with a request for access.
    return m_store && m_store->cleaning()->cleanError().has_value() && !m_store->cleaning()->cleanErrorIsFDAFixable();
}

QString MainWindowViewModel::cleanAlertMessage() const { return m_store ? m_store->cleaning()->cleanErrorText() : QString(); }

void MainWindowViewModel::dismissCleanAlert()
{
    if (m_store)
        m_store->cleaning()->setCleanError(std::nullopt);
}

bool MainWindowViewModel::showPermissionSheet() const
{
    return m_store && m_store->permissionCoordinator().isRequesting();
}

void MainWindowViewModel::permissionSheetDismissed()
{
    // The sheet also closes when the request has ended by itself, and then there is nothing left
    // to dismiss.
    if (m_store && m_store->permissionCoordinator().isRequesting())
        m_store->permissionCoordinator().dismiss(false);
}

// ---------------------------------------------------------------- sidebar badges

QString MainWindowViewModel::dashboardBadge() const
{
    // A total below one byte shows no badge rather than a zero size.
    return m_store && m_store->cleaning()->totalJunkSize() >= 1 ? fileBytesText(m_store->cleaning()->totalJunkSize()) : QString();
}

QString MainWindowViewModel::appsBadge() const
{
    return m_store ? countBadge(m_store->uninstall()->installedApps().size()) : QString();
}

QString MainWindowViewModel::orphansBadge() const
{
    return m_store ? countBadge(m_store->orphans()->orphanedFiles().size()) : QString();
}

QString MainWindowViewModel::spaceLensBadge() const
{
    // A missing root and a root of zero size both leave the badge empty.
    if (!m_store || !m_store->spaceLens()->hasRoot())
        return {};
    const qint64 size = m_store->spaceLens()->rootSize();
    return size >= 1 ? fileBytesText(size) : QString();
}

QString MainWindowViewModel::categoryBadge(CleaningCategory category) const
{
    if (!m_store)
        return {};
    const auto& results = m_store->cleaning()->categoryResults();
    auto it = results.find(category);
    // A category with no result yet and one that was scanned and found empty look the same here:
    // no badge.
    return it != results.end() && it->second.totalSize > 0 ? fileBytesText(it->second.totalSize) : QString();
}

// Builds the sidebar's category rows afresh at each call, in the order of scannable(). The badge
// text is fixed at that moment, so a later result shows only when the rows are read again.
QVariantList MainWindowViewModel::cleanupRows() const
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
