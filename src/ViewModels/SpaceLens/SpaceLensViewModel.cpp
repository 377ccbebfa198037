/*
 * Runs folder scans and moves to the Trash on a thread pool, and keeps the tree, path and
 * selection the screen shows. Jobs work on captured copies and hand results back as queued calls,
 * so the shown state changes on this object's own thread. m_path lists the folders entered below
 * m_rootNode; its last entry is the current folder, or the root when it is empty. After a change
 * of tree or path, treeDidChange() must run to refill the child rows and tell the views. Each scan
 * has its own ScanTask, which carries the cancel flag and tells late reports from current ones.
 */
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"

#include <QFile>
#include <QMetaObject>

#include "Paths/Paths.h"
#include "Platform/FileViewer.h"
#include "Platform/FreedMemory.h"
#include "Platform/Localization.h"
#include "Platform/Logger.h"
#include "Platform/PathText.h"
#include "Services/Gui/DialogFolderPicker.h"
#include "ViewModels/FileBytesText.h"
#include "ViewModels/SpaceLens/SpaceLensNodeUuid.h"

namespace tidvex {

namespace {

QString idText(const SpaceLensNode::Id& id) { return QString::fromStdString(id.toString()); }
// QUuid's default text has braces, which are left out here. QUuid reads both forms, so
// setSelectionIds() accepts what selectionIds() returns.
QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }

}  // namespace

SpaceLensViewModel::SpaceLensViewModel(QObject* parent) : SpaceLensViewModel(Services{}, parent) {}

