import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tidvex.Views

// The request body of the permission sheet: the grant row, the three steps, the status
// row with its troubleshooting panel, and the list of blocked paths.
ColumnLayout {
    id: request
    required property PermissionSheetViewModel viewModel
    // Set by the sheet: it has come on screen, the status dot may breathe, motion is reduced.
    property bool appeared: false
    property bool pulse: false
    property bool reduceMotion: false
    // The troubleshooting panel is open.
    property bool showAdvanced: false

    opacity: request.appeared ? 1 : 0
    Behavior on opacity {
        enabled: !request.reduceMotion
        MotionAnimation { motion: MotionTokens.easeOut(0.4) }
    }
    spacing: 18

    // Grant row: the icon to drag, or the button that opens the settings.
    RowLayout {
        id: grantRow
        Layout.fillWidth: true
        spacing: 14
        AppBundleDragHandle {
            objectName: "dragHandle"
            Layout.alignment: Qt.AlignVCenter
        }
        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 1
            implicitHeight: Math.min(110, grantRow.height)
            color: Theme.withOpacity(Theme.primary, 0.12)
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 8
            ProminentButton {
                objectName: "openSettingsButton"
                Layout.fillWidth: true
                text: qsTranslate("Tidvex", "Open Settings & reveal Tidvex")
                topPadding: 8
                bottomPadding: 8
                implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
                contentItem: Item {
                    implicitWidth: openLabel.implicitWidth
                    implicitHeight: openLabel.implicitHeight
                    Row {
                        id: openLabel
                        anchors.centerIn: parent
                        spacing: 6
                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "gear"
                            size: 14
                            color: "white"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTranslate("Tidvex", "Open Settings & reveal Tidvex")
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                    }
                }
                onClicked: request.viewModel.openSettings()
            }
            Text {
                Layout.fillWidth: true
                text: qsTranslate("Tidvex", "Or drag the icon on the left straight into Settings.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 11
                color: Theme.tertiary
            }
        }
    }

    // Steps row
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: stepsRow.implicitHeight + 8
        radius: 10
        color: Theme.withOpacity(Theme.primary, 0.04)
        RowLayout {
            id: stepsRow
            x: 0
            y: 4
            width: parent.width
            spacing: 0
            PermissionStepCell {
                number: 1
                title: qsTranslate("Tidvex", "Turn on Tidvex")
                caption: qsTranslate("Tidvex", "Toggle the row that appears.")
            }
            PermissionStepDivider {}
            PermissionStepCell {
                number: 2
                title: qsTranslate("Tidvex", "Authenticate")
                caption: qsTranslate("Tidvex", "Touch ID or password.")
            }
            PermissionStepDivider {}
            PermissionStepCell {
                number: 3
                title: qsTranslate("Tidvex", "Done")
                caption: qsTranslate("Tidvex", "We auto-retry — no need to come back.")
            }
        }
    }

    // Status row
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Item {
            id: statusDot
            objectName: "statusDot"
            implicitWidth: 10
            implicitHeight: 10
            readonly property real level: breathLoop.value
            // Rests while the window is not in use.
            AmbientLoop {
                id: breathLoop
                running: request.pulse && !request.reduceMotion && Theme.ambientMotion
                reverses: true
                duration: 1400
                easing.type: Easing.InOutQuad
            }
            Rectangle {
                anchors.fill: parent
                radius: 5
                color: "transparent"
                border.width: 1.5
                border.color: Theme.withOpacity(Tint.blue, 0.3)
            }
            Rectangle {
                objectName: "dot"
                anchors.centerIn: parent
                width: 6
                height: 6
                radius: 3
                color: Tint.blue
                scale: 0.8 + 0.6 * parent.level
                opacity: 1 - 0.6 * parent.level
            }
        }
        Text {
            text: qsTranslate("Tidvex", "Watching for permission change…")
            textFormat: Text.PlainText
            font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
            color: Theme.secondary
        }
        Item { Layout.fillWidth: true }
        LinkButton {
            objectName: "helpToggle"
            text: request.showAdvanced ? qsTranslate("Tidvex", "Hide help")
                                    : qsTranslate("Tidvex", "Tidvex not in the list?")
            onClicked: request.showAdvanced = !request.showAdvanced
        }
    }

    // Troubleshooting panel: slides down from the top edge and fades.
    Item {
        id: advancedSlot
        objectName: "advancedPanel"
        Layout.fillWidth: true
        readonly property real level: request.showAdvanced ? 1 : 0
        property real shownLevel: level
        Behavior on shownLevel {
            enabled: !request.reduceMotion
            NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
        }
        // The layout's spacing counts only while the panel is there.
        visible: shownLevel > 0
        Layout.preferredHeight: advancedPanel.implicitHeight * shownLevel
        clip: true
        Rectangle {
            id: advancedPanel
            width: parent.width
            implicitHeight: advancedColumn.implicitHeight + 24
            y: -(1 - advancedSlot.shownLevel) * implicitHeight
            opacity: advancedSlot.shownLevel
            radius: 10
            color: Theme.withOpacity(Theme.primary, 0.04)
            border.width: 0.5
            border.color: Theme.withOpacity(Theme.primary, 0.06)
            ColumnLayout {
                id: advancedColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10
                Text {
                    text: qsTranslate("Tidvex", "Try this if Tidvex doesn't appear:")
                    textFormat: Text.PlainText
                    font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
                    font.weight: Font.DemiBold
                    color: Theme.secondary
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    PermissionAdvancedButton {
                        objectName: "revealAppButton"
                        symbol: "folder.badge.gearshape"
                        title: qsTranslate("Tidvex", "Reveal app")
                        subtitle: qsTranslate("Tidvex", "Drag Tidvex.app into the list")
                        onClicked: request.viewModel.revealApp()
                    }
                    PermissionAdvancedButton {
                        objectName: "resetButton"
                        symbol: "arrow.clockwise.circle"
                        title: qsTranslate("Tidvex", "Reset + reprompt")
                        subtitle: qsTranslate("Tidvex", "Clear stale TCC entry")
                        onClicked: request.viewModel.resetAndReprime()
                    }
                }
            }
        }
    }

    // Blocked-path list: collapsed when first shown.
    ColumnLayout {
        id: blockedList
        objectName: "blockedList"
        property bool expanded: false
        Layout.fillWidth: true
        visible: request.viewModel.shownPaths.length > 0
        spacing: 0
        T.AbstractButton {
            objectName: "blockedToggle"
            Layout.fillWidth: true
            implicitHeight: blockedHeader.implicitHeight
            onClicked: blockedList.expanded = !blockedList.expanded
            Accessible.name: request.viewModel.blockedTitle
            contentItem: null
            RowLayout {
                id: blockedHeader
                width: parent.width
                spacing: 4
                Symbol {
                    name: "chevron.right"
                    size: 12
                    color: Theme.secondary
                    rotation: blockedList.expanded ? 90 : 0
                    Behavior on rotation {
                        enabled: !request.reduceMotion
                        MotionAnimation { motion: MotionTokens.easeInOut(0.2) }
                    }
                }
                Text {
                    objectName: "blockedTitle"
                    Layout.fillWidth: true
                    text: request.viewModel.blockedTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
                    font.weight: Font.DemiBold
                    color: Theme.secondary
                }
            }
        }
        ColumnLayout {
            objectName: "blockedPaths"
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.leftMargin: 16
            visible: blockedList.expanded
            spacing: 4
            Repeater {
                model: request.viewModel.shownPaths
                delegate: Text {
                    required property string modelData
                    objectName: "blockedPath"
                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font.pixelSize: 11  // 10.5 rounded
                    font.family: "monospace"
                    color: Theme.secondary
                }
            }
            Text {
                objectName: "morePaths"
                visible: request.viewModel.morePathCount > 0
                text: request.viewModel.moreText
                textFormat: Text.PlainText
                font.pixelSize: 11  // 10.5 rounded
                color: Theme.tertiary
            }
        }
    }
}
