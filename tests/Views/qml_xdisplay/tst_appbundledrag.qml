import QtQuick
import QtTest
import Tidvex.Views

// Dragging the application icon onto a drop target hands it the program's file URL. Runs on
// a virtual X display: the offscreen platform has no drag and drop.
Rectangle {
    id: stage
    width: 500
    height: 300
    color: "white"

    Component { id: handleComponent; AppBundleDragHandle { x: 10; y: 10 } }
    property Item handle: null
    // Set by a test: the handle goes away while the drag is under way, as when a grant
    // closes the permission sheet.
    property bool destroyDuringDrag: false
    DropArea {
        id: drop
        x: 300; y: 50; width: 150; height: 150
        property var urls: []
        property int drops: 0
        onDropped: (event) => {
            urls = event.urls.map(String)
            drops++
            event.accept(Qt.CopyAction)
        }
    }
    // The drag runs its own event loop; this timer moves the pointer over the target while
    // it runs, and lets go once the target has seen the drag enter.
    Timer {
        id: pointer
        interval: 50
        repeat: true
        onTriggered: {
            if (drop.containsDrag && stage.destroyDuringDrag && stage.handle) {
                stage.handle.destroy()
            } else if (drop.containsDrag && !stage.handle) {
                test.mouseRelease(stage, 380, 130)
                stop()
            } else if (drop.containsDrag && !stage.destroyDuringDrag) {
                test.mouseRelease(stage, 380, 130)
                stop()
            } else {
                test.mouseMove(stage, 370 + (++ticks % 2) * 10, 125)
            }
        }
        property int ticks: 0
    }

    TestCase {
        id: test
        name: "AppBundleDrag"
        when: windowShown

        function init() {
            drop.drops = 0
            drop.urls = []
            pointer.ticks = 0
            stage.destroyDuringDrag = false
            stage.handle = handleComponent.createObject(stage)
        }

        function dragFromHandle() {
            mousePress(stage.handle, 60, 60)
            pointer.start()
            mouseMove(stage.handle, 70, 70)
            mouseMove(stage.handle, 90, 90)
            mouseMove(stage.handle, 120, 100)
        }

        function test_dropReceivesTheFileUrl() {
            const expected = stage.handle.source.url.toString()
            dragFromHandle()
            tryCompare(drop, "drops", 1, 10000)
            compare(drop.urls, [expected])
            verify(expected.startsWith("file:///"))
            stage.handle.destroy()
        }

        function test_handleDestroyedDuringTheDrag() {
            const expected = stage.handle.source.url.toString()
            stage.destroyDuringDrag = true
            dragFromHandle()
            tryCompare(drop, "drops", 1, 10000)
            verify(stage.handle === null)
            compare(drop.urls, [expected])
        }
    }
}
