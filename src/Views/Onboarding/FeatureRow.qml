import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// One feature of the mission page: a tinted icon tile, the title and a description that
// wraps, on a faint rounded card. Title and description are shown as given.
Rectangle {
    id: root
    property string systemImage
    property color tint: Tint.blue
    property string title
    property string body_

    implicitHeight: row.implicitHeight + 28
    implicitWidth: row.implicitWidth + 28
    radius: 10
    color: Theme.withOpacity(Theme.primary, 0.04)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 14
        spacing: 14
        IconTile {
            Layout.alignment: Qt.AlignTop
            systemName: root.systemImage
            tint: root.tint
            size: 36
            corner: 9
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Text {
                objectName: "featureBody"
                Layout.fillWidth: true
                text: root.body_
                textFormat: Text.PlainText
                font.pixelSize: 13  // 12.5 rounded
                wrapMode: Text.WordWrap
                color: Theme.secondary
            }
        }
    }
}
