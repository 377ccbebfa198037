import QtQuick
import Tidvex.Views

// The 9-point progress bar of the scanning and cleaning heroes: a faint track, a capsule
// fill of at least 8 points, and, with motion on, a light band sweeping across the filled
// part every 1.8 s.
Item {
    id: root
    property real progress: 0
    property color tint: Tint.blue
    // Off when the caller eases `progress` itself, so the fill is never behind it.
    property bool animated: true
    readonly property real fillWidth: ChartMath.progressFillWidth(progress, width)

    implicitHeight: 9

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.withOpacity(Theme.primary, 0.08)
    }
    Rectangle {
        id: fill
        objectName: "progressFill"
        height: parent.height
        width: root.fillWidth
        radius: height / 2
        clip: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.tint }
            GradientStop { position: 1; color: Theme.withOpacity(root.tint, 0.7) }
        }
        Behavior on width {
            enabled: root.animated && !Theme.reduceMotion
            NumberAnimation { duration: 350; easing.type: Easing.OutQuad }
        }
        Rectangle {
            id: band
            visible: !Theme.reduceMotion
            width: 56
            height: parent.height
            property real phase: 0
            x: (root.width + 56) * phase - 56
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.35) }
                GradientStop { position: 1; color: "transparent" }
            }
            NumberAnimation on phase {
                running: band.visible && root.visible && Theme.windowShown
                from: 0; to: 1; duration: 1800; loops: Animation.Infinite
            }
        }
    }
}
