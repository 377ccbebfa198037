import QtQuick
import QtTest
import Tidvex.Views

// The permission sheet's visible states over a coordinator on fakes (reduce motion on).
Rectangle {
    id: stage
    width: 580
    height: 760
    color: Theme.windowBackground

    Component {
        id: sheetComponent
        PermissionSheet { x: 20; y: 20; coordinator: harness.coordinator }
    }

    TestCase {
        name: "PermissionSheet"
        when: windowShown

        function init() {
            Theme.reduceMotion = true
            harness.reset()
        }

        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        function makeSheet() {
            const sheet = createTemporaryObject(sheetComponent, stage)
            verify(sheet)
            sheet.forceActiveFocus()
            return sheet
        }
        function find(sheet, name) {
            const item = findChild(sheet, name)
            verify(item, name)
            return item
        }
        function showing(sheet, name) {
            const item = findChild(sheet, name)
            return item !== null && item.visible && item.opacity > 0
        }

        function test_watchingShowsTheRequestBody() {
            harness.request(0)
            const sheet = makeSheet()
            compare(sheet.width, 540)
            compare(find(sheet, "headline").text, "Grant Full Disk Access")
            compare(find(sheet, "caption").text, "1-tap setup. We'll detect the change automatically.")
            compare(find(sheet, "headerSymbol").name, "lock.shield.fill")
            verify(showing(sheet, "requestBody"))
            verify(showing(sheet, "dragHandle"))
            verify(!showing(sheet, "relaunchBody"))
            verify(!showing(sheet, "grantedBody"))
            verify(find(sheet, "retryButton").visible)
            verify(!find(sheet, "relaunchButton").visible)
            // The general request has no paths: no blocked-path list.
            verify(!find(sheet, "blockedList").visible)
            // Under reduce motion: shown at once, and the status dot does not breathe.
            compare(find(sheet, "header").opacity, 1)
            compare(sheet.pulse, false)
            // A breathing dot would have moved by the second frame.
            frame(sheet)
            frame(sheet)
            compare(find(sheet, "dot").scale, 0.8)
        }

        function test_blockedPathList_data() {
            return [
                { tag: "six", count: 6, more: "" },
                { tag: "seven", count: 7, more: "+ 1 more" },
            ]
        }
        function test_blockedPathList(data) {
            harness.request(data.count)
            const sheet = makeSheet()
            compare(find(sheet, "headline").text, data.count + " item(s) need Full Disk Access")
            verify(find(sheet, "blockedList").visible)
            compare(find(sheet, "blockedTitle").text, data.count + " blocked path(s)")
            // Collapsed when first shown.
            verify(!find(sheet, "blockedPaths").visible)
            mouseClick(find(sheet, "blockedToggle"))
            verify(find(sheet, "blockedPaths").visible)
            const rows = []
            for (let i = 0; i < find(sheet, "blockedPaths").children.length; ++i) {
                const child = find(sheet, "blockedPaths").children[i]
                if (child.objectName === "blockedPath")
                    rows.push(child.text)
            }
            compare(rows.length, 6)
            compare(rows[0], "/Users/me/Library/Caches/com.example.app-1/Cache.db")
            compare(rows[5], "/Users/me/Library/Caches/com.example.app-6/Cache.db")
            compare(find(sheet, "morePaths").visible, data.more !== "")
            compare(find(sheet, "morePaths").text, data.more)
        }

        function test_returnOpensSettingsInTheRequestBody() {
            harness.request(1)
            const sheet = makeSheet()
            keyClick(Qt.Key_Return)
            compare(harness.log(), ["alignment", "openUrl"])
            harness.advance(600)
            compare(harness.log(), ["alignment", "openUrl", "reveal"])
            verify(harness.coordinator.isRequesting)
        }

        function test_relaunchNeededAndThenGranted() {
            harness.request(2)
            const sheet = makeSheet()
            harness.setFreshAccess(true)
            harness.advance(1000)
            tryVerify(() => harness.coordinator.needsRelaunch)
            compare(find(sheet, "caption").text, "Access granted — relaunch to apply")
            compare(find(sheet, "headerSymbol").name, "lock.shield.fill")
            verify(showing(sheet, "relaunchBody"))
            verify(!showing(sheet, "requestBody"))
            verify(find(sheet, "relaunchButton").visible)
            verify(!find(sheet, "retryButton").visible)
            // Return relaunches here.
            harness.clearLog()
            keyClick(Qt.Key_Return)
            compare(harness.log(), ["relaunch", "terminate"])

            // Access visible in this process wins over the relaunch.
            harness.setAccess(true)
            harness.advance(1000)
            compare(find(sheet, "caption").text, "Access granted. Retrying…")
            compare(find(sheet, "headerSymbol").name, "checkmark.shield.fill")
            verify(showing(sheet, "grantedBody"))
            verify(!showing(sheet, "relaunchBody"))
            verify(!find(sheet, "relaunchButton").visible)
            verify(!find(sheet, "retryButton").visible)
            // Return does nothing in the granted body.
            harness.clearLog()
            keyClick(Qt.Key_Return)
            compare(harness.log(), [])
            // The granted second ends with the retry.
            harness.advance(1000)
            verify(!harness.coordinator.isRequesting)
            compare(harness.retries(), 1)
        }

        function test_skipDuringTheGrantedSecondDropsTheRetry() {
            harness.request(1)
            const sheet = makeSheet()
            harness.setAccess(true)
            harness.advance(1000)
            verify(showing(sheet, "grantedBody"))
            mouseClick(find(sheet, "skipButton"))
            verify(!harness.coordinator.isRequesting)
            harness.advance(2000)
            compare(harness.retries(), 0)
        }

        function test_retryButton() {
            harness.request(1)
            const sheet = makeSheet()
            // Still no access: everything stays as it was. The sheet's check 0.2 s after
            // the re-probe runs on the coordinator's (manual) clock.
            mouseClick(find(sheet, "retryButton"))
            harness.finishProbes()
            harness.advance(200)
            verify(harness.coordinator.isRequesting)
            verify(showing(sheet, "requestBody"))
            compare(harness.retries(), 0)
            // Access now there: once the re-probe has answered, the check closes the
            // request and its retry runs once (the grant's own close would take 1 s).
            harness.setAccess(true)
            mouseClick(find(sheet, "retryButton"))
            tryVerify(() => harness.coordinator.hasFullDiskAccess)
            verify(harness.coordinator.isRequesting)
            harness.advance(200)
            verify(!harness.coordinator.isRequesting)
            compare(harness.retries(), 1)
            harness.advance(2000)
            compare(harness.retries(), 1)
        }

        function test_troubleshootingPanel() {
            harness.request(1)
            const sheet = makeSheet()
            const toggle = find(sheet, "helpToggle")
            compare(toggle.text, "Tidvex not in the list?")
            verify(!find(sheet, "advancedPanel").visible)
            mouseClick(toggle)
            compare(toggle.text, "Hide help")
            verify(find(sheet, "advancedPanel").visible)
            frame(sheet)   // the layout places the panel's buttons
            harness.clearLog()
            mouseClick(find(sheet, "revealAppButton"))
            compare(harness.log(), ["revealApp"])
            harness.clearLog()
            mouseClick(find(sheet, "resetButton"))
            compare(harness.log(), ["reset", "registration"])
            harness.advance(800)
            compare(harness.log(), ["reset", "registration", "openUrl"])
            // Neither button plays a haptic, and the request stays open.
            verify(harness.coordinator.isRequesting)
            mouseClick(toggle)
            verify(!find(sheet, "advancedPanel").visible)
        }

        // Each state in both appearances.
        function test_eachStateInBothAppearances() {
            for (const mode of ["light", "dark"]) {
                ThemeManager.rawValue = mode
                compare(Theme.dark, mode === "dark")
                harness.reset()
                harness.request(9)
                let sheet = makeSheet()
                mouseClick(find(sheet, "blockedToggle"))
                mouseClick(find(sheet, "helpToggle"))
                verify(find(sheet, "blockedPaths").visible && find(sheet, "advancedPanel").visible)
                compare(find(sheet, "morePaths").text, "+ 3 more")
                sheet.destroy()

                harness.setFreshAccess(true)
                harness.advance(1000)
                tryVerify(() => harness.coordinator.needsRelaunch)
                sheet = makeSheet()
                verify(showing(sheet, "relaunchBody"))

                harness.setAccess(true)
                harness.advance(1000)
                verify(showing(sheet, "grantedBody"))
                sheet.destroy()
            }
            ThemeManager.rawValue = "light"
        }
    }
}
