/*
 * Mirrors the store's path list as model rows and keeps selection, sizes and the removal question
 * in step with it. Rows change only in syncRows(), which runs when the store is set or signals a
 * change, and which also prunes the selection and withdraws a waiting question. Sizes are measured
 * on a background thread and posted back to the main one. A requested removal passes through
 * ask(), waits for confirmRemoval() if the store wants that, and ends in removeOrphans(), which
 * writes the remaining paths back to the store; the rows then follow from the store's signal.
 */
#include "ViewModels/Orphans/OrphanListViewModel.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>
#include <unordered_set>

#include "Logic/Utilities/FileSize.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/FileViewer.h"
#include "Platform/Localization.h"
#include "Platform/Paths.h"
#include "ViewModels/Orphans/OrphanStore.h"

namespace tidvex {
namespace {

// Paths are kept as raw bytes and decoded only for showing and copying. Decoding can lose bytes
// that are not valid in the file name encoding, so the result must not be used to find a file.
QString displayPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Returns a reference to the pointer itself, so that setDesktopForTesting() can swap the desktop
// through it.
OrphanListViewModel::Desktop*& desktopPointer()
{
    static OrphanListViewModel::Desktop real;
    static OrphanListViewModel::Desktop* current = &real;
    return current;
}

std::optional<OrphanRemover::Dependencies>& removerDependencies()
{
    static std::optional<OrphanRemover::Dependencies> dependencies;
    return dependencies;
}

// Sizes are measured here, beside the screen's work and never in its way; the screen may
// go away while a measurement still runs.
QThreadPool& sizePool()
{
    // The pool is allocated and never deleted, because a QThreadPool's destructor waits for its
    // running work and would hold up the program's exit. Its single thread also makes runs finish
    // in the order they were started, so the newest list's sizes are stored last.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setThreadPriority(QThread::LowPriority);
        return p;
    }();
    return *pool;
}

// `now` is `before` with some entries left out, order kept.
bool isSubsequence(const std::vector<std::string>& now, const std::vector<std::string>& before)
{
    // k counts the entries of `now` matched so far. With `before` {a, b, c, d}, `now` {a, c} ends
    // at k = 2 and passes; {c, a} matches c, finds no a after it, ends at k = 1 and fails.
    size_t k = 0;
    for (const auto& path : before)
        if (k < now.size() && now[k] == path)
            ++k;
    return k == now.size();
}

}  // namespace

void OrphanListViewModel::Desktop::showItem(const std::string& path) { FileViewer::revealItems({path}); }

void OrphanListViewModel::Desktop::openFolder(const std::string& path)
{
    QDesktopServices::openUrl(QUrl(FileViewer::fileUri(path), QUrl::StrictMode));
}

void OrphanListViewModel::Desktop::copyText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

OrphanListViewModel::Desktop* OrphanListViewModel::setDesktopForTesting(Desktop* desktop)
{
    static Desktop real;
    // The previous pointer is never null, so a test can hand it back later to undo its own change.
    Desktop* previous = desktopPointer();
    desktopPointer() = desktop ? desktop : &real;
    return previous;
}

void OrphanListViewModel::setRemoverDependenciesForTesting(const OrphanRemover::Dependencies* dependencies)
{
    // The dependencies are copied, so the caller's object may go away after the call.
    // removeOrphans() reads them at the start of each run.
    removerDependencies() = dependencies ? std::optional(*dependencies) : std::nullopt;
}

OrphanListViewModel::OrphanListViewModel(QObject* parent) : OrphanListViewModel(SizeFunction(), parent) {}

OrphanListViewModel::OrphanListViewModel(SizeFunction sizeOf, QObject* parent)
    : QAbstractListModel(parent), m_sizeOf(std::move(sizeOf))
{
    if (!m_sizeOf)
        m_sizeOf = [](const std::string& path) { return FileSizeCalculator::size(path); };
}

OrphanListViewModel::~OrphanListViewModel() = default;

