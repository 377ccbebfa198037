/*
 * Tests a tree of file system nodes that lives in a shared store of records, names and child
 * slots, with SpaceLensNode handles pointing into it by index. Trees are built in two ways: with
 * SpaceLensNode::make from full paths, children before their folder, or with Packed, which appends
 * records parent first and fills in child lists afterwards. Reads such as url() and parent() go up
 * the parent links, while children() follows the slot list, so the two kinds of link are set up
 * and checked separately. Further tests append from several threads, remove children and watch the
 * sizes above them change, and check when the store is released.
 */
#include <QtTest>
#include <set>
#include <thread>

#include "SpaceLens/SpaceLensNode.h"
#include "ViewModels/SpaceLens/SpaceLensNodeUuid.h"

using namespace tidvex;

namespace {
constexpr int64_t MB = 1'000'000;

// A packed tree as a scan makes it: the root keeps its path, every other node only its name.
struct Packed {
    // Shared with the handles from node(), so the store can outlive this struct. The deep tree
    // test relies on that.
    std::shared_ptr<SpaceLensTree> tree = SpaceLensTree::create();
    uint32_t root;

    explicit Packed(const std::string& rootPath)
    {
        root = tree->addNodeWithPath(SpaceLensTree::noNode, rootPath, rootPath, SpaceLensTree::isDirectory, 0);
    }
    uint32_t add(uint32_t parent, std::string_view name, int64_t size, bool folder = false)
    {
        // Gives the new node its parent link but leaves the parent's child list and size alone.
        // Those follow when setChildren is called on the parent.
        return tree->addNode(parent, name, folder ? SpaceLensTree::isDirectory : 0, size);
    }
    // Gives `node` its children in the given order and its size as the sum of theirs plus
    // `folded`.
    void setChildren(uint32_t node, const std::vector<uint32_t>& children, int64_t folded = 0)
    {
        // Reserves a run of neighbouring slots and returns the index of the first. The record then
        // needs just a start and a count: three children starting at slot 10 take slots 10, 11 and
        // 12.
        const uint32_t first = tree->addChildren(uint32_t(children.size()));
        int64_t size = folded;
        for (size_t i = 0; i < children.size(); ++i) {
            tree->childSlot(first + uint32_t(i)) = children[i];
            // Reads the child's size as it stands now, so trees must be filled in from the bottom
            // up. Done top down, a parent would add up the zeros its folders were created with.
            size += tree->record(children[i]).size;
        }
        auto& r = tree->record(node);
        r.firstChild = first;
        r.childCount = uint32_t(children.size());
        r.size = size;
        // A marker that something was folded in, not a real count: it is 1 however large `folded`
        // is.
        r.prunedCount = folded ? 1 : 0;
    }
    // Makes a new handle on each call. The tests compare such handles with each other, so equality
    // has to depend on the node referred to and not on the handle's address.
    SpaceLensNode::Ptr node(uint32_t index) const { return SpaceLensNode::Ptr(SpaceLensNode(tree, index)); }
};
}  // namespace

