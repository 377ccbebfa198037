import QtQuick
import QtTest
import Tidvex.Views

// The window "main" under a window manager, which holds a window to its size hints: after
// the onboarding (Start or Skip) the content takes the main window's default 1000 x 680 and
// keeps its minimum of 980 x 600.
Item {
    id: top
    width: 400
    height: 300

    QtObject {
        id: fakeApplication
        property bool onboardingComplete: false
        property QtObject appState: harness.store
        signal settingsWindowRequested()
        signal revealFailed(string message)
        signal updateCheckFailed(string message)
        function quit() {}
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
        name: "WindowSize"
        when: windowShown

        function init() {
            harness.reset()
            fakeApplication.onboardingComplete = false
        }

        function part(w, name) {
            let found = null
            tryVerify(() => (found = findChild(w.contentItem, name)) !== null, 3000, name)
            return found
        }

        // Skip on the first page, and Start on the last, as a user leaves the onboarding.
        function test_defaultSizeAfterOnboarding_data() {
            return [{ tag: "skip" }, { tag: "start" }]
        }
        function test_defaultSizeAfterOnboarding(data) {
            const w = createTemporaryObject(windowComponent, top)
            verify(w)
            w.requestActivate()
            tryVerify(() => w.active)
            const bar = w.menuBar.height
            tryCompare(w.contentItem, "width", 680)
            tryCompare(w.contentItem, "height", 560)
            const onboarding = part(w, "onboarding")
            if (data.tag === "start") {
                onboarding.flow.advance(3)
                mouseClick(part(w, "startButton"))
            } else {
                mouseClick(part(w, "leadingButton"))
            }
            compare(fakeApplication.onboardingComplete, true)
            part(w, "mainWindow")
            tryCompare(w.contentItem, "width", 1000, 5000)
            tryCompare(w.contentItem, "height", 680, 5000)
            compare(w.minimumWidth, 980)
            compare(w.minimumHeight - bar, 600)
            // The window manager keeps to the minimum: a smaller request ends at 980 x 600.
            w.width = 600
            w.height = 400
            tryCompare(w.contentItem, "width", 980, 5000)
            tryCompare(w.contentItem, "height", 600, 5000)
        }
    }
}
