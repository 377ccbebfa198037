import QtQuick
import Tidvex.Views

// The celebration overlay: every change of `trigger` (either way) fires 90 pieces, as a
// burst from `origin` (a unit point of the view) or as rain across the width, drawn for
// `duration` seconds and cleared 0.1 s later. It never takes clicks and draws nothing under
// reduce motion.
Item {
    id: root
    property bool trigger: false
    property string mode: "burst"
    property point origin: Qt.point(0.5, 0.5)
    property real duration: 2.6
    readonly property bool active: canvas.active
    readonly property alias canvas: canvas

    ConfettiCanvas {
        id: canvas
        anchors.fill: parent
        trigger: root.trigger
        mode: root.mode
        origin: root.origin
        duration: root.duration
        reduceMotion: Theme.reduceMotion
    }
    FrameAnimation {
        running: canvas.active
        onTriggered: canvas.update()
    }
}