// Qt Test runs the private slots as tests; the slot ending in _data supplies the rows for the slot
// with the same name.
class TestSpaceLensNode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makeSetsNameParentsAndSharesTheTree()
    {
        auto tree = SpaceLensTree::create();
        auto a = SpaceLensNode::make(tree, "/r/dir/a.bin", std::nullopt, false, false, 5);
        auto b = SpaceLensNode::make(tree, "/r/dir/b", std::nullopt, false, true, 3);
        // The leaves must exist first, because this call sets their parent. The size 8 is 5 + 3,
        // and the last two arguments are the folded count and folded size.
        auto folder = SpaceLensNode::make("/r/dir", std::nullopt, true, false, 8, {a, b}, 2, 0);
        QCOMPARE(folder->tree(), tree);  // made without a tree: the children's
        QCOMPARE(a->name(), std::string("a.bin"));
        QCOMPARE(folder->name(), std::string("dir"));
        QCOMPARE(a->url(), std::string("/r/dir/a.bin"));
        QCOMPARE(a->parent(), folder);
        QCOMPARE(b->parent(), folder);
        QVERIFY(!folder->parent());
        QCOMPARE(folder->children(), (std::vector<SpaceLensNode::Ptr>{a, b}));
        QCOMPARE(folder->prunedCount(), 2);
        QVERIFY(folder->isDirectory() && !folder->isPackage() && !folder->isAccessDenied());
        QVERIFY(b->isPackage() && !b->isDirectory());
        // This path has no last part to take a name from, so the whole path serves as the name.
        QCOMPARE(SpaceLensNode::make("/", std::nullopt, true, false, 0)->name(), std::string("/"));
        // A name passed in wins over the last part of the path, which would be "y".
        QCOMPARE(SpaceLensNode::make("/x/y", std::string("shown"), true, false, 0)->name(), std::string("shown"));

        // A child of another tree cannot join.
        auto stranger = SpaceLensNode::make("/r/other", std::nullopt, false, false, 1);
        // `stranger` was made with neither a tree nor children, so it has a store of its own.
        // Child slots hold bare indexes, which would point at unrelated records in another store.
        auto mixed = SpaceLensNode::make(tree, "/r/mixed", std::nullopt, true, false, 1, {stranger});
        QCOMPARE(mixed->childCount(), size_t(0));
        QVERIFY(!stranger->parent());
    }

    // Ids are derived, not stored: every node of one tree has its own, the same on every
    // read, of version-4 form; another tree's nodes get others.
    void idsAreUniqueStableAndVersionFour()
    {
        Packed one("/r"), two("/r");
        std::set<SpaceLensNodeId> seen;
        // Both trees get the same root path, names and sizes, so ids can differ only through the
        // node's index and its tree.
        for (uint32_t i = 0; i < 5000; ++i) {
            one.add(one.root, "n", 0);
            two.add(two.root, "n", 0);
        }
        // The bound is inclusive because the root counts too: 5000 added nodes plus the root give
        // indexes 0 to 5000.
        for (uint32_t i = 0; i <= 5000; ++i) {
            const SpaceLensNodeId id = one.node(i)->id();
            // Reads through a second handle, so an id made up afresh for each handle would fail
            // here.
            QCOMPARE(one.node(i)->id(), id);
            QVERIFY(seen.insert(id).second);
            const QUuid uuid = toQUuid(id);
            QCOMPARE(uuid.version(), QUuid::Random);
            QCOMPARE(uuid.variant(), QUuid::DCE);
            QCOMPARE(uuid.toString(QUuid::WithoutBraces).toStdString(), id.toString());
            QCOMPARE(SpaceLensNodeId::fromString(id.toString()), id);
        }
        // `seen` still holds the 5001 ids of the first tree, so one shared id is enough to fail.
        for (uint32_t i = 0; i <= 5000; ++i)
            QVERIFY(!seen.count(two.node(i)->id()));
        // Text that does not parse gives the null id, so isNull() is how a failed parse shows.
        QVERIFY(SpaceLensNodeId::fromString("not-an-id").isNull());
        QVERIFY(SpaceLensNodeId::fromString("").isNull());
    }

    void urlIsBuiltFromTheRootAndNames_data()
    {
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<QByteArray>("expected");
        // The byte 0xff is not valid UTF-8, so the columns are QByteArray; a QString would not
        // keep it. The root "/" already ends in a slash, and the result must not start with "//a".
        QTest::newRow("root /") << QByteArray("/") << QByteArray("/a\xff b/x\ny");
        QTest::newRow("plain root") << QByteArray("/home/u") << QByteArray("/home/u/a\xff b/x\ny");
    }
    void urlIsBuiltFromTheRootAndNames()
    {
        QFETCH(QByteArray, root);
        QFETCH(QByteArray, expected);
        Packed t(root.toStdString());
        // No child lists are set in this test, so the path and parent checks rest on the parent
        // links alone.
        const uint32_t folder = t.add(t.root, "a\xff b", 0, true);
        const uint32_t leaf = t.add(folder, "x\ny", 3);
        QCOMPARE(t.node(leaf)->url(), expected.toStdString());
        QCOMPARE(t.node(leaf)->name(), std::string("x\ny"));
        QCOMPARE(t.node(t.root)->url(), root.toStdString());
        QCOMPARE(t.node(leaf)->parent(), t.node(folder));
    }

    // Threads appending at once (as a scan's do) each find their own records, names and
    // parents intact, across many segment boundaries of every array.
    void concurrentAppendsGiveAConsistentTree()
    {
        Packed t("/r");
        constexpr int threads = 8, perThread = 6000;
        // Sized before the threads start, so the outer vector never moves. Each thread then
        // appends only to its own inner vector, which needs no lock.
        std::vector<std::vector<uint32_t>> made(threads);
        std::vector<std::thread> pool;
        // `k` is captured by value because the loop changes it while earlier threads are still
        // running.
        for (int k = 0; k < threads; ++k)
            pool.emplace_back([&, k] {
                const uint32_t folder = t.add(t.root, "t" + std::to_string(k), 0, true);
                made[size_t(k)].push_back(folder);
                for (int i = 0; i < perThread; ++i)
                    made[size_t(k)].push_back(t.add(folder, "f" + std::to_string(k) + "_" + std::to_string(i), i));
                const uint32_t first = t.tree->addChildren(perThread);
                // Entry 0 of the thread's list is its folder, so file i is found at i + 1.
                for (int i = 0; i < perThread; ++i)
                    t.tree->childSlot(first + uint32_t(i)) = made[size_t(k)][size_t(i) + 1];
                // Each thread writes the record of its own folder; the root's record, shared by
                // all threads, is not changed here.
                t.tree->record(folder).firstChild = first;
                t.tree->record(folder).childCount = perThread;
            });
        for (auto& th : pool)
            th.join();
        // One root plus 8 threads with 6000 files and a folder each: 1 + 8 * 6001 = 48009.
        QCOMPARE(t.tree->usage().nodes, uint64_t(1 + threads * (perThread + 1)));
        std::set<uint32_t> all;
        for (int k = 0; k < threads; ++k) {
            auto folder = t.node(made[size_t(k)][0]);
            QCOMPARE(folder->url(), "/r/t" + std::to_string(k));
            QCOMPARE(folder->childCount(), size_t(perThread));
            for (int i = 0; i < perThread; ++i) {
                auto leaf = folder->child(size_t(i));
                QCOMPARE(leaf->index(), made[size_t(k)][size_t(i) + 1]);
                QCOMPARE(leaf->size(), int64_t(i));
                QCOMPARE(leaf->parent(), folder);
                // Compared by hand so that the failure message can give the full path of the node.
                if (leaf->name() != "f" + std::to_string(k) + "_" + std::to_string(i))
                    QFAIL(qPrintable(QString::fromStdString("name of " + leaf->url())));
            }
            all.insert(made[size_t(k)].begin(), made[size_t(k)].end());
        }
        // Two threads given the same index would make the set smaller than 8 * 6001 = 48008. The
        // root is not in it.
        QCOMPARE(all.size(), size_t(threads * (perThread + 1)));
    }

    // A 5 MB child removed three levels below the root lowers the folder, its parent, its
    // grandparent and the root by 5 MB each; folded counters stay. Both for a tree built
    // by hand and for a packed one as a scan makes it.
    void removeChildThreeLevelsDeep()
    {
        auto tree = SpaceLensTree::create();
        auto leaf = [&](const std::string& path, int64_t size) {
            return SpaceLensNode::make(tree, path, std::nullopt, false, false, size);
        };
        auto target = leaf("/r/a/b/c/big", 5 * MB);
        auto other = leaf("/r/a/b/c/small", 2 * MB);
        // The sizes are worked out by hand to fit together: 5 + 2 + 1 folded = 8 MB here, 8 + 1
        // folded = 9 MB for `a`, and 9 + 4 = 13 MB for the root.
        auto c = SpaceLensNode::make("/r/a/b/c", std::nullopt, true, false, 8 * MB, {target, other}, 1, 1 * MB);
        auto b = SpaceLensNode::make("/r/a/b", std::nullopt, true, false, 8 * MB, {c});
        auto a = SpaceLensNode::make("/r/a", std::nullopt, true, false, 9 * MB, {b}, 1, 1 * MB);
        auto sibling = leaf("/r/z", 4 * MB);
        auto root = SpaceLensNode::make("/r", std::nullopt, true, false, 13 * MB, {a, sibling});

        c->removeChild(*target);
        QCOMPARE(c->children(), (std::vector<SpaceLensNode::Ptr>{other}));
        QCOMPARE(c->size(), 3 * MB);
        QCOMPARE(b->size(), 3 * MB);
        QCOMPARE(a->size(), 4 * MB);
        QCOMPARE(root->size(), 8 * MB);
        QCOMPARE(sibling->size(), 4 * MB);
        QCOMPARE(c->prunedCount(), 1);
        QCOMPARE(c->prunedSize(), 1 * MB);
        QCOMPARE(target->parent(), c);  // its own link is left as it was

        // Not among the children (also the same node a second time): nothing changes.
        c->removeChild(*target);
        // `target` still names `c` as its parent, so the call before this one shows that
        // membership must be decided by the child list and not by the parent link. `sibling` is a
        // child of the root.
        c->removeChild(*sibling);
        QCOMPARE(c->childCount(), size_t(1));
        QCOMPARE(c->size(), 3 * MB);
        QCOMPARE(root->size(), 8 * MB);

        Packed t("/r");
        const uint32_t pa = t.add(t.root, "a", 0, true), pb = t.add(pa, "b", 0, true), pc = t.add(pb, "c", 0, true);
        const uint32_t big = t.add(pc, "big", 5 * MB), small = t.add(pc, "small", 2 * MB), more = t.add(pc, "more", MB);
        const uint32_t z = t.add(t.root, "z", 4 * MB);
        // Filled in from the deepest folder up: c gets 5 + 2 + 1 + 1 folded = 9 MB, b 9, a 9 + 1
        // folded = 10, and the root 10 + 4 = 14.
        t.setChildren(pc, {big, small, more}, 1 * MB);
        t.setChildren(pb, {pc});
        t.setChildren(pa, {pb}, 1 * MB);
        t.setChildren(t.root, {pa, z});
        QCOMPARE(t.node(t.root)->size(), 14 * MB);
        QCOMPARE(t.node(big)->url(), std::string("/r/a/b/c/big"));
        // Takes 2 MB off c and each folder above it, so the root goes from 14 to 12 MB while z
        // keeps its 4.
        t.node(pc)->removeChild(*t.node(small));
        QCOMPARE(t.node(pc)->children(), (std::vector<SpaceLensNode::Ptr>{t.node(big), t.node(more)}));
        QCOMPARE(t.node(pc)->size(), 7 * MB);
        QCOMPARE(t.node(pb)->size(), 7 * MB);
        QCOMPARE(t.node(pa)->size(), 8 * MB);
        QCOMPARE(t.node(t.root)->size(), 12 * MB);
        QCOMPARE(t.node(z)->size(), 4 * MB);
        QCOMPARE(t.node(pa)->prunedSize(), 1 * MB);
        t.node(pb)->removeChild(*t.node(big));  // a grandchild, not a child
        QCOMPARE(t.node(t.root)->size(), 12 * MB);
    }

    void removeChildKeepsTheOthersInOrder()
    {
        auto tree = SpaceLensTree::create();
        auto x = SpaceLensNode::make(tree, "/r/x", std::nullopt, false, false, 3);
        auto y = SpaceLensNode::make(tree, "/r/y", std::nullopt, false, false, 2);
        auto z = SpaceLensNode::make(tree, "/r/z", std::nullopt, false, false, 1);
        auto root = SpaceLensNode::make("/r", std::nullopt, true, false, 6, {x, y, z});
        // y sits in the middle, so z has to move up to close the gap. The size drops from 6 to 4.
        root->removeChild(*y);
        QCOMPARE(root->children(), (std::vector<SpaceLensNode::Ptr>{x, z}));
        QCOMPARE(root->size(), int64_t(4));
    }

    // A very deep chain: paths and sizes up to the root are handled without recursing once
    // per level, and the whole store goes with the last handle.
    void deepTreeIsHandledAndReleased()
    {
        Packed t("/d");
        // A weak pointer sees whether the store is alive without keeping it alive.
        std::weak_ptr<SpaceLensTree> watch = t.tree;
        std::vector<uint32_t> chain{t.root};
        for (int i = 0; i < 200000; ++i)
            chain.push_back(t.add(chain.back(), "d", 0, true));
        const uint32_t bottom = t.add(chain.back(), "f", 7);
        t.setChildren(chain.back(), {bottom});
        // Counts down safely with an unsigned index: the test compares before it decrements. With
        // 200001 folders the body first runs with i = 199999, linking it to 200000, and last with
        // i = 0.
        for (size_t i = chain.size() - 1; i-- > 0;)
            t.setChildren(chain[i], {chain[i + 1]});
        QCOMPARE(t.node(t.root)->size(), int64_t(7));
        // "/d" for the root, 200000 times "/d" for the folders and "/f" for the file: 400004
        // characters.
        QCOMPARE(t.node(bottom)->url().size(), size_t(2 + 200000 * 2 + 2));
        t.node(chain.back())->removeChild(*t.node(bottom));
        QCOMPARE(t.node(t.root)->size(), int64_t(0));

        // Once Packed drops its reference, this handle alone keeps the store alive, even though
        // its node has been removed from its folder's list.
        SpaceLensNode::Ptr keep = t.node(bottom);
        t.tree.reset();
        QVERIFY(!watch.expired());
        keep.reset();
        QVERIFY(watch.expired());
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSpaceLensNode)
#include "tst_spacelensnode.moc"
