/*
 * Runs the Space Lens scan on trees whose right answer is known and compares the returned node
 * tree and the progress reports with it. Most tests build an in-memory tree by node id, where 0 is
 * the root, scan it through scanFake, and then look at nodes with child and names. The last tests
 * use real folders, and there lstat supplies the expected sizes. Both kinds go through scanWith,
 * which collects the reports, and many pass the result to checkTree for the rules that hold in any
 * tree. A fake tree must be complete before its scan begins, because the scan's threads read it
 * without a lock.
 */
#include <QtTest>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeSpaceLensFileSystem.h"
#include "SpaceLens/SpaceLensEngine.h"
#include "TestSupport.h"

using namespace tidvex;
using test::FakeSpaceLensFileSystem;
using Progress = SpaceLensEngine::Progress;

namespace {
// Being 64-bit, it makes every product with it 64-bit as well. It is also the default minimum size
// of the scan helpers, so a smaller file gets no node unless a test passes another limit.
constexpr int64_t MiB = 1 << 20;

// What one scan gave back. The root is null when the scan was cancelled, so tests that cancel
// check it before use; the reports stand in the order in which they arrived.
struct Outcome {
    SpaceLensNode::Ptr root;
    std::vector<Progress> reports;
};

// The progress callback can run on several scan threads at once, so the reports are appended under
// a lock. The callback refers to local variables, which relies on scan() making no further call to
// it once it has returned.
Outcome scanWith(SpaceLensEngine& engine, const std::string& root, int64_t minSize = MiB,
                 const std::atomic<bool>* cancelled = nullptr)
{
    Outcome out;
    std::mutex mutex;
    out.root = engine.scan(
        root, minSize,
        [&](const Progress& p) {
            std::lock_guard lock(mutex);
            out.reports.push_back(p);
        },
        cancelled);
    return out;
}

// Builds a new engine for each call, so one fake tree can be scanned repeatedly with other thread
// counts. The fake's clock and list counters are not reset between such scans.
Outcome scanFake(const std::shared_ptr<FakeSpaceLensFileSystem>& fs, int64_t minSize = MiB, int threads = 0,
                 const std::atomic<bool>* cancelled = nullptr)
{
    SpaceLensEngine engine(fs);
    engine.setThreadCount(threads);
    return scanWith(engine, fs->rootPath(), minSize, cancelled);
}

// Looks only at direct children and returns null when none has the name, which is also the result
// for an item folded into its parent. The node itself must not be null: in a nested call such as
// child(child(root, "a"), "b") a missing "a" is dereferenced.
SpaceLensNode::Ptr child(const SpaceLensNode::Ptr& node, const std::string& name)
{
    for (const auto& c : node->children())
        if (c->name() == name)
            return c;
    return nullptr;
}

// Keeps the order of children(), so comparing the result with a list checks the sorting as well as
// the contents.
std::vector<std::string> names(const SpaceLensNode::Ptr& node)
{
    std::vector<std::string> out;
    for (const auto& c : node->children())
        out.push_back(c->name());
    return out;
}

// The invariants of every returned tree; returns the number of nodes.
int checkTree(const SpaceLensNode::Ptr& node)
{
    int count = 1;
    // A folder's size is its folded bytes plus the sizes of its child nodes. With a child of
    // 1048576 bytes and 1048575 folded bytes, the folder must report 2097151.
    int64_t sum = node->prunedSize();
    const auto children = node->children();
    for (size_t i = 0; i < children.size(); ++i) {
        const auto& c = children[i];
        // Only a smaller child before a larger one is an error; equal neighbours pass, and
        // equalSizesKeepTheirOrder covers their order. The check ends the program with qFatal
        // because QVERIFY leaves by a return without a value, which a function returning int
        // cannot use.
        if (i > 0 && children[i - 1]->size() < c->size())
            qFatal("children of %s not largest first", node->url().c_str());
        if (c->parent() != node)
            qFatal("parent link of %s", c->url().c_str());
        // The root "/" already ends in a slash, so its child is "/proc" and not "//proc".
        if (c->url() != node->url() + (node->url() == "/" ? "" : "/") + c->name())
            qFatal("url of %s", c->url().c_str());
        sum += c->size();
        count += checkTree(c);
    }
    // Only folders are held to the sum. A package is a leaf whose size covers contents that are
    // not in the tree, so for it, as for a file, the check is that nothing hangs below it.
    if (node->isDirectory()) {
        if (node->size() != sum)
            qFatal("size of %s is %lld, expected %lld", node->url().c_str(), (long long)node->size(), (long long)sum);
    } else if (!node->children().empty() || node->prunedCount() != 0 || node->prunedSize() != 0) {
        qFatal("leaf %s has children or folded items", node->url().c_str());
    }
    return count;
}

// Gives the space taken on disk, not the file length: st_blocks counts units of 512 bytes whatever
// the block size of the file system. lstat measures a symbolic link itself and not its target. The
// -1 on failure cannot equal the size of a real entry.
int64_t allocated(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? int64_t(st.st_blocks) * 512 : -1;
}
}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot without that ending, which reads them with QFETCH.
class TestSpaceLensEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty folder still yields a root node, not null. There is no leaf to size, so no report
    // arrives. The count of open handles returns to 0 only if every successful open was matched by
    // a close.
    void emptyRoot()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        auto out = scanFake(fs);
        QVERIFY(out.root);
        QCOMPARE(out.root->url(), std::string("/fake"));
        QCOMPARE(out.root->name(), std::string("fake"));
        QVERIFY(out.root->isDirectory());
        QVERIFY(!out.root->isPackage());
        QCOMPARE(out.root->size(), int64_t(0));
        QVERIFY(out.root->children().empty());
        QCOMPARE(out.root->prunedCount(), 0);
        QVERIFY(!out.root->isAccessDenied());
        QVERIFY(out.reports.empty());
        QCOMPARE(fs->openHandles(), 0);
    }

    void unreadableRoot_data()
    {
        QTest::addColumn<bool>("unopenable");
        QTest::newRow("cannot be opened") << true;
        QTest::newRow("cannot be listed") << false;
    }
    // The two rows fail at different steps. A root that cannot be opened never gives out a handle,
    // while one that cannot be listed has been opened first and must still be closed. Either way
    // the scan returns a root marked as denied instead of null.
    void unreadableRoot()
    {
        QFETCH(bool, unopenable);
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        fs->file(0, "f", 5 * MiB);
        (unopenable ? fs->node(0).unopenable : fs->node(0).unlistable) = true;
        auto out = scanFake(fs);
        QVERIFY(out.root);
        QVERIFY(out.root->isAccessDenied());
        QCOMPARE(out.root->size(), int64_t(0));
        QVERIFY(out.root->children().empty());
        QCOMPARE(fs->openHandles(), 0);
    }

    // All three files are under the limit, so none becomes a node, but their count of 3 and their
    // 10 + 20 + 30 = 60 bytes stay with the folder.
    void smallFilesAreFolded()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        fs->file(0, "a", 10);
        fs->file(0, "b", 20);
        fs->file(0, "c", 30);
        auto out = scanFake(fs);
        QVERIFY(out.root->children().empty());
        QCOMPARE(out.root->prunedCount(), 3);
        QCOMPARE(out.root->prunedSize(), int64_t(60));
        QCOMPARE(out.root->size(), int64_t(60));
    }

    void exactMinimumSize_data()
    {
        QTest::addColumn<bool>("inSubfolder");
        QTest::newRow("root") << false;
        QTest::newRow("subfolder") << true;
    }
    // The limit is inclusive: 1048576 bytes make a node and 1048575 are folded. Both places are
    // tested because the root's own leaves are sized apart from the files in subfolders.
    void exactMinimumSize()
    {
        QFETCH(bool, inSubfolder);
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        const int parent = inSubfolder ? fs->folder(0, "sub") : 0;
        fs->file(parent, "exact", MiB);
        fs->file(parent, "under", MiB - 1);
        auto out = scanFake(fs);
        checkTree(out.root);
        auto folder = inSubfolder ? child(out.root, "sub") : out.root;
        QVERIFY(folder);
        QCOMPARE(names(folder), std::vector<std::string>{"exact"});
        QCOMPARE(folder->children()[0]->size(), MiB);
        QVERIFY(!folder->children()[0]->isDirectory());
        QCOMPARE(folder->prunedCount(), 1);
        QCOMPARE(folder->prunedSize(), MiB - 1);
        QCOMPARE(out.root->size(), 2 * MiB - 1);
    }

    void foldersAreNodesWhateverTheirSize()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        int deep = fs->folder(fs->folder(0, "a"), "b");
        fs->file(deep, "tiny", 3);
        fs->folder(0, "empty");
        auto out = scanFake(fs);
        // The four nodes are the root, a, b and empty. The file of 3 bytes is folded into b and
        // adds no node, though its bytes still count in b, a and the root.
        QCOMPARE(checkTree(out.root), 4);
        auto empty = child(out.root, "empty");
        QVERIFY(empty && empty->isDirectory() && !empty->isPackage());
        QCOMPARE(empty->size(), int64_t(0));
        auto b = child(child(out.root, "a"), "b");
        QVERIFY(b);
        QCOMPARE(b->prunedCount(), 1);
        QCOMPARE(child(out.root, "a")->prunedCount(), 0);  // only items folded directly in it
        QCOMPARE(out.root->size(), int64_t(3));
    }

    // An entry whose values cannot be read is an item of 0 bytes at the root (not counted as
    // progress) and leaves no trace below it.
    void unreadableEntries()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        fs->tickPerNow = 200'000'000;  // every leaf reports
        // The 5 MiB given to both ghosts never show in a size, since the fake refuses to hand out
        // their values. Were they counted, the total would exceed the 2 MiB of "real".
        fs->node(fs->file(0, "ghost", 5 * MiB)).unreadableValues = true;
        fs->file(0, "real", 2 * MiB);
        int sub = fs->folder(0, "sub");
        fs->node(fs->file(sub, "ghost", 5 * MiB)).unreadableValues = true;
        auto out = scanFake(fs);
        checkTree(out.root);
        QCOMPARE(out.root->prunedCount(), 1);
        QCOMPARE(out.root->prunedSize(), int64_t(0));
        QCOMPARE(out.root->size(), 2 * MiB);
        auto s = child(out.root, "sub");
        QVERIFY(s->children().empty());
        QCOMPARE(s->prunedCount(), 0);
        QCOMPARE(s->size(), int64_t(0));
        QCOMPARE(out.reports.size(), size_t(1));
        QCOMPARE(out.reports.back().itemCount, 1);
    }

    void unreadableSubfolders_data()
    {
        QTest::addColumn<bool>("unopenable");
        QTest::newRow("cannot be opened") << true;
        QTest::newRow("cannot be listed") << false;
    }
    // The denied mark belongs to the locked folder alone. Its parent stays readable, and the scan
    // goes on to the sibling "open", whose 2 MiB make up the whole total.
    void unreadableSubfolders()
    {
        QFETCH(bool, unopenable);
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        int locked = fs->folder(fs->folder(0, "outer"), "locked");
        fs->file(locked, "secret", 9 * MiB);
        (unopenable ? fs->node(locked).unopenable : fs->node(locked).unlistable) = true;
        fs->file(fs->folder(0, "open"), "data", 2 * MiB);
        auto out = scanFake(fs);
        checkTree(out.root);
        auto node = child(child(out.root, "outer"), "locked");
        QVERIFY(node);
        QVERIFY(node->isAccessDenied());
        QVERIFY(node->isDirectory());
        QCOMPARE(node->size(), int64_t(0));
        QVERIFY(node->children().empty());
        QVERIFY(!child(out.root, "outer")->isAccessDenied());
        QCOMPARE(out.root->size(), 2 * MiB);
        QCOMPARE(fs->openHandles(), 0);
    }

    void fileWithoutAllocatedSizeCountsZero()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        fs->node(fs->file(fs->folder(0, "d"), "odd", 7 * MiB)).hasSize = false;
        // A minimum of 0 lets an item of 0 bytes become a node, since 0 is not below the limit.
        // With the default limit the file would be folded and child() would find nothing.
        auto out = scanFake(fs, 0);
        auto odd = child(child(out.root, "d"), "odd");
        QVERIFY(odd);
        QCOMPARE(odd->size(), int64_t(0));
        QCOMPARE(out.root->size(), int64_t(0));
    }

    // Packages are one leaf with everything inside, hard links and nested packages included;
    // their contents are neither nodes nor items. "x.app" files are package-like leaves.
    void packages()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        // With 200 ms between clock readings every leaf passes the 0.1 s throttle, so the last
        // report holds the final totals.
        fs->tickPerNow = 200'000'000;
        int docs = fs->folder(0, "docs");
        int app = fs->folder(docs, "Tool.app");
        int contents = fs->folder(app, "Contents");
        int big = fs->file(contents, "binary", 3 * MiB);
        fs->hardLink(contents, "binary-link", big);
        fs->symlink(contents, "latest", 60);
        int framework = fs->folder(contents, "Kit.framework");
        fs->file(framework, "lib", 2 * MiB);
        fs->file(fs->folder(docs, "Plug.bundle"), "code", 1 * MiB);
        fs->file(fs->folder(docs, "Mixed.APP"), "inside", 4 * MiB);  // not a package: case differs
        fs->file(docs, "flat.app", 2 * MiB);
        fs->file(fs->folder(0, "Root.app"), "x", 6 * MiB);  // a package among the root's leaves

        auto out = scanFake(fs);
        checkTree(out.root);
        auto d = child(out.root, "docs");
        auto tool = child(d, "Tool.app");
        QVERIFY(tool);
        QVERIFY(tool->isPackage());
        QVERIFY(!tool->isDirectory());
        // 3 MiB of binary, 2 MiB of lib in the nested framework and 60 bytes of symbolic link. The
        // second name of binary adds nothing because it shares the inode.
        QCOMPARE(tool->size(), 5 * MiB + 60);
        QVERIFY(tool->children().empty());
        auto plug = child(d, "Plug.bundle");
        QVERIFY(plug && plug->isPackage() && !plug->isDirectory());
        auto mixed = child(d, "Mixed.APP");
        QVERIFY(mixed && mixed->isDirectory() && !mixed->isPackage());
        QCOMPARE(mixed->children().size(), size_t(1));
        auto flat = child(d, "flat.app");
        QVERIFY(flat && flat->isPackage() && !flat->isDirectory());
        auto rootApp = child(out.root, "Root.app");
        QVERIFY(rootApp && rootApp->isPackage());
        QCOMPARE(rootApp->size(), 6 * MiB);
        // Items: Tool.app, Plug.bundle, Mixed.APP/inside, flat.app, Root.app.
        QCOMPARE(out.reports.back().itemCount, 5);
        // Both sides are 18 MiB + 60: Tool.app 5 MiB + 60, Mixed.APP/inside 4 MiB, flat.app 2 MiB,
        // Plug.bundle 1 MiB and Root.app 6 MiB.
        QCOMPARE(out.reports.back().scannedBytes, out.root->size());
    }

    // The package rule applies to entries met during a scan, not to the folder the scan starts
    // from. Chosen as the root, Tool.app is an ordinary folder whose contents become nodes.
    void packageChosenAsRootIsListed()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>("/fake/Tool.app");
        fs->file(fs->folder(0, "Contents"), "binary", 3 * MiB);
        auto out = scanFake(fs);
        QVERIFY(out.root->isDirectory());
        QVERIFY(!out.root->isPackage());
        QCOMPARE(out.root->name(), std::string("Tool.app"));
        QCOMPARE(child(out.root, "Contents")->children().size(), size_t(1));
    }

    void equalSizesKeepTheirOrder()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        fs->file(0, "leafFirst", 2 * MiB);
        int sub = fs->folder(0, "sub");
        for (const char* n : {"b", "a", "c"})
            fs->file(sub, n, MiB);
        fs->file(0, "leafLast", 2 * MiB);
        fs->file(0, "bigger", 4 * MiB);
        // The sizes at the root are 4, 3, 2 and 2 MiB, as sub adds up to 3. Listing order
        // therefore decides between the two leaves there, and among all three files inside sub,
        // where sorting by name would give a, b, c.
        auto out = scanFake(fs);
        // At the root: subfolders (in order of completion) before leaves (in listing order).
        QCOMPARE(names(out.root), (std::vector<std::string>{"bigger", "sub", "leafFirst", "leafLast"}));
        QCOMPARE(names(child(out.root, "sub")), (std::vector<std::string>{"b", "a", "c"}));
    }

    // The first leaf reports; later leaves report only when more than 0.1 s passed since the
    // last report. The clock moves 40 ms per leaf: reports at items 1, 4, 7 and 10.
    void progressIsThrottled()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        // These files are far below the minimum size, yet each counts as a scanned item: folding
        // affects the tree and not the progress.
        for (int i = 0; i < 10; ++i)
            fs->file(0, "f" + std::to_string(i), 1000 * (i + 1));
        // After the report at item 1, items 2 and 3 come 40 and 80 ms later and stay silent. Item
        // 4 comes after 120 ms, reports, and restarts the interval.
        fs->tickPerNow = 40'000'000;
        auto out = scanFake(fs);
        std::vector<int> items;
        for (const auto& r : out.reports)
            items.push_back(r.itemCount);
        QCOMPARE(items, (std::vector<int>{1, 4, 7, 10}));
        QCOMPARE(out.reports[0].currentPath, std::string("/fake/f0"));
        QCOMPARE(out.reports[0].scannedBytes, int64_t(1000));
        QCOMPARE(out.reports[1].scannedBytes, int64_t(1000 + 2000 + 3000 + 4000));
        // The sum of 1000, 2000 and so on up to 10000. A report carries running totals, including
        // the leaves that were passed over in silence.
        QCOMPARE(out.reports[3].scannedBytes, int64_t(55000));

        // Exactly 0.1 s apart is not more than 0.1 s.
        auto fs2 = std::make_shared<FakeSpaceLensFileSystem>();
        for (int i = 0; i < 3; ++i)
            fs2->file(0, "g" + std::to_string(i), 10);
        fs2->tickPerNow = 100'000'000;
        QCOMPARE(scanFake(fs2).reports.size(), size_t(2));  // items 1 and 3
    }

    // Each thread counts what it sizes; a report adds up every thread's counts. The root's
    // leaves are sized after the folder threads have finished, so with every leaf reporting,
    // the last report holds every leaf of every thread. With several threads two leaves can
    // race for one report, so only one thread gives one report per leaf.
    void progressAddsUpEveryThread()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        int leaves = 0;
        int64_t bytes = 0;
        for (int i = 0; i < 12; ++i) {
            const int top = fs->folder(0, "t" + std::to_string(i));
            for (int j = 0; j < 4; ++j) {
                const int sub = fs->folder(top, "s" + std::to_string(j));
                // The number of files per folder grows with i, so the threads get uneven work. In
                // all there are 4 * (1 + 2 + ... + 12) = 312 files below the root's folders.
                for (int k = 0; k <= i; ++k) {
                    fs->file(sub, "f" + std::to_string(k), 1000 + i * 10 + k);
                    ++leaves;
                    bytes += 1000 + i * 10 + k;
                }
            }
        }
        // The only leaf directly in the root, and so the last to be sized on any number of
        // threads. That makes the path and totals of the final report predictable, even with 4
        // threads.
        fs->file(0, "last", 7);
        fs->tickPerNow = 200'000'000;  // every leaf reports
        for (int threads : {1, 4}) {
            auto out = scanFake(fs, MiB, threads);
            QVERIFY(!out.reports.empty());
            QCOMPARE(out.reports.back().currentPath, std::string("/fake/last"));
            QCOMPARE(out.reports.back().itemCount, leaves + 1);
            QCOMPARE(out.reports.back().scannedBytes, bytes + 7);
            if (threads == 1) {  // one thread: every report counts exactly the leaves before it
                QCOMPARE(out.reports.size(), size_t(leaves + 1));
                for (size_t r = 0; r < out.reports.size(); ++r)
                    QCOMPARE(out.reports[r].itemCount, int(r + 1));
            }
        }
    }

    void cancelledBeforeTheScan_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("returnsTree");
        QTest::newRow("empty root") << 0 << true;
        QTest::newRow("root with a subfolder") << 1 << false;
        QTest::newRow("root with leaves") << 2 << false;
        QTest::newRow("root with a package") << 3 << false;
    }
    // The flag is already set when the scan starts. An empty root has no entry to work on, so its
    // finished tree is still returned; a single subfolder, file or package is enough to turn the
    // result into null. The root must be closed in every case.
    void cancelledBeforeTheScan()
    {
        QFETCH(int, shape);
        QFETCH(bool, returnsTree);
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        if (shape == 1)
            fs->folder(0, "sub");
        if (shape == 2)
            fs->file(0, "f", 10);
        if (shape == 3)
            fs->folder(0, "A.app");
        std::atomic<bool> cancelled{true};
        auto out = scanFake(fs, MiB, 0, &cancelled);
        QCOMPARE(bool(out.root), returnsTree);
        QCOMPARE(fs->openHandles(), 0);
    }

    // A cancellation seen inside a busy subtree ends the scan with no tree, every other
    // folder job drained and every folder closed.
    void cancelledDuringTheScan()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        for (int i = 0; i < 20; ++i) {
            int top = fs->folder(0, "top" + std::to_string(i));
            for (int j = 0; j < 20; ++j) {
                int mid = fs->folder(top, "mid" + std::to_string(j));
                for (int k = 0; k < 5; ++k)
                    fs->file(fs->folder(mid, "leafdir" + std::to_string(k)), "f", 100);
            }
        }
        // The trigger has a subtree of its own, so the flag can be raised while folders of the
        // other twenty subtrees are still waiting or being read.
        fs->file(fs->folder(fs->folder(0, "zz"), "deep"), "trigger", 10);
        fs->file(0, "rootLeaf", 10);
        std::atomic<bool> cancelled{false};
        // Runs on whichever scan thread asks for the values, so it may only touch data that is
        // safe to share; here it sets an atomic flag.
        fs->onValues = [&](const std::string& name) {
            if (name == "trigger")
                cancelled = true;
        };
        auto out = scanFake(fs, MiB, 4, &cancelled);
        QVERIFY(!out.root);
        QCOMPARE(fs->openHandles(), 0);

        // The same tree without the cancellation scans completely.
        fs->onValues = nullptr;
        auto whole = scanFake(fs, MiB, 4);
        QVERIFY(whole.root);
        QCOMPARE(checkTree(whole.root), 1 + 21 + 400 + 2000 + 1);  // folders only: every file is folded
        // 2000 files of 100 bytes, plus 10 each for "trigger" and "rootLeaf", which is 200020.
        QCOMPARE(whole.root->size(), int64_t(2000 * 100 + 20));
        QCOMPARE(fs->openHandles(), 0);
    }

    // A cancellation during the last root leaf comes after the last check: the tree returns.
    void cancelledDuringTheLastRootLeaf()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        fs->folder(0, "sub");
        fs->file(0, "last", 10);
        std::atomic<bool> cancelled{false};
        // Calls the engine directly because the callback of scanWith only records. The first leaf
        // reports without waiting for the clock, and "last" is the only leaf, so the flag is
        // raised while that leaf is being handled.
        SpaceLensEngine engine(fs);
        auto root = engine.scan(
            fs->rootPath(), MiB, [&](const Progress&) { cancelled = true; }, &cancelled);
        QVERIFY(root);
        QCOMPARE(root->prunedCount(), 1);
    }

    void pseudoFileSystemsAreNotEntered_data()
    {
        QTest::addColumn<QString>("root");
        QTest::newRow("system root") << "/";
        QTest::newRow("folder") << "/fake";
    }
    void pseudoFileSystemsAreNotEntered()
    {
        QFETCH(QString, root);
        const std::string base = root.toStdString();
        // Left empty for "/" so that the mount table says "/proc" and not "//proc", which would
        // not match the path of the folder.
        const std::string prefix = base == "/" ? "" : base;
        auto fs = std::make_shared<FakeSpaceLensFileSystem>(base);
        int proc = fs->folder(0, "proc");
        // A file of 1 TiB, so that entering the folder by mistake would dwarf the 700 MiB expected
        // for the whole tree.
        fs->file(proc, "kcore", 1LL << 40);
        int sys = fs->folder(0, "sys");
        int cgroup = fs->folder(fs->folder(sys, "fs"), "cgroup");
        fs->file(cgroup, "x", 5 * MiB);
        int data = fs->folder(0, "data");
        fs->file(data, "movie", 700 * MiB);
        int dev = fs->folder(0, "dev");
        fs->file(dev, "sda", 5 * MiB);
        fs->mounts = {{prefix + "/proc", "proc"},
                      {prefix + "/sys", "sysfs"},
                      {prefix + "/sys/fs/cgroup", "cgroup2"},
                      {prefix + "/dev", "devtmpfs"},
                      {prefix + "/data", "ext4"},
                      {"/elsewhere/proc", "proc"}};
        auto out = scanFake(fs);
        checkTree(out.root);
        for (const char* name : {"proc", "sys", "dev"}) {
            auto node = child(out.root, name);
            QVERIFY2(node, name);
            QVERIFY(node->isDirectory());
            QVERIFY(!node->isAccessDenied());
            QCOMPARE(node->size(), int64_t(0));
            QVERIFY(node->children().empty());
        }
        // A count of 0 means the folder was not even listed, which a size of 0 alone would not
        // prove. The cgroup mount inside sys is never reached for the same reason.
        QCOMPARE(fs->node(proc).listCount.load(), 0);
        QCOMPARE(fs->node(sys).listCount.load(), 0);
        QCOMPARE(child(out.root, "data")->size(), 700 * MiB);  // a real volume is crossed
        QCOMPARE(out.root->size(), 700 * MiB);
        QCOMPARE(fs->openHandles(), 0);
    }

    // The root lies below a mount point rather than on one. The nearer mount "/proc" has to decide
    // and not "/", which also contains the path but is a real volume.
    void pseudoFileSystemAsRoot()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>("/proc/self");
        fs->file(0, "mem", 1LL << 40);
        fs->mounts = {{"/", "ext4"}, {"/proc", "proc"}};
        auto out = scanFake(fs);
        QCOMPARE(out.root->size(), int64_t(0));
        QVERIFY(out.root->children().empty());
        QCOMPARE(fs->node(0).listCount.load(), 0);
    }

    // Many folders on several thread counts give the same, consistent tree.
    void parallelScanIsDeterministic()
    {
        auto fs = std::make_shared<FakeSpaceLensFileSystem>();
        int64_t expected = 0;
        int folders = 1;
        for (int i = 0; i < 6; ++i) {
            int top = fs->folder(0, "t" + std::to_string(i));
            ++folders;
            int current = top;
            for (int depth = 0; depth < 30; ++depth) {  // one long chain, the skewed part
                for (int k = 0; k < (i == 0 ? 8 : 1); ++k) {
                    // Files 0, 3 and 6 of a level exceed the minimum size and the others are
                    // folded. Adding the depth makes the sizes differ from level to level.
                    int64_t size = (k % 3 == 0 ? 2 * MiB : 1000) + depth;
                    fs->file(current, "f" + std::to_string(k), size);
                    expected += size;
                }
                current = fs->folder(current, "d" + std::to_string(depth));
                ++folders;
            }
        }
        std::vector<std::string> reference;
        for (int threads : {1, 2, 3, 8, 16}) {
            // The tree has 1 + 6 + 6 * 30 = 187 folders and 90 + 150 = 240 files that are nodes,
            // so checkTree must count 427 on any number of threads.
            auto out = scanFake(fs, MiB, threads);
            // Every folder, plus the files of 2 MiB: three per level in t0, one in the others.
            QCOMPARE(checkTree(out.root), folders + 30 * 3 + 5 * 30);
            QCOMPARE(out.root->size(), expected);
            QCOMPARE(out.reports.empty(), false);
            QCOMPARE(fs->openHandles(), 0);
            std::vector<std::string> order;
            std::function<void(const SpaceLensNode::Ptr&)> walk = [&](const SpaceLensNode::Ptr& n) {
                if (n != out.root)
                    order.push_back(n->url());
                for (auto& c : n->children())
                    if (c->isDirectory())
                        walk(c);
            };
            for (auto& c : out.root->children())
                walk(c);
            // The subfolders of the root arrive in order of completion, and t1 to t5 are equally
            // large, so their order can change from run to run. Sorting the folder paths leaves
            // only the set of them to compare.
            std::sort(order.begin(), order.end());
            if (reference.empty())
                reference = order;
            QCOMPARE(order, reference);
        }
    }

    // --- real folders, for what links do on a real disk ---

    void hardLinksCountOnce()
    {
        test::Fixture fx;
        const std::string original = fx.file("one/movie", 10'000'000);
        fx.mkdir("two");
        // A hard link needs both names on one file system, which holds here as both lie in the
        // same fixture.
        QCOMPARE(::link(original.c_str(), fx.path("two/movie-link").c_str()), 0);
        SpaceLensEngine engine;
        auto out = scanWith(engine, fx.root());
        checkTree(out.root);
        QCOMPARE(out.root->size(), allocated(original));
        auto one = child(out.root, "one"), two = child(out.root, "two");
        // Whichever link came first carries the bytes; the other is a folded item of 0 bytes.
        QCOMPARE(one->size() + two->size(), allocated(original));
        auto zero = one->size() == 0 ? one : two;
        QCOMPARE(zero->prunedCount(), 1);
        QCOMPARE(zero->prunedSize(), int64_t(0));
        QVERIFY(zero->children().empty());

        // Each scan counts the file once again.
        QCOMPARE(scanWith(engine, fx.root()).root->size(), allocated(original));
    }

    void symbolicLinksAreNeverFollowed()
    {
        test::Fixture fx;
        fx.file("outside/big", 5 * MiB);
        fx.mkdir("root");
        const std::string link = fx.symlink("root/to-big", fx.path("outside"));
        fx.symlink("root/dangling", fx.path("nowhere"));
        SpaceLensEngine engine;
        // A minimum of 0 makes nodes of both links, however little space they take. The dangling
        // link must appear too, since nothing needs its target.
        auto out = scanWith(engine, fx.path("root"), 0);
        QCOMPARE(out.root->children().size(), size_t(2));
        auto node = child(out.root, "to-big");
        QVERIFY(node && !node->isDirectory() && !node->isPackage());
        QCOMPARE(node->size(), allocated(link));
        // The link leads to a folder holding 5 MiB, so a total below 1 MiB shows that the scan did
        // not go through it.
        QVERIFY(out.root->size() < MiB);
    }

    void appFolderIsOneLeafAndHiddenEntriesCount()
    {
        test::Fixture fx;
        const std::string a = fx.file("Apps/Tool.app/Contents/MacOS/tool", 2 * MiB);
        const std::string b = fx.file("Apps/Tool.app/Contents/Info.plist", 300);
        const std::string c = fx.file("Apps/Tool.app/.hidden/cache", 1 * MiB);
        const std::string h = fx.file(".config/state.bin", 3 * MiB);
        const std::string d = fx.file(".dotfile", 10);
        SpaceLensEngine engine;
        auto out = scanWith(engine, fx.root());
        checkTree(out.root);
        auto app = child(child(out.root, "Apps"), "Tool.app");
        QVERIFY(app);
        QVERIFY(app->isPackage());
        QVERIFY(!app->isDirectory());
        QCOMPARE(app->size(), allocated(a) + allocated(b) + allocated(c));
        QVERIFY(app->children().empty());
        auto config = child(out.root, ".config");
        QVERIFY(config);
        QCOMPARE(config->size(), allocated(h));
        QCOMPARE(out.root->prunedCount(), 1);  // .dotfile
        QCOMPARE(out.root->size(), allocated(a) + allocated(b) + allocated(c) + allocated(h) + allocated(d));
    }

    // Names are bytes: one that is not UTF-8 is measured and keeps its exact path.
    void oddNames()
    {
        test::Fixture fx;
        // The bytes ff and fe never occur in valid UTF-8, and the line break rules out handling
        // names as lines of text. The space ends the second hex escape, which would otherwise take
        // in any hex digits after it.
        const std::string odd = fx.file("dir/\xff\xfe name\n.bin", 2 * MiB);
        fx.file("dir/ spaced ", 10);
        SpaceLensEngine engine;
        auto out = scanWith(engine, fx.root());
        auto node = child(child(out.root, "dir"), "\xff\xfe name\n.bin");
        QVERIFY(node);
        QCOMPARE(node->url(), odd);
        QCOMPARE(node->size(), allocated(odd));
        QCOMPARE(child(out.root, "dir")->prunedCount(), 1);
    }

    // On a generated tree, the root's size is the allocated size of every non-directory
    // entry below it, each (device, inode) once.
    void oracle()
    {
        test::Fixture fx;
        // A fixed seed gives the same tree on every run, so a failure can be repeated. The
        // unsigned arithmetic may wrap around, and the shift drops the lowest bits, which are the
        // least random in a generator of this kind.
        uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        std::vector<std::string> files;
        for (int dir = 0; dir < 60; ++dir) {
            // The conditions below can combine. Folder 0 meets all of them and becomes
            // .hidden0/d0/s0/deeper/still/Bundle.app/Contents, while folder 55 becomes
            // d6/s55/deeper/still/Bundle.app/Contents.
            std::string folder = "d" + std::to_string(dir % 7) + "/s" + std::to_string(dir);
            if (dir % 5 == 0)
                folder += "/deeper/still";
            if (dir % 11 == 0)
                folder += "/Bundle.app/Contents";
            if (dir % 13 == 0)
                folder = ".hidden" + std::to_string(dir) + "/" + folder;
            fx.mkdir(folder);
            for (int f = 0; f < 8; ++f) {
                // About one file in ten can reach almost 3 MiB and the others stay below 20000
                // bytes, so with the 1 MiB limit some files become nodes and most are folded.
                int64_t size = (next() % 10 == 0) ? int64_t(next() % (3 * MiB)) : int64_t(next() % 20000);
                files.push_back(fx.file(folder + "/f" + std::to_string(f) + (f == 3 ? ".app" : ""), size));
            }
            fx.sparse(folder + "/sparse", 50 * MiB);
            fx.symlink(folder + "/link", "../../" + std::to_string(dir));
            // Points back to the top of the tree, so a scan that followed links would enter the
            // same folders again.
            fx.symlink(folder + "/up", fx.root());
        }
        // Gives every 17th of the 480 files a second name beside the first, 29 in all.
        for (size_t i = 0; i < files.size(); i += 17)
            QCOMPARE(::link(files[i].c_str(), (files[i] + ".hl").c_str()), 0);
        // files[5] lies inside the package of folder 0, so one inode is met both there and as a
        // leaf of the root, and must still count once across the two.
        QCOMPARE(::link(files[5].c_str(), fx.path("rootlink").c_str()), 0);
        fx.mkdir("empty/inside");

        namespace fs = std::filesystem;
        std::set<std::pair<dev_t, ino_t>> seen;
        int64_t expected = 0;
        // By default this iterator does not follow links to folders, so the "up" links cause no
        // loop. lstat then measures each link itself, as the engine should.
        for (auto it = fs::recursive_directory_iterator(fx.root()); it != fs::recursive_directory_iterator(); ++it) {
            struct stat st;
            QCOMPARE(::lstat(it->path().c_str(), &st), 0);
            if (S_ISDIR(st.st_mode))
                continue;
            // insert reports false for a device and inode pair already seen, so a further name of
            // the same file adds nothing.
            if (seen.insert({st.st_dev, st.st_ino}).second)
                expected += int64_t(st.st_blocks) * 512;
        }
        // Guards against a comparison of 0 with 0, which would pass without testing anything.
        QVERIFY(expected > 0);
        SpaceLensEngine engine;
        // The limit decides which files become nodes but must not change the total. Both rounds
        // use the same engine, so hard links counted in the first must count afresh in the second.
        for (int64_t minSize : {int64_t(0), MiB}) {
            auto out = scanWith(engine, fx.root(), minSize);
            checkTree(out.root);
            QCOMPARE(out.root->size(), expected);
        }
    }
};

// Starts the tests on a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestSpaceLensEngine)
#include "tst_spacelensengine.moc"
