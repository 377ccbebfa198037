import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// A labelled switch. `checked` shows the stored value; a click emits toggled(newValue) and
// the owner stores it (the switch then follows the stored value, so a refused change flips
// back).
SettingsRow {
    id: row
    property alias text: label.text
    property bool checked: false
    property alias switchItem: toggle
    signal toggled(bool on)

    Text {
        id: label
        Layout.fillWidth: true
        color: SettingsThemeViewModel.primary
        font.pixelSize: 13
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
    SettingsSwitch {
        id: toggle
        objectName: row.objectName + "Switch"
        text: label.text
        checked: row.checked
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => row.checked)
            row.toggled(wanted)
        }
    }
}
