import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Controls.Basic as Basic
import Tidvex.Views

// One child of the current folder in the list: checkbox, icon, name (shortened in the
// middle), a lock for a folder that could not be read, the size, and a chevron on folders.
// A tap on the row opens a folder and selects anything else; the checkbox always selects.
// Right click offers "Reveal in Finder". By keyboard (the checkbox holds the focus), Space
// ticks the row and Return or Right opens a folder. Model roles of SpaceLensChildrenModel.
Item {
    id: row
    required property string nodeId
    required property string name
    required property string path
    required property string sizeText
    required property bool isFolder
    required property bool isAccessDenied
    required property bool isSelected

    signal toggle()
    // `byKey`: the keyboard asked, so the focus should follow into the folder.
    signal drill(bool byKey)
    signal reveal()

    function focusCheckbox() { checkbox.forceActiveFocus(Qt.TabFocusReason) }

    // The keys the checkbox leaves unhandled arrive here.
    Keys.onPressed: (event) => {
        if (row.isFolder && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                             || event.key === Qt.Key_Right) && event.modifiers === Qt.NoModifier) {
            event.accepted = true
            row.drill(true)
        }
    }

    objectName: "row:" + name
    implicitHeight: 28
    Accessible.role: Accessible.ListItem
    Accessible.name: name
    Accessible.description: sizeText

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: row.isFolder ? row.drill(false) : row.toggle()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        AnimatedCheckbox {
            id: checkbox
            objectName: "checkbox"
            tint: Tint.cyan
            text: ""
            checkable: false
            checked: row.isSelected
            Accessible.name: row.name
            onClicked: row.toggle()
        }
        FileIcon {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            path: row.path
        }
        Text {
            id: nameText
            objectName: "name"
            Layout.fillWidth: true
            // The natural width (an elided text's implicit width shrinks with it).
            Layout.maximumWidth: Math.ceil(nameMetrics.advanceWidth) + 1
            TextMetrics {
                id: nameMetrics
                font: nameText.font
                text: row.name
            }
            text: row.name
            textFormat: Text.PlainText
            font.pixelSize: 12  // 12.5 points: pixel sizes are whole
            color: Theme.primary
            maximumLineCount: 1
            elide: Text.ElideMiddle
        }
        Symbol {
            objectName: "lock"
            visible: row.isAccessDenied
            name: "lock.fill"
            size: 9
            color: Tint.orange
            HoverHandler { id: lockHover }
            Basic.ToolTip.visible: lockHover.hovered
            Basic.ToolTip.delay: 800
            Basic.ToolTip.text: qsTranslate("Tidvex", "Access denied")
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "size"
            text: row.sizeText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.secondary
        }
        Symbol {
            objectName: "chevron"
            visible: row.isFolder
            name: "chevron.right"
            size: 9
            font.weight: Font.DemiBold
            color: Theme.tertiary
        }
    }

    ContextMenu {
        id: menu
        objectName: "contextMenu"
        T.Action {
            text: qsTranslate("Tidvex", "Reveal in Finder")
            onTriggered: row.reveal()
        }
    }
}
