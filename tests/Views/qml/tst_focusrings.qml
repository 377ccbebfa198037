import QtQuick
import QtTest
import Tidvex.Views

// Tab draws a ring round the control it reaches, in both appearances; a click draws none.
// (The text fields' rings are checked on their screens.)
Rectangle {
    id: stage
    width: 640
    height: 120
    color: Theme.windowBackground

    Row {
        x: 20
        y: 40
        spacing: 24
        BorderedButton { id: bordered; text: "Rescan" }
        ProminentButton { id: prominent; text: "OK" }
        GlowProminentButton { id: glow; text: "Smart Scan"; breathes: false }
        SettingsSwitch { id: toggle; anchors.verticalCenter: parent.verticalCenter }
        AnimatedCheckbox { id: checkbox; anchors.verticalCenter: parent.verticalCenter }
    }

    TestCase {
        name: "FocusRings"
        when: windowShown

        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        function cleanup() { ThemeManager.rawValue = "light" }

        // Is the pixel at (x, y) of the stage the ring's (a blue well apart from grey)?
        function ringAt(x, y) {
            const c = grabImage(stage).pixel(Math.round(x), Math.round(y))
            return c.b - Math.max(c.r, c.g) > 0.2
        }
        // Just outside the left edge of the control's shape, half way down.
        function outside(item) {
            const box = item.mapToItem(stage, 0, 0, item.width, item.height)
            return ringAt(box.x - 3, box.y + box.height / 2)
        }

        function test_tabDrawsTheRing_data() {
            return [{ tag: "light" }, { tag: "dark" }]
        }
        function test_tabDrawsTheRing(data) {
            ThemeManager.rawValue = data.tag
            const controls = [bordered, prominent, glow, toggle, checkbox]
            // A click focuses without a ring.
            mouseClick(prominent)
            verify(prominent.activeFocus)
            frame(stage)
            verify(!outside(prominent), "no ring after a click")
            bordered.forceActiveFocus(Qt.TabFocusReason)
            for (let i = 0; i < controls.length; ++i) {
                const control = controls[i]
                verify(control.activeFocus, "focus on " + i)
                frame(stage)
                verify(outside(control), "ring round control " + i)
                if (i > 0)
                    verify(!outside(controls[i - 1]), "ring gone from control " + (i - 1))
                keyClick(Qt.Key_Tab)
            }
            verify(!checkbox.activeFocus)
            frame(stage)
            verify(!outside(checkbox))
        }

        // Return and Enter press the focused button, as Space does.
        function test_returnPressesTheFocusedButton_data() {
            return [{ tag: "bordered, Return", key: Qt.Key_Return, index: 0 },
                    { tag: "prominent, Enter", key: Qt.Key_Enter, index: 1 },
                    { tag: "glow, Return", key: Qt.Key_Return, index: 2 }]
        }
        function test_returnPressesTheFocusedButton(data) {
            const button = [bordered, prominent, glow][data.index]
            clickSpy.target = button
            clickSpy.clear()
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            compare(clickSpy.count, 1)
        }
    }

    SignalSpy { id: clickSpy; signalName: "clicked" }
}
