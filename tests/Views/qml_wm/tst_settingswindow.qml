import QtQuick
import QtTest
import Tidvex.Views

// The Settings window opened from the main window by its shortcut, on a real display with a
// window manager: it comes up over the main window, and what the display shows there is what
// the window rendered (its tabs and rows, not a black or empty area). An alert of the main
// window raised while Settings is in front brings the main window forward.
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
        function checkForUpdates() { updateCheckFailed("The release page could not be opened.") }
        function openWindow(identifier) {}
    }

    Component {
        id: windowComponent
        AppWindow {
            application: fakeApplication
        }
    }

    TestCase {
        name: "SettingsWindow"
        when: windowShown

        function init() {
            harness.reset()
        }

        function test_opensOverTheMainWindowWithItsContent() {
            const main = createTemporaryObject(windowComponent, top)
            verify(main)
            main.requestActivate()
            tryVerify(() => main.active && harness.isExposed(main))
            harness.typeKey(main, Qt.Key_Comma, Qt.ControlModifier)

            const loader = findChild(main, "settingsWindowLoader")
            verify(loader)
            tryVerify(() => loader.item !== null && loader.item.visible && harness.isExposed(loader.item), 5000)
            const settings = loader.item
            tryVerify(() => settings.active, 5000)
            // It lies over the main window, as it opens in the middle of the screen.
            const a = Qt.rect(main.x, main.y, main.width, main.height)
            const b = Qt.rect(settings.x, settings.y, settings.width, settings.height)
            verify(b.x < a.x + a.width && a.x < b.x + b.width && b.y < a.y + a.height && a.y < b.y + b.height,
                   "the Settings window overlaps the main window")
            compare(settings.width, 480)
            compare(settings.height, 430)

            // The display shows the rendered window: many colours (text, symbols, rows), and
            // the same pixels the window drew.
            let shown = null
            tryVerify(() => {
                shown = harness.onScreen(settings)
                return shown.agreement > 0.98 && shown.colours > 20
            }, 5000, "the display shows the Settings window's content")
        }

        function test_updateAlertComesForwardOverSettings() {
            const main = createTemporaryObject(windowComponent, top)
            verify(main)
            main.requestActivate()
            tryVerify(() => main.active && harness.isExposed(main))
            // A window asks the window manager for the focus once it is mapped, and has it
            // (as a new window) before that request is handled: keys typed at once would run
            // ahead of it, which a person, who sees the window first, never does.
            verify(harness.windowManagerCaughtUp(), "the window manager answers")
            harness.typeKey(main, Qt.Key_Comma, Qt.ControlModifier)
            const loader = findChild(main, "settingsWindowLoader")
            tryVerify(() => loader.item !== null && loader.item.active, 5000)
            const settings = loader.item
            verify(harness.windowManagerCaughtUp(), "the window manager answers")

            // Check for Updates from the Settings window, as its shortcut works there too.
            verify(harness.movePointerInto(settings))
            harness.typeKey(settings, Qt.Key_U, Qt.ShiftModifier | Qt.ControlModifier)
            const alert = findChild(main, "updateFailure")
            tryVerify(() => alert.visible, 3000)
            tryVerify(() => harness.hasFocus(main), 10000, "the main window is in front with its alert")
            verify(settings.visible)
        }
    }
}
