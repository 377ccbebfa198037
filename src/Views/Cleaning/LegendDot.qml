import QtQuick
import Tidvex.Views

// One entry of the hero storage bar's legend: an 8-point dot beside the label over the value.
Row {
    id: root
    property color color: Tint.blue
    property string label
    property string value
    spacing: 6

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 8
        height: 8
        radius: 4
        color: root.color
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
        Text {
            text: qsTranslate("Tidvex", root.label)
            font.pixelSize: 11  // 10.5 rounded: pixel sizes are whole numbers
            color: Theme.secondary
        }
        Text {
            text: root.value
            font.pixelSize: 12  // 11.5 rounded
            font.weight: Font.DemiBold
            color: Theme.primary
        }
    }
}
