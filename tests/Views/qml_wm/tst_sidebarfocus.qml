import QtQuick
import QtTest
import Tidvex.Views

// The sidebar's focus ring under a window manager: it marks focus that came by Tab, Backtab
// or an arrow key, never focus the window gives back when it becomes active again (after the
// Settings window closes, or after the tray or a later launch brings it forward).
Item {
    id: top
    width: 400
    height: 300

    QtObject {
        id: fakeApplication
        property bool onboardingComplete: true
        property QtObject appState: harness.store
        signal settingsWindowRequested()
        signal revealFailed(string message)
        signal updateCheckFailed(string message)
        function quit() {}
        function showSettingsWindow() { settingsWindowRequested() }
        function checkForUpdates() {}
        function openWindow(identifier) {}
    }

    Component {
        id: windowComponent
        AppWindow {
            application: fakeApplication
        }
    }

    TestCase {
        name: "SidebarFocus"
        when: windowShown

        function init() {
            harness.reset()
        }

        function ringed(row) {
            return findChild(row, "rowBackground").border.width > 0
        }

        // The main window, active, with the keyboard on the Dashboard row.
        function mainWindowTabbedToSidebar() {
            const main = createTemporaryObject(windowComponent, top)
            verify(main, "the main window")
            main.requestActivate()
            tryVerify(() => main.active && harness.isExposed(main), 5000)
            const row = findChild(main.contentItem, "row:Dashboard")
            verify(row, "the Dashboard row")
            for (let i = 0; i < 12 && !row.activeFocus; ++i)
                harness.typeKey(main, Qt.Key_Tab)
            verify(row.activeFocus, "Tab reaches the sidebar")
            verify(ringed(row), "Tab rings the row")
            return { main: main, row: row }
        }

        // Settings opened by its shortcut, then closed by the mouse: the main window is active
        // again with its focus back on the sidebar.
        function throughSettings(main) {
            harness.typeKey(main, Qt.Key_Comma, Qt.ControlModifier)
            const loader = findChild(main, "settingsWindowLoader")
            tryVerify(() => loader.item !== null && loader.item.visible && harness.isExposed(loader.item), 5000)
            harness.movePointerInto(loader.item)
            loader.item.requestActivate()
            tryVerify(() => harness.hasFocus(loader.item), 5000, "Settings has the focus")
            loader.item.close()
            // The pointer may rest there already from an earlier case: then nothing moves.
            harness.movePointerInto(main)
            main.requestActivate()
            tryVerify(() => main.active, 5000)
        }

        // Closed to the tray, then "Open Tidvex" (or a later launch) shows it again.
        function throughTray(main) {
            main.close()
            tryVerify(() => !main.visible)
            main.show()
            main.raise()
            harness.movePointerInto(main)
            main.requestActivate()
            // Shown again and given the keyboard: a key or click before then would race the
            // window manager's activation, which clears the ring.
            tryVerify(() => main.active && harness.isExposed(main) && harness.hasFocus(main), 5000)
        }

        function test_noRingWhenTheWindowIsActiveAgain_data() {
            return [
                { tag: "Settings closed, after a click", click: true, settings: true },
                { tag: "Settings closed, after Tab", click: false, settings: true },
                { tag: "opened from the tray, after a click", click: true, settings: false },
                { tag: "opened from the tray, after Tab", click: false, settings: false },
            ]
        }
        function test_noRingWhenTheWindowIsActiveAgain(data) {
            const at = mainWindowTabbedToSidebar()
            if (data.click) {
                mouseClick(at.row)
                verify(!ringed(at.row), "a click shows no ring")
            }
            if (data.settings)
                throughSettings(at.main)
            else
                throughTray(at.main)
            tryVerify(() => at.row.activeFocus, 5000, "the sidebar has the keyboard again")
            verify(!ringed(at.row), "no ring without a key")
            // The keyboard shows it again: an arrow key, or Backtab and Tab.
            harness.typeKey(at.main, Qt.Key_Up)
            verify(ringed(at.row), "an arrow key rings the row")
            mouseClick(at.row)
            verify(!ringed(at.row), "a click takes the ring away")
            harness.typeKey(at.main, Qt.Key_Backtab, Qt.ShiftModifier)
            harness.typeKey(at.main, Qt.Key_Tab)
            tryVerify(() => at.row.activeFocus)
            verify(ringed(at.row), "Backtab and Tab ring the row")
        }
    }
}
