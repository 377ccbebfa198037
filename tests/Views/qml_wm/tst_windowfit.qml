import QtQuick
import QtTest
import Tidvex.Views

// The main window's first size and place under a window manager, on whatever screen the run
// gives it (CTest runs this on a 1440 x 900 screen at 125 % and on 1366 x 768 with a bottom
// panel too), on a launch and right after the onboarding: the whole frame lies inside the
// screen's available area, the content is the default 1000 x 680 where that fits and never
// below the minimum of 980 x 600.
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
        name: "WindowFit"
        when: windowShown

        function init() {
            harness.reset()
            fakeApplication.onboardingComplete = true
        }

        function inside(frame, area) {
            return frame.x >= area.x && frame.y >= area.y && frame.x + frame.width <= area.x + area.width
                    && frame.y + frame.height <= area.y + area.height
        }

        // A launch with the onboarding done, and a new user's first window: the onboarding,
        // left by Start.
        function test_firstSizeFitsTheScreen_data() {
            return [{ tag: "launch", onboarding: false }, { tag: "from onboarding, Start", onboarding: true }]
        }
        function test_firstSizeFitsTheScreen(data) {
            fakeApplication.onboardingComplete = !data.onboarding
            const w = createTemporaryObject(windowComponent, top)
            verify(w)
            tryVerify(() => harness.isExposed(w), 5000)
            if (data.onboarding) {
                let onboarding = null
                tryVerify(() => (onboarding = findChild(w.contentItem, "onboarding")) !== null, 3000, "the onboarding")
                tryVerify(() => harness.frameGeometry(w).height > w.height, 5000, "the onboarding framed")
                onboarding.flow.advance(3)
                let start = null
                tryVerify(() => (start = findChild(w.contentItem, "startButton")) !== null && start.visible, 3000, "Start")
                w.requestActivate()
                tryVerify(() => w.active, 5000, "the onboarding active")
                mouseClick(start)
                compare(fakeApplication.onboardingComplete, true)
                tryVerify(() => findChild(w.contentItem, "mainWindow") !== null, 3000, "the main window")
            }
            const area = harness.availableGeometry(w)
            verify(area.width > 0 && area.height > 0)
            // The frame is known once the window manager has framed the window.
            tryVerify(() => harness.frameGeometry(w).height > w.height, 5000, "framed")
            // The window manager may frame, move and resize it in several steps: wait for the
            // end state, read as one, rather than check a frame of one moment against a size of
            // the next.
            function settled() {
                const frame = harness.frameGeometry(w)
                const area = harness.availableGeometry(w)
                // As large as the default or as the area allows, whichever is smaller.
                const roomWidth = area.width - (frame.width - w.width)
                const roomHeight = area.height - (frame.height - w.height)
                return inside(frame, area) && w.contentItem.width === Math.min(1000, roomWidth)
                        && w.contentItem.height === Math.min(680, roomHeight - w.menuBar.height)
            }
            tryVerify(settled, 5000, "the frame settles inside " + JSON.stringify(area)
                      + " at the largest size that fits")
            const content = Qt.size(w.contentItem.width, w.contentItem.height)
            verify(content.width >= 980 && content.height >= 600, JSON.stringify(content))
        }

        // The dashboard's disk ring shows where it lies, whatever the screen's scale: its
        // number sits in its middle (a scaled screen once drew it cut off near its top, or not
        // at all).
        function test_diskRingIsDrawnWhereItLies() {
            const w = createTemporaryObject(windowComponent, top)
            verify(w)
            w.requestActivate()
            tryVerify(() => harness.isExposed(w), 5000)
            const ring = findChild(w.contentItem, "healthRing")
            verify(ring, "the disk ring")
            tryVerify(() => ring.visible && ring.width > 100, 5000)
            const box = ring.mapToItem(null, 0, 0, ring.width, ring.height)
            let dark = Qt.rect(0, 0, 0, 0)
            tryVerify(() => {
                dark = harness.darkPixelsOnScreen(w, box)
                return dark.width > 0
                        && Math.abs(dark.y + dark.height / 2 - (box.y + box.height / 2)) < box.height * 0.1
                        && Math.abs(dark.x + dark.width / 2 - (box.x + box.width / 2)) < box.width * 0.1
            }, 5000, "the number in the middle of " + JSON.stringify(box) + ", dark pixels at " + JSON.stringify(dark))
        }
    }
}