void OrphanListViewModel::setStore(OrphanStore* store)
{
    if (m_store == store)
        return;
    // Without this a replaced store would go on triggering syncs and size runs here.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &OrphanStore::orphanedFilesChanged, this, [this] {
            syncRows();
            startSizesRun();
        });
    // The store's current list is taken at once, without waiting for its next signal. A null store
    // counts as an empty list and clears the rows.
    syncRows();
    startSizesRun();
    Q_EMIT storeChanged();
}

// ---------------------------------------------------------------- rows

size_t OrphanListViewModel::removedRuns(const std::vector<std::string>& now) const
{
    // A run is counted at its first leaving row. With rows {a, b, c, d, e} and `now` {a, d}, b
    // opens one run that c continues, and e opens another, so the result is 2.
    const std::unordered_set<std::string> kept(now.begin(), now.end());
    size_t runs = 0;
    bool inRun = false;
    for (const auto& path : m_rows) {
        const bool leaving = !kept.count(path);
        runs += leaving && !inRun;
        inRun = leaving;
    }
    return runs;
}

void OrphanListViewModel::syncRows()
{
    const std::vector<std::string> now = m_store ? m_store->orphanedFiles() : std::vector<std::string>();
    // An unchanged list returns before the cleanup below, so a waiting question survives it.
    if (now == m_rows)
        return;
    // The lists differ, so `now` has at least one entry here and the last row index is not
    // negative.
    if (m_rows.empty()) {
        beginInsertRows({}, 0, int(now.size()) - 1);
        m_rows = now;
        endInsertRows();
    } else if (isSubsequence(now, m_rows) && removedRuns(now) <= maxAnimatedRuns) {
        // Each run of leaving rows goes in one step, so the list can animate them out; a
        // removal scattered over very many runs is a reset instead, which stays fast.
        const std::unordered_set<std::string> kept(now.begin(), now.end());
        // Goes from the bottom up, so that erasing a run does not shift the rows still to be
        // checked. For rows {a, b, c, d, e} and `now` {a, d}, row 4 goes first, then rows 1 to 2
        // as one step.
        for (int end = int(m_rows.size()) - 1; end >= 0; --end) {
            if (kept.count(m_rows[size_t(end)]))
                continue;
            int first = end;
            while (first > 0 && !kept.count(m_rows[size_t(first - 1)]))
                --first;
            // The rows must change between the begin and end calls; otherwise attached views would
            // disagree with the model about its row count.
            beginRemoveRows({}, first, end);
            m_rows.erase(m_rows.begin() + first, m_rows.begin() + end + 1);
            endRemoveRows();
            // Rows from `first` down are settled; the loop's decrement moves on to the row above
            // the run.
            end = first;
        }
    } else {
        beginResetModel();
        m_rows = now;
        endResetModel();
    }
    // What the list no longer shows is no longer selected, and a question asked about the
    // old list no longer stands.
    const std::unordered_set<std::string> listed(m_rows.begin(), m_rows.end());
    for (auto it = m_selected.begin(); it != m_selected.end();)
        it = listed.count(*it) ? std::next(it) : m_selected.erase(it);
    setPendingRemoval(std::nullopt);
    Q_EMIT countChanged();
    // Sent even when the selection stayed the same, because allSelected also depends on the number
    // of rows. With a and b listed and only a selected, losing b turns it true.
    Q_EMIT selectionChanged();
}

// A flat list: only the invisible root has children.
int OrphanListViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant OrphanListViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= m_rows.size())
        return {};
    const std::string& path = m_rows[size_t(index.row())];
    // A row not yet measured reports hasSize false, size 0 and an empty text, so hasSize is what
    // tells it from an item of 0 bytes.
    const auto size = m_sizeCache.find(path);
    switch (role) {
    case pathRole:
        return displayPath(path);
    case nameRole:
        return displayPath(paths::lastComponent(path));
    case selectedRole:
        return m_selected.count(path) > 0;
    case hasSizeRole:
        return size != m_sizeCache.end();
    case sizeRole:
        return size != m_sizeCache.end() ? qint64(size->second) : qint64(0);
    case sizeTextRole:
        return size != m_sizeCache.end() ? QString::fromStdString(formatFileBytes(size->second)) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> OrphanListViewModel::roleNames() const
{
    return {{pathRole, "path"},       {nameRole, "name"}, {selectedRole, "selected"},
            {hasSizeRole, "hasSize"}, {sizeRole, "size"}, {sizeTextRole, "sizeText"}};
}

std::optional<std::string> OrphanListViewModel::pathAt(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size())
        return std::nullopt;
    return m_rows[size_t(row)];
}

