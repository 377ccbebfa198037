import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// One option of a radio group: the round mark, then the title over a caption line.
Item {
    id: option
    property string title
    property string detail
    property bool checked: false
    signal clicked()

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight
    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.checked: checked

    RowLayout {
        id: layout
        width: parent.width
        spacing: 6
        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            width: 15
            height: 15
            radius: 7.5
            color: option.checked ? SettingsTheme.accent : (SettingsTheme.dark ? Qt.rgba(1, 1, 1, 0.12) : "white")
            border.width: option.checked ? 0 : 0.5
            border.color: Theme.withOpacity(SettingsTheme.primary, 0.3)
            Rectangle {
                visible: option.checked
                anchors.centerIn: parent
                width: 6
                height: 6
                radius: 3
                color: "white"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                text: option.title
                color: SettingsTheme.primary
                font.pixelSize: 13
                textFormat: Text.PlainText
            }
            CaptionText {
                text: option.detail
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: option.clicked()
    }
}
