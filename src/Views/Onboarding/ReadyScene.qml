import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// The last onboarding page: a large symbol that springs into place (also under reduce
// motion), the closing words, and, the first time the page is ever seen, a rain of
// confetti behind it (ReadySceneViewModel keeps that rule).
Item {
    id: root
    property bool hasFda: false
    property bool bounce: false
    readonly property color tint: hasFda ? Tint.green : Tint.orange
    readonly property alias confetti: confettiState

    ReadySceneViewModel { id: confettiState }

    // Behind everything, only on a visit that came before the confetti was seen.
    Loader {
        objectName: "confettiLayer"
        anchors.fill: parent
        active: confettiState.confettiLayerShown
        sourceComponent: ConfettiView {
            enabled: false
            trigger: confettiState.fireConfetti
            mode: "rain"
            duration: 2.6
        }
    }

    // Centred in the page; spacing only between the elements themselves.
    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        spacing: 22

        Item {
            id: emblem
            objectName: "readyEmblem"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 110
            implicitHeight: 110
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.withOpacity(root.tint, 0.12)
            }
            Symbol {
                objectName: "readySymbol"
                anchors.centerIn: parent
                name: root.hasFda ? "checkmark" : "hand.wave.fill"
                size: 50
                font.weight: Font.DemiBold
                color: root.tint
                scale: root.bounce ? 1.05 : 1.0
                // The spring runs whatever the motion setting: it is part of the welcome.
                Behavior on scale {
                    MotionAnimation { motion: MotionTokens.spring(0.5, 0.55) }
                }
            }
            Component.onCompleted: {
                root.bounce = true
                confettiState.appeared()
            }
            Component.onDestruction: confettiState.disappeared()
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 10
            Text {
                objectName: "readyTitle"
                Layout.alignment: Qt.AlignHCenter
                text: root.hasFda ? qsTranslate("Tidvex", "You're ready") : qsTranslate("Tidvex", "Ready when you are")
                textFormat: Text.PlainText
                font.pixelSize: 30
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                color: Theme.primary
            }
            Text {
                objectName: "readySubtitle"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 420
                Layout.preferredWidth: Math.min(420, implicitWidth)
                text: root.hasFda
                      ? qsTranslate("Tidvex", "Hit Start to run your first Smart Scan.")
                      : qsTranslate("Tidvex", "Some features will be limited without Full Disk Access. You can grant it later in Settings.")
                textFormat: Text.PlainText
                font.pixelSize: 14  // 13.5 rounded
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.secondary
            }
        }

    }
}
