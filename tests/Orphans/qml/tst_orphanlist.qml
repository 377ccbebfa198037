import QtQuick
import QtTest
import Tidvex.Views
import "../../Views/qml_shared/Probe.js" as Probe

// The orphaned files screen on a store built on fakes, reduce motion on.
Rectangle {
    id: stage
    width: 800
    height: 560
    color: "white"

TestCase {
    id: testCase
    name: "OrphanListView"
    when: windowShown

    Component {
        id: screenComponent
        OrphanListView {
            width: 800
            height: 560
            appState: harness.store
        }
    }

    function makeScreen(names) {
        const paths = harness.makeOrphans(names)
        const screen = createTemporaryObject(screenComponent, stage)
        verify(screen !== null)
        return { screen: screen, paths: paths, model: screen.orphanModel }
    }

    function button(screen, name) { return findChild(screen, name) }

    function clickAlertButton(alert, text) {
        const b = findChild(alert.contentItem, "alertButton:" + text)
        verify(b, "no button " + text)
        mouseClick(b)
    }

    function confirmationOf(screen) {
        const confirmation = findChild(screen, "removalConfirmation")
        verify(confirmation !== null)
        return confirmation
    }

    // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
    function frame(item) {
        item.Window.window.update()
        verify(waitForRendering(item, 3000), "no frame came")
    }

    function test_titleCountsAndEmptyState() {
        const s = makeScreen([])
        compare(s.screen.title, "Orphaned Files (0)")
        verify(findChild(s.screen, "emptyState").visible)
        verify(!button(s.screen, "selectAllButton").visible)
        verify(button(s.screen, "scanButton").visible)
        verify(!button(s.screen, "removeSelectedButton").visible)
        harness.makeOrphans(["a", "b"])
        compare(s.screen.title, "Orphaned Files (2)")
        verify(!findChild(s.screen, "emptyState").visible)
        verify(findChild(s.screen, "orphanList").visible)
    }

    function test_selectAllLabelFollowsTheSelection() {
        const s = makeScreen(["a", "b", "c"])
        const toggle = button(s.screen, "selectAllButton")
        compare(toggle.text, "Select All")
        verify(!button(s.screen, "ignoreSelectedButton").visible)
        s.model.setSelected(0, true)
        s.model.setSelected(1, true)
        compare(toggle.text, "Select All")
        compare(button(s.screen, "ignoreSelectedButton").text, "Ignore Selected (2)")
        compare(button(s.screen, "removeSelectedButton").text, "Remove Selected (2)")
        mouseClick(toggle)
        compare(s.model.selectedCount, 3)
        compare(toggle.text, "Deselect All")
        mouseClick(toggle)
        compare(s.model.selectedCount, 0)
        verify(!button(s.screen, "removeSelectedButton").visible)
    }

    function test_rowCheckboxAndSizes() {
        const s = makeScreen(["file:blob.bin", "missing:vanished"])
        const list = findChild(s.screen, "orphanList")
        tryVerify(() => harness.measuredOf(s.paths) === 2, 5000, "both listed paths are measured")
        tryVerify(() => list.itemAtIndex(1) !== null)
        const first = list.itemAtIndex(0)
        compare(findChild(first, "nameText").text, "blob.bin")
        compare(findChild(first, "pathText").text, s.paths[0])
        verify(findChild(first, "sizeText").visible)
        verify(findChild(first, "sizeText").text.length > 0)
        // An item whose size cannot be read shows the text for zero bytes.
        compare(findChild(list.itemAtIndex(1), "sizeText").text, "Zero KB")
        mouseClick(findChild(first, "checkbox"))
        compare(s.model.selectedCount, 1)
        verify(findChild(first, "checkbox").checked)
    }

    // The keyboard: Tab reaches the list, the arrow keys move the current row, Space and
    // Return tick and untick it; nothing is removed.
    function test_keysMoveAndTickTheCurrentRow() {
        const s = makeScreen(["a", "b", "c"])
        const list = findChild(s.screen, "orphanList")
        for (let i = 0; i < 8 && !list.activeFocus; ++i)
            keyClick(Qt.Key_Tab)
        verify(list.activeFocus, "Tab reaches the list")
        compare(list.currentIndex, 0)
        keyClick(Qt.Key_Down)
        compare(list.currentIndex, 1)
        keyClick(Qt.Key_Space)
        compare(s.model.selectedCount, 1)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        compare(s.model.selectedCount, 2)
        keyClick(Qt.Key_Return)
        compare(s.model.selectedCount, 1)
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Up)
        compare(list.currentIndex, 0)
        keyClick(Qt.Key_Space)
        compare(s.model.selectedCount, 2)
        compare(s.model.count, 3)
        verify(!confirmationOf(s.screen).visible)
    }

    function test_searchingStateWinsOverTheList() {
        const s = makeScreen(["a"])
        harness.setSearching()
        verify(findChild(s.screen, "searchingState").visible)
        verify(!findChild(s.screen, "orphanList").visible)
        verify(!findChild(s.screen, "emptyState").visible)
        compare(s.screen.title, "Orphaned Files (0)")
        tryVerify(() => !harness.store.orphans.isSearchingOrphans)
    }

    function test_removeSelectedDropsRemovedAndReportsBlocked() {
        const s = makeScreen(["a", "outside:b", "c"])
        for (let i = 0; i < 3; ++i)
            s.model.setSelected(i, true)
        mouseClick(button(s.screen, "removeSelectedButton"))
        const confirmation = confirmationOf(s.screen)
        tryCompare(confirmation, "opened", true)
        clickAlertButton(confirmation, "Delete")
        verify(!harness.exists(s.paths[0]))
        verify(harness.exists(s.paths[1]))
        verify(!harness.exists(s.paths[2]))
        compare(s.model.count, 1)
        compare(s.model.selectedCount, 1)
        compare(s.model.removalErrorMessage,
                "1 item(s) failed to delete.\n\n" + s.paths[1] + " (blocked by safety policy)")
        const alert = findChild(s.screen, "failureAlert")
        tryVerify(() => alert.opened)
        compare(findChild(alert.contentItem, "failureMessage").text, s.model.removalErrorMessage)
        mouseClick(findChild(alert.contentItem, "alertOkButton"))
        compare(s.model.removalErrorMessage, "")
        tryVerify(() => !alert.visible)
    }

    function test_administratorPass() {
        const s = makeScreen(["locked1", "locked2", "free"])
        harness.denyPermission(s.paths[0])
        harness.denyPermission(s.paths[1])
        s.model.toggleSelectAll()
        s.model.removeSelectedOrphans()
        compare(harness.adminCalls, 1)
        compare(s.model.count, 0)
        compare(s.model.removalErrorMessage, "")

        const t = makeScreen(["locked1", "locked2"])
        harness.denyPermission(t.paths[0])
        harness.denyPermission(t.paths[1])
        harness.setAdminApproves(false)
        t.model.toggleSelectAll()
        t.model.removeSelectedOrphans()
        compare(t.model.count, 2)
        compare(t.model.selectedCount, 2)
        compare(t.model.removalErrorMessage, "2 item(s) failed to delete.\n\n" + t.paths[0] + "\n" + t.paths[1])
    }

    function test_singleRemovalKeepsTheRestSelected() {
        const s = makeScreen(["a", "b", "c"])
        s.model.setSelected(0, true)
        s.model.setSelected(2, true)
        s.model.removeSingleOrphan(1)
        verify(!harness.exists(s.paths[1]))
        compare(s.model.count, 2)
        compare(s.model.selectedCount, 2)
        verify(harness.exists(s.paths[0]) && harness.exists(s.paths[2]))
    }

    function test_missingItemFailsAndStays() {
        const s = makeScreen(["a"])
        harness.removeNow(s.paths[0])
        s.model.removeSingleOrphan(0)
        compare(s.model.count, 1)
        compare(s.model.removalErrorMessage, "1 item(s) failed to delete.\n\n" + s.paths[0])
    }

    function test_ignoreRowAndSelected() {
        const s = makeScreen(["a", "b", "c"])
        s.model.setSelected(0, true)
        s.model.setSelected(1, true)
        s.model.ignoreRow(0)
        compare(s.model.count, 2)
        compare(s.model.selectedCount, 1)
        s.model.ignoreSelected()
        compare(s.model.count, 1)
        compare(s.model.selectedCount, 0)
        verify(harness.ignoredList().indexOf(s.paths[0]) >= 0)
        verify(harness.ignoredList().indexOf(s.paths[1]) >= 0)
        verify(harness.exists(s.paths[0]))
    }

    function test_revealAndCopy() {
        const s = makeScreen(["a", "b"])
        s.model.copyPathRow(1)
        compare(harness.copied, s.paths[1])
        s.model.revealRow(0)
        compare(harness.shown, [s.paths[0]])
        harness.removeNow(s.paths[1])
        s.model.revealRow(1)
        compare(harness.opened, [harness.parentOf(s.paths[1])])
    }

    function test_rowsLeaveWithAFadeUnderReduceMotion() {
        const s = makeScreen(["a", "b"])
        const list = findChild(s.screen, "orphanList")
        tryVerify(() => list.itemAtIndex(1) !== null)
        s.model.removeSingleOrphan(0)
        tryCompare(list, "count", 1)
        // The removed row fades where it stands: it never moves sideways.
        tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(0).name === "b")
        compare(list.itemAtIndex(0).x, 0)
        compare(list.itemAtIndex(0).opacity, 1)
    }

    function test_contextMenuAndHover() {
        const s = makeScreen(["a", "b", "c"])
        const list = findChild(s.screen, "orphanList")
        tryVerify(() => list.itemAtIndex(2) !== null)
        s.model.setSelected(0, true)
        s.model.setSelected(2, true)
        const row = list.itemAtIndex(1)
        mouseMove(row, row.width / 2, row.height / 2)
        // Under reduce motion the highlight is there at once.
        tryVerify(() => row.hovering)
        verify(findChild(row, "hoverBackground").color.a > 0)
        const menu = findChild(row, "contextMenu")
        mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
        tryVerify(() => menu.opened)
        compare(menu.count, 5)
        compare(menu.itemAt(0).text, "Reveal in Finder")
        compare(menu.itemAt(1).text, "Copy Path")
        compare(menu.itemAt(3).text, "Always Ignore")
        compare(menu.itemAt(4).text, "Delete Permanently")
        // The destructive item reads red; the others do not.
        frame(menu.contentItem)
        const image = grabImage(stage)
        const red = Probe.probe(image, Probe.rectOf(menu.itemAt(4), stage)).ink
        verify(red.r > 0.8 && red.g < 0.5 && red.b < 0.5, "Delete Permanently in " + red)
        const plain = Probe.probe(image, Probe.rectOf(menu.itemAt(3), stage)).ink
        verify(!(plain.r > 0.8 && plain.g < 0.5), "Always Ignore in " + plain)
        menu.itemAt(1).triggered()
        compare(harness.copied, s.paths[1])
        menu.close()

        // "Delete Permanently" asks about this one row, whatever else is selected.
        const confirmation = confirmationOf(s.screen)
        menu.itemAt(4).triggered()
        tryCompare(confirmation, "opened", true)
        compare(findChild(confirmation.contentItem, "alertTitle").text, "Delete 1 item(s) permanently?")
        compare(findChild(confirmation.contentItem, "alertMessage").text,
                "This will permanently delete this file. This action cannot be undone.")
        clickAlertButton(confirmation, "Cancel")
        tryCompare(confirmation, "visible", false)
        verify(harness.exists(s.paths[1]))
        compare(s.model.count, 3)
        menu.itemAt(4).triggered()
        tryCompare(confirmation, "opened", true)
        clickAlertButton(confirmation, "Delete")
        tryCompare(confirmation, "visible", false)
        verify(!harness.exists(s.paths[1]))
        verify(harness.exists(s.paths[0]) && harness.exists(s.paths[2]))
        compare(s.model.count, 2)
        compare(s.model.selectedCount, 2)
    }

    // With "Confirm before deleting files" on (the default) nothing is deleted for good
    // before the question is answered, and the answer removes what it counted: the listed
    // selected items, never one a newer search no longer lists.
    function test_removeSelectedAsksFirst() {
        const s = makeScreen(["a", "b", "c", "d"])
        s.model.setSelected(0, true)
        s.model.setSelected(1, true)
        s.model.setSelected(3, true)
        harness.setListed([s.paths[1], s.paths[2], s.paths[3]])
        const remove = button(s.screen, "removeSelectedButton")
        compare(remove.text, "Remove Selected (2)")
        const confirmation = confirmationOf(s.screen)
        const allStay = () => { for (const p of s.paths) verify(harness.exists(p), p) }

        mouseClick(remove)
        tryCompare(confirmation, "opened", true)
        compare(findChild(confirmation.contentItem, "alertTitle").text, "Delete 2 item(s) permanently?")
        compare(findChild(confirmation.contentItem, "alertMessage").text,
                "This will permanently delete the selected files. This cannot be undone.")
        const destructive = findChild(confirmation.contentItem, "alertButton:Delete")
        verify(destructive !== null)
        compare(String(destructive.contentItem.color), String(Tint.red))  // the destructive style
        allStay()
        clickAlertButton(confirmation, "Cancel")
        tryCompare(confirmation, "visible", false)
        allStay()
        compare(s.model.count, 3)
        compare(s.model.selectedCount, 2)

        // Escape removes nothing either, and neither does a question a newer list withdrew.
        mouseClick(remove)
        tryCompare(confirmation, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(confirmation, "visible", false)
        allStay()
        mouseClick(remove)
        tryCompare(confirmation, "opened", true)
        harness.setListed([s.paths[1], s.paths[2], s.paths[3], s.paths[0]])
        tryCompare(confirmation, "visible", false)
        compare(s.model.removalConfirmationShown, false)
        allStay()
        harness.setListed([s.paths[1], s.paths[2], s.paths[3]])

        mouseClick(remove)
        tryCompare(confirmation, "opened", true)
        clickAlertButton(confirmation, "Delete")
        tryCompare(confirmation, "visible", false)
        verify(harness.exists(s.paths[0]))   // selected once, no longer listed
        verify(!harness.exists(s.paths[1]))
        verify(harness.exists(s.paths[2]))   // listed, never selected
        verify(!harness.exists(s.paths[3]))
        compare(s.model.count, 1)
        compare(s.model.selectedCount, 0)
        compare(s.model.removalErrorMessage, "")
    }

    function test_noQuestionWithTheSettingOff() {
        const s = makeScreen(["a", "b"])
        harness.setConfirmBeforeDelete(false)
        s.model.setSelected(0, true)
        mouseClick(button(s.screen, "removeSelectedButton"))
        verify(!confirmationOf(s.screen).visible)
        verify(!harness.exists(s.paths[0]))
        verify(harness.exists(s.paths[1]))
        compare(s.model.count, 1)
    }
}
}
