import QtQuick
import QtTest
import Tidvex.Views
import Tidvex.Testing

// The bubble map over a scanned in-memory home folder: taps, hover, the context menu, the
// tooltip, labels, and the fade between folders with and without reduce motion.
Rectangle {
    id: stage
    width: 600
    height: 400
    color: "white"

    Component { id: fixtureComponent; SpaceLensFixture {} }
    Component { id: mapComponent; BubbleMapView { width: 600; height: 400 } }

    readonly property real mib: 1048576

    TestCase {
        name: "BubbleMap"
        when: windowShown

        function init() { Theme.reduceMotion = true }
        function cleanup() { Theme.reduceMotion = true }

        // Home: Docs/ (report.pdf 8 MiB), big.iso 20 MiB, Tool.app (package, 5 MiB),
        // notes.txt 3 MiB and 30 files of 100 KB folded into "Other".
        function scannedMap(build) {
            const fx = createTemporaryObject(fixtureComponent, stage)
            if (build) {
                build(fx)
            } else {
                fx.file(fx.folder(0, "Docs"), "report.pdf", 8 * stage.mib)
                fx.file(0, "big.iso", 20 * stage.mib)
                fx.file(fx.folder(0, "Tool.app"), "binary", 5 * stage.mib)
                fx.file(0, "notes.txt", 3 * stage.mib)
                for (let i = 0; i < 30; ++i)
                    fx.file(0, "f" + i, 100000)
            }
            fx.lens.scanHomeFolder()
            tryCompare(fx.lens, "stateName", "ready", 5000)
            const map = createTemporaryObject(mapComponent, stage, { lens: fx.lens })
            return { fx: fx, map: map, model: map.bubbles }
        }

        function rowOf(model, name) {
            for (let i = 0; i < model.count; ++i)
                if (model.get(i, "name") === name)
                    return i
            return -1
        }
        function centre(model, row) { return { x: model.get(row, "centerX"), y: model.get(row, "centerY") } }
        function tap(s, name, button) {
            const c = centre(s.model, rowOf(s.model, name))
            mouseClick(s.map, c.x, c.y, button === undefined ? Qt.LeftButton : button)
        }
        function bubble(s, name) { return findChild(s.map, name === "Other" ? "otherBubble" : "bubble:" + name) }

        function test_bubblesFollowTheModel() {
            const s = scannedMap()
            compare(s.model.count, 5)
            const names = []
            for (let i = 0; i < s.model.count; ++i)
                names.push(s.model.get(i, "name"))
            compare(names, ["big.iso", "Docs", "Tool.app", "notes.txt", "Other"])
            for (const name of names) {
                const b = bubble(s, name)
                const row = rowOf(s.model, name)
                const r = s.model.get(row, "radius")
                compare(b.width, 2 * r)
                compare(b.x, s.model.get(row, "centerX") - r)
                compare(b.y, s.model.get(row, "centerY") - r)
            }
            // "Other" stands for the 30 folded files.
            compare(bubble(s, "Other").sizeText, "3 MB")
            verify(!findChild(bubble(s, "Other"), "shadow").visible)
            // A bubble's fill is its tint: a folder bubble is blue.
            const docs = bubble(s, "Docs")
            const image = grabImage(docs)
            const px = image.pixel(docs.width / 2, docs.height / 4)
            verify(px.b > px.r + 0.1, "blue " + px)
        }

        function test_tapsDrillAndSelect() {
            const s = scannedMap()
            tap(s, "notes.txt")
            compare(s.fx.lens.selectedCount, 1)
            verify(s.model.get(rowOf(s.model, "notes.txt"), "isSelected"))
            compare(bubble(s, "notes.txt").borderWidth, 2.5)
            tap(s, "notes.txt")
            compare(s.fx.lens.selectedCount, 0)
            tap(s, "Tool.app")  // a package is selected, never opened
            compare(s.fx.lens.selectedCount, 1)
            compare(s.fx.lens.breadcrumbs.length, 1)
            tap(s, "Other")
            compare(s.fx.lens.selectedCount, 1)
            mouseClick(s.map, 2, 2)  // between bubbles
            compare(s.fx.lens.selectedCount, 1)
            tap(s, "Docs")
            compare(s.fx.lens.breadcrumbs.length, 2)
            compare(s.fx.lens.selectedCount, 0)
            compare(s.model.count, 1)
            compare(s.model.get(0, "name"), "report.pdf")
        }

        function test_hoverUnderReduceMotion() {
            const s = scannedMap()
            const c = centre(s.model, rowOf(s.model, "big.iso"))
            mouseMove(s.map, c.x, c.y)
            const b = bubble(s, "big.iso")
            tryVerify(() => b.hovering)
            compare(b.scale, 1)        // no growing
            compare(b.hoverLevel, 1)   // the colours change at once
            compare(b.shownBorder, b.hoverBorderColor)
            const tip = findChild(s.map, "bubbleToolTip")
            tryCompare(tip, "visible", true, 3000)
            compare(tip.text, "big.iso — 21 MB")
            // "Other" neither grows nor highlights, but has its tooltip.
            const o = centre(s.model, rowOf(s.model, "Other"))
            mouseMove(s.map, o.x, o.y)
            tryVerify(() => !b.hovering)
            verify(!bubble(s, "Other").hovering)
            tryCompare(tip, "text", "Other")
            mouseMove(s.map, 1, 1)
            tryCompare(tip, "visible", false)
        }

        // A tooltip belongs to the folder it was shown in: going into a folder or up a level
        // under a still pointer hides it.
        function test_toolTipGoesWithItsFolder() {
            const s = scannedMap()
            const tip = findChild(s.map, "bubbleToolTip")
            const docs = centre(s.model, rowOf(s.model, "Docs"))
            mouseMove(s.map, docs.x, docs.y)
            tryCompare(tip, "visible", true, 3000)
            tap(s, "Docs")
            compare(s.fx.lens.breadcrumbs.length, 2)
            tryCompare(tip, "visible", false)
            const report = centre(s.model, rowOf(s.model, "report.pdf"))
            mouseMove(s.map, report.x, report.y)
            tryCompare(tip, "visible", true, 3000)
            compare(tip.text, "report.pdf \u2014 8.4 MB")
            s.fx.lens.goUp()
            compare(s.fx.lens.breadcrumbs.length, 1)
            tryCompare(tip, "visible", false)
        }

        function test_hoverWithMotion() {
            Theme.reduceMotion = false
            const s = scannedMap()
            const c = centre(s.model, rowOf(s.model, "big.iso"))
            mouseMove(s.map, c.x, c.y)
            const b = bubble(s, "big.iso")
            tryCompare(b, "scale", 1.05, 3000)
            mouseMove(s.map, 1, 1)
            tryCompare(b, "scale", 1, 3000)
        }

        function test_folderChangeFadesOnlyWithMotion() {
            const s = scannedMap()
            const content = findChild(s.map, "bubbleContent")
            tap(s, "Docs")
            compare(content.opacity, 1)
            s.fx.lens.popTo("")
            compare(content.opacity, 1)

            Theme.reduceMotion = false
            tap(s, "Docs")
            verify(content.opacity < 1)
            tryCompare(content, "opacity", 1, 3000)
            // A selection change is not a folder change.
            s.fx.lens.popTo("")
            tryCompare(content, "opacity", 1, 3000)
            tap(s, "notes.txt")
            compare(content.opacity, 1)
        }

        function test_contextMenuReveals() {
            const s = scannedMap()
            tap(s, "Other", Qt.RightButton)
            const menu = findChild(s.map, "bubbleMenu")
            // The menu opens within the click that asks for it, so it would show by now.
            verify(!menu.visible)
            tap(s, "notes.txt", Qt.RightButton)
            verify(menu.visible)
            tryCompare(menu, "opened", true)
            const item = findChild(menu, "menuItem")
            compare(item.text, "Reveal in Finder")
            mouseClick(item)
            compare(s.fx.revealed, [s.fx.home + "/notes.txt"])
            compare(s.fx.lens.selectedCount, 0)
        }

        // An unreadable folder is orange, and a large one's label starts with a lock; small
        // bubbles have no label.
        function test_labelsAndLocks() {
            const s = scannedMap(fx => fx.denyAccess(fx.folder(0, "Locked")))
            // Alone, it fills the map.
            const locked = bubble(s, "Locked")
            compare(locked.radius, 190)
            verify(findChild(locked, "label").visible)
            verify(findChild(locked, "lock").visible)
            compare(s.model.get(rowOf(s.model, "Locked"), "tint"), Tint.orange)

            const many = scannedMap(fx => {
                fx.file(0, "huge", 400 * stage.mib)
                fx.file(0, "speck", 1 * stage.mib)
            })
            const speck = bubble(many, "speck")
            verify(speck.radius <= 28)
            verify(!findChild(speck, "label").visible)
            verify(findChild(bubble(many, "huge"), "label").visible)
            verify(!findChild(bubble(many, "huge"), "lock").visible)
        }
    }
}
