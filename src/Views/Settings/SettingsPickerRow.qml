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

    // The widest title, so the menu never cuts an entry.
    readonly property real widestTitle: {
        let widest = 0
        for (let i = 0; i < row.titles.length; ++i)
            widest = Math.max(widest, titleMetrics.advanceWidth(row.titles[i]))
        return widest
    }
    FontMetrics { id: titleMetrics; font.pixelSize: 13 }

    // A long label wraps: the picker keeps the width of its widest title.
    Text {
        id: label
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: SettingsThemeViewModel.primary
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
        // Wide enough for every title, so the chosen one is never cut: the box's paddings
        // (10 + 24) and those of the field inside it.
        implicitWidth: Math.max(150, Math.ceil(row.widestTitle) + leftPadding + rightPadding
                                     + contentItem.leftPadding + contentItem.rightPadding + 1)
        Layout.minimumWidth: implicitWidth
        font.pixelSize: 13
        Accessible.name: label.text
        // Entry padding (10 + 10) and the list's margins.
        popup.width: Math.max(combo.width, Math.ceil(row.widestTitle) + 32)
        onActivated: index => {
            currentIndex = Qt.binding(() => row.currentIndex)
            row.activated(index)
        }
        palette.button: SettingsThemeViewModel.dark ? Qt.rgba(1, 1, 1, 0.12) : "white"
        palette.buttonText: SettingsThemeViewModel.primary
        palette.text: SettingsThemeViewModel.primary
        palette.windowText: SettingsThemeViewModel.primary
        palette.base: SettingsThemeViewModel.dark ? "#2a2a2c" : "white"
        palette.window: SettingsThemeViewModel.dark ? "#2a2a2c" : "white"
        palette.highlight: SettingsThemeViewModel.accent
        palette.highlightedText: "white"
        palette.light: SettingsThemeViewModel.dark ? "#3a3a3c" : "#f2f2f2"
        palette.mid: Theme.withOpacity(SettingsThemeViewModel.primary, 0.2)
        palette.dark: SettingsThemeViewModel.primary
        background: Rectangle {
            radius: 5
            color: combo.palette.button
            border.width: 0.5
            border.color: Theme.withOpacity(SettingsThemeViewModel.primary, 0.2)
            FocusRing {
                shown: combo.visualFocus
                cornerRadius: 5
                ringColor: SettingsThemeViewModel.accent
            }
        }
        // The entry under the pointer or the arrow keys: white on the accent, the others in
        // the primary colour on the menu.
        delegate: C.ItemDelegate {
            id: entry
            required property int index
            required property var modelData
            objectName: "pickerEntry" + index
            width: ListView.view ? ListView.view.width : implicitWidth
            text: modelData
            font.pixelSize: 13
            // The menu's list follows the combo box's highlighted entry.
            highlighted: ListView.isCurrentItem
            leftPadding: 10
            contentItem: Text {
                text: entry.text
                font: entry.font
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                color: entry.highlighted ? "white" : SettingsThemeViewModel.primary
            }
            background: Rectangle {
                radius: 4
                // A shade darker than the accent, so the white label stands out clearly.
                color: entry.highlighted ? Qt.darker(SettingsThemeViewModel.accent, 1.25) : "transparent"
            }
        }
        indicator: Symbol {
            x: combo.width - width - 6
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.up.chevron.down"
            size: 12
            color: SettingsThemeViewModel.secondary
        }
    }
}
