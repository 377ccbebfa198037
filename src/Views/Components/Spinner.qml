import QtQuick
import Tidvex.Views

// The indeterminate progress indicator: a three-quarter ring turning once a second. It keeps
// turning under reduce motion, as the platform's own spinner does: it is a progress signal,
// not decoration; it stops only while no window is on screen. `size` 32 is the large
// control size.
Item {
    id: root
    property real size: 32
    property bool running: visible

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.ProgressBar

    ArcShape {
        id: ring
        anchors.fill: parent
        trimFrom: 0
        trimTo: 0.75
        lineWidth: Math.max(2, root.size / 10)
        roundCap: true
        color: Theme.secondary
        RotationAnimator on rotation {
            objectName: "spinLoop"
            running: root.running && Theme.windowShown
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
