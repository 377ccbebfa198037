import QtQuick
import QtTest
import Tidvex.Views

// Surfaces, tiles, chips and the press modifier, with reduce motion on (end states at once).
Rectangle {
    id: stage
    width: 400
    height: 300
    color: "white"

    Component { id: tileComponent; IconTile { systemName: "sparkles"; tint: Tint.blue; size: 40; corner: 10 } }
    Component {
        id: cardComponent
        CardSurface {
            padding: 18
            Rectangle { implicitWidth: 100; implicitHeight: 40; color: "transparent" }
        }
    }
    Component { id: chipComponent; StatusChip { label: "Action"; tint: Tint.orange } }
    Component {
        id: pressComponent
        PressableScale {
            x: 50; y: 50
            property int clicks: 0
            Rectangle {
                implicitWidth: 160; implicitHeight: 80; color: "#dddddd"
                MouseArea { anchors.fill: parent; onClicked: parent.parent.parent.parent.clicks++ }
            }
        }
    }

    function near(c, r, g, b, tolerance) {
        return Math.abs(c.r - r) <= tolerance && Math.abs(c.g - g) <= tolerance && Math.abs(c.b - b) <= tolerance
    }

    TestCase {
        name: "Surfaces"
        when: windowShown

        // Every test starts with reduce motion on, whatever the previous one did.
        function init() { Theme.reduceMotion = true }
        function cleanup() { Theme.reduceMotion = true }

        function test_reduceMotionIsOn() {
            verify(Theme.reduceMotion, "CTest runs the views with TIDVEX_REDUCE_MOTION=1")
        }

        function test_iconTile() {
            const tile = createTemporaryObject(tileComponent, stage, { x: 10, y: 10 })
            compare(tile.width, 40)
            const symbol = findChild(tile, "symbol")
            compare(symbol.size, 20.8)
            compare(symbol.font.pixelSize, 21)
            // Without glow: no glows at all, and a flat tint at 0.14 (both stops equal).
            verify(!findChild(tile, "tileGlow").visible)
            verify(!findChild(tile, "symbolGlow").visible)
            const stops = findChild(tile, "tile").colors
            compare(stops[0].a.toFixed(2), "0.14")
            compare(String(stops[0]), String(stops[1]))
            // A corner pixel of the tile: blue at 14 % over white.
            const image = grabImage(tile)
            verify(near(image.pixel(20, 3), 1 - 0.14 * (1 - 0.04), 1 - 0.14 * (1 - 0.52), 1.0, 0.03),
                   "fill " + image.pixel(20, 3))
            // Glow on: at once under reduce motion.
            tile.glow = true
            compare(tile.glowLevel, 1)
            verify(findChild(tile, "tileGlow").visible)
            compare(findChild(tile, "tile").colors[0].a.toFixed(2), "0.30")
        }

        function test_cardSurface() {
            const card = createTemporaryObject(cardComponent, stage, { x: 20, y: 20 })
            compare(card.implicitWidth, 136)
            compare(card.implicitHeight, 76)
            verify(findChild(card, "shadow").visible)
            card.elevation = "flat"
            verify(!findChild(card, "shadow").visible)
            // Opaque control background in the light scheme.
            const image = grabImage(card)
            verify(near(image.pixel(68, 38), 1, 1, 1, 0.01))
            // The content fills the padded area.
            compare(card.contentItem.width, card.width - 36)
        }

        function test_statusChip() {
            const chip = createTemporaryObject(chipComponent, stage, { x: 10, y: 10 })
            verify(!findChild(chip, "symbol").visible)
            compare(findChild(chip, "label").text, "Action")
            compare(chip.implicitWidth, findChild(chip, "label").implicitWidth + 16)
            compare(chip.color.a.toFixed(2), "0.14")
            chip.systemImage = "exclamationmark.triangle.fill"
            verify(findChild(chip, "symbol").visible)
            compare(findChild(chip, "symbol").font.pixelSize, 9)
        }

        function test_pressableScaleUnderReduceMotion() {
            const card = createTemporaryObject(pressComponent, stage, { lift: true })
            const body = findChild(card, "body")
            const shadow = findChild(card, "liftShadow")
            mouseMove(card, 80, 40)
            tryVerify(() => card.hovering)
            // Never scales or rises, but the hover shadow shows.
            compare(body.scale, 1)
            compare(shadow.opacity, 1)
            verify(shadow.visible)
            compare(shadow.blurRadius, 14)
            compare(shadow.offsetY, 6)
            mousePress(card, 80, 40)
            verify(card.pressing)
            compare(body.scale, 1)
            mouseRelease(card, 80, 40)
            verify(!card.pressing)
            // Presses still reach the content's own controls.
            compare(card.clicks, 1)
            mouseMove(stage, 5, 5)
            tryVerify(() => !card.hovering)
            compare(shadow.opacity, 0)
        }

        function test_pressableScaleWithMotion() {
            Theme.reduceMotion = false
            const card = createTemporaryObject(pressComponent, stage, { lift: false, hoverScale: 1.05 })
            const body = findChild(card, "body")
            mouseMove(card, 80, 40)
            tryCompare(body, "scale", 1.05, 2000)
            verify(!findChild(card, "liftShadow").visible)  // no shadow without lift
            mousePress(card, 80, 40)
            tryCompare(body, "scale", 0.97, 2000)
            mouseRelease(card, 80, 40)
            tryCompare(body, "scale", 1.05, 2000)
            Theme.reduceMotion = true
            compare(body.scale, 1)
        }
    }
}
