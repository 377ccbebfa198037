import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// A drawn miniature of the system's Full Disk Access list with three applications, in which
// the program's row is highlighted, its switch turns on and a green check shows, over and
// over (FDADemoViewModel keeps the time). Under reduce motion it shows that end state
// without movement. The rows are fixed; their names are shown as they are.
Item {
    id: root
    readonly property alias demo: demo

    implicitWidth: 420
    implicitHeight: layout.implicitHeight

    FDADemoViewModel {
        id: demo
        reduceMotion: Theme.reduceMotion
    }
    Component.onCompleted: demo.appeared()
    Component.onDestruction: demo.disappeared()

    // The drawn switch: a 32 x 19 capsule, green when on, with a white knob that slides.
    component ToggleSwitch: Item {
        id: toggle
        property bool isOn: false
        implicitWidth: 32
        implicitHeight: 19
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: toggle.isOn ? Tint.green : Theme.withOpacity(Theme.secondary, 0.3)
            Behavior on color {
                enabled: !Theme.reduceMotion
                MotionColorAnimation { motion: MotionTokens.spring(0.35, 0.78) }
            }
        }
        SoftShadow {
            anchors.fill: knob
            anchors.margins: -margin
            color: Qt.rgba(0, 0, 0, 0.15)
            blurRadius: 1.5
            offsetY: 0.5
            cornerRadius: knob.radius
        }
        Rectangle {
            id: knob
            objectName: "knob"
            y: 2
            width: toggle.height - 4
            height: width
            radius: width / 2
            color: "white"
            x: toggle.isOn ? toggle.width - width - 2 : 2
            // The knob slides across on a spring (response 0.35, damping 0.78).
            Behavior on x {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.spring(0.35, 0.78) }
            }
        }
    }

    ColumnLayout {
        id: layout
        width: parent.width
        spacing: 14

        // The settings card.
        Item {
            objectName: "settingsCard"
            Layout.fillWidth: true
            implicitHeight: card.implicitHeight

            SoftShadow {
                anchors.fill: parent
                anchors.margins: -margin
                color: Qt.rgba(0, 0, 0, 0.08)
                blurRadius: 12
                offsetY: 4
                cornerRadius: 10
            }
            Rectangle {
                id: cardBackground
                anchors.fill: parent
                radius: 10
                color: Theme.controlBackground
            }
            ColumnLayout {
                id: card
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0

                // The title bar with the three window buttons.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: titleRow.implicitHeight + 16
                    // Rounded at the top only: the lower corners are cut off below the bar.
                    Item {
                        anchors.fill: parent
                        clip: true
                        Rectangle {
                            width: parent.width
                            height: parent.height + 10
                            radius: 10
                            color: Theme.withOpacity(Theme.primary, 0.04)
                        }
                    }
                    RowLayout {
                        id: titleRow
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        anchors.topMargin: 8
                        anchors.bottomMargin: 8
                        spacing: 6
                        Repeater {
                            model: [Qt.rgba(1, 0.36, 0.34, 1), Qt.rgba(1, 0.78, 0.27, 1), Qt.rgba(0.31, 0.78, 0.36, 1)]
                            delegate: Rectangle {
                                required property color modelData
                                implicitWidth: 9
                                implicitHeight: 9
                                radius: 4.5
                                color: modelData
                            }
                        }
                        Item { Layout.fillWidth: true }
                        Text {
                            text: qsTranslate("Tidvex", "Full Disk Access")
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: Theme.secondary
                        }
                        Item { Layout.fillWidth: true }
                        // Balances the three buttons so the title sits in the middle.
                        Item { implicitWidth: 3 * 9 + 2 * 6 }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Theme.withOpacity(Theme.primary, 0.1)
                }
                Repeater {
                    objectName: "demoRows"
                    model: demo.rows
                    delegate: ColumnLayout {
                        id: entry
                        required property var modelData
                        required property int index
                        readonly property bool isLast: index === demo.rows.length - 1
                        Layout.fillWidth: true
                        spacing: 0

                        Item {
                            objectName: "demoRow-" + entry.modelData.name
                            readonly property bool highlighted: entry.modelData.highlighted
                            readonly property bool checkShown: entry.modelData.checkShown
                            readonly property bool switchOn: entry.modelData.granted
                            readonly property bool nameBold: entry.modelData.isTidvex
                            Layout.fillWidth: true
                            implicitHeight: rowLayout.implicitHeight + 20

                            // The highlight, inset 6 x 2 inside the row.
                            Rectangle {
                                objectName: "highlight"
                                anchors.fill: parent
                                anchors.leftMargin: 6
                                anchors.rightMargin: 6
                                anchors.topMargin: 2
                                anchors.bottomMargin: 2
                                radius: 6
                                color: Theme.withOpacity(Tint.blue, 0.1)
                                opacity: entry.modelData.highlighted ? 1 : 0
                                Behavior on opacity {
                                    enabled: !Theme.reduceMotion
                                    MotionAnimation { motion: MotionTokens.easeInOut(0.35) }
                                }
                            }
                            RowLayout {
                                id: rowLayout
                                anchors.fill: parent
                                anchors.leftMargin: 14
                                anchors.rightMargin: 14
                                anchors.topMargin: 10
                                anchors.bottomMargin: 10
                                spacing: 12

                                Item {
                                    implicitWidth: 26
                                    implicitHeight: 26
                                    TidvexAppIcon {
                                        visible: entry.modelData.isTidvex
                                        anchors.fill: parent
                                        size: 26
                                    }
                                    Rectangle {
                                        visible: !entry.modelData.isTidvex
                                        anchors.fill: parent
                                        radius: 6
                                        color: Theme.withOpacity(Theme.primary, 0.08)
                                        Symbol {
                                            anchors.centerIn: parent
                                            name: entry.modelData.systemImage
                                            size: 13
                                            font.weight: Font.DemiBold
                                            color: Theme.secondary
                                        }
                                    }
                                }
                                Text {
                                    objectName: "rowName"
                                    text: entry.modelData.name
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    font.weight: entry.modelData.isTidvex ? Font.DemiBold : Font.Normal
                                    color: Theme.primary
                                }
                                Item { Layout.fillWidth: true }
                                Symbol {
                                    objectName: "check"
                                    name: "checkmark.circle.fill"
                                    size: 14
                                    color: Tint.green
                                    // Scales and fades in and out with the check.
                                    Layout.preferredWidth: entry.modelData.checkShown ? implicitWidth : 0
                                    visible: opacity > 0
                                    opacity: entry.modelData.checkShown ? 1 : 0
                                    scale: entry.modelData.checkShown ? 1 : 0.01
                                    Behavior on opacity {
                                        enabled: !Theme.reduceMotion
                                        MotionAnimation { motion: MotionTokens.easeInOut(0.35) }
                                    }
                                    Behavior on scale {
                                        enabled: !Theme.reduceMotion
                                        MotionAnimation { motion: MotionTokens.easeInOut(0.35) }
                                    }
                                }
                                ToggleSwitch {
                                    objectName: "toggle"
                                    isOn: entry.modelData.granted
                                }
                            }
                        }
                        // Divider inset 46 from the leading edge; none after the last row.
                        Rectangle {
                            objectName: "rowDivider"
                            visible: !entry.isLast
                            Layout.fillWidth: true
                            Layout.leftMargin: 46
                            implicitHeight: 1
                            color: Theme.withOpacity(Theme.primary, 0.1)
                        }
                    }
                }
            }
            // The hairline edge inside the rounded shape.
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: "transparent"
                border.width: 0.5
                border.color: Theme.withOpacity(Theme.primary, 0.1)
            }
        }

        // The caption.
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Symbol {
                name: "lock.shield"
                size: 11
                font.weight: Font.DemiBold
                color: Theme.secondary
            }
            Text {
                text: qsTranslate("Tidvex", "Privacy & Security → Full Disk Access")
                textFormat: Text.PlainText
                font.pixelSize: 12  // 11.5 rounded
                font.weight: Font.Medium
                color: Theme.secondary
            }
        }
    }
}
