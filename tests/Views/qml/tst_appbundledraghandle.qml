import QtQuick
import QtTest
import Tidvex.Views

// The draggable application icon, with reduce motion on: its hover look still animates.
Rectangle {
    id: stage
    width: 300
    height: 300
    color: "white"

    Component { id: handleComponent; AppBundleDragHandle { x: 40; y: 40 } }

    TestCase {
        name: "AppBundleDragHandle"
        when: windowShown

        function init() { Theme.reduceMotion = true }

        function test_layoutCaptionAndDragSource() {
            const handle = createTemporaryObject(handleComponent, stage)
            const tile = findChild(handle, "tile")
            compare(tile.width, 84)
            compare(tile.height, 84)
            // 12 points of padding round the tile and the caption, 8 between them.
            compare(tile.mapToItem(handle, 0, 0).y, 12)
            const caption = findChild(handle, "appName").mapToItem(handle, 0, 0)
            compare(caption.y, 12 + 84 + 8)
            compare(findChild(handle, "appName").text, "Tidvex.app")
            // The drag carries a local file: the desktop entry or the executable.
            verify(handle.source.url.toString().startsWith("file:///"))
            verify(handle.source.suggestedName.length > 0)
        }

        function test_hoverAnimatesEvenUnderReduceMotion() {
            const handle = createTemporaryObject(handleComponent, stage)
            const icon = findChild(handle, "icon")
            const fill = findChild(handle, "tileFill")
            const restAlpha = fill.color.a
            verify(!findChild(handle, "hoverOutline").visible)
            verify(findChild(handle, "restOutline").visible)

            mouseMove(handle, handle.width / 2, handle.height / 2)
            tryVerify(() => handle.hovering)
            // Part way through the 0.18 s ease-out, not at once.
            verify(handle.level < 1)
            tryCompare(handle, "level", 1)
            compare(icon.scale, 1.04)
            fuzzyCompare(fill.color.a, restAlpha / 0.06 * 0.1, 0.01)
            verify(findChild(handle, "hoverOutline").visible)
            verify(!findChild(handle, "restOutline").visible)

            mouseMove(stage, 5, 5)
            tryCompare(handle, "level", 0)
            compare(icon.scale, 1)
        }
    }
}