// ---------------------------------------------------------------- sizes

void OrphanListViewModel::startSizesRun()
{
    if (m_rows.empty())
        return;
    // A replaced run still finishes and stores its answer: the last one to finish decides.
    QPointer<OrphanListViewModel> self(this);
    // The worker gets its own copies of the list and the size function and does not read the
    // model's members, which the main thread may change meanwhile.
    sizePool().start([self, list = m_rows, sizeOf = m_sizeOf] {
        std::map<std::string, int64_t> sizes;
        // An item that could not be measured is stored as 0 and from then on counts as measured.
        for (const auto& path : list)
            sizes[path] = sizeOf(path).value_or(0);
        // Posted to the application object because the model may be gone by then. `self` is tested
        // on the main thread, where the model lives, so it cannot vanish between the test and its
        // use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, sizes = std::move(sizes)]() mutable {
                if (!self)
                    return;
                // The whole cache is replaced, so sizes of items missing from this run's list go
                // with it.
                self->m_sizeCache = std::move(sizes);
                // The rows may have been emptied since the run started, which would leave no last
                // index to report.
                if (!self->m_rows.empty())
                    Q_EMIT self->dataChanged(self->index(0), self->index(int(self->m_rows.size()) - 1),
                                             {hasSizeRole, sizeRole, sizeTextRole});
                Q_EMIT self->sizesChanged();
            },
            Qt::QueuedConnection);
    });
}

// ---------------------------------------------------------------- selection

QString OrphanListViewModel::orphanedFilesTitle() const
{
    return localizedFormat("Orphaned Files (%lld)", {qlonglong(m_rows.size())});
}

QString OrphanListViewModel::ignoreSelectedLabel() const
{
    return localizedFormat("Ignore Selected (%lld)", {qlonglong(m_selected.size())});
}

QString OrphanListViewModel::removeSelectedLabel() const
{
    return localizedFormat("Remove Selected (%lld)", {qlonglong(m_selected.size())});
}

void OrphanListViewModel::selectionTouched()
{
    // Any number of rows may have changed, so all are reported, limited to the checkbox role to
    // spare views the rest.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {selectedRole});
    Q_EMIT selectionChanged();
}

void OrphanListViewModel::setSelectedOrphans(std::set<std::string> selection)
{
    // Unlisted paths are dropped before the comparison, so a request that differs from the
    // selection only by such paths emits nothing.
    const std::unordered_set<std::string> listed(m_rows.begin(), m_rows.end());
    for (auto it = selection.begin(); it != selection.end();)
        it = listed.count(*it) ? std::next(it) : selection.erase(it);
    if (selection == m_selected)
        return;
    m_selected = std::move(selection);
    selectionTouched();
}

void OrphanListViewModel::setSelected(int row, bool selected)
{
    const auto path = pathAt(row);
    if (!path)
        return;
    // Works on a copy, since setSelectedOrphans() compares the new set with the current one to
    // decide whether to signal.
    std::set<std::string> next = m_selected;
    if (selected)
        next.insert(*path);
    else
        next.erase(*path);
    setSelectedOrphans(std::move(next));
}

void OrphanListViewModel::toggleSelected(int row)
{
    if (const auto path = pathAt(row))
        setSelected(row, !m_selected.count(*path));
}

void OrphanListViewModel::toggleSelectAll()
{
    // An empty list counts as fully selected (0 equals 0), so toggling it changes nothing.
    if (allSelected())
        setSelectedOrphans({});
    else
        setSelectedOrphans(std::set<std::string>(m_rows.begin(), m_rows.end()));
}

