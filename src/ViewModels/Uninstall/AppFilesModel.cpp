/*
 * Turns the uninstall store's found files into a flat list of group headers and file rows, and
 * passes selection and removal requests back to that store. A change of the found files runs
 * through filesReplaced, which regroups them, rebuilds the rows and then starts a measurement, in
 * that order because data reads the groups while views react to row changes. Folding a group takes
 * the shorter path through rebuildRows alone. Sizes are measured on a pool thread and come back
 * through a queued call on the main thread, so the cache and rows are touched only there.
 */
#include "ViewModels/Uninstall/AppFilesModel.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <algorithm>

#include "Logic/Utilities/FileSize.h"
#include "Paths/Paths.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/FileViewer.h"
#include "Platform/Localization.h"
#include "Platform/PathText.h"
#include "ViewModels/AppState.h"
#include "ViewModels/Uninstall/UninstallStore.h"

namespace tidvex {

namespace {

// Reads back the raw value that GroupRole hands to the delegates. A name that matches no group
// gives nothing, and the callers then leave the model unchanged.
std::optional<LeftoverGroup> groupNamed(const QString& name)
{
    return LeftoverGroups::fromRawValue(name.toStdString());
}

// Whether `part` can be had from `whole` by leaving rows out.
template <class T>
bool isSubsequence(const std::vector<T>& part, const std::vector<T>& whole)
{
    // One greedy pass is enough: {a, c} against {a, b, c} moves i to 1, skips b, then moves i to
    // 2, which equals the size of `part`. An empty `part` fits anything, so emptying the list
    // counts as a removal and filling an empty one as an insertion.
    size_t i = 0;
    for (size_t j = 0; j < whole.size() && i < part.size(); ++j)
        if (whole[j] == part[i])
            ++i;
    return i == part.size();
}

}  // namespace

// The measuring function is a member so that it can be swapped; each measurement takes its own
// copy to the worker.
AppFilesModel::AppFilesModel(QObject* parent)
    : QAbstractListModel(parent), m_measure([](const std::string& path) { return FileSizeCalculator::size(path); })
{
}

void AppFilesModel::setAppState(AppState* store)
{
    if (m_appState == store)
        return;
    // The null signal and slot drop every connection from the old store to this model, the lambda
    // below included, since it was connected with `this` as its context.
    if (m_appState)
        disconnect(m_appState->uninstall(), nullptr, this, nullptr);
    m_appState = store;
    if (store) {
        connect(store->uninstall(), &UninstallStore::discoveredFilesChanged, this, &AppFilesModel::filesReplaced);
        connect(store->uninstall(), &UninstallStore::selectedFilesChanged, this, [this] {
            // Only the check marks: the other roles (a file's index is a search) stay as read.
            if (!m_rows.empty())
                Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole, GroupAllSelectedRole});
            Q_EMIT selectionChanged();
        });
    }
    // Needed for a null store too: it is what empties the rows and the size cache.
    filesReplaced();
    Q_EMIT appStateChanged();
}

int AppFilesModel::fileCount() const { return m_appState ? int(m_appState->uninstall()->discoveredFiles().size()) : 0; }

int AppFilesModel::selectedCount() const { return m_appState ? int(m_appState->uninstall()->selectedFiles().size()) : 0; }

// For sums, where a file not yet measured adds nothing; cachedSize keeps unmeasured and zero
// apart.
int64_t AppFilesModel::sizeOrZero(const std::string& path) const
{
    const auto it = m_sizeCache.find(path);
    return it == m_sizeCache.end() ? 0 : it->second;
}

