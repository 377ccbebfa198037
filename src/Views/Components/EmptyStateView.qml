import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// The placeholder of every screen with nothing to list, filling the space it is given: a
// 40-point symbol on a 96-point circle of the tint at 0.1 (the secondary colour without a
// tint) that pops in and then floats 5 points up and down every 2.4 s; the title (title-3,
// bold); the description (callout, secondary, centred, at most 300 wide); and, only when
// both `action` and `actionLabel` are given, a prominent button. Title, description and
// button rise in one after another (0.08 s apart). Under reduce motion everything stands
// still at full size; the float rests while the window is not in use.
Item {
    id: root
    property string title
    property string systemImage
    property string description
    property var action: null
    property string actionLabel: ""
    property var tint: undefined

    property bool popped: false
    property bool floating: false
    // 5 down at rest, 5 up at the top of the loop.
    readonly property real floatOffset: 5 - 10 * floatLoop.value

    readonly property bool hasTint: tint !== undefined && tint !== null
    readonly property color symbolColor: hasTint ? tint : Theme.secondary
    readonly property bool hasButton: typeof action === "function" && actionLabel !== ""

    Component.onCompleted: {
        if (!Theme.reduceMotion) {
            popped = true
            floating = true
        }
    }
    // Rests (at the loop's start, where it picks up again) while the window is not in use.
    MotionLoop {
        id: floatLoop
        objectName: "floatLoop"
        running: root.floating && root.visible && Theme.ambientMotion
        reverses: true
        motion: MotionTokens.easeInOut(2.4)
    }

    TextMetrics {
        id: descriptionMetrics
        font.pixelSize: 12
        text: qsTranslate("Tidvex", root.description)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        Item { Layout.fillHeight: true }

        Item {
            id: emblem
            objectName: "emblem"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 96
            implicitHeight: 96
            scale: root.popped || Theme.reduceMotion ? 1 : 0.8
            Behavior on scale {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.spring(0.4, 0.6) }
            }
            transform: Translate { y: Theme.reduceMotion ? 0 : root.floatOffset }
            Rectangle {
                objectName: "circle"
                anchors.fill: parent
                radius: width / 2
                color: Theme.withOpacity(root.symbolColor, 0.1)
            }
            Symbol {
                objectName: "symbol"
                anchors.centerIn: parent
                name: root.systemImage
                size: 40
                color: root.symbolColor
            }
        }

        StaggeredReveal {
            Layout.alignment: Qt.AlignHCenter
            index: 0
            baseDelay: 0.08
            Text {
                text: qsTranslate("Tidvex", root.title)
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.bold: true
                color: Theme.primary
                horizontalAlignment: Text.AlignHCenter
            }
        }
        StaggeredReveal {
            id: descriptionReveal
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: Math.min(300, Math.ceil(descriptionMetrics.advanceWidth) + 1)
            index: 1
            baseDelay: 0.08
            Text {
                text: qsTranslate("Tidvex", root.description)
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.secondary
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
        StaggeredReveal {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            objectName: "buttonReveal"
            visible: root.hasButton
            index: 2
            baseDelay: 0.08
            ProminentButton {
                objectName: "button"
                text: qsTranslate("Tidvex", root.actionLabel)
                onClicked: root.action()
            }
        }

        Item { Layout.fillHeight: true }
    }
}
