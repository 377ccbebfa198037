import QtQuick
import QtTest
import Tidvex.Views

Item {
    id: top
    width: 1000
    height: 680

    Component {
        id: windowComponent
        MainWindow {
            width: 1000
            height: 680
            appState: harness.store
        }
    }

    TestCase {
        name: "MainWindow"
        when: windowShown

        function init() { harness.reset() }

        function makeWindow() {
            const w = createTemporaryObject(windowComponent, top)
            verify(w)
            return w
        }
        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        function find(w, name) {
            const item = findChild(w, name)
            verify(item, name)
            return item
        }

        function test_sidebarRowsSelectAndNothingSelectedShowsTheEmptyState() {
            const w = makeWindow()
            compare(w.controller.sectionKey, "dashboard")
            mouseClick(find(w, "row:Orphaned Files"))
            compare(w.controller.sectionKey, "orphans")
            w.controller.selectNone()
            tryVerify(() => findChild(w, "noSelection") !== null)
            compare(find(w, "noSelection").title, "Tidvex")
            compare(find(w, "noSelection").description, "Select a category from the sidebar to get started.")
        }

        // Tab reaches the sidebar; the arrow keys then move its selection row by row,
        // stopping at the first and last row.
        function test_arrowKeysMoveTheSidebarSelection() {
            const w = makeWindow()
            const sidebar = find(w, "sidebar")
            for (let i = 0; i < 12 && !sidebar.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(sidebar.activeFocus, "Tab reaches the sidebar")
            compare(w.controller.sectionKey, "dashboard")
            keyClick(Qt.Key_Up)
            compare(w.controller.sectionKey, "dashboard")
            keyClick(Qt.Key_Down)
            compare(w.controller.sectionKey, "spaceLens")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(w.controller.sectionKey, "orphans")
            keyClick(Qt.Key_Down)
            compare(w.controller.sectionKey, "category")
            compare(w.controller.selectedCategory, 1)  // System Junk, the first Cleanup row
            keyClick(Qt.Key_Up)
            compare(w.controller.sectionKey, "orphans")
            for (let i = 0; i < 20; ++i)
                keyClick(Qt.Key_Down)
            compare(w.controller.selectedCategory, 11)  // Docker Cache, the last row
            const ring = name => findChild(find(w, name), "rowBackground").border.width
            compare(ring("row:Docker Cache"), 2)  // the keyboard is on the sidebar
            // A click gives the sidebar the keys as well, without a ring, even right after a
            // key; the next arrow key brings the ring back.
            keyClick(Qt.Key_Shift)
            mouseClick(find(w, "row:App Uninstaller"))
            verify(sidebar.activeFocus)
            compare(ring("row:App Uninstaller"), 0)
            keyClick(Qt.Key_Down)
            compare(w.controller.sectionKey, "orphans")
            compare(ring("row:Orphaned Files"), 2)
        }

        // The category screen: Escape empties the filter, Space on the list's current row
        // unticks and ticks it.
        function test_categoryFilterEscapeAndListKeys() {
            harness.prepareFailingClean(false)  // one User Cache item
            const w = makeWindow()
            harness.store.cleaning.startSmartScan()
            tryCompare(harness.store.cleaning, "scanPhase", ScanState.Completed)
            w.controller.select(0, 2)
            const filter = find(w, "filterField")
            filter.forceActiveFocus()
            keyClick(Qt.Key_X)
            tryVerify(() => !find(w, "fileList").visible || find(w, "fileList").count === 0)
            keyClick(Qt.Key_Escape)
            compare(filter.text, "")
            const list = find(w, "fileList")
            tryCompare(list, "count", 1)
            list.forceActiveFocus()
            compare(harness.store.cleaning.totalSelectedSize, 10)
            keyClick(Qt.Key_Space)
            compare(harness.store.cleaning.totalSelectedSize, 0)
            keyClick(Qt.Key_Return)
            compare(harness.store.cleaning.totalSelectedSize, 10)
        }

        function test_navigationRequestShowsBackUntilUsed() {
            const w = makeWindow()
            const back = find(w, "backButton")
            verify(!back.visible)
            harness.store.requestSection(0, 6)   // Large & Old Files
            compare(w.controller.sectionKey, "category")
            compare(harness.store.requestedSection, undefined)
            verify(back.visible)
            mouseClick(back)
            compare(w.controller.sectionKey, "dashboard")
            verify(!back.visible)
        }

        function test_cleanFailureShowsTheAlertAndOKClearsIt() {
            harness.prepareFailingClean(false)
            const w = makeWindow()
            harness.store.cleaning.startSmartScan()
            tryCompare(harness.store.cleaning, "scanPhase", ScanState.Completed)
            harness.store.cleaning.cleanAll()
            const alert = find(w, "cleanAlert")
            tryVerify(() => alert.opened)
            compare(alert.title, "Couldn't clean everything")
            verify(find(w, "cleanAlertMessage").text.startsWith("Couldn't remove stuck.cache"))
            mouseClick(find(w, "cleanAlertOK"))
            compare(harness.store.cleaning.cleanError, "")
            tryVerify(() => !alert.visible)
            verify(!harness.isRequestingAccess())
        }

        function test_fixableFailureOpensTheAccessRequestWithoutAlert() {
            harness.setAccess(false)
            harness.prepareFailingClean(true)
            const w = makeWindow()
            harness.store.cleaning.startSmartScan()
            tryCompare(harness.store.cleaning, "scanPhase", ScanState.Completed)
            harness.store.cleaning.cleanAll()
            tryVerify(() => harness.isRequestingAccess())
            const sheet = find(w, "permissionSheet")
            tryVerify(() => sheet.opened)
            verify(!find(w, "cleanAlert").visible)
            compare(harness.store.cleaning.cleanError, "")
            compare(harness.store.cleaning.pendingPermissionRetryCount, 1)
            // The sheet shows the request; skipping it ends the request without the retry.
            const content = find(w, "permissionSheetContent")
            verify(sheet.height <= w.height)
            // It holds the keyboard focus, so Return reaches its default button.
            tryVerify(() => content.activeFocus)
            compare(find(content, "headline").text, "1 item(s) need Full Disk Access")
            mouseClick(find(content, "skipButton"))
            verify(!harness.isRequestingAccess())
            tryVerify(() => !sheet.visible)
        }

        // The permission sheet opened over a drilled-in Space Lens takes Escape itself, and
        // Space Lens's keys stay off until it has closed.
        function test_sheetOverSpaceLensTakesTheKeys() {
            const folder = harness.makeLensFolder()
            const w = makeWindow()
            w.controller.select(SectionKind.SpaceLens)
            const lens = harness.store.spaceLens
            lens.scanPath(folder)
            tryCompare(lens, "stateName", "ready", 5000)
            for (const name of ["Docs", "Sub"]) {
                let row = null
                tryVerify(() => (row = findChild(w, "row:" + name)) !== null, 2000, name)
                frame(row)  // laid out
                mouseClick(row)
            }
            compare(lens.breadcrumbs.length, 3)

            harness.setAccess(false)
            w.controller.applicationBecameActive()
            const fix = find(w, "fixButton")
            tryVerify(() => fix.visible)
            frame(w)
            mouseClick(fix)
            const sheet = find(w, "permissionSheet")
            tryVerify(() => sheet.opened)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Up, Qt.AltModifier)
            compare(lens.breadcrumbs.length, 3)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.visible)
            verify(!harness.isRequestingAccess())
            compare(lens.breadcrumbs.length, 3)
            // Closed, the keys are Space Lens's again.
            keyClick(Qt.Key_Escape)
            compare(lens.breadcrumbs.length, 2)
            keyClick(Qt.Key_Backspace)
            compare(lens.breadcrumbs.length, 1)
        }

        function test_accessToastAndFooterFollowTheProbe() {
            const w = makeWindow()
            const slot = find(w, "accessToastSlot")
            verify(!slot.shown)
            compare(find(w, "footerText").text, "Ready to clean")
            verify(!find(w, "fixButton").visible)
            harness.setAccess(false)
            w.controller.applicationBecameActive()
            tryVerify(() => slot.shown)
            compare(find(w, "footerText").text, "Limited access")
            verify(find(w, "fixButton").visible)
            frame(w)
            mouseClick(find(w, "dismissToastButton"))
            verify(!slot.shown)
            verify(harness.store.fdaBannerDismissed)
            // "Fix" opens the general request.
            mouseClick(find(w, "fixButton"))
            verify(harness.isRequestingAccess())
        }

        function test_menuBarRequestPendingOnAppearStartsOneScan() {
            harness.setSmartScanFlag(true)
            harness.store.requestSection(1, 0)   // apps
            const w = makeWindow()
            compare(w.controller.sectionKey, "dashboard")
            verify(!harness.smartScanFlag())
            verify(!w.controller.backVisible)
            tryCompare(harness.store.cleaning, "scanPhase", ScanState.Completed)
            compare(harness.scans(), 10)
        }
    }
}