void OrphanListViewModel::ignoreSelected()
{
    if (m_isRemoving || m_selected.empty() || !m_store)
        return;
    // Copied first, because a change signal from the store runs syncRows(), which can erase
    // entries from m_selected during the call.
    const std::vector<std::string> chosen(m_selected.begin(), m_selected.end());
    m_store->ignoreOrphans(chosen);
    // Read after the store call, so entries already pruned by syncRows() are not brought back.
    std::set<std::string> rest = m_selected;
    for (const auto& path : chosen)
        rest.erase(path);
    setSelectedOrphans(std::move(rest));
}

void OrphanListViewModel::ignoreRow(int row)
{
    const auto path = pathAt(row);
    if (!path || !m_store)
        return;
    m_store->ignoreOrphans({*path});
    std::set<std::string> rest = m_selected;
    rest.erase(*path);
    setSelectedOrphans(std::move(rest));
}

// ---------------------------------------------------------------- reveal and copy

void OrphanListViewModel::revealInFinder(const std::string& path, Desktop& desktop)
{
    // The path is looked up at the moment of the click, since the item may have been deleted after
    // it was listed.
    if (paths::exists(path))
        desktop.showItem(path);
    else if (const std::string parent = paths::parent(path); !parent.empty() && paths::isDirectory(parent))
        desktop.openFolder(parent);
}

void OrphanListViewModel::revealRow(int row)
{
    if (const auto path = pathAt(row))
        revealInFinder(*path, *desktopPointer());
}

void OrphanListViewModel::copyPathRow(int row)
{
    if (const auto path = pathAt(row))
        desktopPointer()->copyText(displayPath(*path));
}

// ---------------------------------------------------------------- removal

void OrphanListViewModel::setIsRemoving(bool value)
{
    if (m_isRemoving != value) {
        m_isRemoving = value;
        Q_EMIT isRemovingChanged();
    }
}

void OrphanListViewModel::setRemovalErrorMessage(const QString& message)
{
    // An empty text and an absent message are made the same, so dismissing twice signals once.
    std::optional<QString> next = message.isEmpty() ? std::nullopt : std::optional(message);
    if (next != m_removalErrorMessage) {
        m_removalErrorMessage = std::move(next);
        Q_EMIT removalErrorMessageChanged();
    }
}

std::vector<std::string> OrphanListViewModel::listedSelection() const
{
    std::vector<std::string> chosen;
    // Walks the rows rather than the set, so the paths come out in list order and not sorted.
    for (const auto& path : m_rows)
        if (m_selected.count(path))
            chosen.push_back(path);
    return chosen;
}

void OrphanListViewModel::removeSelectedOrphans() { removeOrphans(listedSelection()); }

void OrphanListViewModel::removeOrphans(const std::vector<std::string>& requested)
{
    // The run does not yield the main thread, so this only guards against a call from
    // inside it (a nested event loop of the prompt, say).
    if (m_isRemoving)
        return;
    setIsRemoving(true);
    // Only what the list shows now, each once.
    const std::set<std::string> listed(m_rows.begin(), m_rows.end());
    std::vector<std::string> chosen;
    std::set<std::string> seen;
    // With rows {a, b}, a request for {b, a, b, x} gives {b, a}: the second b is already in `seen`
    // and x is not listed. The order of the request is kept.
    for (const auto& path : requested)
        if (listed.count(path) && seen.insert(path).second)
            chosen.push_back(path);
    OrphanRemover remover = removerDependencies() ? OrphanRemover(*removerDependencies()) : OrphanRemover();
    const OrphanRemover::RunResult result = remover.removeAll(chosen);

    // The remaining list is built from the store's current one, without the paths reported as
    // removed, so items that failed stay listed. m_rows is not touched here: it follows when the
    // store emits orphanedFilesChanged.
    if (m_store && !result.removed.empty()) {
        std::vector<std::string> rest;
        for (const auto& path : m_store->orphanedFiles())
            if (!result.removed.count(path))
                rest.push_back(path);
        m_store->setOrphanedFiles(std::move(rest));
    }
    // Only removed paths leave the selection, so failed ones stay selected for another try.
    std::set<std::string> selection = m_selected;
    for (const auto& path : result.removed)
        selection.erase(path);
    setSelectedOrphans(std::move(selection));
    if (const auto message = OrphanRemover::failureMessage(result.failures))
        setRemovalErrorMessage(displayPath(*message));
    // Cleared last, so that ask() and ignoreSelected() stay blocked until the list, the selection
    // and the message are settled.
    setIsRemoving(false);
}

