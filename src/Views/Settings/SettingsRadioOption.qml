import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tidvex.Views

// One option of a radio group: the round mark, then the title over a caption line. `checked`
// shows the stored choice; a click or Space emits clicked() and the owner stores it. Tab
// reaches the group at its checked option; the arrow keys choose the option before or after.
T.AbstractButton {
    id: option
    property string title
    property string detail

    // The keys take the chosen option's place in the Tab chain, as in any radio group.
    focusPolicy: checked ? Qt.StrongFocus : Qt.ClickFocus
    Keys.onUpPressed: chooseNeighbour(-1)
    Keys.onLeftPressed: chooseNeighbour(-1)
    Keys.onDownPressed: chooseNeighbour(1)
    Keys.onRightPressed: chooseNeighbour(1)
    function chooseNeighbour(step) {
        const group = []
        for (let i = 0; i < parent.children.length; ++i) {
            const item = parent.children[i]
            if (item.chooseNeighbour !== undefined && item.visible && item.enabled)
                group.push(item)
        }
        const next = group[group.indexOf(option) + step]
        if (!next)
            return
        next.forceActiveFocus(Qt.TabFocusReason)
        next.clicked()
    }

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
            color: option.checked ? SettingsThemeViewModel.accent : (SettingsThemeViewModel.dark ? Qt.rgba(1, 1, 1, 0.12) : "white")
            border.width: option.checked ? 0 : 0.5
            border.color: Theme.withOpacity(SettingsThemeViewModel.primary, 0.3)
            Rectangle {
                visible: option.checked
                anchors.centerIn: parent
                width: 6
                height: 6
                radius: 3
                color: "white"
            }
            FocusRing {
                shown: option.visualFocus
                cornerRadius: 7.5
                ringColor: SettingsThemeViewModel.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                text: option.title
                color: SettingsThemeViewModel.primary
                font.pixelSize: 13
                textFormat: Text.PlainText
            }
            CaptionText {
                text: option.detail
            }
        }
    }
}
