import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tidvex.Views

// The dashboard after a clean: the freed space under a medal.
CardSurface {
    id: cleaned
    objectName: "cleanedSection"
    required property AppState appState
    required property DashboardViewModel viewModel
    // The hero transition of the first card, run by the dashboard.
    property real entry: 1
    required property real freed
    // The medal has its place; the dashboard starts the confetti burst from it.
    signal medalShown(Item medal)

    padding: 24
    accent: Tint.green
    elevation: "raised"
    material: "ultraThin"
    opacity: cleaned.entry
    transform: Translate { y: (1 - cleaned.entry) * 12 }
    Row {
        spacing: 28
        Loader {
            // A fresh medal each time the cleaned state comes, so it pops again.
            id: medalLoader
            active: cleaned.visible
            width: 120
            height: 120
            sourceComponent: SuccessMedal {
                id: medal
                objectName: "medal"
                tint: Tint.green
                size: 120
                Component.onCompleted: Qt.callLater(function() { cleaned.medalShown(medal) })
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            CountUpBytes {
                objectName: "freedBytes"
                bytes: cleaned.freed
                font.pixelSize: 40
                font.weight: Font.DemiBold
                color: Tint.green
            }
            Text {
                text: qsTranslate("Tidvex", "freed")
                font.pixelSize: 14
                color: Theme.secondary
            }
            Item { width: 1; height: 4 }
            GlowProminentButton {
                objectName: "doneButton"
                text: qsTranslate("Tidvex", "Done")
                tint: Tint.green
                gradient: ({ colors: [Tint.green, Theme.withOpacity(Tint.green, 0.65)],
                             start: Qt.point(0.5, 0), end: Qt.point(0.5, 1) })
                breathes: false
                onClicked: cleaned.appState.cleaning.scanPhase = ScanState.Idle
            }
        }
    }
}