void OrphanListViewModel::removeSingleOrphan(int row)
{
    if (const auto path = pathAt(row))
        removeSingleOrphan(*path);
}

void OrphanListViewModel::removeSingleOrphan(const std::string& path)
{
    // Tested before the selection is swapped, since removeOrphans() would refuse a nested call
    // only after the swap.
    if (m_isRemoving || std::find(m_rows.begin(), m_rows.end(), path) == m_rows.end())
        return;
    // The selection is narrowed to this one path for the run and restored afterwards. With a and b
    // selected, removing c selects {c}, runs, then selects {a, b} again.
    std::set<std::string> remembered = m_selected;
    setSelectedOrphans({path});
    removeSelectedOrphans();
    // Erased whatever the outcome, so an item whose removal failed ends up unselected. Other paths
    // that left the list are filtered out by the setter.
    remembered.erase(path);
    setSelectedOrphans(std::move(remembered));
}

// ---------------------------------------------------------------- confirmation

QString OrphanListViewModel::removalConfirmationTitle() const
{
    return localizedFormat("Delete %lld item(s) permanently?", {qlonglong(pendingRemovalCount())});
}

QString OrphanListViewModel::removalConfirmationMessage() const
{
    // The wording follows the kind of request, not the count: a selection of one item still gets
    // the plural text.
    if (m_pendingRemoval && m_pendingRemoval->singleRow)
        return localized("This will permanently delete this file. This action cannot be undone.");
    return localized("This will permanently delete the selected files. This cannot be undone.");
}

void OrphanListViewModel::setPendingRemoval(std::optional<PendingRemoval> removal)
{
    // Clearing when nothing waits is silent, which lets syncRows() and cancelRemoval() call this
    // without checking.
    if (!removal && !m_pendingRemoval)
        return;
    m_pendingRemoval = std::move(removal);
    Q_EMIT removalConfirmationChanged();
}

void OrphanListViewModel::ask(PendingRemoval removal)
{
    // A second request cannot replace the question on screen, so the count shown stays the one
    // that is confirmed. Refusing empty lists here also makes the front() calls below and in
    // confirmRemoval() valid.
    if (m_isRemoving || m_pendingRemoval || removal.paths.empty())
        return;
    if (m_store && m_store->confirmsOrphanRemoval()) {
        setPendingRemoval(std::move(removal));
        return;
    }
    if (removal.singleRow)
        removeSingleOrphan(removal.paths.front());
    else
        removeOrphans(removal.paths);
}

// The paths are captured now, so later changes to the checkboxes do not alter what is confirmed.
void OrphanListViewModel::requestRemoveSelected() { ask({listedSelection(), false}); }

void OrphanListViewModel::requestRemoveRow(int row)
{
    if (const auto path = pathAt(row))
        ask({{*path}, true});
}

void OrphanListViewModel::confirmRemoval()
{
    if (!m_pendingRemoval)
        return;
    // The request is moved out and the question closed before the removal starts. The removal
    // changes the list, and syncRows() would then clear m_pendingRemoval while its paths were
    // still in use.
    const PendingRemoval removal = std::move(*m_pendingRemoval);
    setPendingRemoval(std::nullopt);
    if (removal.singleRow)
        removeSingleOrphan(removal.paths.front());
    else
        removeOrphans(removal.paths);
}

void OrphanListViewModel::cancelRemoval() { setPendingRemoval(std::nullopt); }

}  // namespace tidvex
