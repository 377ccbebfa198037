import QtQuick
import Tidvex.Views

// The hero's 10-point storage bar: a faint capsule track, the used part as a blue-to-purple
// capsule, and, when there is junk, an orange capsule (at least 8 wide, its share held at
// 40 %) at the end of the used part, kept inside the bar.
Item {
    id: root
    property real used: 0
    property real total: 0
    property real junk: 0

    readonly property var geometry: ChartMath.storageBar(used, total, junk, width)

    implicitWidth: 300
    implicitHeight: 10

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.withOpacity(Theme.primary, 0.08)
    }
    GradientShape {
        height: parent.height
        width: root.geometry.usedWidth
        cornerRadius: height / 2
        start: Qt.point(0, 0.5)
        end: Qt.point(1, 0.5)
        colors: [Tint.blue, Tint.purple]
    }
    Rectangle {
        objectName: "junk"
        visible: root.geometry.junkFraction > 0
        x: root.geometry.junkOffset
        width: root.geometry.junkWidth
        height: parent.height
        radius: height / 2
        color: Theme.withOpacity(Tint.orange, 0.85)
    }
}