// Fills each service the caller left empty with a default, so the methods below call them without
// checking. The child model receives m_selection by reference, which is why setSelection() assigns
// to that same set.
SpaceLensViewModel::SpaceLensViewModel(Services services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_ticker(new ScanProgressTicker(this)),
      m_progress(new SpaceLensScanProgress(this)),
      m_children(new SpaceLensChildrenModel(m_selection, this)),
      m_engine(std::make_shared<SpaceLensEngine>(m_services.fileSystem ? m_services.fileSystem
                                                                       : SpaceLensFileSystem::posix())),
      m_cleaningEngine(std::make_shared<CleaningEngine>())
{
    if (!m_services.trashItems) {
        // The pool jobs take copies of this function. A weak pointer keeps those copies from
        // extending the engine's life; if the engine is gone, the result is empty: nothing trashed
        // and no errors.
        std::weak_ptr<CleaningEngine> engine = m_cleaningEngine;
        m_services.trashItems = [engine](const TrashPairs& items) {
            auto strong = engine.lock();
            return strong ? strong->trashItems(items) : CleaningEngine::TrashResult{};
        };
    }
    if (!m_services.folderPicker)
        m_services.folderPicker = std::make_shared<DialogFolderPicker>();
    if (!m_services.playHaptic)
        m_services.playHaptic = [] {};
    if (!m_services.scanFolder) {
        // Weak for the same reason as above. A null tree from here, without a cancel, ends in
        // failScan().
        std::weak_ptr<SpaceLensEngine> engine = m_engine;
        m_services.scanFolder = [engine](const std::string& folder, int64_t minSize,
                                         const SpaceLensEngine::ProgressHandler& onProgress,
                                         const std::atomic<bool>* cancelled) {
            auto strong = engine.lock();
            return strong ? strong->scan(folder, minSize, onProgress, cancelled) : SpaceLensNode::Ptr();
        };
    }
    if (!m_services.revealInFinder)
        m_services.revealInFinder = [](const std::string& path) { FileViewer::revealItems({path}); };
    // The scan itself, a move to the Trash and releases of old trees; the scan's folder
    // workers are the engine's own threads.
    m_pool.setMaxThreadCount(4);
}

SpaceLensViewModel::~SpaceLensViewModel()
{
    // Only the latest task needs the flag, because scan() and cancelScan() set it on a task before
    // letting go of it. The wait is needed since jobs capture this; a running move to the Trash
    // has no flag and is waited for to its end.
    if (m_scanTask)
        m_scanTask->cancelled = true;
    m_pool.waitForDone();
}

// Waits for the pool jobs only. Results they have queued are applied when the event loop of this
// object's thread runs next.
void SpaceLensViewModel::waitForBackgroundWork() { m_pool.waitForDone(); }

// --- state ---

QString SpaceLensViewModel::stateName() const
{
    switch (m_state) {
    case LensState::empty: return QStringLiteral("empty");
    case LensState::scanning: return QStringLiteral("scanning");
    case LensState::ready: return QStringLiteral("ready");
    case LensState::trashing: return QStringLiteral("trashing");
    }
    return {};
}

// Signals only a real change, so callers may set a state without checking the present one.
void SpaceLensViewModel::setState(LensState state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void SpaceLensViewModel::setSelection(std::set<QUuid> selection)
{
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    // The rows read the new set through their reference, so it must be in place before they are
    // told to look again.
    m_children->selectionDidChange();
    Q_EMIT selectionChanged();
}

void SpaceLensViewModel::setLastError(std::optional<QString> error)
{
    if (error == m_lastError)
        return;
    m_lastError = std::move(error);
    Q_EMIT lastErrorChanged();
}

SpaceLensNode::Ptr SpaceLensViewModel::currentNode() const
{
    // Null only when there is no root, since setRoot() empties the path whenever it replaces the
    // tree.
    return m_path.empty() ? m_rootNode : m_path.back();
}

// Goes through the current folder's children, so the result has their order, and a selected id
// that matches none of them is ignored.
std::vector<SpaceLensNode::Ptr> SpaceLensViewModel::selectedNodes() const
{
    std::vector<SpaceLensNode::Ptr> out;
    if (auto current = currentNode())
        for (const auto& child : current->children())
            if (m_selection.count(nodeUuid(*child)))
                out.push_back(child);
    return out;
}

void SpaceLensViewModel::refreshChildren()
{
    auto current = currentNode();
    // The model gets its own list of pointers. A child removed from the folder therefore stays a
    // row until the next refresh.
    m_children->setNodes(current ? current->children() : std::vector<SpaceLensNode::Ptr>{});
}

void SpaceLensViewModel::treeDidChange()
{
    refreshChildren();
    Q_EMIT treeChanged();
}

// Takes the callers' references and drops them in a pool job. Nodes are freed there only if no one
// else still holds them, so callers let go of their other references first.
void SpaceLensViewModel::releaseInBackground(std::vector<SpaceLensNode::Ptr> nodes)
{
    // A tree of a whole disk holds many thousands of nodes: free it off the GUI thread.
    nodes.erase(std::remove(nodes.begin(), nodes.end(), nullptr), nodes.end());
    if (nodes.empty())
        return;
    m_pool.start([nodes = std::move(nodes)]() mutable {
        nodes.clear();
        returnFreedMemory();
    });
}

// The path and the rows let go while m_rootNode still holds the old tree, so the last reference
// kept here is the one passed to the background release. No signal is sent for the new tree;
// callers follow with treeDidChange().
void SpaceLensViewModel::setRoot(SpaceLensNode::Ptr root)
{
    m_path.clear();
    m_children->clear();
    auto old = std::exchange(m_rootNode, std::move(root));
    releaseInBackground({std::move(old)});
}

// --- scan ---

void SpaceLensViewModel::scan(const std::string& folder)
{
    // The old scan stops in its own time on its worker. The new one does not wait for it, as the
    // flag and the task comparison keep its late results out.
    if (m_scanTask)
        m_scanTask->cancelled = true;

    setState(LensState::scanning);
    setRoot(nullptr);
    treeDidChange();
    setSelection({});
    m_progress->setBytes(0);
    m_progress->setItems(0);
    setLastError(std::nullopt);
    m_ticker->setPath(QString());

    auto task = std::make_shared<ScanTask>();
    m_scanTask = task;
    // The function and the folder are copied into the job, so the worker does not read m_services
    // while it runs.
    m_pool.start([this, task, scanFolder = m_services.scanFolder, folder] {
        // Called during the scan, so it only posts the report; the counters are changed later by
        // applyProgress() on this object's thread.
        auto onProgress = [this, task](const SpaceLensEngine::Progress& report) {
            QMetaObject::invokeMethod(
                this, [this, task, report] { applyProgress(task, report); }, Qt::QueuedConnection);
        };
        SpaceLensNode::Ptr tree = scanFolder(folder, minNodeSize, onProgress, &task->cancelled);
        // Checked before the null test, so a scan that was stopped and returned no tree is not
        // reported as out of memory.
        if (task->cancelled) {
            tree.reset();  // a cancelled scan's tree is dropped here, off the GUI thread
            returnFreedMemory();
            return;
        }
        if (!tree) {
            // Not cancelled yet no tree: the tree could not be stored (out of memory).
            QMetaObject::invokeMethod(
                this, [this, task, folder] { failScan(task, folder); }, Qt::QueuedConnection);
            return;
        }
        // The tree is moved along so that the worker keeps no reference that could delay its
        // release later.
        QMetaObject::invokeMethod(
            this, [this, task, tree = std::move(tree)]() mutable { finishScan(task, std::move(tree)); },
            Qt::QueuedConnection);
    });
}

void SpaceLensViewModel::applyProgress(const std::shared_ptr<ScanTask>& task, const SpaceLensEngine::Progress& report)
{
    // Reports of an earlier, replaced scan must not show in this one's counters.
    if (m_state != LensState::scanning || task != m_scanTask)
        return;
    m_progress->setBytes(report.scannedBytes);
    m_progress->setItems(report.itemCount);
    // A report without a path updates the counters and leaves the last path in the ticker.
    if (!report.currentPath.empty())
        m_ticker->setPath(pathText(report.currentPath));
}

void SpaceLensViewModel::finishScan(const std::shared_ptr<ScanTask>& task, SpaceLensNode::Ptr tree)
{
    // The worker's own check is not enough: a cancel can come after it, while this call is still
    // queued. A replaced scan is caught as well, because scan() flags the old task.
    if (task->cancelled) {
        releaseInBackground({std::move(tree)});
        return;
    }
    // The tree and the rows are in place before the state becomes ready, so whoever reacts to that
    // state finds them filled.
    setRoot(std::move(tree));
    treeDidChange();
    setState(LensState::ready);
    m_services.playHaptic();
    Q_EMIT scanFinished();
}

void SpaceLensViewModel::failScan(const std::shared_ptr<ScanTask>& task, const std::string& folder)
{
    // A newer scan may already be running; its state must not be set back to empty by the failure
    // of this one.
    if (task->cancelled || task != m_scanTask)
        return;
    // Back to the start screen, as after a stopped scan, rather than scanning forever.
    m_scanTask.reset();
    Logger::shared().log("Space Lens could not store the tree of " + folder + " (out of memory)", LogLevel::error,
                         "scan(_:)");
    setState(LensState::empty);
}

void SpaceLensViewModel::scanPath(const QString& folder)
{
    // Paths are handled as file-system bytes inside and as QString towards QML. encodeName()
    // converts on the way in, pathText() on the way out.
    if (!folder.isEmpty())
        scan(QFile::encodeName(folder).toStdString());
}

void SpaceLensViewModel::scanHomeFolder() { scan(paths::homeDirectory()); }

void SpaceLensViewModel::rescan()
{
    if (m_rootNode)
        scan(m_rootNode->url());
}

void SpaceLensViewModel::cancelScan()
{
    if (m_scanTask)
        m_scanTask->cancelled = true;
    m_scanTask.reset();
    // scan() drops the old tree at its start, so stopping a running scan leads to the empty state.
    // Ready is for a call made while a tree is held.
    setState(m_rootNode ? LensState::ready : LensState::empty);
}

void SpaceLensViewModel::chooseFolderAndScan()
{
    const auto chosen =
        m_services.folderPicker->pickFolders({pathText(paths::homeDirectory()), Tidvex::tr("Scan"), false});
    // Only the first folder picked is scanned. With no choice, the shown tree and state stay as
    // they are.
    if (chosen && !chosen->isEmpty())
        scan(QFile::encodeName(chosen->first()).toStdString());
}

// --- navigation and selection ---

void SpaceLensViewModel::drill(const SpaceLensNode::Ptr& node)
{
    // Packages are directories too but count as single items here, so they cannot be entered.
    if (!node || !node->isDirectory() || node->isPackage())
        return;
    m_path.push_back(node);
    // The selection holds ids of the folder being left, so it is cleared with each step through
    // the tree.
    setSelection({});
    treeDidChange();
}

SpaceLensNode::Ptr SpaceLensViewModel::childWithId(const QString& nodeId) const
{
    const SpaceLensNode::Id id = SpaceLensNode::Id::fromString(nodeId.toStdString());
    if (id.isNull())
        return nullptr;
    // Searches only the direct children of the current folder, so an id from elsewhere in the tree
    // gives null, which drill() ignores.
    if (auto current = currentNode())
        for (const auto& child : current->children())
            if (child->id() == id)
                return child;
    return nullptr;
}

void SpaceLensViewModel::drillInto(const QString& nodeId) { drill(childWithId(nodeId)); }

// Makes the given folder the current one by cutting the path after it: with the path A, B, C,
// pop(B) leaves A, B. A null node, or one that is not on the path, leads to the root.
void SpaceLensViewModel::pop(const SpaceLensNode::Ptr& node)
{
    if (node) {
        auto it = std::find_if(m_path.begin(), m_path.end(), [&](const auto& n) { return n->id() == node->id(); });
        if (it != m_path.end()) {
            m_path.erase(it + 1, m_path.end());
            setSelection({});
            treeDidChange();
            return;
        }
    }
    m_path.clear();
    setSelection({});
    treeDidChange();
}

void SpaceLensViewModel::popTo(const QString& nodeId)
{
    const SpaceLensNode::Id id = SpaceLensNode::Id::fromString(nodeId.toStdString());
    SpaceLensNode::Ptr target;
    // An id that is not on the path leaves the target null, and pop() then goes to the root. This
    // is how the root crumb works, which carries no id of its own.
    for (const auto& n : m_path)
        if (n->id() == id)
            target = n;
    pop(target);
}

bool SpaceLensViewModel::goUp()
{
    if (m_path.empty())
        return false;
    // The target is the entry before the last: A, B, C goes to B. With a single entry there is
    // none before it, so null sends pop() to the root.
    pop(m_path.size() >= 2 ? m_path[m_path.size() - 2] : nullptr);
    return true;
}

void SpaceLensViewModel::toggleSelection(const QString& nodeId)
{
    const QUuid id(nodeId);
    if (id.isNull())
        return;
    // Works on a copy because setSelection() compares with m_selection; changed in place, the two
    // would be equal and no signal would be sent.
    auto selection = m_selection;
    // erase() returns 0 when the id was not selected, and only then is it added.
    if (!selection.erase(id))
        selection.insert(id);
    setSelection(std::move(selection));
}

void SpaceLensViewModel::revealInFinder(const QString& nodeId)
{
    if (auto node = childWithId(nodeId))
        m_services.revealInFinder(node->url());
}

// --- Trash ---

void SpaceLensViewModel::trashSelection()
{
    auto current = currentNode();
    if (!current)
        return;
    auto selected = selectedNodes();
    if (selected.empty())
        return;
    setState(LensState::trashing);

    TrashPairs items;
    items.reserve(selected.size());
    // Paths and sizes are copied here, so the worker does not touch the nodes to move the files.
    for (const auto& node : selected)
        items.emplace_back(node->url(), node->size());
    auto trash = m_services.trashItems;
    // The folder itself is captured, so the results are applied to the one the items came from,
    // even if another is current by then.
    m_pool.start([this, trash, items = std::move(items), current, selected]() mutable {
        CleaningEngine::TrashResult result = trash(items);
        QMetaObject::invokeMethod(
            this,
            [this, current, selected = std::move(selected), result = std::move(result)]() mutable {
                finishTrash(current, std::move(selected), result);
            },
            Qt::QueuedConnection);
    });
}

void SpaceLensViewModel::finishTrash(const SpaceLensNode::Ptr& current, std::vector<SpaceLensNode::Ptr> selected,
                                     const CleaningEngine::TrashResult& result)
{
    // Only nodes whose path is reported as trashed leave the tree. Of three items with one
    // failure, two are removed and the third stays in the folder.
    for (const auto& node : selected)
        if (result.trashedPaths.count(node->url()))
            current->removeChild(*node);

    // A scan started meanwhile owns the screen now: the pruned tree is an old one, and only
    // the failures are still worth telling.
    const bool stillShown = m_state == LensState::trashing;
    if (stillShown) {
        setSelection({});
        setState(LensState::ready);
    }
    if (!result.errors.empty()) {
        QStringList lines;
        for (const auto& line : result.errors)
            lines << pathText(line);
        // Failures replace any earlier error, one line each, and the success haptic is then left
        // out even if other items were moved.
        setLastError(lines.join(QLatin1Char('\n')));
    } else if (stillShown) {
        m_services.playHaptic();
    }
    if (stillShown)
        treeDidChange();
    // Comes after the rows were refreshed, so that the rows no longer hold the removed nodes when
    // the job drops them.
    releaseInBackground(std::move(selected));
    Q_EMIT trashFinished();
    // Sent even if a new scan has taken the screen, because the files are gone either way.
    if (!result.trashedPaths.empty())
        Q_EMIT pathsRemoved(std::vector<std::string>(result.trashedPaths.begin(), result.trashedPaths.end()));
}

// --- read by QML ---

QString SpaceLensViewModel::rootName() const { return m_rootNode ? pathText(m_rootNode->name()) : QString(); }
QString SpaceLensViewModel::rootPath() const { return m_rootNode ? pathText(m_rootNode->url()) : QString(); }
QString SpaceLensViewModel::rootSizeText() const { return fileBytesText(rootSize()); }

QVariantList SpaceLensViewModel::breadcrumbs() const
{
    QVariantList out;
    if (!m_rootNode)
        return out;
    auto crumb = [&](const SpaceLensNode::Ptr& node, bool isRoot, bool isLast) {
        out.push_back(QVariantMap{{"nodeId", isRoot ? QString() : idText(node->id())},
                                  {"name", pathText(node->name())},
                                  {"size", qint64(node->size())},
                                  {"sizeText", fileBytesText(node->size())},
                                  {"isRoot", isRoot},
                                  {"isLast", isLast}});
    };
    // The root is the last crumb only while the path is empty. With the path A, B the list is
    // root, A, B, and only B has isLast set.
    crumb(m_rootNode, true, m_path.empty());
    for (size_t i = 0; i < m_path.size(); ++i)
        crumb(m_path[i], false, i + 1 == m_path.size());
    return out;
}

QString SpaceLensViewModel::currentId() const
{
    auto current = currentNode();
    return current ? idText(current->id()) : QString();
}

QString SpaceLensViewModel::currentName() const
{
    auto current = currentNode();
    return current ? pathText(current->name()) : QString();
}

QString SpaceLensViewModel::currentPath() const
{
    auto current = currentNode();
    return current ? pathText(current->url()) : QString();
}

qint64 SpaceLensViewModel::currentSize() const
{
    auto current = currentNode();
    return current ? current->size() : 0;
}

QString SpaceLensViewModel::currentSizeText() const { return fileBytesText(currentSize()); }

bool SpaceLensViewModel::currentIsAccessDenied() const
{
    auto current = currentNode();
    return current && current->isAccessDenied();
}

int SpaceLensViewModel::currentPrunedCount() const
{
    auto current = currentNode();
    return current ? current->prunedCount() : 0;
}

qint64 SpaceLensViewModel::currentPrunedSize() const
{
    auto current = currentNode();
    return current ? current->prunedSize() : 0;
}

QString SpaceLensViewModel::currentPrunedSizeText() const { return fileBytesText(currentPrunedSize()); }

QStringList SpaceLensViewModel::selectionIds() const
{
    QStringList out;
    // The order is that of the set, not the order in which items were selected.
    for (const auto& id : m_selection)
        out << idText(id);
    return out;
}

void SpaceLensViewModel::setSelectionIds(const QStringList& ids)
{
    std::set<QUuid> selection;
    for (const auto& text : ids)
        if (QUuid id(text); !id.isNull())
            selection.insert(id);
    setSelection(std::move(selection));
}

qint64 SpaceLensViewModel::selectedSize() const
{
    qint64 total = 0;
    // Counts only ids found in the current folder, through the same list that trashSelection()
    // uses, so the total matches what would be moved.
    for (const auto& node : selectedNodes())
        total += node->size();
    return total;
}

QString SpaceLensViewModel::selectedSizeText() const { return fileBytesText(selectedSize()); }

void SpaceLensViewModel::setLastErrorText(const QString& text)
{
    // Empty text means no error, so setting it clears the message.
    setLastError(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

}  // namespace tidvex
