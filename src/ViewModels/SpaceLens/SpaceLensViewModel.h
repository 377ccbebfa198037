#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SpaceLens/SpaceLensNode.h"
#include "Platform/FolderPicker.h"
#include "Services/CleaningEngine.h"
#include "SpaceLens/SpaceLensEngine.h"
#include "ViewModels/Cleaning/ScanProgressTicker.h"
#include "ViewModels/SpaceLens/SpaceLensChildrenModel.h"
#include "ViewModels/SpaceLens/SpaceLensScanProgress.h"

namespace tidvex {

// The controller of Space Lens: starts and stops folder scans on its own engine, keeps the
// size tree, the folders drilled into, the selection and the last error, and moves selected
// items to the Trash through its own removal engine, pruning the tree afterwards. Created
// idle; main thread only. Scan progress lives in `ticker` and `progress` so that progress
// ticks redraw only the scanning readout.
class SpaceLensViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The store owns the Space Lens view model")
    Q_PROPERTY(LensState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString stateName READ stateName NOTIFY stateChanged)  // "empty", "scanning", "ready", "trashing"

    Q_PROPERTY(bool hasRoot READ hasRoot NOTIFY treeChanged)
    Q_PROPERTY(QString rootName READ rootName NOTIFY treeChanged)
    Q_PROPERTY(QString rootPath READ rootPath NOTIFY treeChanged)
    Q_PROPERTY(qint64 rootSize READ rootSize NOTIFY treeChanged)
    Q_PROPERTY(QString rootSizeText READ rootSizeText NOTIFY treeChanged)
    // The root, then each folder drilled into: {nodeId, name, size, sizeText, isRoot, isLast}.
    Q_PROPERTY(QVariantList breadcrumbs READ breadcrumbs NOTIFY treeChanged)

    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY treeChanged)
    Q_PROPERTY(QString currentId READ currentId NOTIFY treeChanged)
    Q_PROPERTY(QString currentName READ currentName NOTIFY treeChanged)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY treeChanged)
    Q_PROPERTY(qint64 currentSize READ currentSize NOTIFY treeChanged)
    Q_PROPERTY(QString currentSizeText READ currentSizeText NOTIFY treeChanged)
    Q_PROPERTY(bool currentIsAccessDenied READ currentIsAccessDenied NOTIFY treeChanged)
    Q_PROPERTY(int currentPrunedCount READ currentPrunedCount NOTIFY treeChanged)
    Q_PROPERTY(qint64 currentPrunedSize READ currentPrunedSize NOTIFY treeChanged)
    Q_PROPERTY(QString currentPrunedSizeText READ currentPrunedSizeText NOTIFY treeChanged)
    Q_PROPERTY(SpaceLensChildrenModel* currentChildren READ currentChildren CONSTANT)

    Q_PROPERTY(QStringList selection READ selectionIds WRITE setSelectionIds NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)  // ids in the selection
    Q_PROPERTY(qint64 selectedSize READ selectedSize NOTIFY selectionChanged)  // bytes of selectedNodes
    Q_PROPERTY(QString selectedSizeText READ selectedSizeText NOTIFY selectionChanged)

    // Empty when there is none; writing "" (or calling dismissError) clears it.
    Q_PROPERTY(QString lastError READ lastErrorText WRITE setLastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY lastErrorChanged)

    Q_PROPERTY(ScanProgressTicker* ticker READ ticker CONSTANT)
    Q_PROPERTY(SpaceLensScanProgress* progress READ progress CONSTANT)