std::optional<int64_t> AppFilesModel::cachedSize(const std::string& path) const
{
    const auto it = m_sizeCache.find(path);
    return it == m_sizeCache.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

// The sum changes when sizes arrive as well as when the selection does, which is why a finished
// measurement also emits selectionChanged.
qint64 AppFilesModel::totalSelectedSize() const
{
    int64_t total = 0;
    if (m_appState)
        for (const auto& path : m_appState->uninstall()->selectedFiles())
            total += sizeOrZero(path);
    return total;
}

// The count is passed twice: once to pick the plural form of the translation, once to fill the
// %lld placeholder.
QString AppFilesModel::filesCountText() const { return format(Tidvex::tr("%lld files", nullptr, pluralCount(fileCount())), {qint64(fileCount())}); }

QString AppFilesModel::removeFilesLabel() const
{
    return format(Tidvex::tr("Remove %lld files (%@)", nullptr, pluralCount(selectedCount())), {qint64(selectedCount()),
                                                       QString::fromStdString(formatFileBytes(totalSelectedSize()))});
}

QStringList AppFilesModel::collapsedGroupNames() const
{
    QStringList names;
    for (LeftoverGroup group : m_collapsed)
        names << QString::fromStdString(LeftoverGroups::rawValue(group));
    return names;
}

std::vector<std::pair<LeftoverGroup, std::vector<std::string>>> AppFilesModel::groupedFiles(
    const std::vector<std::string>& files)
{
    // The map only collects the files. Its key order is not used: the loop below walks allCases,
    // which sets the order of the sections and skips groups that received no file.
    std::map<LeftoverGroup, std::vector<std::string>> byGroup;
    for (const auto& path : files)
        byGroup[LeftoverGroups::categorize(path)].push_back(path);
    std::vector<std::pair<LeftoverGroup, std::vector<std::string>>> groups;
    for (LeftoverGroup group : LeftoverGroups::allCases())
        if (auto it = byGroup.find(group); it != byGroup.end())
            groups.emplace_back(group, std::move(it->second));
    return groups;
}

// A header has an empty path and is told apart by its group. Whether a group is folded is not
// stored in the row, so a header compares equal before and after folding.
std::vector<AppFilesModel::Row> AppFilesModel::buildRows() const
{
    std::vector<Row> rows;
    for (const auto& [group, paths] : m_groups) {
        rows.push_back({true, group, {}});
        if (!m_collapsed.count(group))
            for (const auto& path : paths)
                rows.push_back({false, group, path});
    }
    return rows;
}

// Applies the new rows as removals or insertions where that is all that changed (a folded
// group, removed files), so the list keeps its place and can animate them; anything else
// starts the list afresh.
void AppFilesModel::rebuildRows()
{
    std::vector<Row> next = buildRows();
    if (next == m_rows) {
        // Same rows; their sizes or selection may have changed.
    } else if (isSubsequence(next, m_rows)) {
        // Up to j both lists agree. With rows H1 a b H2 c and H1 folded, `next` is H1 H2 c: at j =
        // 1 the inner loop stops at end = 3, where H2 matches, and rows 1 to 2 go. j stays put,
        // because the matching row has moved down to it.
        size_t j = 0;
        while (j < m_rows.size()) {
            if (j < next.size() && m_rows[j] == next[j]) {
                ++j;
                continue;
            }
            size_t end = j;
            // Once `next` is used up nothing can match, so the run extends to the end of the old
            // rows.
            while (end < m_rows.size() && !(j < next.size() && m_rows[end] == next[j]))
                ++end;
            // The last row is inclusive here while the erase below takes an exclusive end. The
            // change to m_rows must sit between the begin and end calls, or attached views lose
            // track of their rows.
            beginRemoveRows({}, int(j), int(end) - 1);
            m_rows.erase(m_rows.begin() + long(j), m_rows.begin() + long(end));
            endRemoveRows();
        }
    } else if (isSubsequence(m_rows, next)) {
        // The mirror case: unfolding H1 in H1 H2 c finds the missing run a b at j = 1, end = 3 and
        // inserts it as one block, after which j can jump to 3.
        size_t j = 0;
        while (j < next.size()) {
            if (j < m_rows.size() && m_rows[j] == next[j]) {
                ++j;
                continue;
            }
            size_t end = j;
            while (end < next.size() && !(j < m_rows.size() && next[end] == m_rows[j]))
                ++end;
            beginInsertRows({}, int(j), int(end) - 1);
            m_rows.insert(m_rows.begin() + long(j), next.begin() + long(j), next.begin() + long(end));
            endInsertRows();
            j = end;
        }
    } else {
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
    }
    // Row equality covers only kind, group and path, so kept rows may still show an old fold
    // state, group total or file index. No roles are named, which makes views read all of them
    // again.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
    Q_EMIT countChanged();
}

void AppFilesModel::filesReplaced()
{
    m_groups = groupedFiles(m_appState ? m_appState->uninstall()->discoveredFiles() : std::vector<std::string>{});
    rebuildRows();
    rebuildSizeCache();
    Q_EMIT filesChanged();
    Q_EMIT selectionChanged();
}

// Measures every found file on a worker thread and replaces the cache in one step; a
// measurement overtaken by a newer list of files is dropped. Until then the old entries
// serve the files they know.
void AppFilesModel::rebuildSizeCache()
{
    // Raised even for an empty list, so that a measurement still under way cannot refill the cache
    // that is cleared below.
    const uint64_t generation = ++m_measureGeneration;
    const std::vector<std::string> paths = m_appState ? m_appState->uninstall()->discoveredFiles() : std::vector<std::string>{};
    if (paths.empty()) {
        m_sizeCache.clear();
        // The running measurement will be dropped on arrival and so cannot reset the flag itself.
        if (m_measuring) {
            m_measuring = false;
            Q_EMIT measuringChanged();
        }
        Q_EMIT sizesChanged();
        return;
    }
    // The flag stays on when a new list overtakes a running measurement, so the signal marks only
    // real changes between idle and busy.
    if (!m_measuring) {
        m_measuring = true;
        Q_EMIT measuringChanged();
    }
    QPointer<AppFilesModel> self(this);
    // The job works on copies of the paths and of the measuring function and does not touch the
    // model, which may change or be destroyed meanwhile.
    QThreadPool::globalInstance()->start([self, generation, paths, measure = m_measure] {
        std::map<std::string, int64_t> sizes;
        // An unreadable file is stored as 0 and from then on counts as known, so its row shows a
        // size text instead of staying blank.
        for (const auto& path : paths)
            sizes[path] = measure(path).value_or(0);
        // Posted to the application object because the model may be gone by now; `self` is tested
        // on the main thread, when the call runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, sizes = std::move(sizes)]() mutable {
                // If list A started as generation 4 and list B as 5, A's answer arrives with 4,
                // fails the test and leaves the measuring flag on for B.
                if (!self || generation != self->m_measureGeneration)
                    return;
                self->m_sizeCache = std::move(sizes);
                self->m_measuring = false;
                if (!self->m_rows.empty())
                    Q_EMIT self->dataChanged(self->index(0), self->index(int(self->m_rows.size()) - 1),
                                             {GroupTotalSizeRole, GroupTotalTextRole, SizeKnownRole, SizeRole, SizeTextRole});
                Q_EMIT self->measuringChanged();
                Q_EMIT self->selectionChanged();
                Q_EMIT self->sizesChanged();
            },
            Qt::QueuedConnection);
    });
}

int AppFilesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

// A linear search on each read of FileIndexRole, which is why selection and size updates name the
// roles they change.
int AppFilesModel::fileIndexOf(const std::string& path) const
{
    if (!m_appState)
        return -1;
    const auto& files = m_appState->uninstall()->discoveredFiles();
    const auto it = std::find(files.begin(), files.end(), path);
    return it == files.end() ? -1 : int(it - files.begin());
}

// The pointer leads into the store's own list, so use it before anything replaces that list. Null
// for an index out of range or without a store.
const std::string* AppFilesModel::fileAt(int fileIndex) const
{
    if (!m_appState || fileIndex < 0 || size_t(fileIndex) >= m_appState->uninstall()->discoveredFiles().size())
        return nullptr;
    return &m_appState->uninstall()->discoveredFiles()[size_t(fileIndex)];
}

QVariant AppFilesModel::data(const QModelIndex& index, int role) const
{
    if (index.parent().isValid() || index.row() < 0 || size_t(index.row()) >= m_rows.size() || !m_appState)
        return {};
    const Row& row = m_rows[size_t(index.row())];
    const auto& selected = m_appState->uninstall()->selectedFiles();
    const std::vector<std::string>* groupFiles = nullptr;
    // Taken from m_groups and not from the rows, so that a folded group still has its count, total
    // and check mark.
    for (const auto& [group, paths] : m_groups)
        if (group == row.group)
            groupFiles = &paths;
    // Group roles are answered first and for both kinds of row: a file row reports the values of
    // the group it belongs to.
    switch (role) {
    case IsGroupRole:
        return row.isGroup;
    case GroupRole:
        return QString::fromStdString(LeftoverGroups::rawValue(row.group));
    case GroupIconRole:
        return QString::fromStdString(LeftoverGroups::icon(row.group));
    case GroupTintRole:
        return LeftoverGroups::tint(row.group);
    case GroupFileCountRole:
        return groupFiles ? int(groupFiles->size()) : 0;
    case GroupTotalSizeRole:
    case GroupTotalTextRole: {
        int64_t total = 0;
        if (groupFiles)
            for (const auto& path : *groupFiles)
                total += sizeOrZero(path);
        return role == GroupTotalSizeRole ? QVariant(qint64(total)) : QVariant(QString::fromStdString(formatFileBytes(total)));
    }
    case GroupAllSelectedRole:
        // True only when every file of the group is selected; a single unselected one makes it
        // false.
        return !groupFiles || std::all_of(groupFiles->begin(), groupFiles->end(),
                                          [&](const std::string& path) { return selected.count(path) > 0; });
    case GroupExpandedRole:
        return !m_collapsed.count(row.group);
    default:
        break;
    }
    if (row.isGroup) {
        // Headers carry neutral file values, so delegates can require every role.
        switch (role) {
        case FileIndexRole:
            return -1;
        case PathRole:
        case NameRole:
        case SizeTextRole:
            return QString();
        case SelectedRole:
        case SizeKnownRole:
            return false;
        case SizeRole:
            return qint64(0);
        default:
            return {};
        }
    }
    switch (role) {
    case FileIndexRole:
        return fileIndexOf(row.path);
    case PathRole:
        return pathText(row.path);
    case NameRole:
        return pathText(paths::lastComponent(row.path));
    case SelectedRole:
        return selected.count(row.path) > 0;
    case SizeKnownRole:
        return m_sizeCache.count(row.path) > 0;
    case SizeRole:
        return qint64(sizeOrZero(row.path));
    case SizeTextRole: {
        const auto size = cachedSize(row.path);
        return size ? QString::fromStdString(formatFileBytes(*size)) : QString();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> AppFilesModel::roleNames() const
{
    return {{IsGroupRole, "isGroup"},
            {GroupRole, "group"},
            {GroupIconRole, "groupIcon"},
            {GroupTintRole, "groupTint"},
            {GroupFileCountRole, "groupFileCount"},
            {GroupTotalSizeRole, "groupTotalSize"},
            {GroupTotalTextRole, "groupTotalText"},
            {GroupAllSelectedRole, "groupAllSelected"},
            {GroupExpandedRole, "groupExpanded"},
            {FileIndexRole, "fileIndex"},
            {PathRole, "path"},
            {NameRole, "name"},
            {SelectedRole, "selected"},
            {SizeKnownRole, "sizeKnown"},
            {SizeRole, "size"},
            {SizeTextRole, "sizeText"}};
}

void AppFilesModel::setGroupExpanded(const QString& name, bool expanded)
{
    const auto group = groupNamed(name);
    // A count of 0 means the group is open, so the negation is the present state; asking for that
    // state again changes nothing and emits nothing.
    if (!group || expanded == !m_collapsed.count(*group))
        return;
    if (expanded)
        m_collapsed.erase(*group);
    else
        m_collapsed.insert(*group);
    rebuildRows();
    Q_EMIT collapsedGroupsChanged();
}

void AppFilesModel::setGroupSelected(const QString& name, bool selected)
{
    const auto group = groupNamed(name);
    if (!group || !m_appState)
        return;
    // Edits a copy and hands it over once, so the store gets one new selection instead of one per
    // file. Files of other groups keep their state, and a folded group is handled in full.
    std::set<std::string> selection = m_appState->uninstall()->selectedFiles();
    for (const auto& [g, paths] : m_groups) {
        if (g != *group)
            continue;
        for (const auto& path : paths) {
            if (selected)
                selection.insert(path);
            else
                selection.erase(path);
        }
    }
    m_appState->uninstall()->setSelectedFiles(std::move(selection));
}

void AppFilesModel::setFileSelected(int fileIndex, bool selected)
{
    if (m_appState)
        m_appState->uninstall()->setFileSelected(fileIndex, selected);
}

void AppFilesModel::selectAll()
{
    if (m_appState)
        m_appState->uninstall()->setAllFilesSelected(true);
}

void AppFilesModel::deselectAll()
{
    if (m_appState)
        m_appState->uninstall()->setAllFilesSelected(false);
}

void AppFilesModel::removeSingleFile(int fileIndex)
{
    const std::string* path = fileAt(fileIndex);
    if (!path)
        return;
    // The store removes whatever is selected, so the selection must be replaced first. Any earlier
    // selection is lost.
    m_appState->uninstall()->setSelectedFiles({*path});
    m_appState->uninstall()->removeSelectedFiles();
}

QString AppFilesModel::checkingLocationsText(qint64 count)
{
    return format(Tidvex::tr("Checking %lld locations...", nullptr, pluralCount(count)), {count});
}

QString AppFilesModel::noRelatedFilesText(const QString& appName)
{
    return format(Tidvex::tr("No additional files found for %@."), {appName});
}

QString AppFilesModel::removeConfirmationTitle(const QString& fileName)
{
    return format(Tidvex::tr("Remove %@?"), {fileName});
}

bool AppFilesModel::reveal(int fileIndex)
{
    const std::string* path = fileAt(fileIndex);
    // An index without a file gives false, and the file manager is not called.
    return path && FileViewer::revealItems({*path});
}

}  // namespace tidvex
