import QtQuick
import QtTest
import Tidvex.Views

// Buttons, checkbox, appearance pill and file icons, with reduce motion on.
Rectangle {
    id: stage
    width: 400
    height: 300
    color: "white"

    Component { id: glowComponent; GlowProminentButton { x: 40; y: 40; text: "Smart Scan"; systemImage: "sparkles" } }
    Component { id: checkComponent; AnimatedCheckbox { x: 20; y: 20; text: "Select all in this category" } }
    Component { id: pillComponent; AppearancePill { x: 20; y: 20 } }
    Component { id: fileIconComponent; FileIcon { width: 32; height: 32 } }

    function near(c, r, g, b, tolerance) {
        return Math.abs(c.r - r) <= tolerance && Math.abs(c.g - g) <= tolerance && Math.abs(c.b - b) <= tolerance
    }

    TestCase {
        name: "Controls"
        when: windowShown

        // Every test starts with reduce motion on, whatever the previous one did.
        function init() { Theme.reduceMotion = true }
        function cleanup() { Theme.reduceMotion = true }

        function test_glowButton() {
            const button = createTemporaryObject(glowComponent, stage)
            let clicked = 0
            button.clicked.connect(() => clicked++)
            // 13-point label padded 18 x 9.
            compare(button.leftPadding, 18)
            compare(button.topPadding, 9)
            compare(button.font.pixelSize, 13)
            // Not breathing: rests at the 0.22 / 7 glow.
            compare(button.breathe, 0)
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => button.hovering)
            // Under reduce motion: no scaling, but the hover glow, at once.
            compare(button.scale, 1)
            compare(button.hoverLevel, 1)
            mouseClick(button)
            compare(clicked, 1)
            // Breathing needs motion.
            button.breathes = true
            verify(!findChild(button, "breatheLoop").running)
            compare(button.breathe, 0)
            // The capsule is filled with the accent gradient: blue on the leading side.
            mouseMove(stage, 1, 1)
            const image = grabImage(button)
            const leading = image.pixel(6, button.height / 2)
            verify(leading.b > 0.8 && leading.r < 0.4, "leading " + leading)
        }

        function test_glowButtonWithMotion() {
            Theme.reduceMotion = false
            const button = createTemporaryObject(glowComponent, stage, { breathes: true })
            tryVerify(() => button.breathe > 0.2, 2000)
            mouseMove(button, button.width / 2, button.height / 2)
            tryCompare(button, "scale", 1.03, 2000)
            mousePress(button)
            tryCompare(button, "scale", 0.97, 2000)
            mouseRelease(button)
            Theme.reduceMotion = true
            compare(button.scale, 1)
        }

        function test_checkbox() {
            const box = createTemporaryObject(checkComponent, stage)
            verify(!box.checked)
            // The label toggles it too.
            mouseClick(box, box.width - 10, box.height / 2)
            verify(box.checked)
            compare(findChild(box, "mark").scale, 1)
            compare(findChild(box, "mark").opacity, 1)
            // A checked box is a solid tint square.
            let image = grabImage(box)
            verify(near(image.pixel(3, box.height / 2 - 5), 0.04, 0.52, 1.0, 0.05), "checked " + image.pixel(3, 3))
            mouseClick(box, 7, box.height / 2)
            verify(!box.checked)
            compare(findChild(box, "mark").scale, 0.3)
            compare(findChild(box, "mark").opacity, 0)
            image = grabImage(box)
            const off = image.pixel(4, box.height / 2 - 4)
            verify(off.r > 0.9 && off.g > 0.9 && off.b > 0.9, "unchecked " + off)
        }

        function test_appearancePill() {
            const pill = createTemporaryObject(pillComponent, stage)
            compare(pill.width, 98)
            compare(pill.height, 28)
            const highlight = findChild(pill, "highlight")
            compare(highlight.x, 5)
            pill.selection = "light"
            compare(highlight.x, 35)  // 30 points per position
            let picked = ""
            pill.picked.connect(mode => picked = mode)
            mouseClick(pill, 5 + 60 + 14, 14)
            compare(pill.selection, "dark")
            compare(picked, "dark")
            compare(highlight.x, 65)
            // Unknown stored text shows System selected.
            pill.selection = "Dark"
            compare(highlight.x, 5)
        }

        function test_appearancePillSlidesWithMotion() {
            Theme.reduceMotion = false
            const pill = createTemporaryObject(pillComponent, stage)
            const highlight = findChild(pill, "highlight")
            mouseClick(pill, 5 + 60 + 14, 14)
            verify(highlight.x < 65)  // slides rather than jumps
            tryCompare(highlight, "x", 65, 3000)
        }

        function test_appearancePillDrivesTheTheme() {
            const pill = createTemporaryObject(pillComponent, stage, { selection: ThemeManager.mode })
            pill.picked.connect(mode => ThemeManager.rawValue = mode)
            mouseClick(pill, 5 + 60 + 14, 14)
            compare(ThemeManager.rawValue, "dark")
            verify(Theme.dark)
            compare(Theme.primary.r, 1)
            mouseClick(pill, 5 + 30 + 14, 14)
            verify(!Theme.dark)
            ThemeManager.rawValue = "system"
        }

        function test_fileIcon() {
            const icon = createTemporaryObject(fileIconComponent, stage, { path: "/nowhere/Report.PDF" })
            compare(icon.path, "/nowhere/Report.PDF")
            const image = grabImage(icon)
            let painted = false
            for (let y = 0; y < 32 && !painted; y += 2)
                for (let x = 0; x < 32 && !painted; x += 2)
                    painted = !near(image.pixel(x, y), 1, 1, 1, 0.02)
            verify(painted, "an icon is drawn")
        }
    }
}
