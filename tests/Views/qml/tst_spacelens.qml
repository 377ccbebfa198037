import QtQuick
import QtTest
import Tidvex.Views
import Tidvex.Testing
import "../qml_shared/Probe.js" as Probe

// The Space Lens screens over a view model that scans an in-memory home folder, offscreen
// with reduce motion on.
Rectangle {
    id: stage
    width: 960
    height: 620
    color: "white"

    Component { id: fixtureComponent; SpaceLensFixture {} }
    Component { id: viewComponent; SpaceLensView { width: 960; height: 620 } }

    readonly property real mib: 1048576

    // Home: big.iso 20 MiB, Docs/ (report.pdf 8 MiB, Sub/deep.bin 2 MiB), Mixed/ (three
    // 2 MiB files and 12 files of 1000 bytes), Tool.app (a package, 5 MiB), notes.txt 3 MiB,
    // Locked/ (cannot be read), and 12 files of 1000 bytes.
    function standardTree(fx) {
        fx.file(0, "big.iso", 20 * mib)
        const docs = fx.folder(0, "Docs")
        fx.file(docs, "report.pdf", 8 * mib)
        fx.file(fx.folder(docs, "Sub"), "deep.bin", 2 * mib)
        const mixed = fx.folder(0, "Mixed")
        for (let i = 0; i < 3; ++i)
            fx.file(mixed, "part" + i, 2 * mib)
        for (let i = 0; i < 12; ++i)
            fx.file(mixed, "crumb" + i, 1000)
        fx.file(fx.folder(0, "Tool.app"), "binary", 5 * mib)
        fx.file(0, "notes.txt", 3 * mib)
        fx.denyAccess(fx.folder(0, "Locked"))
        for (let i = 0; i < 12; ++i)
            fx.file(0, "small" + i, 1000)
    }

    TestCase {
        id: test
        name: "SpaceLensScreens"
        when: windowShown

        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        function init() { Theme.reduceMotion = true }
        function cleanup() { Theme.reduceMotion = true }

        function make(withTree) {
            const fx = createTemporaryObject(fixtureComponent, stage)
            if (withTree)
                stage.standardTree(fx)
            const view = createTemporaryObject(viewComponent, stage, { lens: fx.lens })
            return { fx: fx, view: view }
        }

        function scanned() {
            const s = make(true)
            mouseClick(findChild(findChild(s.view, "emptyState"), "button"))
            tryCompare(s.fx.lens, "stateName", "ready", 5000)
            return s
        }

        function lastComponent(path) { return path.split("/").filter(p => p !== "").pop() }

        // The list makes its rows when it is laid out, after the model changed: wait for them.
        function rowNames(view) {
            const list = findChild(view, "childListView")
            const names = []
            tryVerify(() => {
                for (let i = 0; i < list.count; ++i)
                    if (!list.itemAtIndex(i))
                        return false
                return true
            }, 2000, "rows laid out")
            for (let i = 0; i < list.count; ++i)
                names.push(list.itemAtIndex(i).name)
            return names
        }

        function row(view, name) {
            let found = null
            tryVerify(() => (found = findChild(view, "row:" + name)) !== null, 2000, "row " + name)
            settle()
            return found
        }

        // Lets the layouts place what a change added before it is clicked: they do so before
        // the next frame is drawn.
        function settle() { frame(stage) }

        function clickAlertButton(alert, text) {
            const button = findChild(alert.contentItem, "alertButton:" + text)
            verify(button, "no button " + text)
            mouseClick(button)
        }

        // --- start screen ---

        function test_startScreen() {
            const s = make(true)
            const empty = findChild(s.view, "emptyState")
            verify(empty && empty.visible)
            compare(empty.title, "Space Lens")
            compare(empty.systemImage, "circle.hexagongrid.fill")
            compare(empty.description, "See what's taking up space. Scan a folder to map its contents as bubbles you can explore and clean.")
            compare(empty.actionLabel, "Scan Home Folder")
            compare(empty.tint, Tint.cyan)
            const choose = findChild(s.view, "chooseFolderButton")
            compare(choose.text, "Choose Folder…")
            // 40 points above the bottom edge.
            compare(Math.round(choose.mapToItem(s.view, 0, 0).y + choose.height), s.view.height - 40)

            mouseClick(findChild(empty, "button"))
            tryCompare(s.fx.lens, "stateName", "ready", 5000)
            compare(s.fx.lens.rootPath, s.fx.home)  // the home folder
            verify(findChild(s.view, "resultScreen"))
        }

        function test_chooseFolderScansOnlyAConfirmedFolder() {
            const s = make(true)
            mouseClick(findChild(s.view, "chooseFolderButton"))
            compare(s.fx.chooserCalls, 1)
            compare(s.fx.lens.stateName, "empty")
            verify(findChild(s.view, "emptyState"))
            s.fx.chosenFolder = s.fx.home
            mouseClick(findChild(s.view, "chooseFolderButton"))
            compare(s.fx.chooserCalls, 2)
            tryCompare(s.fx.lens, "stateName", "ready", 5000)
        }

        // --- scanning screen ---

        function test_scanningScreen() {
            const s = make(true)
            s.fx.holdScan()
            mouseClick(findChild(findChild(s.view, "emptyState"), "button"))
            compare(s.fx.lens.stateName, "scanning")
            verify(findChild(s.view, "scanningScreen"))
            s.fx.setProgress(48720000000, 18342, s.fx.home + "/Library/Caches/cache.db")
            compare(findChild(s.view, "bytes").text, "48.72 GB")
            compare(findChild(s.view, "items").text, "18342 items")
            const ticker = findChild(s.view, "pathTicker")
            compare(ticker.text, "~/Library/Caches/cache.db")
            verify(!ticker.truncated)
            // A long path is shortened in the middle, within 420 points.
            s.fx.setProgress(48720000000, 18343, s.fx.home + "/" + "deep/".repeat(60) + "end.bin")
            verify(ticker.text.startsWith("~/deep/"))
            tryVerify(() => ticker.truncated)
            verify(ticker.width <= 420)

            mouseClick(findChild(s.view, "stopScanButton"))
            compare(s.fx.lens.stateName, "empty")
            verify(findChild(s.view, "emptyState"))
            s.fx.releaseScan()
            s.fx.finishBackgroundWork()
            compare(s.fx.lens.stateName, "empty")  // the stopped scan's tree is dropped
        }

        function test_stopAfterRescanShowsTheStartScreen() {
            const s = scanned()
            s.fx.holdScan()
            mouseClick(findChild(s.view, "rescanButton"))
            compare(s.fx.lens.stateName, "scanning")
            mouseClick(findChild(s.view, "stopScanButton"))
            compare(s.fx.lens.stateName, "empty")
            verify(!s.fx.lens.hasRoot)
            verify(findChild(s.view, "emptyState"))
            s.fx.releaseScan()
        }

        // --- result screen ---

        function test_listAndActionBar() {
            const s = scanned()
            compare(rowNames(s.view), ["big.iso", "Docs", "Mixed", "Tool.app", "notes.txt", "Locked"])
            const smaller = findChild(s.view, "smallerItemsRow")
            verify(smaller.visible)
            compare(findChild(smaller, "smallerItemsCount").text, "12 smaller items")
            compare(findChild(smaller, "smallerItemsSize").text, "12 KB")

            verify(findChild(row(s.view, "Docs"), "chevron").visible)
            verify(!findChild(row(s.view, "Tool.app"), "chevron").visible)  // a package
            verify(!findChild(row(s.view, "notes.txt"), "chevron").visible)
            verify(findChild(row(s.view, "Locked"), "lock").visible)
            verify(!findChild(row(s.view, "Docs"), "lock").visible)
            compare(findChild(row(s.view, "big.iso"), "size").text, "21 MB")

            compare(findChild(s.view, "selectionSummary").text, "Nothing selected")
            verify(!findChild(s.view, "moveToTrashButton").enabled)
        }

        function test_tappingRows() {
            const s = scanned()
            // A package is selected, not opened; a second tap deselects it.
            mouseClick(row(s.view, "Tool.app"))
            compare(s.fx.lens.selectedCount, 1)
            compare(s.fx.lens.breadcrumbs.length, 1)
            verify(findChild(row(s.view, "Tool.app"), "checkbox").checked)
            mouseClick(row(s.view, "Tool.app"))
            compare(s.fx.lens.selectedCount, 0)
            // The checkbox of a folder selects it; the row opens it.
            mouseClick(findChild(row(s.view, "Docs"), "checkbox"))
            compare(s.fx.lens.selectedCount, 1)
            compare(s.fx.lens.breadcrumbs.length, 1)
            mouseClick(row(s.view, "Docs"))
            compare(s.fx.lens.breadcrumbs.length, 2)
            compare(s.fx.lens.selectedCount, 0)
            compare(rowNames(s.view), ["report.pdf", "Sub"])
            verify(!findChild(s.view, "smallerItemsRow").visible)  // nothing folded in Docs
        }

        function test_smallerItemsRowOfADrilledFolder() {
            const s = scanned()
            mouseClick(row(s.view, "Mixed"))
            compare(rowNames(s.view), ["part0", "part1", "part2"])
            const smaller = findChild(s.view, "smallerItemsRow")
            verify(smaller.visible)
            compare(findChild(smaller, "smallerItemsCount").text, "12 smaller items")
            compare(findChild(smaller, "smallerItemsSize").text, "12 KB")
            // The smaller-items row does not react to taps.
            mouseClick(smaller)
            compare(s.fx.lens.selectedCount, 0)
            compare(s.fx.lens.breadcrumbs.length, 2)
        }

        function test_breadcrumbs() {
            const s = scanned()
            const rootName = lastComponent(s.fx.home)
            let rootCrumb = findChild(s.view, "crumb:" + rootName)
            // At the root the root crumb is the last one: cyan, and a tap does nothing.
            verify(rootCrumb.isRoot && rootCrumb.isLast)
            compare(findChild(rootCrumb, "capsule").color, Theme.withOpacity(Tint.cyan, 0.14))
            mouseClick(rootCrumb)
            compare(s.fx.lens.breadcrumbs.length, 1)

            mouseClick(row(s.view, "Docs"))
            mouseClick(row(s.view, "Sub"))
            compare(s.fx.lens.breadcrumbs.map(c => c.name), [rootName, "Docs", "Sub"])
            settle()
            const sub = findChild(s.view, "crumb:Sub")
            verify(sub.isLast)
            mouseClick(sub)  // the last crumb does nothing
            compare(s.fx.lens.breadcrumbs.length, 3)

            // A crumb in the middle drops the ones after it and empties the selection.
            mouseClick(row(s.view, "deep.bin"))
            compare(s.fx.lens.selectedCount, 1)
            settle()
            const docs = findChild(s.view, "crumb:Docs")
            verify(!docs.isLast)
            mouseMove(docs, docs.width / 2, docs.height / 2)
            verify(docs.hovering)
            compare(findChild(docs, "capsule").color, Theme.withOpacity(Theme.primary, 0.08))
            mouseClick(docs)
            compare(s.fx.lens.breadcrumbs.map(c => c.name), [rootName, "Docs"])
            compare(s.fx.lens.selectedCount, 0)

            settle()
            rootCrumb = findChild(s.view, "crumb:" + rootName)
            verify(!rootCrumb.isLast)
            compare(findChild(rootCrumb, "capsule").color, Qt.rgba(0, 0, 0, 0))
            mouseClick(rootCrumb)
            compare(s.fx.lens.breadcrumbs.length, 1)
            compare(rowNames(s.view)[0], "big.iso")
        }

        // Backspace and Alt+Up go up one level, Escape leaves the drill-down one level; at
        // the root they change nothing, and with the confirmation open Escape is its own.
        function test_keysGoUpALevel() {
            const s = scanned()
            const names = () => s.fx.lens.breadcrumbs.map(c => c.name)
            const rootName = lastComponent(s.fx.home)
            const down = () => {
                mouseClick(row(s.view, "Docs"))
                mouseClick(row(s.view, "Sub"))
                compare(names(), [rootName, "Docs", "Sub"])
            }
            down()
            keyClick(Qt.Key_Backspace)
            compare(names(), [rootName, "Docs"])
            keyClick(Qt.Key_Up, Qt.AltModifier)
            compare(names(), [rootName])
            keyClick(Qt.Key_Backspace)
            compare(names(), [rootName])

            down()
            keyClick(Qt.Key_Escape)
            compare(names(), [rootName, "Docs"])
            keyClick(Qt.Key_Escape)
            compare(names(), [rootName])

            mouseClick(row(s.view, "Docs"))
            mouseClick(row(s.view, "report.pdf"))
            findChild(s.view, "resultScreen").showTrashConfirmation = true
            const confirmation = findChild(s.view, "trashConfirmation")
            tryVerify(() => confirmation.opened)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !confirmation.visible)
            compare(names(), [rootName, "Docs"])
            compare(s.fx.trashCalls, 0)
        }

        // By keyboard alone: Return or Right on a focused folder row opens it (the focus
        // follows into the folder), not on a file; Tab reaches the crumbs, Space or Return
        // goes back to one; Backspace still goes up.
        function test_keyboardDrillAndCrumbs() {
            const s = scanned()
            const names = () => s.fx.lens.breadcrumbs.map(c => c.name)
            const rootName = lastComponent(s.fx.home)
            const focusRow = name => {
                const box = findChild(row(s.view, name), "checkbox")
                box.forceActiveFocus(Qt.TabFocusReason)
                verify(box.activeFocus)
                return box
            }
            focusRow("big.iso")
            keyClick(Qt.Key_Return)
            compare(names(), [rootName])
            focusRow("Docs")
            keyClick(Qt.Key_Return)
            compare(names(), [rootName, "Docs"])
            compare(s.fx.lens.selectedCount, 0)
            tryVerify(() => findChild(row(s.view, "report.pdf"), "checkbox").activeFocus, 2000,
                      "the focus follows into the folder")
            focusRow("Sub")
            keyClick(Qt.Key_Right)
            compare(names(), [rootName, "Docs", "Sub"])
            keyClick(Qt.Key_Backspace)
            compare(names(), [rootName, "Docs"])
            focusRow("Sub")
            keyClick(Qt.Key_Enter)
            compare(names(), [rootName, "Docs", "Sub"])

            // Tab from the last row runs on to the crumbs that are links (not the last one).
            settle()
            const rootCrumb = findChild(s.view, "crumb:" + rootName)
            const docs = findChild(s.view, "crumb:Docs")
            const sub = findChild(s.view, "crumb:Sub")
            verify(rootCrumb.activeFocusOnTab && docs.activeFocusOnTab && !sub.activeFocusOnTab)
            focusRow("deep.bin")
            let reached = null
            for (let i = 0; i < 30 && !reached; ++i) {
                keyClick(Qt.Key_Tab)
                if (docs.activeFocus || rootCrumb.activeFocus)
                    reached = docs.activeFocus ? docs : rootCrumb
            }
            verify(reached, "Tab reaches a crumb")
            verify(findChild(reached, "focusRing").visible)
            if (reached === rootCrumb)
                keyClick(Qt.Key_Tab)
            verify(docs.activeFocus)
            keyClick(Qt.Key_Space)
            compare(names(), [rootName, "Docs"])
            settle()
            const home = findChild(s.view, "crumb:" + rootName)
            home.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            compare(names(), [rootName])
        }

        // Going up by a key leaves the focus, with its ring, on the row of the folder just
        // left, and Tab goes on from there to the next row.
        function test_goingUpFocusesTheFolderLeft_data() {
            return [{ tag: "Backspace", key: Qt.Key_Backspace, modifiers: Qt.NoModifier },
                    { tag: "Alt+Up", key: Qt.Key_Up, modifiers: Qt.AltModifier },
                    { tag: "Escape", key: Qt.Key_Escape, modifiers: Qt.NoModifier }]
        }
        function test_goingUpFocusesTheFolderLeft(data) {
            const s = scanned()
            const names = rowNames(s.view)
            const next = names[names.indexOf("Docs") + 1]
            findChild(row(s.view, "Docs"), "checkbox").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            const inside = findChild(row(s.view, "report.pdf"), "checkbox")
            tryVerify(() => inside.activeFocus, 2000, "the focus follows into the folder")

            keyClick(data.key, data.modifiers)
            compare(s.fx.lens.breadcrumbs.length, 1)
            const docs = findChild(row(s.view, "Docs"), "checkbox")
            tryVerify(() => docs.activeFocus, 2000, "the focus on the folder just left")
            verify(findChild(docs, "focusRing").visible, "its focus ring shows")
            keyClick(Qt.Key_Tab)
            verify(findChild(row(s.view, next), "checkbox").activeFocus,
                   "Tab reaches " + next + ", not " + stage.Window.window.activeFocusItem)
        }

        function test_confirmationAndMoveToTrash() {
            const s = scanned()
            for (const name of ["big.iso", "Tool.app", "notes.txt"])
                mouseClick(findChild(row(s.view, name), "checkbox"))
            compare(s.fx.lens.selectedCount, 3)
            compare(s.fx.lens.selectedSizeText, "29.4 MB")  // 28 MiB
            const summary = findChild(s.view, "selectionSummary")
            compare(summary.text, "Selected: 29.4 MB")
            compare(summary.font.weight, Font.DemiBold)
            const trashButton = findChild(s.view, "moveToTrashButton")
            verify(trashButton.enabled)

            // Cancel moves nothing.
            mouseClick(trashButton)
            const confirmation = findChild(s.view, "trashConfirmation")
            tryCompare(confirmation, "opened", true)
            compare(findChild(confirmation, "alertTitle").text, "Move 3 items (29.4 MB) to the Trash?")
            compare(findChild(confirmation, "alertMessage").text, "Items can be restored from the Trash.")
            clickAlertButton(confirmation, "Cancel")
            tryCompare(confirmation, "visible", false)
            compare(findChild(s.view, "resultScreen").showTrashConfirmation, false)
            compare(s.fx.trashCalls, 0)
            compare(s.fx.lens.selectedCount, 3)

            // While the move runs the screen ignores input and shows a spinner.
            s.fx.holdTrash()
            mouseClick(trashButton)
            tryCompare(confirmation, "opened", true)
            clickAlertButton(confirmation, "Move to Trash")
            compare(findChild(s.view, "resultScreen").showTrashConfirmation, false)
            tryCompare(s.fx.lens, "stateName", "trashing")
            verify(!findChild(s.view, "resultStack").enabled)
            verify(findChild(s.view, "trashSpinner").visible)
            mouseClick(row(s.view, "Docs"))
            compare(s.fx.lens.breadcrumbs.length, 1)
            s.fx.releaseTrash()
            tryCompare(s.fx.lens, "stateName", "ready", 5000)
            verify(findChild(s.view, "resultStack").enabled)
            verify(!findChild(s.view, "trashSpinner").visible)
            compare(rowNames(s.view), ["Docs", "Mixed", "Locked"])
            compare(s.fx.lens.selectedCount, 0)
            compare(summary.text, "Nothing selected")
            verify(!s.fx.lens.hasError)
            compare(s.fx.haptics, 2)  // the scan and the move
        }

        function test_failedItemsAlert() {
            const s = scanned()
            s.fx.refused = ["notes.txt"]
            for (const name of ["big.iso", "notes.txt"])
                mouseClick(findChild(row(s.view, name), "checkbox"))
            mouseClick(findChild(s.view, "moveToTrashButton"))
            const confirmation = findChild(s.view, "trashConfirmation")
            tryCompare(confirmation, "opened", true)
            clickAlertButton(confirmation, "Move to Trash")
            tryCompare(s.fx.lens, "stateName", "ready", 5000)

            const alert = findChild(s.view, "errorAlert")
            tryCompare(alert, "opened", true)
            compare(findChild(alert, "alertTitle").text, "Couldn't move some items to the Trash")
            compare(findChild(alert, "alertMessage").text, "notes.txt: Permission denied")
            compare(rowNames(s.view), ["Docs", "Mixed", "Tool.app", "notes.txt", "Locked"])
            compare(s.fx.lens.selectedCount, 0)
            clickAlertButton(alert, "OK")
            tryCompare(alert, "visible", false)
            verify(!s.fx.lens.hasError)

            // Escape dismisses it too, and clears the text.
            mouseClick(findChild(row(s.view, "notes.txt"), "checkbox"))
            mouseClick(findChild(s.view, "moveToTrashButton"))
            tryCompare(confirmation, "opened", true)
            clickAlertButton(confirmation, "Move to Trash")
            tryCompare(alert, "opened", true, 5000)
            keyClick(Qt.Key_Escape)
            tryCompare(alert, "visible", false)
            verify(!s.fx.lens.hasError)
        }

        function test_noAlertOnTheStartScreen() {
            const s = make(true)
            s.fx.lens.lastError = "a line"
            // The alert follows the error at once: it would be showing by now.
            verify(!findChild(s.view, "errorAlert").visible)
        }

        function test_revealInFinderFromARow() {
            const s = scanned()
            const r = row(s.view, "notes.txt")
            mouseClick(r, r.width / 2, r.height / 2, Qt.RightButton)
            const menu = findChild(r, "contextMenu")
            tryCompare(menu, "opened", true)
            const item = findChild(menu, "menuItem")
            compare(item.text, "Reveal in Finder")
            mouseClick(item)
            compare(s.fx.revealed, [s.fx.home + "/notes.txt"])
            compare(s.fx.lens.selectedCount, 0)  // a right click does not select
        }

        // The bars follow an appearance switched while the result is up, and their text stays
        // readable on them.
        function test_barsFollowTheAppearance() {
            const s = scanned()
            mouseClick(row(s.view, "notes.txt"))   // selected: the summary in the primary colour
            compare(s.fx.lens.selectedCount, 1)
            const faults = []
            for (const mode of ["dark", "light"]) {
                ThemeManager.rawValue = mode
                stage.color = Theme.windowBackground
                frame(s.view)
                const image = grabImage(stage)
                for (const name of ["breadcrumbBar", "actionBar"]) {
                    const bar = Probe.probe(image, Probe.rectOf(findChild(s.view, name), stage), 3)
                    if (mode === "dark" ? bar.luminance >= 0.1 : bar.luminance <= 0.5)
                        faults.push(name + " is " + bar.surface + " in " + mode)
                }
                for (const name of ["selectionSummary", "crumb:" + lastComponent(s.fx.home)]) {
                    const item = findChild(s.view, name)
                    verify(item, name)
                    const text = Probe.probe(image, Probe.rectOf(item, stage))
                    if (text.contrast < 4.5)
                        faults.push(name + " in " + mode + ": " + text.ink + " on " + text.surface)
                }
            }
            compare(faults, [])
            stage.color = "white"
        }
    }
}
