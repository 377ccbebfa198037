import QtQuick
import QtTest
import Tidvex.Views

// The window "main" around the screens: its Tidvex menu quits (Ctrl+Q too), and a reveal
// that failed everywhere shows why in an alert.
Item {
    id: top
    width: 400
    height: 300

    QtObject {
        id: fakeApplication
        property bool onboardingComplete: true
        property QtObject appState: harness.store
        property int quits: 0
        signal settingsWindowRequested()
        signal revealFailed(string message)
        function quit() { ++quits }
        function showSettingsWindow() {}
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
        name: "AppWindow"
        when: windowShown

        function init() {
            harness.reset()
            fakeApplication.quits = 0
        }

        function makeWindow() {
            const w = createTemporaryObject(windowComponent, top)
            verify(w)
            w.requestActivate()
            tryVerify(() => w.active)
            return w
        }

        function test_tidvexMenuQuits() {
            const w = makeWindow()
            const menu = w.menuBar.menuAt(0)
            compare(menu.title, "Tidvex")
            let quit = null
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i) && menu.itemAt(i).objectName === "quitCommand")
                    quit = menu.itemAt(i)
            verify(quit)
            compare(quit.text, "Quit Tidvex\tCtrl+Q")
            menu.open()
            tryVerify(() => menu.opened)
            waitForRendering(w.contentItem)
            grabImage(w.contentItem.parent).save("appwindow-tidvex-menu.png")
            menu.close()
            quit.triggered()
            compare(fakeApplication.quits, 1)
            keyClick(Qt.Key_Q, Qt.ControlModifier)
            compare(fakeApplication.quits, 2)
        }

        function test_failedRevealShowsWhy() {
            const w = makeWindow()
            const text = "No file manager could show the item, and its folder \u201C/home/u/Downloads\u201D "
                       + "could not be opened: xdg-open: no program to open folders was found"
            fakeApplication.revealFailed(text)
            const alert = findChild(w, "revealFailure")
            verify(alert)
            tryVerify(() => alert.opened)
            compare(alert.title, "Could Not Reveal the Item")
            compare(alert.message, text)
            waitForRendering(w.contentItem)
            grabImage(w.contentItem).save("appwindow-reveal-failure.png")
            alert.choose(0)
            tryVerify(() => !alert.visible)
        }
    }
}
