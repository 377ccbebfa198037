import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tidvex.Views

// One orphan of the list: a pink checkbox whose label is the file's icon, its name over
// its full path (middle-truncated), and its size once measured; a faint highlight under
// the pointer; and a context menu to reveal, copy, always ignore or delete it for good.
Item {
    id: row
    required property int index
    required property string path
    required property string name
    required property bool selected
    required property bool hasSize
    required property string sizeText

    signal toggled(bool checked)
    signal revealRequested()
    signal copyPathRequested()
    signal ignoreRequested()
    signal removeRequested()

    readonly property bool hovering: hover.hovered

    implicitHeight: content.implicitHeight + 4

    Rectangle {
        objectName: "hoverBackground"
        anchors.fill: parent
        radius: 6
        color: row.hovering ? Theme.withOpacity(Theme.primary, 0.06) : "transparent"
        Behavior on color {
            enabled: !Theme.reduceMotion
            MotionColorAnimation { motion: MotionTokens.snappy }
        }
    }

    HoverHandler { id: hover }

    AnimatedCheckbox {
        id: content
        objectName: "checkbox"
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        tint: Tint.pink
        checked: row.selected
        onToggled: row.toggled(checked)
        implicitHeight: label.implicitHeight

        // Leaves room for the box drawn by the checkbox.
        leftPadding: 15 + spacing

        contentItem: RowLayout {
            id: label
            spacing: 8

            FileIcon {
                path: row.path
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text {
                    objectName: "nameText"
                    text: row.name
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Theme.primary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "pathText"
                    text: row.path
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: Theme.tertiary
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    Layout.fillWidth: true
                }
            }
            Text {
                objectName: "sizeText"
                visible: row.hasSize
                text: row.sizeText
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.secondary
            }
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }

    Menu {
        id: menu
        objectName: "contextMenu"
        MenuItem {
            text: qsTranslate("Tidvex", "Reveal in Finder")
            onTriggered: row.revealRequested()
        }
        MenuItem {
            text: qsTranslate("Tidvex", "Copy Path")
            onTriggered: row.copyPathRequested()
        }
        MenuSeparator {}
        MenuItem {
            text: qsTranslate("Tidvex", "Always Ignore")
            onTriggered: row.ignoreRequested()
        }
        MenuItem {
            objectName: "deletePermanently"
            // The removal is permanent, so the label says so; destructive, so it is red.
            text: qsTranslate("Tidvex", "Delete Permanently")
            palette.text: Theme.systemRed
            palette.windowText: Theme.systemRed
            onTriggered: row.removeRequested()
        }
    }
}
