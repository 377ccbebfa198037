import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tidvex.Views

// The Full Disk Access step of the onboarding: the animated miniature of the settings list
// and, until access is granted, the way to grant it (the draggable application icon, the
// button that opens the settings and reveals the program, and two links once it has been
// used); with access, a short confirmation. Inputs and actions come from the flow.
Item {
    id: root
    property bool hasFda: false
    property bool hasOpenedSettings: false
    property var openSettings: function() {}
    property var revealAppInFinder: function() {}
    property var resetPermissions: function() {}

    // 1 with access, 0 without; the switch between the two states eases over 0.3 s.
    property real grantedLevel: hasFda ? 1 : 0
    Behavior on grantedLevel {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: MotionTokens.easeInOut(0.3) }
    }

    component LinkButton: T.Button {
        id: link
        FocusRing { shown: link.visualFocus }
        padding: 0
        implicitWidth: implicitContentWidth
        implicitHeight: implicitContentHeight
        font.pixelSize: 12  // 11.5 rounded
        contentItem: Text {
            text: link.text
            textFormat: Text.PlainText
            font: link.font
            color: link.down ? Qt.darker(Theme.accent, 1.2) : Theme.accent
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    // Centred in the page; spacing only between the elements themselves.
    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        spacing: 18

        StaggeredReveal {
            Layout.alignment: Qt.AlignHCenter
            index: 0
            baseDelay: 0.07
            ColumnLayout {
                spacing: 8
                Text {
                    objectName: "permissionTitle"
                    Layout.alignment: Qt.AlignHCenter
                    text: root.hasFda ? qsTranslate("Tidvex", "Permission granted")
                                      : qsTranslate("Tidvex", "One permission, then we're done")
                    textFormat: Text.PlainText
                    font.pixelSize: 26
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.primary
                }
                Text {
                    objectName: "permissionSubtitle"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 460
                    Layout.preferredWidth: Math.min(460, implicitWidth)
                    text: root.hasFda
                          ? qsTranslate("Tidvex", "Tidvex can now reach the locations macOS protects by default.")
                          : qsTranslate("Tidvex", "macOS hides certain folders from every app until you say otherwise. We need them to find caches and uninstall cleanly.")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.secondary
                }
            }
        }

        StaggeredReveal {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(420, root.width)
            index: 1
            baseDelay: 0.07
            FDADemoView { objectName: "fdaDemo" }
        }

        // The granted label and the access row share one place; the one that is not
        // current fades out (and the label scales) as access changes.
        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.max(grantedLabel.implicitWidth, accessRow.implicitWidth)
            Layout.preferredHeight: root.hasFda ? grantedLabel.implicitHeight : accessRow.implicitHeight + 4

            RowLayout {
                id: grantedLabel
                objectName: "grantedLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 5
                visible: opacity > 0
                opacity: root.grantedLevel
                scale: 0.8 + 0.2 * root.grantedLevel
                Symbol {
                    name: "checkmark.circle.fill"
                    size: 12.5
                    color: Tint.green
                }
                Text {
                    text: qsTranslate("Tidvex", "All set — moving you to the next step.")
                    textFormat: Text.PlainText
                    font.pixelSize: 13  // 12.5 rounded
                    font.weight: Font.Medium
                    color: Tint.green
                }
            }

            RowLayout {
                id: accessRow
                objectName: "accessRow"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 4
                spacing: 18
                visible: opacity > 0
                opacity: 1 - root.grantedLevel
                enabled: !root.hasFda

                AppBundleDragHandle {
                    objectName: "dragHandle"
                    Layout.alignment: Qt.AlignTop
                }
                Rectangle {
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: 1
                    implicitHeight: 90
                    color: Theme.withOpacity(Theme.primary, 0.1)
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignVCenter
                    Layout.maximumWidth: 260
                    spacing: 8

                    ProminentButton {
                        id: settingsButton
                        objectName: "settingsButton"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.minimumWidth: 240
                        topPadding: 8
                        bottomPadding: 8
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        text: root.hasOpenedSettings ? qsTranslate("Tidvex", "Reopen Settings")
                                                     : qsTranslate("Tidvex", "Open Settings & reveal Tidvex")
                        contentItem: Item {
                            implicitWidth: buttonLabel.implicitWidth
                            implicitHeight: buttonLabel.implicitHeight
                            Row {
                                id: buttonLabel
                                anchors.centerIn: parent
                                spacing: 6
                                Symbol {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "gear"
                                    size: 13
                                    color: "white"
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: settingsButton.text
                                    textFormat: Text.PlainText
                                    font: settingsButton.font
                                    color: "white"
                                }
                            }
                        }
                        onClicked: root.openSettings()
                    }
                    // The default action: Return presses the settings button.
                    Shortcut {
                        sequences: ["Return", "Enter"]
                        enabled: accessRow.enabled && root.visible
                        onActivated: root.openSettings()
                    }

                    Item {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: Math.max(links.implicitWidth, tip.implicitWidth)
                        Layout.preferredHeight: root.hasOpenedSettings ? links.implicitHeight : tip.implicitHeight
                        Layout.maximumWidth: 260
                        RowLayout {
                            id: links
                            objectName: "settingsLinks"
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 12
                            visible: opacity > 0
                            opacity: root.hasOpenedSettings ? 1 : 0
                            Behavior on opacity {
                                enabled: !Theme.reduceMotion
                                MotionAnimation { motion: MotionTokens.easeInOut(0.25) }
                            }
                            LinkButton {
                                objectName: "revealAgain"
                                text: qsTranslate("Tidvex", "Reveal app again")
                                onClicked: root.revealAppInFinder()
                            }
                            LinkButton {
                                objectName: "resetPermissions"
                                text: qsTranslate("Tidvex", "Reset permissions")
                                onClicked: root.resetPermissions()
                            }
                        }
                        Text {
                            id: tip
                            objectName: "tip"
                            width: Math.min(implicitWidth, 260)
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: opacity > 0
                            opacity: root.hasOpenedSettings ? 0 : 1
                            Behavior on opacity {
                                enabled: !Theme.reduceMotion
                                MotionAnimation { motion: MotionTokens.easeInOut(0.25) }
                            }
                            text: qsTranslate("Tidvex", "Tip: drag the icon on the left straight into the list.")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            wrapMode: Text.WordWrap
                            horizontalAlignment: Text.AlignHCenter
                            color: Theme.tertiary
                        }
                    }
                }
            }
        }

    }
}