public:
    enum class LensState { empty, scanning, ready, trashing };
    Q_ENUM(LensState)

    using TrashPairs = std::vector<std::pair<std::string, int64_t>>;

    // What the model asks of the outside; anything left empty gets the default.
    struct Services {
        // Moves (path, size) pairs to the Trash; runs on a worker thread. Default: the
        // model's own CleaningEngine.
        std::function<CleaningEngine::TrashResult(const TrashPairs&)> trashItems;
        // Asks for the folder to scan, opening in the home folder with the confirm button
        // "Scan". Default: the folder dialog.
        std::shared_ptr<FolderPicker> folderPicker;
        // The success feedback after a scan and after a move to the Trash without failures.
        // Default: nothing (there is no haptic hardware).
        std::function<void()> playHaptic;
        // The file system the scans read. Default: the real one.
        std::shared_ptr<SpaceLensFileSystem> fileSystem;
        // Runs one scan on a worker thread. Default: the model's own SpaceLensEngine over
        // `fileSystem`.
        std::function<SpaceLensNode::Ptr(const std::string& folder, int64_t minNodeSize,
                                         const SpaceLensEngine::ProgressHandler& onProgress,
                                         const std::atomic<bool>* cancelled)>
            scanFolder;
        // Shows an item selected in the file manager ("Reveal in Finder"). Default:
        // FileViewer::revealItems.
        std::function<void(const std::string& path)> revealInFinder;
    };

    static constexpr int64_t minNodeSize = 1 << 20;  // 1 MiB

    explicit SpaceLensViewModel(QObject* parent = nullptr);
    explicit SpaceLensViewModel(Services services, QObject* parent = nullptr);
    ~SpaceLensViewModel() override;

    // --- state ---
    LensState state() const { return m_state; }
    QString stateName() const;
    const SpaceLensNode::Ptr& rootNode() const { return m_rootNode; }
    const std::vector<SpaceLensNode::Ptr>& path() const { return m_path; }
    const std::set<QUuid>& selection() const { return m_selection; }
    void setSelection(std::set<QUuid> selection);
    const std::optional<QString>& lastError() const { return m_lastError; }
    void setLastError(std::optional<QString> error);
    ScanProgressTicker* ticker() const { return m_ticker; }
    SpaceLensScanProgress* progress() const { return m_progress; }
    SpaceLensChildrenModel* currentChildren() const { return m_children; }

    // The last folder of `path`, else the root.
    SpaceLensNode::Ptr currentNode() const;
    // The children of the current folder whose id is selected, largest first.
    std::vector<SpaceLensNode::Ptr> selectedNodes() const;

    // --- operations ---
    // Starts a scan of `folder`, replacing everything of the previous one.
    void scan(const std::string& folder);
    Q_INVOKABLE void scanPath(const QString& folder);
    Q_INVOKABLE void scanHomeFolder();
    // "Rescan": the root's folder again; nothing without a root.
    Q_INVOKABLE void rescan();
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void chooseFolderAndScan();
    // Enters a child folder (files and packages cannot be entered).
    void drill(const SpaceLensNode::Ptr& node);
    Q_INVOKABLE void drillInto(const QString& nodeId);  // a child of the current folder
    // Back to a folder of the trail; nullptr (or any node not in the trail) means the root.
    void pop(const SpaceLensNode::Ptr& node);
    Q_INVOKABLE void popTo(const QString& nodeId);  // "" or the root's id: the root
    // One level up the trail (Backspace, Alt+Up, Escape); false, and nothing changes, at the
    // root.
    Q_INVOKABLE bool goUp();
    Q_INVOKABLE void toggleSelection(const QString& nodeId);
    // Moves the selected children of the current folder to the Trash, then prunes them.
    Q_INVOKABLE void trashSelection();
    Q_INVOKABLE void dismissError() { setLastError(std::nullopt); }
    // "Reveal in Finder" of a child of the current folder, by id: the node's own path
    // bytes reach the file manager, also when the name is not valid UTF-8.
    Q_INVOKABLE void revealInFinder(const QString& nodeId);

    // --- read by QML ---
    bool hasRoot() const { return bool(m_rootNode); }
    QString rootName() const;
    QString rootPath() const;
    qint64 rootSize() const { return m_rootNode ? m_rootNode->size() : 0; }
    QString rootSizeText() const;
    QVariantList breadcrumbs() const;
    bool hasCurrent() const { return bool(currentNode()); }
    QString currentId() const;
    QString currentName() const;
    QString currentPath() const;
    qint64 currentSize() const;
    QString currentSizeText() const;
    bool currentIsAccessDenied() const;
    int currentPrunedCount() const;
    qint64 currentPrunedSize() const;
    QString currentPrunedSizeText() const;
    QStringList selectionIds() const;
    void setSelectionIds(const QStringList& ids);
    int selectedCount() const { return int(m_selection.size()); }
    qint64 selectedSize() const;
    QString selectedSizeText() const;
    QString lastErrorText() const { return m_lastError.value_or(QString()); }
    void setLastErrorText(const QString& text);
    bool hasError() const { return m_lastError.has_value(); }

    // Waits until no scan, Trash move or tree release runs in the background (tests, exit).
    void waitForBackgroundWork();

Q_SIGNALS:
    // What a move to the Trash took away, for the other lists that may show it.
    void pathsRemoved(const std::vector<std::string>& paths);
    void stateChanged();
    void treeChanged();
    void selectionChanged();
    void lastErrorChanged();
    void scanFinished();   // a tree was published
    void trashFinished();  // a move to the Trash was applied

private:
    struct ScanTask {
        std::atomic<bool> cancelled{false};
    };

    void setState(LensState state);
    void treeDidChange();
    void refreshChildren();
    void setRoot(SpaceLensNode::Ptr root);
    void releaseInBackground(std::vector<SpaceLensNode::Ptr> nodes);
    void finishScan(const std::shared_ptr<ScanTask>& task, SpaceLensNode::Ptr tree);
    void failScan(const std::shared_ptr<ScanTask>& task, const std::string& folder);
    void applyProgress(const std::shared_ptr<ScanTask>& task, const SpaceLensEngine::Progress& report);
    void finishTrash(const SpaceLensNode::Ptr& current, std::vector<SpaceLensNode::Ptr> selected,
                     const CleaningEngine::TrashResult& result);
    SpaceLensNode::Ptr childWithId(const QString& nodeId) const;

    Services m_services;
    LensState m_state = LensState::empty;
    SpaceLensNode::Ptr m_rootNode;
    std::vector<SpaceLensNode::Ptr> m_path;
    std::set<QUuid> m_selection;
    std::optional<QString> m_lastError;
    ScanProgressTicker* m_ticker;
    SpaceLensScanProgress* m_progress;
    SpaceLensChildrenModel* m_children;
    std::shared_ptr<SpaceLensEngine> m_engine;
    std::shared_ptr<CleaningEngine> m_cleaningEngine;
    std::shared_ptr<ScanTask> m_scanTask;
    QThreadPool m_pool;
};

}  // namespace tidvex
