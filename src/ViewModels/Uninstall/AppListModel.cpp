/*
 * Turns the uninstall store's application list into table rows and keeps a highlighted row in step
 * with that store. A new store, a changed list, search text or sort order leads to rebuild(),
 * which copies the matching applications into m_rows; row numbers and role values are read from
 * that copy. The highlight is held as an application id, so it outlasts a reorder or a filter that
 * hides its row. Selection travels both ways: choose() passes a pick on to the store and starts a
 * scan, while followStoreSelection() takes over the store's pick without writing back.
 */
#include "ViewModels/Uninstall/AppListModel.h"

#include <algorithm>

#include "Platform/ByteCountFormatter.h"
#include "Platform/Localization.h"
#include "Platform/PathText.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Uninstall/UninstallStore.h"

namespace tidvex {

AppListModel::AppListModel(QObject* parent) : QAbstractListModel(parent) {}

void AppListModel::setAppState(AppState* store)
{
    if (m_appState == store)
        return;
    // Without this, list and selection changes in the old store would still reach this model after
    // the switch.
    if (m_appState)
        disconnect(m_appState->uninstall(), nullptr, this, nullptr);
    m_appState = store;
    if (store) {
        connect(store->uninstall(), &UninstallStore::installedAppsChanged, this, [this] {
            rebuild();
            Q_EMIT titleChanged();
        });
        connect(store->uninstall(), &UninstallStore::selectedAppChanged, this, &AppListModel::followStoreSelection);
    }
    // Rows come before the highlight, so that a selectionChanged handler looks up the row number
    // among the new store's applications.
    rebuild();
    followStoreSelection();
    Q_EMIT appStateChanged();
    Q_EMIT titleChanged();
}

void AppListModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    rebuild();
    Q_EMIT searchTextChanged();
}

QString AppListModel::sortColumn() const
{
    // front() needs a non-empty order: the member starts with one descriptor, and sortBy() either
    // flips the first one or puts a new one in front.
    return m_sortOrder.front().column == Column::name ? QStringLiteral("name") : QStringLiteral("size");
}

QString AppListModel::selectionText() const { return m_selection ? m_selection->toString(QUuid::WithoutBraces) : QString(); }

int AppListModel::selectedRow() const
{
    // The result is -1 both when nothing is highlighted and when the search hides the highlighted
    // application; in the second case m_selection keeps its id, and the row is found again once
    // the search lets it through.
    if (!m_selection)
        return -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == *m_selection)
            return int(i);
    return -1;
}

QString AppListModel::title() const
{
    const qint64 count = m_appState ? qint64(m_appState->uninstall()->installedApps().size()) : 0;
    return format(Tidvex::tr("Installed Apps (%lld)"), {count});
}

int AppListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

// The pointer leads into m_rows, so it must not be kept across a rebuild(). Negative rows are
// ruled out before the cast to size_t, which would turn them into huge indexes.
const InstalledApp* AppListModel::appAt(int row) const
{
    return row >= 0 && size_t(row) < m_rows.size() ? &m_rows[size_t(row)] : nullptr;
}

QVariant AppListModel::data(const QModelIndex& index, int role) const
{
    const InstalledApp* app = appAt(index.row());
    if (!app || index.parent().isValid())
        return {};
    switch (role) {
    case AppNameRole:
    case Qt::DisplayRole:
        return QString::fromStdString(app->appName);
    case BundleIdentifierRole:
        return QString::fromStdString(app->bundleIdentifier);
    case IconPathRole:
        return pathText(app->iconPath);
    case SizeRole:
        return qint64(app->size);
    case SizeTextRole:
        return QString::fromStdString(formatFileBytes(app->size));
    case AppIdRole:
        return app->id.toString(QUuid::WithoutBraces);
    default:
        return {};
    }
}

QHash<int, QByteArray> AppListModel::roleNames() const
{
    return {{AppNameRole, "appName"},   {BundleIdentifierRole, "bundleIdentifier"}, {IconPathRole, "iconPath"},
            {SizeRole, "size"},         {SizeTextRole, "sizeText"},                 {AppIdRole, "appId"}};
}

