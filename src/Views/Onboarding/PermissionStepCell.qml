import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tidvex.Views

// One numbered step of the permission sheet's request body.
Item {
    id: cell
    property int number
    property string title
    property string caption
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.alignment: Qt.AlignTop
    implicitHeight: cellRow.implicitHeight + 20
    RowLayout {
        id: cellRow
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 8
        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 18
            height: 18
            radius: 9
            color: Tint.blue
            Text {
                anchors.centerIn: parent
                text: Localized.format("%lld", [cell.number])
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Bold
                color: "white"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 1
            Text {
                Layout.fillWidth: true
                text: cell.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Text {
                Layout.fillWidth: true
                text: cell.caption
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 10
                color: Theme.secondary
            }
        }
    }
}
