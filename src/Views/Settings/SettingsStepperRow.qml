import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// A labelled stepper: the label shows the value; the two halves step it down and up
// (disabled at the ends of the range). Tab reaches the stepper, and the arrow keys step it.
SettingsRow {
    id: row
    property alias text: label.text
    property bool canDecrease: true
    property bool canIncrease: true
    signal stepped(int direction)

    Text {
        id: label
        Layout.fillWidth: true
        color: SettingsThemeViewModel.primary
        font.pixelSize: 13
        textFormat: Text.PlainText
    }
    Rectangle {
        id: stepper
        objectName: row.objectName + "Stepper"
        implicitWidth: 48
        implicitHeight: 22
        radius: 5
        // A click on a half leaves the focus where it was, so the focus here came from the keys.
        activeFocusOnTab: true
        Keys.onUpPressed: if (row.canIncrease) row.stepped(1)
        Keys.onRightPressed: if (row.canIncrease) row.stepped(1)
        Keys.onDownPressed: if (row.canDecrease) row.stepped(-1)
        Keys.onLeftPressed: if (row.canDecrease) row.stepped(-1)
        color: SettingsThemeViewModel.dark ? Qt.rgba(1, 1, 1, 0.12) : "white"
        border.width: 0.5
        border.color: Theme.withOpacity(SettingsThemeViewModel.primary, 0.2)

        Row {
            anchors.fill: parent
            Repeater {
                model: [ { direction: -1, glyph: "−", name: QT_TRANSLATE_NOOP("Tidvex", "Decrease") }, { direction: 1, glyph: "+", name: QT_TRANSLATE_NOOP("Tidvex", "Increase") } ]
                delegate: Item {
                    id: half
                    required property var modelData
                    readonly property bool active: modelData.direction < 0 ? row.canDecrease : row.canIncrease
                    objectName: row.objectName + (modelData.direction < 0 ? "Decrease" : "Increase")
                    width: 24
                    height: 22
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTranslate("Tidvex", modelData.name)
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: 4
                        color: area.pressed && half.active ? Theme.withOpacity(SettingsThemeViewModel.primary, 0.15) : "transparent"
                    }
                    Text {
                        anchors.centerIn: parent
                        text: half.modelData.glyph
                        font.pixelSize: 14
                        color: half.active ? SettingsThemeViewModel.primary : SettingsThemeViewModel.tertiary
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        enabled: half.active
                        onClicked: row.stepped(half.modelData.direction)
                    }
                }
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 0.5
            height: parent.height - 8
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.withOpacity(SettingsThemeViewModel.primary, 0.2)
        }
        FocusRing {
            shown: stepper.activeFocus
            cornerRadius: 5
            ringColor: SettingsThemeViewModel.accent
        }
    }
}
