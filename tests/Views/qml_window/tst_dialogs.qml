import QtQuick
import QtTest
import Tidvex.Views
import "../qml_shared/Probe.js" as Probe

// The clean confirmations of the dashboard and of a category screen: an opaque panel in
// both appearances, the keyboard focus on Cancel when they open, Tab between the buttons
// with a visible ring, Return on the focused button, Escape to cancel.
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
        name: "CleanConfirmation"
        when: windowShown

        function init() {
            harness.reset()
            Theme.reduceMotion = true
        }
        function cleanup() { ThemeManager.rawValue = "light" }

        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        // Clicks an item where it is drawn. What was just made is placed by the layouts before
        // the next frame: clicked earlier, the point can lie on another control (a category row
        // of the results, which swaps the dashboard and its confirmation for another screen).
        function click(item) {
            frame(item)
            mouseClick(item)
        }

        function find(root, name) {
            let item = null
            tryVerify(() => (item = findChild(root, name)) !== null && item.visible, 3000, name)
            return item
        }
        // A main window whose Smart Scan found one selected item.
        function scanned() {
            harness.prepareFailingClean(false)
            const w = createTemporaryObject(windowComponent, top)
            verify(w)
            harness.store.cleaning.startSmartScan()
            tryCompare(harness.store.cleaning, "scanPhase", ScanState.Completed)
            // The results are made when shown, which on a busy machine can come after the
            // phase changed.
            find(w, "cleanButton")
            return w
        }
        function checkPanel(dialog, titleName, mode) {
            frame(dialog.contentItem)
            const image = grabImage(top)
            const title = Probe.probe(image, Probe.rectOf(findChild(dialog.contentItem, titleName), top))
            compare(title.surface, Theme.controlBackground, mode + ": the panel is behind the title")
            verify(title.contrast >= 4.5, mode + ": title contrast " + title.contrast)
        }

        // By keyboard alone: Return on the focused Clean button asks, Escape cancels, and the
        // keyboard is back on the button, its ring showing.
        function test_keyboardOpensAndFocusComesBack() {
            const w = scanned()
            const dialog = findChild(w, "cleanConfirmation")
            const button = find(w, "cleanButton")
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            tryVerify(() => button.activeFocus, 2000, "the opener has the keyboard again")
            verify(findChild(button, "focusRing").visible)
            compare(harness.store.cleaning.scanPhase, ScanState.Completed)
        }

        function test_dashboardConfirmationKeys() {
            const w = scanned()
            const dialog = findChild(w, "cleanConfirmation")
            for (const mode of ["light", "dark"]) {
                ThemeManager.rawValue = mode
                click(find(w, "cleanButton"))
                tryCompare(dialog, "opened", true)
                checkPanel(dialog, "confirmationTitle", mode)
                const cancel = findChild(dialog.contentItem, "confirmCancel")
                tryVerify(() => cancel.activeFocus, 2000, "Cancel has the focus")
                keyClick(Qt.Key_Escape)
                tryCompare(dialog, "visible", false)
            }
            ThemeManager.rawValue = "light"
            compare(harness.store.cleaning.scanPhase, ScanState.Completed)

            // Return presses the focused button: Cancel at first.
            click(find(w, "cleanButton"))
            tryCompare(dialog, "opened", true)
            tryVerify(() => findChild(dialog.contentItem, "confirmCancel").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(harness.store.cleaning.scanPhase, ScanState.Completed)

            // Tab reaches Clean, with its ring, and comes back round; Return then cleans.
            click(find(w, "cleanButton"))
            tryCompare(dialog, "opened", true)
            const cancel = findChild(dialog.contentItem, "confirmCancel")
            const clean = findChild(dialog.contentItem, "confirmClean")
            tryVerify(() => cancel.activeFocus)
            keyClick(Qt.Key_Tab)
            verify(clean.activeFocus)
            verify(findChild(clean, "focusRing").visible)
            verify(!findChild(cancel, "focusRing").visible)
            keyClick(Qt.Key_Tab)
            verify(cancel.activeFocus, "Tab cycles within the dialog")
            keyClick(Qt.Key_Backtab)
            verify(clean.activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            // The clean ran: its item could not be removed, so the failure alert follows, with
            // the keyboard on its OK.
            const alert = findChild(w, "cleanAlert")
            tryVerify(() => alert.opened, 5000)
            const ok = findChild(w, "cleanAlertOK")
            tryVerify(() => ok.activeFocus)
            okSpy.target = ok
            keyClick(Qt.Key_Return)
            tryCompare(alert, "visible", false)
            compare(okSpy.count, 1, "Return presses OK once")
            compare(harness.store.cleaning.cleanError, "")
        }

        function test_categoryConfirmationKeys() {
            const w = scanned()
            w.controller.select(SectionKind.Cleaning, CleaningCategory.UserCache)
            // The filter field has a ring while it has the focus.
            const field = find(w, "filterField")
            const ring = findChild(field, "focusRing")
            verify(!ring.visible)
            click(field)
            verify(field.activeFocus)
            frame(field)
            const box = Probe.rectOf(field, top)
            const c = grabImage(top).pixel(Math.round(box.x - 3), Math.round(box.y + box.height / 2))
            verify(c.b - Math.max(c.r, c.g) > 0.2, "ring pixel " + c)
            click(find(w, "toolbarClean"))
            let dialog = null
            tryVerify(() => (dialog = findChild(find(w, "detail"), "cleanConfirmation")) !== null && dialog.opened)
            checkPanel(dialog, "detailConfirmationTitle", "light")
            tryVerify(() => findChild(dialog.contentItem, "detailCancel").activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(harness.store.cleaning.scanPhase, ScanState.Completed)
            ThemeManager.rawValue = "dark"
            click(find(w, "toolbarClean"))
            tryCompare(dialog, "opened", true)
            checkPanel(dialog, "detailConfirmationTitle", "dark")
            keyClick(Qt.Key_Tab)
            verify(findChild(dialog.contentItem, "detailClean").activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(harness.store.cleaning.scanPhase, ScanState.Completed)
        }
    }

    SignalSpy { id: okSpy; signalName: "clicked" }
}
