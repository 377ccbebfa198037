/*
 * Checks the folder tree behind the space view: building it, removing a child and releasing it.
 * Trees are built from the bottom up, because make() takes finished children and points each of
 * them back at the new node. A folder's size is passed in by the caller and includes what was
 * folded away, so it can exceed the sum of its children. removeChild() follows the parent links to
 * keep the sizes above in step.
 */
#include <QtTest>
#include <set>

#include "Models/SpaceLensNode.h"

using namespace tidvex;

namespace {
constexpr int64_t MB = 1'000'000;

SpaceLensNode::Ptr leaf(const std::string& path, int64_t size)
{
    return SpaceLensNode::make(path, std::nullopt, false, false, size);
}
}  // namespace

class TestSpaceLensNode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makeSetsNameParentsAndFreshIds()
    {
        auto a = leaf("/r/dir/a.bin", 5);
        auto b = leaf("/r/dir/b", 3);
        // The size is given, not summed by make(): 5 + 3 = 8. The last two arguments are the
        // folded count and the folded size.
        auto folder = SpaceLensNode::make("/r/dir", std::nullopt, true, false, 8, {a, b}, 2, 0);
        QCOMPARE(a->name, std::string("a.bin"));
        QCOMPARE(folder->name, std::string("dir"));
        QCOMPARE(a->parentNode(), folder);
        QCOMPARE(b->parentNode(), folder);
        QVERIFY(!folder->parentNode());
        QVERIFY(!folder->isAccessDenied);
        // "/" has no last path component to use as a name, so the path itself is shown.
        QCOMPARE(SpaceLensNode::make("/", std::nullopt, true, false, 0)->name, std::string("/"));
        QCOMPARE(SpaceLensNode::make("/x/y", std::string("shown"), true, false, 0)->name, std::string("shown"));

        std::set<QString> ids;
        for (int i = 0; i < 2000; ++i) {
            QUuid id = makeNodeId();
            // Random bytes alone would not carry the version and variant bits, so these are
            // checked separately from uniqueness.
            QCOMPARE(id.version(), QUuid::Random);
            QCOMPARE(id.variant(), QUuid::DCE);
            ids.insert(id.toString());
        }
        QCOMPARE(ids.size(), size_t(2000));
    }

    // A 5 MB child removed three levels below the root lowers the folder, its parent, its
    // grandparent and the root by 5 MB each; folded counters stay.
    void removeChildThreeLevelsDeep()
    {
        auto target = leaf("/r/a/b/c/big", 5 * MB);
        auto other = leaf("/r/a/b/c/small", 2 * MB);
        // 5 + 2 MB of children plus 1 MB folded make 8. Further up, a adds 1 MB folded for 9, and
        // the root adds the 4 MB sibling for 13.
        auto c = SpaceLensNode::make("/r/a/b/c", std::nullopt, true, false, 8 * MB, {target, other}, 1, 1 * MB);
        auto b = SpaceLensNode::make("/r/a/b", std::nullopt, true, false, 8 * MB, {c});
        auto a = SpaceLensNode::make("/r/a", std::nullopt, true, false, 9 * MB, {b}, 1, 1 * MB);
        auto sibling = leaf("/r/z", 4 * MB);
        auto root = SpaceLensNode::make("/r", std::nullopt, true, false, 13 * MB, {a, sibling});

        c->removeChild(*target);
        QCOMPARE(c->children.size(), size_t(1));
        QCOMPARE(c->children[0], other);
        // What remains is the 2 MB file and the 1 MB folded part.
        QCOMPARE(c->size, 3 * MB);
        QCOMPARE(b->size, 3 * MB);
        QCOMPARE(a->size, 4 * MB);
        QCOMPARE(root->size, 8 * MB);
        QCOMPARE(sibling->size, 4 * MB);
        QCOMPARE(c->prunedCount, 1);
        QCOMPARE(c->prunedSize, 1 * MB);
        QCOMPARE(target->parentNode(), c);  // its own link is left as it was

        // Not among the children (also the same node a second time): nothing changes.
        c->removeChild(*target);
        // The child list has to decide, not the parent link: target still names c as its parent,
        // and subtracting its 5 MB again would take c from 3 to -2 MB.
        c->removeChild(*sibling);
        QCOMPARE(c->children.size(), size_t(1));
        QCOMPARE(c->size, 3 * MB);
        QCOMPARE(root->size, 8 * MB);
    }

    void removeChildKeepsTheOthersInOrder()
    {
        auto x = leaf("/r/x", 3), y = leaf("/r/y", 2), z = leaf("/r/z", 1);
        auto root = SpaceLensNode::make("/r", std::nullopt, true, false, 6, {x, y, z});
        root->removeChild(*y);
        QCOMPARE(root->children, (std::vector<SpaceLensNode::Ptr>{x, z}));
        QCOMPARE(root->size, int64_t(4));
    }

    // A very deep chain is released without recursing once per level.
    void deepTreeIsReleased()
    {
        auto bottom = SpaceLensNode::make("/d", std::nullopt, true, false, 0);
        std::weak_ptr<SpaceLensNode> watch = bottom;
        SpaceLensNode::Ptr top = bottom;
        // With this many levels, nested destructor calls would overflow a usual thread stack.
        for (int i = 0; i < 200000; ++i)
            top = SpaceLensNode::make("/d", std::nullopt, true, false, 0, {top});
        // This drops the extra owner, so from here only the chain under top keeps the lowest node
        // alive.
        bottom.reset();
        QVERIFY(!watch.expired());
        top.reset();
        // Expiry also shows that parent links do not own their node; an owning link would form a
        // cycle and nothing would be freed.
        QVERIFY(watch.expired());
    }
};

QTEST_GUILESS_MAIN(TestSpaceLensNode)
#include "tst_spacelensnode.moc"
