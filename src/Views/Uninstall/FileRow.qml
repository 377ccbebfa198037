import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Tidvex.Views

// One found file: a checkbox row (a click anywhere on it flips the selection) with the
// file's icon, name and full path, and, while the pointer is over it or the keyboard is in
// it, a reveal button and a remove button; the size at the end once it is known. The remove
// button asks first.
Item {
    id: row
    property string name
    property string path
    property bool selected: false
    property bool sizeKnown: false
    property string sizeText
    property bool isHovering: hoverHandler.hovered
    // The keyboard focus while it is in the row (its checkbox or a button), else null. While
    // it is, Tab can reach the buttons; they come out when the focus came from the keys, so
    // a click on the checkbox does not leave them out once the pointer has gone.
    readonly property var focusedChild: {
        const item = Window.activeFocusItem
        for (let p = item; p; p = p.parent)
            if (p === row)
                return item
        return null
    }
    readonly property bool buttonsShown: isHovering || (focusedChild !== null && focusedChild.visualFocus === true)
    property bool showConfirmation: false
    // "Remove %@?" filled with the file name.
    property string confirmationTitle

    signal toggled(bool selected)
    signal revealRequested()
    signal removeConfirmed()

    implicitHeight: content.implicitHeight + 4
    scale: isHovering && !Theme.reduceMotion ? 1.01 : 1
    Behavior on scale {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: MotionTokens.snappy }
    }

    HoverHandler { id: hoverHandler }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: row.isHovering ? Theme.withOpacity(Theme.primary, 0.06) : "transparent"
        Behavior on color {
            enabled: !Theme.reduceMotion
            MotionColorAnimation { motion: MotionTokens.snappy }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.toggled(!row.selected)
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        spacing: 8

        AnimatedCheckbox {
            id: checkbox
            objectName: "fileCheckbox"
            tint: Tint.blue
            checked: row.selected
            onToggled: {
                row.toggled(checked)
                checked = Qt.binding(function() { return row.selected })
            }
        }
        FileIcon {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            path: row.path
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: row.name
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.primary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                Layout.fillWidth: true
                text: row.path
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: Theme.tertiary
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
        }
        Repeater {
            model: [{ key: "reveal", symbol: "folder", help: QT_TRANSLATE_NOOP("Tidvex", "Reveal in Finder") },
                    { key: "remove", symbol: "trash", help: QT_TRANSLATE_NOOP("Tidvex", "Remove this file") }]
            delegate: Basic.AbstractButton {
                id: fileButton
                required property var modelData
                objectName: modelData.key + "FileButton"
                implicitWidth: 20
                implicitHeight: 20
                hoverEnabled: true
                enabled: row.isHovering || row.focusedChild !== null
                opacity: row.buttonsShown ? 1 : 0
                scale: row.buttonsShown || Theme.reduceMotion ? 1 : 0.8
                Behavior on opacity {
                    enabled: !Theme.reduceMotion
                    MotionAnimation { motion: MotionTokens.snappy }
                }
                Behavior on scale {
                    enabled: !Theme.reduceMotion
                    MotionAnimation { motion: MotionTokens.snappy }
                }
                contentItem: Symbol {
                    name: modelData.symbol
                    size: 12
                    color: modelData.key === "remove" ? Theme.systemRed : Theme.secondary
                }
                background: null
                FocusRing {
                    shown: fileButton.visualFocus
                    cornerRadius: 4
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.delay: 800
                Basic.ToolTip.text: qsTranslate("Tidvex", modelData.help)
                onClicked: {
                    if (modelData.key === "reveal")
                        row.revealRequested()
                    else
                        row.showConfirmation = true
                }
            }
        }
        Text {
            objectName: "sizeText"
            visible: row.sizeKnown
            text: row.sizeText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.secondary
        }
    }

    onShowConfirmationChanged: if (showConfirmation) confirmation.open()
    AlertPanel {
        id: confirmation
        objectName: "removeConfirmation"
        title: row.confirmationTitle
        // The removal moves the file to the Trash; only a file that needs administrator
        // rights is deleted for good.
        message: qsTranslate("Tidvex", "This will move this file to the Trash. A file that needs administrator rights to remove is deleted permanently.")
        buttons: [{ text: QT_TRANSLATE_NOOP("Tidvex", "Cancel"), role: "cancel" }, { text: QT_TRANSLATE_NOOP("Tidvex", "Remove"), role: "destructive" }]
        onButtonClicked: function(role) {
            row.showConfirmation = false
            if (role === "destructive")
                row.removeConfirmed()
        }
    }
}
