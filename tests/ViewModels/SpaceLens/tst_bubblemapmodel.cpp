/*
 * Checks how a folder's children become circles that can be tapped, hovered over and hit-tested.
 * The first tests call the model's static helpers with hand-made nodes and plain numbers; the
 * later ones put a real view model, scanning a fake file system, behind the map. In those, the
 * scan has to finish before a row is read, because the rows come from the finished tree. A tap
 * then goes from the map to the view model, and its effect is read back in both.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "../../SpaceLens/FakeSpaceLensFileSystem.h"
#include "ViewModels/Palette.h"
#include "ViewModels/SpaceLens/BubbleMapModel.h"

using namespace tidvex;
using test::FakeSpaceLensFileSystem;
using Role = BubbleMapModel::Role;

namespace {
constexpr int64_t MB = 1000 * 1000;
constexpr int64_t MiB = 1 << 20;

// QColor keeps its channels as 16-bit integers, so a fraction read back is slightly off and an
// exact comparison would fail. The bound is inclusive.
bool near(double a, double b, double tolerance = 0.001) { return std::fabs(a - b) <= tolerance; }

// Nodes made by hand share one store, so any of them can become a child of another.
const std::shared_ptr<SpaceLensTree>& handTree()
{
    // Created on the first call and kept until the program ends, so the store outlives the nodes
    // of a single test.
    static const auto tree = SpaceLensTree::create();
    return tree;
}

SpaceLensNode::Ptr leaf(const std::string& name, int64_t size, bool isPackage = false)
{
    return SpaceLensNode::make(handTree(), "/f/" + name, std::nullopt, false, isPackage, size);
}

// A folder holding `children` plus `folded` bytes of folded items; its size is the sum.
SpaceLensNode::Ptr folder(std::vector<SpaceLensNode::Ptr> children, int64_t folded = 0)
{
    int64_t size = folded;
    for (const auto& c : children)
        size += c->size();
    return SpaceLensNode::make(handTree(), "/f", std::nullopt, true, false, size, children, folded > 0 ? 3 : 0, folded);
}

// Members go in reverse order of declaration: the tester before the map it watches, the map before
// its view model, and the view model before the list its callback writes to. Keep that order when
// adding members.
struct Harness {
    std::shared_ptr<FakeSpaceLensFileSystem> fs = std::make_shared<FakeSpaceLensFileSystem>();
    std::vector<std::string> revealed;
    std::unique_ptr<SpaceLensViewModel> vm;
    BubbleMapModel map;
    QAbstractItemModelTester tester{&map, QAbstractItemModelTester::FailureReportingMode::QtTest};

    // Builds a new view model over `fs`, so the tree has to be filled in first. Returns false when
    // scanFinished does not arrive within ten seconds.
    bool scan()
    {
        SpaceLensViewModel::Services services;
        services.fileSystem = fs;
        services.revealInFinder = [this](const std::string& path) { revealed.push_back(path); };
        vm = std::make_unique<SpaceLensViewModel>(services);
        map.setCanvasWidth(600);
        map.setCanvasHeight(400);
        map.setLens(vm.get());
        // The spy is connected before the scan starts, or a quick finish could be missed; wait()
        // then runs the event loop that delivers the result.
        QSignalSpy finished(vm.get(), &SpaceLensViewModel::scanFinished);
        vm->scan("/fake");
        return finished.wait(10000);
    }
    int row(const QString& name) const
    {
        for (int i = 0; i < map.count(); ++i)
            if (map.get(i, "name").toString() == name)
                return i;
        return -1;
    }
    QVariant at(const QString& name, const QString& role) const { return map.get(row(name), role); }
    QPointF centre(int row) const
    {
        return {map.get(row, "centerX").toDouble(), map.get(row, "centerY").toDouble()};
    }
};

// Root: Docs/ (a folder, 8 MiB inside), big.iso 20 MiB, Tool.app (package, 5 MiB),
// notes.txt 3 MiB, Locked/ (cannot be listed), and 12 small files of 1000 bytes.
void buildTree(FakeSpaceLensFileSystem& fs)
{
    // folder() and file() take the index of the parent, with 0 for the root, and folder() returns
    // the new folder's own index for nesting.
    fs.file(fs.folder(0, "Docs"), "report.pdf", 8 * MiB);
    fs.file(0, "big.iso", 20 * MiB);
    fs.file(fs.folder(0, "Tool.app"), "binary", 5 * MiB);
    fs.file(0, "notes.txt", 3 * MiB);
    fs.node(fs.folder(0, "Locked")).unlistable = true;
    // At 1000 bytes apiece these are small enough for the scan to fold, which gives a remainder of
    // 12 × 1000 = 12,000 bytes.
    for (int i = 0; i < 12; ++i)
        fs.file(0, "small" + std::to_string(i), 1000);
}
}  // namespace

class TestBubbleMapModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which children get bubbles, and what the "Other" bubble stands for.
    void shownChildrenAndRemainder_data()
    {
        QTest::addColumn<int>("children");      // children of 10 MB each
        QTest::addColumn<qint64>("folded");     // bytes folded into the folder
        QTest::addColumn<int>("shown");
        QTest::addColumn<qint64>("remainder");
        // 300 MB in the folder less the 24 × 10 MB shown leaves 60 MB.
        QTest::newRow("30 children: 24 and the six others") << 30 << qint64(0) << 24 << qint64(60 * MB);
        QTest::newRow("24 children, nothing folded") << 24 << qint64(0) << 24 << qint64(0);
        QTest::newRow("3 children and folded items") << 3 << qint64(5 * MB) << 3 << qint64(5 * MB);
        QTest::newRow("only folded items") << 0 << qint64(7 * MB) << 0 << qint64(7 * MB);
        QTest::newRow("empty folder") << 0 << qint64(0) << 0 << qint64(0);
    }
    void shownChildrenAndRemainder()
    {
        QFETCH(int, children);
        QFETCH(qint64, folded);
        QFETCH(int, shown);
        QFETCH(qint64, remainder);
        std::vector<SpaceLensNode::Ptr> nodes;
        // Equal sizes leave nothing to sort by, so the comparison below shows that the given order
        // is kept.
        for (int i = 0; i < children; ++i)
            nodes.push_back(leaf("c" + std::to_string(i), 10 * MB));
        auto f = folder(nodes, folded);
        const auto displayed = BubbleMapModel::displayedChildren(f.get());
        QCOMPARE(int(displayed.size()), shown);
        for (int i = 0; i < shown; ++i)
            QCOMPARE(displayed[size_t(i)], nodes[size_t(i)]);  // the first ones, in order
        QCOMPARE(BubbleMapModel::remainderOf(f.get(), displayed), remainder);
    }

    void noFolderShowsNothing()
    {
        QVERIFY(BubbleMapModel::displayedChildren(nullptr).empty());
        QCOMPARE(BubbleMapModel::remainderOf(nullptr, {}), int64_t(0));
        // A map with a canvas but no lens: having a size must not be enough to create rows, and a
        // hit test answers -1.
        BubbleMapModel map;
        QAbstractItemModelTester tester(&map, QAbstractItemModelTester::FailureReportingMode::QtTest);
        map.setCanvasWidth(600);
        map.setCanvasHeight(400);
        QCOMPARE(map.count(), 0);
        QCOMPARE(map.bubbleAt(300, 200), -1);
        map.activate(0);  // nothing to act on, and no crash
    }

    // A folder whose size is below its children's (never from a scan, but sizes are plain
    // numbers) has no "Other" bubble rather than a negative one.
    void remainderNeverNegative()
    {
        // The size starts as the sum, 10 MB, and is then lowered by hand: 4 − 10 would be −6 MB,
        // which has to come out as 0.
        auto f = folder({leaf("a", 10 * MB)});
        f->setSize(4 * MB);
        QCOMPARE(BubbleMapModel::remainderOf(f.get(), BubbleMapModel::displayedChildren(f.get())), int64_t(0));
    }

    void tints()
    {
        auto same = [](const QColor& c, double r, double g, double b) {
            return near(c.redF(), r) && near(c.greenF(), g) && near(c.blueF(), b) && near(c.alphaF(), 1);
        };
        QVERIFY(same(BubbleMapModel::folderTint(0), 0.04, 0.52, 1.0));
        QCOMPARE(BubbleMapModel::folderTint(0), palette::blue());
        // The tint moves in equal steps from index 0 to index 23, the last of the 24 bubbles. At
        // index 4 the red channel is 0.04 + 0.26 × 4 / 23 = 0.0852, within 0.001 of the rounded
        // 0.085 below.
        QVERIFY(same(BubbleMapModel::folderTint(4), 0.04 + 0.26 * 4 / 23, 0.52 + 0.26 * 4 / 23, 1 - 0.05 * 4 / 23));
        QVERIFY(same(BubbleMapModel::folderTint(4), 0.085, 0.565, 0.991));
        QVERIFY(same(BubbleMapModel::folderTint(23), 0.30, 0.78, 0.95));

        // isAccessDenied, isDirectory, isPackage, index, dark
        QCOMPARE(BubbleMapModel::tint(true, true, false, 0, false), palette::orange());
        QCOMPARE(BubbleMapModel::tint(false, true, false, 4, false), BubbleMapModel::folderTint(4));
        QCOMPARE(BubbleMapModel::tint(false, false, true, 7, false), BubbleMapModel::folderTint(7));  // package
        QCOMPARE(BubbleMapModel::tint(false, false, false, 2, false), palette::secondary(false));
        QCOMPARE(BubbleMapModel::tint(false, false, false, 2, true), palette::secondary(true));
    }

    void styles()
    {
        const QColor tint = palette::blue();
        // The flags are selected, then hovering. At rest the bottom of the fill has 0.65 of the
        // alpha at the top: 0.55 × 0.65 = 0.3575.
        auto rest = BubbleMapModel::bubbleStyle(tint, false, false);
        QVERIFY(near(rest.fillTop.alphaF(), 0.55));
        QVERIFY(near(rest.fillBottom.alphaF(), 0.55 * 0.65));
        QCOMPARE(rest.fillTop.rgb(), tint.rgb());
        QVERIFY(near(rest.border.alphaF(), 0.4));
        QCOMPARE(rest.borderWidth, 1.0);
        QVERIFY(near(rest.shadow.alphaF(), 0.12));
        QCOMPARE(rest.shadowBlur, 4.0);

        auto hover = BubbleMapModel::bubbleStyle(tint, false, true);
        QVERIFY(near(hover.fillTop.alphaF(), 0.55));
        QVERIFY(near(hover.border.alphaF(), 0.9));
        QVERIFY(near(hover.shadow.alphaF(), 0.35));
        QCOMPARE(hover.shadowBlur, 10.0);

        const QColor grey = palette::secondary(false);  // already translucent
        // The style multiplies the tint's own alpha instead of replacing it. A solid tint could
        // not tell the two apart, so a translucent one is needed here.
        auto selected = BubbleMapModel::bubbleStyle(grey, true, false);
        QVERIFY(near(selected.fillTop.alphaF(), grey.alphaF() * 0.9));
        QVERIFY(near(selected.fillBottom.alphaF(), grey.alphaF() * 0.9 * 0.65));
        QCOMPARE(selected.border, palette::blue());
        QCOMPARE(selected.borderWidth, 2.5);
        QCOMPARE(BubbleMapModel::bubbleStyle(grey, true, true).border, palette::blue());

        auto other = BubbleMapModel::otherStyle(false);
        QVERIFY(near(other.fillTop.alphaF(), grey.alphaF() * 0.12));
        QVERIFY(near(other.border.alphaF(), grey.alphaF() * 0.25));
        QCOMPARE(other.borderWidth, 1.0);
    }

    void labels_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("isOther");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<double>("title");
        QTest::addColumn<double>("detail");
        // Children use 0.26 and 0.2 of the radius: 28 × 0.26 = 7.28 and 28 × 0.2 = 5.6. A radius
        // of exactly 28 gets no label, while 28.5 does.
        QTest::newRow("child at 28: no label") << 28.0 << false << false << 7.28 << 5.6;
        QTest::newRow("child at 28.5") << 28.5 << false << true << 7.41 << 5.7;
        QTest::newRow("large child: capped") << 200.0 << false << true << 13.0 << 11.0;
        // The remainder has its own factors, 0.28 and 0.22, and a lower threshold: 26 × 0.28 =
        // 7.28.
        QTest::newRow("other at 26: no label") << 26.0 << true << false << 7.28 << 5.72;
        QTest::newRow("other at 27") << 27.0 << true << true << 7.56 << 5.94;
        QTest::newRow("large other: capped") << 90.0 << true << true << 13.0 << 11.0;
    }
    void labels()
    {
        QFETCH(double, radius);
        QFETCH(bool, isOther);
        QFETCH(bool, shows);
        QFETCH(double, title);
        QFETCH(double, detail);
        QCOMPARE(BubbleMapModel::showsLabel(radius, isOther), shows);
        QVERIFY(near(BubbleMapModel::titleFontSize(radius, isOther), title));
        QVERIFY(near(BubbleMapModel::detailFontSize(radius, isOther), detail));
        // The lock has one rule for both kinds of bubble and reaches its cap at radius 55, since
        // 0.2 × 55 = 11.
        QVERIFY(near(BubbleMapModel::lockFontSize(radius), std::min(0.2 * radius, 11.0)));
    }

    // The rows of a scanned folder: placements from the layout, colours by kind, "Other" last.
    void rowsOfAScannedFolder()
    {
        Harness h;
        buildTree(*h.fs);
        QVERIFY(h.scan());
        // big.iso, Docs, Tool.app, notes.txt, Locked, then "Other" for the 12 small files.
        QCOMPARE(h.map.count(), 6);
        QCOMPARE(h.map.get(0, "name").toString(), QString("big.iso"));
        QCOMPARE(h.map.get(5, "isOther").toBool(), true);
        QCOMPARE(h.map.get(5, "name").toString(), QString("Other"));
        QCOMPARE(h.map.get(5, "toolTip").toString(), QString("Other"));
        QCOMPARE(h.map.remainder(), qint64(12000));
        QCOMPARE(h.map.get(5, "sizeText").toString(), QString("12 KB"));
        QCOMPARE(h.map.get(5, "nodeId").toString(), QString());

        // Packing the same sizes directly must give the same circles. The remainder goes last, as
        // its row does, and the unlistable folder takes part with size 0; another order would
        // match placements to the wrong rows.
        const auto placements = BubbleLayout::pack({20 * MiB, 8 * MiB, 5 * MiB, 3 * MiB, 0, 12000}, {600, 400}, 10);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(h.centre(i), placements[size_t(i)].center);
            QCOMPARE(h.map.get(i, "radius").toDouble(), placements[size_t(i)].radius);
        }

        // The index is the row among all the children, not among the folders: big.iso in row 0
        // uses up the first tint, so Docs gets tint 1.
        QCOMPARE(h.at("Docs", "tint").value<QColor>(), BubbleMapModel::folderTint(1));
        QCOMPARE(h.at("Docs", "isFolder").toBool(), true);
        QCOMPARE(h.at("Tool.app", "tint").value<QColor>(), BubbleMapModel::folderTint(2));
        QCOMPARE(h.at("Tool.app", "isFolder").toBool(), false);
        QCOMPARE(h.at("notes.txt", "tint").value<QColor>(), palette::secondary(false));
        QCOMPARE(h.at("Locked", "tint").value<QColor>(), palette::orange());
        QCOMPARE(h.at("Locked", "isAccessDenied").toBool(), true);
        QCOMPARE(h.at("big.iso", "toolTip").toString(), QString("big.iso — 21 MB"));
        h.map.setDark(true);
        QCOMPARE(h.at("notes.txt", "tint").value<QColor>(), palette::secondary(true));
    }

    void hitTesting()
    {
        Harness h;
        buildTree(*h.fs);
        QVERIFY(h.scan());
        for (int i = 0; i < h.map.count(); ++i) {
            const QPointF c = h.centre(i);
            // The unlistable folder has size 0, yet its circle needs a radius above zero to pass
            // the three checks that follow.
            const double r = h.map.get(i, "radius").toDouble();
            QCOMPARE(h.map.bubbleAt(c.x(), c.y()), i);
            // Offsets are fractions of the radius, and 0.99 lies just inside. Three quarters both
            // ways is √(0.75² + 0.75²) ≈ 1.06 radii from the centre, outside the circle though
            // inside its square. A neighbour may cover that point, so the check below is not for
            // -1.
            QCOMPARE(h.map.bubbleAt(c.x() + r * 0.99, c.y()), i);
            // The frame's corner is outside the circle.
            QVERIFY(h.map.bubbleAt(c.x() + r * 0.75, c.y() + r * 0.75) != i);
        }
        QCOMPARE(h.map.bubbleAt(1, 1), -1);
    }

    // A tap opens a folder; anything else is selected and deselected; "Other" does nothing.
    void tapping()
    {
        Harness h;
        buildTree(*h.fs);
        QVERIFY(h.scan());
        SpaceLensViewModel& vm = *h.vm;
        const int iso = h.row("big.iso");
        h.map.activate(iso);
        QCOMPARE(vm.selectedCount(), 1);
        QCOMPARE(h.map.get(iso, "isSelected").toBool(), true);
        QCOMPARE(h.map.get(iso, "borderColor").value<QColor>(), palette::blue());
        h.map.activate(iso);
        QCOMPARE(vm.selectedCount(), 0);
        QCOMPARE(h.map.get(iso, "isSelected").toBool(), false);

        h.map.activate(h.row("Tool.app"));  // a package is selected, never entered
        QCOMPARE(vm.selectedCount(), 1);
        QVERIFY(vm.path().empty());

        // Still one selected afterwards: the tap on the remainder neither adds nor clears, so the
        // package keeps its selection.
        h.map.activate(h.row("Other"));
        QCOMPARE(vm.selectedCount(), 1);
        QVERIFY(vm.path().empty());

        QSignalSpy folderChanges(&h.map, &BubbleMapModel::folderIdChanged);
        h.map.activate(h.row("Docs"));
        QCOMPARE(int(vm.path().size()), 1);
        QCOMPARE(vm.selectedCount(), 0);  // drilling empties the selection
        QCOMPARE(folderChanges.count(), 1);
        QCOMPARE(h.map.folderId(), vm.currentId());
        QCOMPARE(h.map.count(), 1);
        QCOMPARE(h.map.get(0, "name").toString(), QString("report.pdf"));
        // The only bubble, alone: centred and as large as the canvas allows.
        QCOMPARE(h.centre(0), QPointF(300, 200));
        // The shorter side sets the limit: the centre is 200 from the top and the bottom, and a
        // radius of 190 leaves 10 free at both.
        QCOMPARE(h.map.get(0, "radius").toDouble(), 190.0);
    }

    void contextMenuReveals()
    {
        Harness h;
        buildTree(*h.fs);
        QVERIFY(h.scan());
        QVERIFY(h.map.hasContextMenu(h.row("notes.txt")));
        QVERIFY(!h.map.hasContextMenu(h.row("Other")));
        // -1 is what bubbleAt() gives for a miss, so a miss can be passed on directly.
        QVERIFY(!h.map.hasContextMenu(-1));
        h.map.revealInFinder(h.row("notes.txt"));
        h.map.revealInFinder(h.row("Other"));
        QCOMPARE(h.revealed, std::vector<std::string>{"/fake/notes.txt"});
    }

    void hoverMarksOneChild()
    {
        Harness h;
        buildTree(*h.fs);
        QVERIFY(h.scan());
        QSignalSpy changed(&h.map, &QAbstractItemModel::dataChanged);
        h.map.setHoveredRow(h.row("Docs"));
        QCOMPARE(h.at("Docs", "hovering").toBool(), true);
        QCOMPARE(h.at("big.iso", "hovering").toBool(), false);
        h.map.setHoveredRow(h.row("Other"));  // hovering "Other" changes nothing of it
        QCOMPARE(h.at("Other", "hovering").toBool(), false);
        QCOMPARE(h.at("Docs", "hovering").toBool(), false);
        // A row outside the model is stored as -1, so hoveredRow() does not point past the end.
        h.map.setHoveredRow(99);
        QCOMPARE(h.map.hoveredRow(), -1);
        QCOMPARE(changed.count(), 4);  // Docs on; Docs off and Other; Other off
    }

    // Hover and selection reuse the layout; a drill, a resize or a new scan lay out again.
    void layoutIsReusedUntilItsInputsChange()
    {
        Harness h;
        buildTree(*h.fs);
        QVERIFY(h.scan());
        const int packs = h.map.packCount();
        h.map.setHoveredRow(0);
        // The selection changes in the view model here, so the map has to pick it up from there
        // without packing again.
        h.vm->toggleSelection(h.map.get(0, "nodeId").toString());
        h.map.setDark(true);
        QCOMPARE(h.map.packCount(), packs);
        // Setting the height by itself lays out before the call returns, unlike setCanvasSize() on
        // a map already shown, and a change of half a pixel is enough.
        h.map.setCanvasHeight(400.5);
        QCOMPARE(h.map.packCount(), packs + 1);
        h.map.activate(h.row("Docs"));
        QCOMPARE(h.map.packCount(), packs + 2);
    }

    // The map's view sets its size as one value; a layout shown is laid out again once per
    // turn of the event loop, however many times the size changed meanwhile (a split view
    // sets the width, then the height).
    void aResizeLaysOutOnce()
    {
        Harness h;
        buildTree(*h.fs);
        QVERIFY(h.scan());
        const int packs = h.map.packCount();
        QSignalSpy changed(&h.map, &QAbstractItemModel::dataChanged);
        // The new size can be read at once, but packing waits for the event loop, so both calls
        // end in one layout.
        h.map.setCanvasSize(QSizeF(700, 400));
        h.map.setCanvasSize(QSizeF(700, 450));
        QCOMPARE(h.map.canvasSize(), QSizeF(700, 450));
        QCOMPARE(h.map.packCount(), packs);
        QTRY_COMPARE(h.map.packCount(), packs + 1);
        QCOMPARE(changed.count(), 1);
        // Laid out for the last size: the group is centred in it.
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        // Collects the outermost edges of the circles. The starting values lie far outside the
        // canvas, so the first circle replaces them. The middle must be at 700 / 2 = 350 and 450 /
        // 2 = 225.
        for (int i = 0; i < h.map.count(); ++i) {
            const double r = h.map.get(i, "radius").toDouble();
            left = std::min(left, h.centre(i).x() - r);
            right = std::max(right, h.centre(i).x() + r);
            top = std::min(top, h.centre(i).y() - r);
            bottom = std::max(bottom, h.centre(i).y() + r);
        }
        QVERIFY(near((left + right) / 2, 350, 0.01) && near((top + bottom) / 2, 225, 0.01));

        // A map not laid out yet takes its first size at once.
        BubbleMapModel fresh;
        QAbstractItemModelTester freshTester(&fresh, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fresh.setLens(h.vm.get());
        fresh.setCanvasSize(QSizeF(600, 400));
        QVERIFY(fresh.count() > 0);
    }

    // A move to the Trash that changes sizes keeps the bubbles (and the hover) and lays out
    // again; the removed child's bubble goes.
    void trashPrunesTheBubbles()
    {
        Harness h;
        buildTree(*h.fs);
        // scan() would build a view model without a trash service, and services are handed over on
        // construction, so the setup is repeated here with one.
        SpaceLensViewModel::Services services;
        services.fileSystem = h.fs;
        services.trashItems = [](const SpaceLensViewModel::TrashPairs& items) {
            // Naming a path in trashedPaths is what makes the tree drop its node; the stub leaves
            // the counters alone.
            CleaningEngine::TrashResult r;
            for (const auto& item : items)
                r.trashedPaths.insert(item.first);
            return r;
        };
        h.vm = std::make_unique<SpaceLensViewModel>(services);
        h.map.setCanvasWidth(600);
        h.map.setCanvasHeight(400);
        h.map.setLens(h.vm.get());
        QSignalSpy finished(h.vm.get(), &SpaceLensViewModel::scanFinished);
        h.vm->scan("/fake");
        QVERIFY(finished.wait(10000));
        h.map.activate(h.row("notes.txt"));
        QSignalSpy trashed(h.vm.get(), &SpaceLensViewModel::trashFinished);
        h.vm->trashSelection();
        QVERIFY(trashed.wait(10000));
        QCOMPARE(h.map.count(), 5);
        QCOMPARE(h.row("notes.txt"), -1);
        // The 3 MiB leave the folder's size and the shown children alike, so the difference
        // between them is still 12,000.
        QCOMPARE(h.map.remainder(), qint64(12000));
    }

    // The rows copy what they show: the old tree is not held by the map after a new scan.
    void rowsDoNotHoldTheTree()
    {
        Harness h;
        buildTree(*h.fs);
        QVERIFY(h.scan());
        // A weak pointer watches the store without keeping it alive, so a leftover owner shows up
        // as a failed check below.
        std::weak_ptr<SpaceLensTree> oldTree = h.vm->rootNode()->tree();
        QSignalSpy finished(h.vm.get(), &SpaceLensViewModel::scanFinished);
        h.vm->scan("/fake");
        QVERIFY(finished.wait(10000));
        // A worker could still hold the old tree after the signal, so its end is awaited before
        // the check.
        h.vm->waitForBackgroundWork();
        QVERIFY(oldTree.expired());
        QCOMPARE(h.map.count(), 6);
    }

    void lensGoneShowsNothing()
    {
        Harness h;
        buildTree(*h.fs);
        QVERIFY(h.scan());
        QVERIFY(h.map.count() > 0);
        // Destroys the view model while the map is still attached to it. The map has to notice and
        // clear itself, or it would keep a dangling pointer.
        h.vm.reset();
        QCOMPARE(h.map.count(), 0);
        QCOMPARE(h.map.folderId(), QString());
    }
};

// Runs with a QCoreApplication, so no display is needed, yet wait() still has an event loop.
QTEST_GUILESS_MAIN(TestBubbleMapModel)
#include "tst_bubblemapmodel.moc"
