// The orphan store's selection, row actions, removal and the question before it.
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>
#include <unordered_set>

#include "Paths/Paths.h"
#include "Platform/FileViewer.h"
#include "Platform/Localization.h"
#include "Platform/PathText.h"
#include "ViewModels/Orphans/OrphanStore.h"
#include "ViewModels/StoreWork.h"

namespace tidvex {
namespace {

// Returns the pointer by reference, so setDesktopForTesting() swaps the desktop by assigning
// through it. Until then it points at the real one, built on first use.
OrphanStore::Desktop*& desktopPointer()
{
    static OrphanStore::Desktop real;
    static OrphanStore::Desktop* current = &real;
    return current;
}

// Empty means that removeOrphans() builds a default OrphanRemover.
std::optional<OrphanRemover::Dependencies>& removerDependencies()
{
    static std::optional<OrphanRemover::Dependencies> dependencies;
    return dependencies;
}

}  // namespace

void OrphanStore::Desktop::showItem(const std::string& path) { FileViewer::revealItems({path}); }

void OrphanStore::Desktop::openFolder(const std::string& path)
{
    // Strict mode rejects a malformed URI; the default tolerant mode would try to correct it.
    QDesktopServices::openUrl(QUrl(FileViewer::fileUri(path), QUrl::StrictMode));
}

void OrphanStore::Desktop::copyText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

OrphanStore::Desktop* OrphanStore::setDesktopForTesting(Desktop* desktop)
{
    static Desktop real;
    // Read before the swap, so a test can hand the result back later to restore what was there.
    Desktop* previous = desktopPointer();
    desktopPointer() = desktop ? desktop : &real;
    return previous;
}

void OrphanStore::setRemoverDependenciesForTesting(const OrphanRemover::Dependencies* dependencies)
{
    // Keeps a copy, so the caller's struct need not outlive the call.
    removerDependencies() = dependencies ? std::optional(*dependencies) : std::nullopt;
}

// ---------------------------------------------------------------- selection

QString OrphanStore::ignoreSelectedLabel() const
{
    return format(Tidvex::tr("Ignore Selected (%lld)"), {qlonglong(m_selected.size())});
}

QString OrphanStore::removeSelectedLabel() const
{
    return format(Tidvex::tr("Remove Selected (%lld)"), {qlonglong(m_selected.size())});
}

// For changes that may touch many rows: every checkbox is refreshed in one signal. An empty list
// has no first or last row to name, so then only the selection signal goes out.
void OrphanStore::selectionTouched()
{
    if (!m_orphanedFiles.empty())
        Q_EMIT dataChanged(index(0), index(int(m_orphanedFiles.size()) - 1), {selectedRole});
    Q_EMIT selectionChanged();
}

void OrphanStore::setSelectedOrphans(std::set<std::string> selection)
{
    // Unlisted items go before the comparison below. With [a, b] listed, a request for {b, c}
    // becomes {b}, and if b alone was already selected nothing is signalled.
    const std::unordered_set<std::string> listed(m_orphanedFiles.begin(), m_orphanedFiles.end());
    for (auto it = selection.begin(); it != selection.end();)
        it = listed.count(*it) ? std::next(it) : selection.erase(it);
    if (selection == m_selected)
        return;
    m_selected = std::move(selection);
    selectionTouched();
}

void OrphanStore::setSelected(int row, bool selected)
{
    // A row outside the list gives no path and is ignored, as is a row already in the wanted
    // state.
    const auto path = pathAt(row);
    if (!path || bool(m_selected.count(*path)) == selected)
        return;
    // One row changes: neither the whole selection copied nor every row told.
    if (selected)
        m_selected.insert(*path);
    else
        m_selected.erase(*path);
    Q_EMIT dataChanged(index(row), index(row), {selectedRole});
    Q_EMIT selectionChanged();
}

void OrphanStore::toggleSelected(int row)
{
    if (const auto path = pathAt(row))
        setSelected(row, !m_selected.count(*path));
}

void OrphanStore::toggleSelectAll()
{
    // With an empty list both sizes are 0, so this counts as all selected and clearing changes
    // nothing.
    if (allSelected())
        setSelectedOrphans({});
    else
        setSelectedOrphans(std::set<std::string>(m_orphanedFiles.begin(), m_orphanedFiles.end()));
}

void OrphanStore::ignoreSelected()
{
    if (m_isRemoving || m_selected.empty())
        return;
    // A copy, because ignoreOrphans() shrinks the list and setOrphanedFiles() then erases from
    // m_selected.
    const std::vector<std::string> chosen(m_selected.begin(), m_selected.end());
    ignoreOrphans(chosen);
    std::set<std::string> rest = m_selected;
    for (const auto& path : chosen)
        rest.erase(path);
    // If the shorter list has already pruned the selection, both sets are equal and the setter
    // returns without a signal.
    setSelectedOrphans(std::move(rest));
}

void OrphanStore::ignoreRow(int row)
{
    const auto path = pathAt(row);
    if (!path)
        return;
    ignoreOrphans({*path});
    std::set<std::string> rest = m_selected;
    rest.erase(*path);
    setSelectedOrphans(std::move(rest));
}

// ---------------------------------------------------------------- reveal and copy

void OrphanStore::revealInFinder(const std::string& path, Desktop& desktop)
{
    if (paths::exists(path))
        desktop.showItem(path);
    else if (const std::string parent = paths::parent(path); !parent.empty() && paths::isDirectory(parent))
        desktop.openFolder(parent);
}

void OrphanStore::revealRow(int row)
{
    // The desktop is looked up at each call, so one installed by a test takes effect from the next
    // action.
    if (const auto path = pathAt(row))
        revealInFinder(*path, *desktopPointer());
}

void OrphanStore::copyPathRow(int row)
{
    if (const auto path = pathAt(row))
        desktopPointer()->copyText(pathText(*path));
}

// ---------------------------------------------------------------- removal

void OrphanStore::setIsRemoving(bool value)
{
    if (m_isRemoving != value) {
        m_isRemoving = value;
        Q_EMIT isRemovingChanged();
    }
}

void OrphanStore::setRemovalErrorMessage(const QString& message)
{
    // An empty text and no text are one state, so dismissing an alert that is already gone signals
    // nothing.
    std::optional<QString> next = message.isEmpty() ? std::nullopt : std::optional(message);
    if (next != m_removalErrorMessage) {
        m_removalErrorMessage = std::move(next);
        Q_EMIT removalErrorMessageChanged();
    }
}

// Walks the list rather than the set, so the paths come out in the order of the rows and not
// sorted by path.
std::vector<std::string> OrphanStore::listedSelection() const
{
    std::vector<std::string> chosen;
    for (const auto& path : m_orphanedFiles)
        if (m_selected.count(path))
            chosen.push_back(path);
    return chosen;
}

void OrphanStore::removeSelectedOrphans() { removeOrphans(listedSelection()); }

void OrphanStore::removeOrphans(const std::vector<std::string>& requested)
{
    // The run does not yield the main thread, so this only guards against a call from
    // inside it (a nested event loop of the prompt, say).
    if (m_isRemoving)
        return;
    // Set before any work, so that a nested call to removeOrphans(), ask() or ignoreSelected()
    // returns at its own check.
    setIsRemoving(true);
    // Only what the list shows now, each once.
    const std::set<std::string> listed(m_orphanedFiles.begin(), m_orphanedFiles.end());
    std::vector<std::string> chosen;
    std::set<std::string> seen;
    // insert().second is true only the first time a path is seen: [a, a, x] with x not listed
    // becomes [a].
    for (const auto& path : requested)
        if (listed.count(path) && seen.insert(path).second)
            chosen.push_back(path);
    OrphanRemover remover = removerDependencies() ? OrphanRemover(*removerDependencies()) : OrphanRemover();
    // The identities recorded by the search go along, so the remover can tell the listed entry
    // from another one now at the same path. This has to come before setOrphanedFiles(), which
    // forgets the identities of paths that leave.
    const OrphanRemover::RunResult result = remover.removeAll(chosen, m_listedIdentities);

    if (!result.removed.empty()) {
        std::vector<std::string> rest;
        // Keeps the order of the remaining rows, which lets replaceRows() take the others out run
        // by run instead of resetting the model.
        for (const auto& path : m_orphanedFiles)
            if (!result.removed.count(path))
                rest.push_back(path);
        setOrphanedFiles(std::move(rest));
    }
    // Only what was really removed is deselected; an item that failed stays listed and selected,
    // ready for another try.
    std::set<std::string> selection = m_selected;
    for (const auto& path : result.removed)
        selection.erase(path);
    setSelectedOrphans(std::move(selection));
    if (const auto message = OrphanRemover::failureMessage(result.failures))
        setRemovalErrorMessage(pathText(*message));
    // Cleared before pathsRemoved goes out, so a slot connected to that signal finds the run
    // finished and may start another.
    setIsRemoving(false);
    if (!result.removed.empty())
        Q_EMIT pathsRemoved(std::vector<std::string>(result.removed.begin(), result.removed.end()));
}

void OrphanStore::forgetRemovedPaths(const std::vector<std::string>& paths)
{
    const storework::GonePaths gone(paths);
    std::vector<std::string> rest = storework::removingInside(m_orphanedFiles, gone);
    // Equal sizes mean no row was affected, so the selection and a waiting question stay as they
    // are. No pathsRemoved is sent from here, which keeps two lists that inform each other from
    // echoing.
    if (rest.size() == m_orphanedFiles.size())
        return;
    std::set<std::string> selection;
    for (const auto& path : m_selected)
        if (!storework::isGone(path, gone))
            selection.insert(path);
    setOrphanedFiles(std::move(rest));
    setSelectedOrphans(std::move(selection));
}

void OrphanStore::removeSingleOrphan(int row)
{
    if (const auto path = pathAt(row))
        removeSingleOrphan(*path);
}

// `path` is read again after the list has shrunk, so it must not refer to an element of
// m_orphanedFiles. The callers here pass a string of their own.
void OrphanStore::removeSingleOrphan(const std::string& path)
{
    if (m_isRemoving || std::find(m_orphanedFiles.begin(), m_orphanedFiles.end(), path) == m_orphanedFiles.end())
        return;
    // The one entry only; the rest of the selection stays, without being swapped out and back.
    removeOrphans({path});
    // Still selected at this point means the removal failed. Unlike a removal of the selection,
    // the row's own removal deselects its item even then.
    if (m_selected.count(path)) {
        std::set<std::string> rest = m_selected;
        rest.erase(path);
        setSelectedOrphans(std::move(rest));
    }
}

// ---------------------------------------------------------------- confirmation

QString OrphanStore::removalConfirmationTitle() const
{
    // The count is used twice: to choose the plural form and to fill in the number.
    return format(Tidvex::tr("Delete %lld item(s) permanently?", nullptr, pluralCount(pendingRemovalCount())), {qlonglong(pendingRemovalCount())});
}

QString OrphanStore::removalConfirmationMessage() const
{
    // The wording follows where the request came from, not the count: a selection of one item
    // still gets the text about selected files.
    if (m_pendingRemoval && m_pendingRemoval->singleRow)
        return Tidvex::tr("This will permanently delete this file. This action cannot be undone.");
    return Tidvex::tr("This will permanently delete the selected files. This cannot be undone.");
}

void OrphanStore::setPendingRemoval(std::optional<PendingRemoval> removal)
{
    // Clearing what is already clear is silent, so setOrphanedFiles() and screenShown() can call
    // this every time.
    if (!removal && !m_pendingRemoval)
        return;
    m_pendingRemoval = std::move(removal);
    Q_EMIT removalConfirmationChanged();
}

void OrphanStore::ask(PendingRemoval removal)
{
    // A request made while another question waits is dropped and does not replace it, so the user
    // confirms the items the question counted.
    if (m_isRemoving || m_pendingRemoval || removal.paths.empty())
        return;
    if (confirmsOrphanRemoval()) {
        setPendingRemoval(std::move(removal));
        return;
    }
    if (removal.singleRow)
        removeSingleOrphan(removal.paths.front());
    else
        removeOrphans(removal.paths);
}

void OrphanStore::requestRemoveSelected() { ask({listedSelection(), false}); }

void OrphanStore::requestRemoveRow(int row)
{
    if (const auto path = pathAt(row))
        ask({{*path}, true});
}

void OrphanStore::confirmRemoval()
{
    if (!m_pendingRemoval)
        return;
    // Moved into a local because the question is cleared next, and the removal may clear it again
    // through setOrphanedFiles(). The optional still holds a value after the move, so
    // setPendingRemoval() sees a change and signals it.
    const PendingRemoval removal = std::move(*m_pendingRemoval);
    setPendingRemoval(std::nullopt);
    if (removal.singleRow)
        removeSingleOrphan(removal.paths.front());
    else
        removeOrphans(removal.paths);
}

// Drops the question alone; the list and the selection stay.
void OrphanStore::cancelRemoval() { setPendingRemoval(std::nullopt); }

}  // namespace tidvex
