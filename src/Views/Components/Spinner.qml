import QtQuick
import Tidvex.Views

// The indeterminate progress indicator: a three-quarter ring turning once a second. It keeps
// turning under reduce motion, as the platform's own spinner does: it is a progress signal,
// not decoration. `size` 32 is the large control size.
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
            running: root.running
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
