import QtQuick
import Tidvex.Views

// The sidebar footer's status dot: an 8-point dot of the tint with a soft glow, over a
// steady halo, or, while pulsing (and motion is allowed), a ring that grows from 0.8 to
// 1.6 times while fading from 0.6 to 0, every 1.4 s.
Item {
    id: root
    property color tint: Tint.green
    property bool isPulsing: false
    readonly property bool animating: isPulsing && !Theme.reduceMotion
    // The ring's phase: 0 at rest (small, visible), 1 grown and faded.
    readonly property real pulse: pulseLoop.value

    implicitWidth: 18
    implicitHeight: 18

    Rectangle {
        objectName: "halo"
        visible: !root.animating
        anchors.centerIn: parent
        width: 16
        height: 16
        radius: 8
        color: Theme.withOpacity(root.tint, 0.2)
    }
    Rectangle {
        objectName: "ring"
        visible: root.animating
        anchors.centerIn: parent
        width: 18
        height: 18
        radius: 9
        color: "transparent"
        border.width: 2
        border.color: Theme.withOpacity(root.tint, 0.6 * (1 - root.pulse))
        scale: 0.8 + 0.8 * root.pulse
    }
    // The ring stands small and visible while the window is not in use.
    AmbientLoop {
        id: pulseLoop
        objectName: "pulseLoop"
        running: root.animating && root.visible && Theme.ambientMotion
        duration: 1400
        easing.type: Easing.OutQuad
    }
    Rectangle {
        anchors.centerIn: parent
        width: 12
        height: 12
        radius: 6
        color: Theme.withOpacity(root.tint, 0.3)
    }
    Rectangle {
        objectName: "dot"
        anchors.centerIn: parent
        width: 8
        height: 8
        radius: 4
        color: root.tint
    }
}
