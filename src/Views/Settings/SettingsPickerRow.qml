import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Layouts
import Tidvex.Views

// A labelled pop-up picker over a list of titles. `currentIndex` shows the stored choice;
// choosing an entry (the shown one included) emits activated(index).
SettingsRow {
    id: row
    property alias text: label.text
    property var titles: []
    property int currentIndex: 0
    property alias comboBox: combo
    signal activated(int index)

    Text {
        id: label
        Layout.fillWidth: true
        color: SettingsTheme.primary
        font.pixelSize: 13
        textFormat: Text.PlainText
    }
    C.ComboBox {
        id: combo
        objectName: row.objectName + "ComboBox"
        model: row.titles
        currentIndex: row.currentIndex
        implicitHeight: 24
        topPadding: 0
        bottomPadding: 0
        leftPadding: 10
        rightPadding: 24
        implicitWidth: Math.max(150, implicitContentWidth + 40)
        font.pixelSize: 13
        Accessible.name: label.text
        onActivated: index => {
            currentIndex = Qt.binding(() => row.currentIndex)
            row.activated(index)
        }
        palette.button: SettingsTheme.dark ? Qt.rgba(1, 1, 1, 0.12) : "white"
        palette.buttonText: SettingsTheme.primary
        palette.text: SettingsTheme.primary
        palette.windowText: SettingsTheme.primary
        palette.base: SettingsTheme.dark ? "#2a2a2c" : "white"
        palette.window: SettingsTheme.dark ? "#2a2a2c" : "white"
        palette.highlight: SettingsTheme.accent
        palette.highlightedText: "white"
        palette.light: SettingsTheme.dark ? "#3a3a3c" : "#f2f2f2"
        palette.mid: Theme.withOpacity(SettingsTheme.primary, 0.2)
        palette.dark: SettingsTheme.primary
        background: Rectangle {
            radius: 5
            color: combo.palette.button
            border.width: 0.5
            border.color: Theme.withOpacity(SettingsTheme.primary, 0.2)
        }
        indicator: Symbol {
            x: combo.width - width - 6
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.up.chevron.down"
            size: 12
            color: SettingsTheme.secondary
        }
    }
}
