import QtQuick
import QtTest
import Tidvex.Views
import "../qml_shared/Probe.js" as Probe

// The application files screen on a store built on fakes (reduce motion on unless a test
// turns it off).
Item {
    id: window
    width: 700
    height: 600

    Rectangle { anchors.fill: parent; color: Theme.windowBackground }

    Component {
        id: screen
        AppFilesView {
            width: window.width
            height: window.height
            appState: harness.store
            app: ({ appName: "Sample", bundleIdentifier: "com.example.sample", iconPath: "" })
        }
    }

    TestCase {
        name: "AppFilesView"
        when: windowShown

        property var files: []

        function init() {
            harness.reset()
            Theme.reduceMotion = true
            files = [
                harness.makeFile("h/Library/Caches/com.example.sample/a", 5000),
                harness.makeFile("h/Library/Caches/com.example.sample.helper/b", 7000),
                harness.makeFile("h/Library/Preferences/com.example.sample.plist", 2000),
                harness.makeFile("h/Library/Application Support/Sample/db", 9000),
            ]
        }
        function cleanup() {
            Theme.reduceMotion = true
            ThemeManager.rawValue = "light"
        }

        // The screen with a search started (the store's selection is not needed here).
        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        function make() {
            const view = createTemporaryObject(screen, window)
            verify(view)
            return view
        }
        function startSearch() {
            const bundle = harness.makeFile("Applications/Sample.app/Contents/Info.plist", 10)
            harness.setApps([{ name: "Sample", identifier: "com.example.sample",
                               path: bundle.replace("/Contents/Info.plist", "") }])
            tryCompare(harness.store.uninstall, "isLoadingApps", false)
            harness.store.uninstall.selectInstalledApp(0)
        }
        function finish(paths) {
            harness.finishSearch(harness.searchCount() - 1, paths)
        }
        // The group list once it is laid out with its rows.
        function waitForList(view) {
            const list = findChild(view, "groupList")
            tryVerify(function() { return list.visible && list.width > 0 && list.count > 0 && list.itemAtIndex(0) !== null })
            waitForItemPolished(list)
            return list
        }
        function groupNames(view) {
            const list = waitForList(view)
            const names = []
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (item && item.isGroup)
                    names.push(item.group)
            }
            return names
        }
        function fileRow(view, name) {
            waitForItemPolished(findChild(view, "groupList"))
            const entry = findChild(findChild(view, "groupList"), "file_" + name)
            return entry ? findChild(entry, "fileRow") : null
        }

        function test_scanningStateUnderReduceMotion() {
            const view = make()
            startSearch()
            verify(findChild(view, "scanningState").visible)
            verify(findChild(view, "progressIndicator").active)
            verify(!findChild(view, "pulse").active)
            compare(findChild(view, "locationCount").text,
                    "Checking " + harness.store.uninstall.currentAppFileSearchLocationCount + " locations...")
            verify(harness.store.uninstall.currentAppFileSearchLocationCount > 0)
            verify(!findChild(view, "summary").visible, "the header shows no count while searching")
        }

        function test_pulseWithMotion() {
            Theme.reduceMotion = false
            const view = make()
            startSearch()
            verify(findChild(view, "pulse").active)
            verify(!findChild(view, "progressIndicator").active)
            const ring = findChild(findChild(view, "pulse").item, "ring0")
            tryVerify(() => ring.scale > 1, 3000, "the first ring grows")
        }

        function test_noRelatedFiles() {
            const view = make()
            startSearch()
            finish([])
            const empty = findChild(view, "noFilesState")
            tryCompare(empty, "visible", true)
            compare(empty.title, "No Related Files")
            compare(empty.description, "No additional files found for Sample.")
            verify(!findChild(view, "summary").visible)
            verify(!findChild(view, "actionBar").visible)
        }

        function test_groupsCountsAndSizes() {
            const view = make()
            startSearch()
            finish(files)
            waitForList(view)
            compare(groupNames(view), ["Caches", "Application Support", "Preferences"])
            compare(findChild(view, "fileCountText").text, "4 files")
            const model = findChild(view, "filesModel")
            tryCompare(model, "measuring", false)
            verify(model.totalSelectedSize >= 23000)
            compare(findChild(view, "selectedSize").text, model.removeFilesLabel.replace(/^Remove 4 files \((.*)\)$/, "$1"))
            const caches = findChild(findChild(view, "groupList"), "group_Caches")
            compare(findChild(caches, "groupCount").text, "2")
            verify(findChild(caches, "groupTotal").text !== "Zero KB")
            verify(fileRow(view, "a").sizeKnown)
        }

        function test_groupCheckboxAndFolding() {
            const view = make()
            startSearch()
            finish(files)
            waitForList(view)
            const list = findChild(view, "groupList")
            const caches = findChild(list, "group_Caches")
            const box = findChild(caches, "groupCheckbox")
            verify(box.checked)
            mouseClick(findChild(fileRow(view, "a"), "fileCheckbox"))
            compare(fileRow(view, "a").selected, false)
            verify(!box.checked, "partly selected shows off")
            mouseClick(box)
            verify(box.checked)
            compare(findChild(view, "filesModel").selectedCount, 4)
            mouseClick(box)
            verify(!box.checked)
            compare(findChild(view, "filesModel").selectedCount, 2, "other groups untouched")

            mouseClick(findChild(caches, "disclosure"))
            tryVerify(function() { return fileRow(view, "a") === null })
            compare(findChild(view, "filesModel").collapsedGroups, ["Caches"])
        }

        function test_deselectAllHidesTheButtonAndSelectingBringsItBack() {
            const view = make()
            startSearch()
            finish(files)
            waitForList(view)
            const model = findChild(view, "filesModel")
            tryCompare(model, "measuring", false)
            const button = findChild(view, "removeButton")
            verify(button.visible)
            mouseClick(findChild(view, "deselectAllButton"))
            compare(model.selectedCount, 0)
            verify(!button.visible)
            compare(findChild(view, "selectedSize").text, "Zero KB")
            compare(findChild(view, "fileCountText").text, "4 files")
            mouseClick(findChild(fileRow(view, "db"), "fileCheckbox"))
            verify(button.visible)
            compare(button.text, "Remove 1 files (" + findChild(fileRow(view, "db"), "sizeText").text + ")")
            mouseClick(findChild(view, "selectAllButton"))
            compare(model.selectedCount, 4)
        }

        function test_removeButtonRemovesWithoutAsking() {
            const view = make()
            startSearch()
            finish(files)
            waitForList(view)
            mouseClick(findChild(view, "removeButton"))
            tryCompare(harness.store.uninstall, "discoveredFileList", [])
            compare(harness.trashed().length, 4)
            tryCompare(findChild(view, "noFilesState"), "visible", true)
        }

        function test_rowRemovalAsksAndRemovesOnlyThatFile() {
            const view = make()
            startSearch()
            finish(files)
            waitForList(view)
            const row = fileRow(view, "db")
            mouseMove(row, row.width / 2, row.height / 2)
            tryCompare(row, "isHovering", true)
            const trash = findChild(row, "removeFileButton")
            mouseClick(trash)
            const confirmation = findChild(row, "removeConfirmation")
            tryCompare(confirmation, "opened", true)
            compare(confirmation.title, "Remove db?")
            mouseClick(findChild(confirmation.contentItem, "alertButton_cancel"))
            tryCompare(confirmation, "visible", false)
            compare(harness.trashed().length, 0)
            compare(findChild(view, "filesModel").selectedCount, 4)

            mouseClick(trash)
            tryCompare(confirmation, "opened", true)
            mouseClick(findChild(confirmation.contentItem, "alertButton_destructive"))
            tryVerify(function() { return harness.trashed().length === 1 })
            compare(harness.trashed()[0], files[3])
            tryCompare(findChild(view, "fileCountText"), "text", "3 files")
            compare(findChild(view, "filesModel").selectedCount, 0, "the rest of the selection is dropped")
        }

        // The row's confirmation sits on an opaque panel in both appearances and answers the
        // keyboard: it opens with Cancel focused, Tab moves between its buttons (with a ring),
        // Return presses the focused one and Escape cancels.
        function test_rowConfirmationPanelAndKeys() {
            const view = make()
            startSearch()
            finish(files)
            waitForList(view)
            const row = fileRow(view, "db")
            mouseMove(row, row.width / 2, row.height / 2)
            tryCompare(row, "isHovering", true)
            const trash = findChild(row, "removeFileButton")
            const confirmation = findChild(row, "removeConfirmation")
            const cancel = () => findChild(confirmation.contentItem, "alertButton_cancel")
            const remove = () => findChild(confirmation.contentItem, "alertButton_destructive")
            // The buttons take clicks only under the pointer.
            function ask() {
                mouseMove(row, row.width / 2 + 1, row.height / 2)
                tryCompare(row, "isHovering", true)
                mouseClick(trash)
            }
            for (const mode of ["light", "dark"]) {
                ThemeManager.rawValue = mode
                ask()
                tryCompare(confirmation, "opened", true)
                verify(confirmation.height > 100, "the panel has its height: " + confirmation.height)
                frame(view)
                const title = findChild(confirmation.contentItem, "alertTitle")
                const p = Probe.probe(grabImage(window), Probe.rectOf(title, window))
                compare(p.surface, Theme.controlBackground, mode + ": the panel is behind the title")
                verify(p.contrast >= 4.5, mode + ": title contrast " + p.contrast)
                // A pixel just inside the panel's corner, where the list would show through.
                const corner = Probe.probe(grabImage(window), { x: confirmation.x + 14, y: confirmation.y + 14, width: 4, height: 4 })
                compare(corner.surface, Theme.controlBackground, mode + ": panel corner")
                tryVerify(() => cancel().activeFocus)
                keyClick(Qt.Key_Escape)
                tryCompare(confirmation, "visible", false)
                verify(!row.showConfirmation)
            }
            ThemeManager.rawValue = "light"

            ask()
            tryCompare(confirmation, "opened", true)
            tryVerify(() => cancel().activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(confirmation, "visible", false)
            compare(harness.trashed().length, 0)

            ask()
            tryCompare(confirmation, "opened", true)
            tryVerify(() => cancel().activeFocus)
            keyClick(Qt.Key_Tab)
            verify(remove().activeFocus)
            verify(findChild(remove(), "focusRing").visible)
            keyClick(Qt.Key_Tab)
            verify(cancel().activeFocus, "Tab cycles within the alert")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return harness.trashed().length === 1 })
            compare(harness.trashed()[0], files[3])
        }

        // The keys reach a row's buttons: Tab from the row's checkbox brings them out, the
        // focused one shows the ring, Return reveals, Space asks before removing. Clicked,
        // the checkbox leaves them to the pointer, as before.
        function test_rowButtonsTakeTheKeys() {
            const view = make()
            startSearch()
            finish(files)
            waitForList(view)
            const row = fileRow(view, "db")
            const checkbox = findChild(row, "fileCheckbox")
            const reveal = findChild(row, "revealFileButton")
            const remove = findChild(row, "removeFileButton")
            const shown = () => reveal.opacity === 1 && remove.opacity === 1
            const hidden = () => reveal.opacity === 0 && remove.opacity === 0

            mouseClick(checkbox)
            verify(checkbox.activeFocus)
            mouseMove(view, 5, 5)
            tryCompare(row, "isHovering", false)
            verify(hidden(), "the buttons went with the pointer")

            keyClick(Qt.Key_Tab)
            verify(reveal.activeFocus, "Tab reaches the reveal button")
            verify(shown(), "and brings the buttons out")
            verify(findChild(reveal, "focusRing").visible)
            keyClick(Qt.Key_Return)
            compare(harness.revealed, [files[3]])
            keyClick(Qt.Key_Tab)
            verify(remove.activeFocus, "Tab reaches the remove button")
            verify(findChild(remove, "focusRing").visible)
            verify(!findChild(reveal, "focusRing").visible)
            keyClick(Qt.Key_Space)
            const confirmation = findChild(row, "removeConfirmation")
            tryCompare(confirmation, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(confirmation, "visible", false)
            compare(harness.trashed().length, 0)

            remove.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(!remove.activeFocus)
            verify(hidden() && !reveal.enabled && !remove.enabled, "the keys left the row")
            checkbox.forceActiveFocus(Qt.BacktabFocusReason)
            verify(shown(), "the keys on the checkbox bring them out")
        }

        function test_revealUsesTheFileManager() {
            const view = make()
            startSearch()
            finish(files)
            waitForList(view)
            const row = fileRow(view, "a")
            mouseMove(row, row.width / 2, row.height / 2)
            tryCompare(row, "isHovering", true)
            mouseClick(findChild(row, "revealFileButton"))
            compare(harness.revealed, [files[0]])
        }

        function test_protectedOnlyShowsRemovalFailed() {
            const view = make()
            startSearch()
            finish([harness.homePath(".ssh")])
            waitForList(view)
            mouseClick(findChild(view, "removeButton"))
            const alert = findChild(view, "removalAlert")
            tryCompare(alert, "opened", true)
            compare(alert.title, "Removal Failed")
            compare(alert.message, "Refused to delete 1 protected item(s) (home credential directory or similar).")
            compare(harness.trashed().length, 0)
            compare(harness.store.uninstall.discoveredFileList.length, 1)
            mouseClick(findChild(alert.contentItem, "alertButton_cancel"))
            tryCompare(alert, "visible", false)
            compare(harness.store.uninstall.removalError, "")
            compare(harness.store.uninstall.removalNeedsFullDiskAccess, false)
        }

        // A removal that ended needing access while the screen was away is handed off when
        // the screen comes back, so the store does not keep refusing removals.
        function test_pendingAccessFailureHandedOffWhenShown() {
            startSearch()
            finish(files)
            harness.setAccess(false)
            harness.setTrashError(files[0], harness.permissionDenied())
            harness.store.uninstall.removeSelectedFiles()
            tryCompare(harness.store.uninstall, "removalNeedsFullDiskAccess", true)
            verify(!harness.accessRequestOpen())
            const view = make()
            tryVerify(function() { return harness.accessRequestOpen() })
            compare(harness.accessRequestItemCount(), 1)
            compare(harness.store.uninstall.removalNeedsFullDiskAccess, false)
            compare(harness.store.uninstall.removalError, "")
        }

        function test_fullDiskAccessFailureOpensTheRequestInstead() {
            const view = make()
            startSearch()
            finish(files)
            waitForList(view)
            harness.setAccess(false)
            harness.setTrashError(files[2], harness.permissionDenied())
            harness.setTrashError(files[3], harness.permissionDenied())
            alertSpy.target = findChild(view, "removalAlert")
            mouseClick(findChild(view, "removeButton"))
            tryVerify(function() { return harness.accessRequestOpen() }, 5000)
            verify(harness.accessRequestHeadline().indexOf("Sample") >= 0, harness.accessRequestHeadline())
            compare(harness.accessRequestItemCount(), 2, harness.accessRequestHeadline())
            compare(harness.store.uninstall.removalNeedsFullDiskAccess, false)
            compare(harness.store.uninstall.removalError, "")
            // The alert follows the store at once: it never showed, not even for a moment.
            compare(alertSpy.count, 0, "no Removal Failed alert")
            verify(!findChild(view, "removalAlert").visible)
            compare(harness.store.uninstall.discoveredFileList.length, 2)
        }
    }

    SignalSpy { id: alertSpy; signalName: "aboutToShow" }
}
