import QtQuick
import Tidvex.Views

// A small tinted capsule label: an optional symbol (9, bold) and the label (11, semibold),
// shown verbatim, on the tint at opacity 0.14.
Rectangle {
    id: root
    property string label
    property string systemImage: ""
    property color tint: Tint.blue

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 6
    radius: height / 2
    color: Theme.withOpacity(tint, 0.14)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Symbol {
            objectName: "symbol"
            visible: root.systemImage !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: root.systemImage
            size: 9
            color: root.tint
        }
        Text {
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: root.tint
        }
    }
}