std::vector<size_t> AppListModel::filteredRows(const std::vector<InstalledApp>& apps, const QString& searchText,
                                               const std::vector<SortDescriptor>& order)
{
    std::vector<size_t> rows;
    const QString needle = searchText.toLower();
    for (size_t i = 0; i < apps.size(); ++i) {
        if (!needle.isEmpty()) {
            const bool matches = QString::fromStdString(apps[i].appName).toLower().contains(needle)
                                 || QString::fromStdString(apps[i].bundleIdentifier).toLower().contains(needle);
            if (!matches)
                continue;
        }
        rows.push_back(i);
    }
    // Names by the plain string comparison, case-sensitive and not localized: UTF-8 byte
    // order is code point order, so "Zeta" comes before "alpha". The store's list keeps
    // its own collated order; the table always shows this one.
    std::stable_sort(rows.begin(), rows.end(), [&](size_t a, size_t b) {
        // The first descriptor that tells two rows apart decides. With size descending and then
        // name ascending, sizes 5 and 9 put the 9 first, while two rows of size 9 go by name.
        for (const SortDescriptor& key : order) {
            int c = 0;
            if (key.column == Column::name)
                c = apps[a].appName.compare(apps[b].appName);
            else
                c = apps[a].size < apps[b].size ? -1 : (apps[a].size > apps[b].size ? 1 : 0);
            if (c != 0)
                return key.ascending ? c < 0 : c > 0;
        }
        // Rows equal under the whole order must compare as not less, as the sort requires; being
        // stable, it then leaves them in the store's order.
        return false;
    });
    return rows;
}

void AppListModel::rebuild()
{
    // Taken before the rows are replaced. The id does not change here, but selectedRow shares
    // selectionChanged as its notifier, so a moved row has to be announced too.
    const int oldSelectedRow = selectedRow();
    beginResetModel();
    m_rows.clear();
    if (m_appState) {
        const auto& apps = m_appState->uninstall()->installedApps();
        for (size_t i : filteredRows(apps, m_searchText, m_sortOrder))
            m_rows.push_back(apps[i]);
    }
    endResetModel();
    Q_EMIT countChanged();
    if (selectedRow() != oldSelectedRow)
        Q_EMIT selectionChanged();
}

void AppListModel::sortBy(const QString& column)
{
    // A column text other than "size" sorts by name.
    const Column key = column == QLatin1String("size") ? Column::size : Column::name;
    if (m_sortOrder.front().column == key) {
        m_sortOrder.front().ascending = !m_sortOrder.front().ascending;
    } else {
        // The column's old entry goes before the new one is put in front, so a column appears once
        // and the former leader becomes the tie-breaker. From name ascending, a click on size
        // gives size ascending, then name ascending.
        std::erase_if(m_sortOrder, [key](const SortDescriptor& d) { return d.column == key; });
        m_sortOrder.insert(m_sortOrder.begin(), SortDescriptor{key, true});
    }
    rebuild();
    Q_EMIT sortOrderChanged();
}

void AppListModel::setSelection(std::optional<QUuid> id)
{
    if (m_selection == id)
        return;
    m_selection = id;
    Q_EMIT selectionChanged();
}

void AppListModel::choose(int row)
{
    const InstalledApp* chosen = appAt(row);
    const std::optional<QUuid> id = chosen ? std::optional<QUuid>(chosen->id) : std::nullopt;
    if (id == m_selection)
        return;
    // Set before the store is told, so that when the store's change comes back through
    // followStoreSelection() the ids already match and no second selectionChanged is sent.
    setSelection(id);
    // A cleared highlight leaves the store's selection, and the detail pane, as they were.
    if (!id || !m_appState)
        return;
    const auto& apps = m_appState->uninstall()->installedApps();
    const auto it = std::find_if(apps.begin(), apps.end(), [&](const InstalledApp& app) { return app.id == *id; });
    if (it == apps.end())
        return;
    const auto& current = m_appState->uninstall()->selectedApp();
    if (current && current->id == *id)
        return;
    // A copy, because the iterator points into the store's list and would dangle if that list were
    // replaced during either call.
    const InstalledApp app = *it;
    m_appState->uninstall()->setSelectedApp(app);
    m_appState->uninstall()->scanForAppFiles(app);
}

void AppListModel::chooseAdjacent(int step)
{
    const int last = int(m_rows.size()) - 1;
    if (last < 0 || step == 0)
        return;
    const int current = selectedRow();
    // With three rows and the last one highlighted, a step of 1 gives 3, clamped to 2; choose()
    // then sees the same id and does nothing, so no new scan starts at the end of the table.
    choose(current < 0 ? (step < 0 ? last : 0) : std::clamp(current + step, 0, last));
}

void AppListModel::followStoreSelection()
{
    if (!m_appState)
        return;
    const auto& current = m_appState->uninstall()->selectedApp();
    // Goes through setSelection() and not choose(), which would start another file search for an
    // application the store has already selected.
    setSelection(current ? std::optional<QUuid>(current->id) : std::nullopt);
}

}  // namespace tidvex
