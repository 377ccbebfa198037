/*
 * Drives the disk map's view model through its states, empty, scanning, ready and trashing, and
 * checks the tree, the selection and the trail on the way. The Harness swaps the services for
 * recording fakes, and its make() has to come before the view model is used, as it builds it.
 * Scans and moves to the Trash run in the background, so a test waits for their finishing signal
 * or for the state to change. Where timing matters, a Gate holds the scan at a chosen file. One
 * late test goes without fakes and moves a file on disk.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <condition_variable>
#include <mutex>

#include "../../SpaceLens/FakeSpaceLensFileSystem.h"
#include "FakeFolderPicker.h"
#include "Guards.h"
#include "LogCapture.h"
#include "Paths/Paths.h"
#include "TestSupport.h"
#include "ViewModels/SpaceLens/SpaceLensViewModel.h"

using namespace tidvex;
using test::FakeSpaceLensFileSystem;
using LensState = SpaceLensViewModel::LensState;
using Role = SpaceLensChildrenModel::Role;

namespace {
// A file of this size keeps its own node, while the files of 2000 bytes and less used here are
// folded into their folder.
constexpr int64_t MiB = 1 << 20;

// Holds a scan inside the file system until opened.
class Gate {
public:
    // Called on the scan's thread. It announces its arrival first and then blocks, so a test knows
    // that the scan is under way before acting on it.
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        // The lock is given up while waiting, so open() can get in. The predicate ignores stray
        // wake-ups and returns at once when the gate was opened earlier.
        m_changed.wait(lock, [&] { return m_open; });
    }
    // Called on the test's thread. There is no timeout, so it hangs if the scan does not reach the
    // gate. m_entered is not reset, so a Gate serves for one stop.
    void waitUntilEntered()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_entered; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
};

// The view model and its tester are declared last and so destroyed first, while the fields that
// their callbacks write to still exist. Keep new recording fields above them.
struct Harness {
    std::shared_ptr<FakeSpaceLensFileSystem> fs = std::make_shared<FakeSpaceLensFileSystem>();
    // Goes up by one for a completed scan, and by one more when a move to the Trash ends without
    // errors.
    int haptics = 0;
    std::vector<SpaceLensViewModel::TrashPairs> trashCalls;
    // Looked at on each call, so it can be set after make(). Left unset, the answer is an empty
    // result: nothing moved and no error.
    std::function<CleaningEngine::TrashResult(const SpaceLensViewModel::TrashPairs&)> trash;
    std::shared_ptr<test::FakeFolderPicker> picker = std::make_shared<test::FakeFolderPicker>();
    std::vector<std::string> revealed;
    std::function<SpaceLensNode::Ptr()> scanResult;  // replaces the engine when set
    std::unique_ptr<SpaceLensViewModel> vm;
    std::unique_ptr<QAbstractItemModelTester> tester;

    void make()
    {
        SpaceLensViewModel::Services services;
        services.fileSystem = fs;
        services.playHaptic = [this] { ++haptics; };
        services.trashItems = [this](const SpaceLensViewModel::TrashPairs& items) {
            trashCalls.push_back(items);
            return trash ? trash(items) : CleaningEngine::TrashResult{};
        };
        services.folderPicker = picker;
        services.revealInFinder = [this](const std::string& path) { revealed.push_back(path); };
        // Decided here, so scanResult has to be set before make(). Without it the engine walks the
        // fake file system.
        if (scanResult)
            services.scanFolder = [this](const std::string&, int64_t, const SpaceLensEngine::ProgressHandler&,
                                         const std::atomic<bool>*) { return scanResult(); };
        vm = std::make_unique<SpaceLensViewModel>(services);
        // Watches the row model for as long as the view model lives, so a badly announced change
        // of rows fails the test that caused it.
        tester = std::make_unique<QAbstractItemModelTester>(vm->currentChildren(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    bool scanAndWait(const std::string& path = "/fake")
    {
        // Each call makes its own spy, so the signal of an earlier scan cannot satisfy the wait.
        QSignalSpy finished(vm.get(), &SpaceLensViewModel::scanFinished);
        vm->scan(path);
        return finished.wait(10000);
    }

    bool trashAndWait()
    {
        QSignalSpy finished(vm.get(), &SpaceLensViewModel::trashFinished);
        vm->trashSelection();
        return finished.wait(10000);
    }

    // Searches direct children and returns null when the name is absent or was folded away, so
    // tests also use it to show that an item has gone.
    SpaceLensNode::Ptr child(const SpaceLensNode::Ptr& node, const std::string& name) const
    {
        for (const auto& c : node->children())
            if (c->name() == name)
                return c;
        return nullptr;
    }

    QString id(const SpaceLensNode::Ptr& node) const { return QString::fromStdString(node->id().toString()); }
};

// root: a/b/c/{big 5 MiB, mid 3 MiB, small 2 MiB, tiny 10 B}, a/other 4 MiB, file.bin 2 MiB,
// Tool.app (package, 1 MiB), empty/.
void buildTree(FakeSpaceLensFileSystem& fs)
{
    // Sizes add up from the inside: c and b hold 10 MiB + 10 bytes, a holds 14 MiB + 10, and the
    // root 17 MiB + 10. The checks on sizes after a removal rely on these sums.
    int a = fs.folder(0, "a");
    int b = fs.folder(a, "b");
    int c = fs.folder(b, "c");
    fs.file(c, "big", 5 * MiB);
    fs.file(c, "mid", 3 * MiB);
    fs.file(c, "small", 2 * MiB);
    fs.file(c, "tiny", 10);
    fs.file(a, "other", 4 * MiB);
    fs.file(0, "file.bin", 2 * MiB);
    fs.file(fs.folder(0, "Tool.app"), "binary", MiB);
    fs.folder(0, "empty");
}
}  // namespace

class TestSpaceLensViewModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createdIdle()
    {
        SpaceLensViewModel vm;  // as the store creates it
        QCOMPARE(vm.state(), LensState::empty);
        QCOMPARE(vm.stateName(), QString("empty"));
        QVERIFY(!vm.rootNode());
        QVERIFY(!vm.currentNode());
        QVERIFY(vm.path().empty());
        QVERIFY(vm.selection().empty());
        QVERIFY(!vm.lastError());
        QCOMPARE(vm.ticker()->path(), QString());
        QCOMPARE(vm.progress()->bytes(), qint64(0));
        QCOMPARE(vm.progress()->items(), 0);
        QCOMPARE(vm.currentChildren()->rowCount(), 0);
        QVERIFY(vm.breadcrumbs().isEmpty());
        QVERIFY(vm.selectedNodes().empty());
        // The temporary lives until the end of the statement, so both tickers exist at the same
        // time and different addresses mean different objects.
        QVERIFY(vm.ticker() != SpaceLensViewModel().ticker());  // each model has its own
    }

    void scanPublishesTheTreeAndProgress()
    {
        Harness h;
        h.fs->file(0, "first", 1000);
        h.fs->file(0, "second", 2000);
        h.fs->file(0, "third", 3 * MiB);
        h.fs->tickPerNow = 200'000'000;  // every leaf reports
        h.make();
        h.vm->setLastError(QString("old"));
        QSignalSpy states(h.vm.get(), &SpaceLensViewModel::stateChanged);
        QVERIFY(h.scanAndWait());
        QCOMPARE(states.count(), 2);  // scanning, then ready
        QCOMPARE(h.vm->state(), LensState::ready);
        QVERIFY(!h.vm->lastError());  // cleared by the scan
        QCOMPARE(h.haptics, 1);
        QCOMPARE(h.vm->rootNode()->url(), std::string("/fake"));
        // Folded bytes stay in the total: 3,145,728 + 1000 + 2000 = 3,148,728.
        QCOMPARE(h.vm->rootSize(), qint64(3 * MiB + 3000));
        QCOMPARE(h.vm->progress()->bytes(), qint64(3 * MiB + 3000));
        QCOMPARE(h.vm->progress()->items(), 3);
        QCOMPARE(h.vm->progress()->itemsText(), QString("3 items"));
        QCOMPARE(h.vm->ticker()->path(), QString("/fake/third"));

        auto* model = h.vm->currentChildren();
        // Only the large file has a row; the other two are reported below as a count of 2 and a
        // sum of 3000 bytes.
        QCOMPARE(model->rowCount(), 1);
        const QModelIndex row = model->index(0);
        QCOMPARE(model->data(row, Role::NameRole).toString(), QString("third"));
        QCOMPARE(model->data(row, Role::SizeRole).toLongLong(), qint64(3 * MiB));
        QCOMPARE(model->data(row, Role::SizeTextRole).toString(), QString("3.1 MB"));
        QCOMPARE(model->data(row, Role::PathRole).toString(), QString("/fake/third"));
        QCOMPARE(model->data(row, Role::IsFolderRole).toBool(), false);
        QCOMPARE(h.vm->currentPrunedCount(), 2);
        QCOMPARE(h.vm->currentPrunedSize(), qint64(3000));
        QCOMPARE(h.vm->currentPrunedSizeText(), QString("3 KB"));
    }

    // "Stop Scan", also of a "Rescan": the empty state; the earlier tree is gone and the
    // tree the stopped scan still returns is dropped.
    // A scan that ends with no tree though nobody cancelled it (the store could not grow)
    // returns to the start screen with an error in the log instead of scanning forever.
    void scanWithoutATreeLeavesTheEmptyState()
    {
        Harness h;
        h.scanResult = [] { return SpaceLensNode::Ptr(); };
        h.make();
        test::clearLog();
        h.vm->scan("/fake");
        // The state changes inside scan() itself; the outcome comes later through the event loop,
        // which QTRY_COMPARE runs while it polls.
        QCOMPARE(h.vm->state(), LensState::scanning);
        QTRY_COMPARE(h.vm->state(), LensState::empty);
        QVERIFY(!h.vm->rootNode());
        QCOMPARE(h.haptics, 0);
        const auto lines = test::loggedLines();
        QCOMPARE(lines.size(), size_t(1));
        // rfind() with position 0 can match at the start only, so this checks the level of the
        // line.
        QVERIFY(lines.front().rfind("error|", 0) == 0);
        QVERIFY(lines.front().find("/fake") != std::string::npos);
    }

    void stoppingAScanLeavesTheEmptyState()
    {
        Harness h;
        buildTree(*h.fs);
        Gate gate;
        // Off for the first scan, which has to finish. exchange() reads and clears the flag in one
        // step, so one pass is held and later ones go through. It is atomic because the callback
        // runs on the scan's thread.
        std::atomic<bool> armed{false};
        h.fs->onValues = [&](const std::string& name) {
            if (name == "big" && armed.exchange(false))
                gate.wait();
        };
        h.make();
        QVERIFY(h.scanAndWait());
        QCOMPARE(h.haptics, 1);

        armed = true;
        h.vm->rescan();
        QCOMPARE(h.vm->state(), LensState::scanning);
        QVERIFY(!h.vm->rootNode());
        // Without this the cancel could come before the scan had reached the file, and stopping a
        // scan midway would go untested.
        gate.waitUntilEntered();
        h.vm->cancelScan();
        QCOMPARE(h.vm->state(), LensState::empty);
        // The gate has to open before the wait for background work, which would otherwise hang on
        // the blocked thread. processEvents() then delivers a late result, should there be one.
        gate.open();
        h.vm->waitForBackgroundWork();
        QCoreApplication::processEvents();
        QCOMPARE(h.vm->state(), LensState::empty);
        QVERIFY(!h.vm->rootNode());
        QCOMPARE(h.haptics, 1);
    }

    // A newer scan replaces a running one: the older one's tree never shows.
    void aNewerScanDiscardsTheOlderTree()
    {
        Harness h;
        buildTree(*h.fs);
        Gate gate;
        // On from the start, so the first scan is held. That clears the flag, and the second scan
        // passes the same file freely.
        std::atomic<bool> armed{true};
        h.fs->onValues = [&](const std::string& name) {
            if (name == "big" && armed.exchange(false))
                gate.wait();
        };
        h.make();
        QSignalSpy finished(h.vm.get(), &SpaceLensViewModel::scanFinished);
        h.vm->scan("/fake");
        gate.waitUntilEntered();
        // The newer scan finishes while the older one is still held, so neither waits for the
        // other.
        QVERIFY(h.scanAndWait());
        auto second = h.vm->rootNode();
        QVERIFY(second);
        gate.open();
        h.vm->waitForBackgroundWork();
        QCoreApplication::processEvents();
        QCOMPARE(h.vm->rootNode(), second);
        QCOMPARE(h.vm->state(), LensState::ready);
        // This spy was connected before both scans, so a count of one means that the older scan
        // ended without the signal.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(h.haptics, 1);
    }

    void drillAndPop()
    {
        Harness h;
        buildTree(*h.fs);
        h.make();
        QVERIFY(h.scanAndWait());
        auto root = h.vm->rootNode();
        auto a = h.child(root, "a");
        auto file = h.child(root, "file.bin");
        auto app = h.child(root, "Tool.app");
        QVERIFY(a && file && app);

        // Files and packages cannot be entered; not even the selection changes.
        h.vm->toggleSelection(h.id(file));
        h.vm->drill(file);
        h.vm->drillInto(h.id(app));
        QVERIFY(h.vm->path().empty());
        QCOMPARE(h.vm->selection().size(), size_t(1));

        QSignalSpy tree(h.vm.get(), &SpaceLensViewModel::treeChanged);
        h.vm->drillInto(h.id(a));
        QCOMPARE(h.vm->path(), std::vector<SpaceLensNode::Ptr>{a});
        QVERIFY(h.vm->selection().empty());
        QCOMPARE(tree.count(), 1);
        QCOMPARE(h.vm->currentNode(), a);
        QCOMPARE(h.vm->currentChildren()->rowCount(), 2);  // b, other
        auto b = h.child(a, "b");
        h.vm->drill(b);
        auto c = h.child(b, "c");
        h.vm->drill(c);
        QCOMPARE(h.vm->path().size(), size_t(3));

        // The list is a snapshot, and its ids stay usable further down after the trail has
        // changed.
        const QVariantList crumbs = h.vm->breadcrumbs();
        // The root comes first, then the three folders of the trail, which itself leaves the root
        // out.
        QCOMPARE(crumbs.size(), 4);
        QCOMPARE(crumbs[0].toMap()["isRoot"].toBool(), true);
        QCOMPARE(crumbs[0].toMap()["isLast"].toBool(), false);
        QCOMPARE(crumbs[3].toMap()["name"].toString(), QString("c"));
        QCOMPARE(crumbs[3].toMap()["isLast"].toBool(), true);

        // The last folder of the trail: the trail stays, the selection empties.
        h.vm->toggleSelection(h.id(h.child(c, "big")));
        h.vm->pop(c);
        QCOMPARE(h.vm->path().size(), size_t(3));
        QVERIFY(h.vm->selection().empty());
        // A folder in the middle: the folders after it go.
        h.vm->popTo(crumbs[1].toMap()["nodeId"].toString());
        QCOMPARE(h.vm->path(), std::vector<SpaceLensNode::Ptr>{a});
        // The root (never in the trail), or none: back to the root.
        h.vm->drill(b);
        h.vm->pop(root);
        QVERIFY(h.vm->path().empty());
        h.vm->drill(a);
        h.vm->popTo(QString());
        QVERIFY(h.vm->path().empty());
        QCOMPARE(h.vm->currentNode(), root);
    }

    void selection()
    {
        Harness h;
        buildTree(*h.fs);
        h.make();
        QVERIFY(h.scanAndWait());
        auto root = h.vm->rootNode();
        auto* model = h.vm->currentChildren();
        QSignalSpy rows(model, &QAbstractItemModel::dataChanged);
        // a is 14 MiB + 10 bytes and file.bin is 2 MiB, so a sits in row 0 although it is selected
        // second.
        const auto a = h.child(root, "a"), file = h.child(root, "file.bin");
        h.vm->toggleSelection(h.id(file));
        h.vm->toggleSelection(h.id(a));
        h.vm->toggleSelection(h.id(h.child(a, "other")));  // not a child of the current folder
        QCOMPARE(rows.count(), 3);
        // The count covers the selected ids, while selectedNodes() and selectedSize() take in
        // children of the current folder, hence 3 here against 2 nodes below.
        QCOMPARE(h.vm->selectedCount(), 3);
        QCOMPARE(h.vm->selectedNodes(), (std::vector<SpaceLensNode::Ptr>{a, file}));  // largest first
        QCOMPARE(h.vm->selectedSize(), qint64(a->size() + file->size()));
        QCOMPARE(model->data(model->index(0), Role::IsSelectedRole).toBool(), true);  // a
        h.vm->toggleSelection(h.id(a));
        QCOMPARE(model->data(model->index(0), Role::IsSelectedRole).toBool(), false);
        QCOMPARE(h.vm->selectedNodes(), std::vector<SpaceLensNode::Ptr>{file});
        // Replaces the selection as a whole, so an empty list also clears the leftover id of the
        // grandchild.
        h.vm->setSelectionIds({});
        QVERIFY(h.vm->selection().empty());
    }

    // "Reveal in Finder" hands the node's own path bytes to the file manager, for children
    // of the current folder only.
    void revealInFinderOfAChild()
    {
        Harness h;
        buildTree(*h.fs);
        // The byte 0xff is not valid in UTF-8, so a path that went through a QString as UTF-8
        // would come back changed.
        h.fs->file(0, "bad\xff name", 2 * MiB);
        h.make();
        QVERIFY(h.scanAndWait());
        auto root = h.vm->rootNode();
        h.vm->revealInFinder(h.id(h.child(root, "bad\xff name")));
        h.vm->revealInFinder(h.id(h.child(h.child(root, "a"), "other")));  // a grandchild
        h.vm->revealInFinder(QString());
        QCOMPARE(h.revealed, std::vector<std::string>{"/fake/bad\xff name"});
    }

    // Three items selected, one refused: two leave the folder, whose size and every
    // ancestor's drop by theirs; the refused one stays; one error line; no haptic.
    void trashWithOneRefusal()
    {
        Harness h;
        buildTree(*h.fs);
        // Reports a refusal as an error text with no entry in trashedPaths. The other paths are
        // entered there, and that decides which nodes leave the tree.
        h.trash = [](const SpaceLensViewModel::TrashPairs& items) {
            CleaningEngine::TrashResult r;
            for (const auto& [path, size] : items) {
                if (path.ends_with("/mid")) {
                    r.errors.push_back("Refusing to trash protected path: " + path);
                    continue;
                }
                r.trashedPaths.insert(path);
                r.trashedBytes += size;
                ++r.trashedCount;
            }
            return r;
        };
        h.make();
        QVERIFY(h.scanAndWait());
        auto root = h.vm->rootNode();
        auto a = h.child(root, "a"), b = h.child(a, "b"), c = h.child(b, "c");
        // Copied now because the nodes are changed in place; the pointers to root, a, b and c stay
        // good through the removal.
        const int64_t before[] = {root->size(), a->size(), b->size(), c->size()};
        h.vm->drill(a);
        h.vm->drill(b);
        h.vm->drill(c);
        // The order of toggling differs from the order by size, so the expected list shows that
        // the request goes out largest first.
        for (const char* name : {"small", "big", "mid"})
            h.vm->toggleSelection(h.id(h.child(c, name)));

        QSignalSpy finished(h.vm.get(), &SpaceLensViewModel::trashFinished);
        h.vm->trashSelection();
        QCOMPARE(h.vm->state(), LensState::trashing);
        QVERIFY(finished.wait(10000));
        QCOMPARE(h.trashCalls.size(), size_t(1));
        const SpaceLensViewModel::TrashPairs expected{
            {"/fake/a/b/c/big", 5 * MiB}, {"/fake/a/b/c/mid", 3 * MiB}, {"/fake/a/b/c/small", 2 * MiB}};
        QCOMPARE(h.trashCalls[0], expected);
        QCOMPARE(h.vm->state(), LensState::ready);
        QVERIFY(h.vm->selection().empty());
        QCOMPARE(c->children().size(), size_t(1));
        QCOMPARE(c->children()[0]->name(), std::string("mid"));
        // big and small make 5 + 2 = 7 MiB; the refused 3 MiB stay in the sizes.
        const int64_t removed = 7 * MiB;
        QCOMPARE(root->size(), before[0] - removed);
        QCOMPARE(a->size(), before[1] - removed);
        QCOMPARE(b->size(), before[2] - removed);
        QCOMPARE(c->size(), before[3] - removed);
        QCOMPARE(h.vm->lastErrorText(), QString("Refusing to trash protected path: /fake/a/b/c/mid"));
        QCOMPARE(h.haptics, 1);  // the scan's only
        QCOMPARE(h.vm->currentChildren()->rowCount(), 1);
        QCOMPARE(h.vm->currentSize(), qint64(3 * MiB + 10));
        h.vm->setLastErrorText(QString());  // dismissing the alert
        QVERIFY(!h.vm->lastError());
    }

    // Everything moved: the haptic plays and an earlier error stays. An item gone from disk
    // (neither moved nor an error) stays in the tree.
    void trashWithoutFailures()
    {
        Harness h;
        buildTree(*h.fs);
        h.trash = [](const SpaceLensViewModel::TrashPairs& items) {
            CleaningEngine::TrashResult r;
            // file.bin gets neither a path nor an error. trashedBytes is not filled in either, so
            // the drop in the root's size has to come from the removed node.
            for (const auto& [path, size] : items)
                if (!path.ends_with("/file.bin"))
                    r.trashedPaths.insert(path);
            return r;
        };
        h.make();
        QVERIFY(h.scanAndWait());
        h.vm->setLastError(QString("earlier"));
        auto root = h.vm->rootNode();
        h.vm->toggleSelection(h.id(h.child(root, "Tool.app")));
        h.vm->toggleSelection(h.id(h.child(root, "file.bin")));
        QVERIFY(h.trashAndWait());
        QCOMPARE(h.haptics, 2);
        QCOMPARE(h.vm->lastErrorText(), QString("earlier"));
        QVERIFY(!h.child(root, "Tool.app"));
        QVERIFY(h.child(root, "file.bin"));
        // The root's 17 MiB + 10 bytes less the package of 1 MiB.
        QCOMPARE(root->size(), int64_t(16 * MiB + 10));
    }

    void trashWithNothingToTrashDoesNothing()
    {
        Harness h;
        buildTree(*h.fs);
        h.make();
        // Three ways of having nothing to move are tried in turn: no tree, an empty selection, and
        // a selection outside the current folder.
        h.vm->trashSelection();  // no tree
        QCOMPARE(h.vm->state(), LensState::empty);
        QVERIFY(h.scanAndWait());
        h.vm->trashSelection();  // nothing selected
        h.vm->toggleSelection(h.id(h.child(h.child(h.vm->rootNode(), "a"), "other")));  // not here
        h.vm->trashSelection();
        h.vm->waitForBackgroundWork();
        QCoreApplication::processEvents();
        QCOMPARE(h.vm->state(), LensState::ready);
        QVERIFY(h.trashCalls.empty());
        QVERIFY(!h.vm->lastError());
    }

    void chooseFolderAndScan()
    {
        Harness h;
        buildTree(*h.fs);
        h.make();
        // The fake picker has no answer yet, which stands for a cancelled panel; the request is
        // recorded all the same.
        h.vm->chooseFolderAndScan();  // the panel is cancelled
        QCOMPARE(h.picker->requests.size(), size_t(1));
        QCOMPARE(h.vm->state(), LensState::empty);
        QVERIFY(!h.vm->rootNode());

        // One folder, opening in the home folder, confirmed with "Scan".
        const FolderPicker::Request& asked = h.picker->requests.front();
        // `asked` refers into the list of requests, so it is read before the next request is
        // added, which could move the elements.
        QVERIFY(!asked.multiple);
        QCOMPARE(asked.acceptLabel, QStringLiteral("Scan"));
        QCOMPARE(asked.startFolder, QFile::decodeName(QByteArray::fromStdString(paths::homeDirectory())));

        h.picker->answer = QStringList{"/fake"};
        QSignalSpy finished(h.vm.get(), &SpaceLensViewModel::scanFinished);
        h.vm->chooseFolderAndScan();
        // The picker answers within the call, so the scan has already begun before any event is
        // processed.
        QCOMPARE(h.picker->requests.size(), size_t(2));
        QCOMPARE(h.vm->state(), LensState::scanning);
        QVERIFY(finished.wait(10000));
        QCOMPARE(h.vm->rootNode()->url(), std::string("/fake"));

        // A later cancel keeps the tree that is shown.
        h.picker->answer.reset();
        h.vm->chooseFolderAndScan();
        QCOMPARE(h.vm->state(), LensState::ready);
        QCOMPARE(h.vm->rootNode()->url(), std::string("/fake"));
    }

    // With no trash service given, the model's own removal engine moves the item to the
    // Trash of the home folder, and the tree loses it.
    void defaultTrashUsesTheRemovalEngine()
    {
        test::Fixture fx;
        // HOME is replaced before the view model exists, so the move does not end in the Trash of
        // whoever runs the tests.
        const test::EnvironmentGuard home("HOME", fx.root());
        // With XDG_DATA_HOME unset, the XDG rule falls back to .local/share in the home folder,
        // where the Trash is looked for below.
        const test::EnvironmentGuard data("XDG_DATA_HOME", std::nullopt);
        fx.mkdir(".local/share");
        const std::string big = fx.file("stuff/big.bin", 2 * MiB);
        fx.file("stuff/keep.bin", 2 * MiB);

        {
            SpaceLensViewModel vm;
            QSignalSpy scanned(&vm, &SpaceLensViewModel::scanFinished);
            vm.scanPath(QString::fromStdString(fx.path("stuff")));
            QVERIFY(scanned.wait(10000));
            auto root = vm.rootNode();
            QCOMPARE(root->children().size(), size_t(2));
            for (const auto& child : root->children())
                if (child->name() == "big.bin")
                    vm.toggleSelection(QString::fromStdString(child->id().toString()));
            QSignalSpy trashed(&vm, &SpaceLensViewModel::trashFinished);
            vm.trashSelection();
            QVERIFY(trashed.wait(10000));
            QVERIFY2(!vm.lastError(), qPrintable(vm.lastErrorText()));
            // `root` is the node taken before the move, so this shows that the tree was changed in
            // place and not replaced.
            QCOMPARE(root->children().size(), size_t(1));
            QCOMPARE(root->children()[0]->name(), std::string("keep.bin"));
        }
        // Gone from its place and present in the Trash means moved, not deleted.
        QVERIFY(!fx.exists("stuff/big.bin"));
        QVERIFY(fx.exists(".local/share/Trash/files/big.bin"));
        QVERIFY(fx.exists("stuff/keep.bin"));
    }

    void tickerShortensTheHomeFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside") << "/home/ann/Music/a.mp3" << "~/Music/a.mp3";
        QTest::newRow("home itself") << "/home/ann" << "~";
        // /home/anna begins with /home/ann, so a bare prefix check would give ~a/x. The match has
        // to end at a slash or at the end of the path.
        QTest::newRow("similar prefix") << "/home/anna/x" << "/home/anna/x";
        QTest::newRow("elsewhere") << "/usr/lib" << "/usr/lib";
        QTest::newRow("empty") << "" << "";
    }
    void tickerShortensTheHomeFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        // The home folder is passed in, so the result does not depend on who runs the tests.
        QCOMPARE(ScanProgressTicker::abbreviateHome(path, "/home/ann"), shown);
    }
};

// No display is needed; the application object supplies the event loop through which background
// results reach the tests.
QTEST_GUILESS_MAIN(TestSpaceLensViewModel)
#include "tst_spacelensviewmodel.moc"
