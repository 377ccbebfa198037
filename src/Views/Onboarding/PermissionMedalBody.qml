import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tidvex.Views

// The granted and relaunch bodies: the medal, "Access granted" and a line of detail.
Item {
    id: body
    property string detail
    property real detailWidth: 0
    implicitHeight: medalColumn.implicitHeight + 56
    ColumnLayout {
        id: medalColumn
        anchors.horizontalCenter: parent.horizontalCenter
        y: 28
        spacing: 10
        SuccessMedal {
            Layout.alignment: Qt.AlignHCenter
            tint: Tint.green
            size: 72
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTranslate("Tidvex", "Access granted")
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.Bold
            color: Theme.primary
        }
        Text {
            objectName: "medalDetail"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: body.detailWidth > 0 ? body.detailWidth : -1
            text: body.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
            color: Theme.secondary
        }
    }
}
