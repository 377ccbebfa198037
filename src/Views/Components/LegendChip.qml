import QtQuick
import Tidvex.Views

// A legend entry: a 10-point rounded square of the colour, then the label (a localisation
// key, 10.5, secondary) above the value (12, semibold, shown verbatim).
Row {
    id: root
    property color color: Tint.blue
    property string label
    property string value

    spacing: 7
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 3
        color: root.color
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
        Text {
            text: qsTranslate("Tidvex", root.label)
            textFormat: Text.PlainText
            font.pixelSize: 11  // 10.5 rounded: pixel sizes are whole numbers
            color: Theme.secondary
        }
        Text {
            text: root.value
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.primary
        }
    }
}
