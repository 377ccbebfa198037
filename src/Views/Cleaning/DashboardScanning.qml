import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tidvex.Views

// The dashboard while a scan runs: the progress card and the categories found so far.
Column {
    id: scanning
    objectName: "scanningSection"
    required property AppState appState
    required property DashboardViewModel viewModel
    // The hero transition of the first card, run by the dashboard.
    property real entry: 1
    spacing: 20
    CardSurface {
        width: parent.width
        padding: 24
        accent: Tint.blue
        elevation: "raised"
        material: "ultraThin"
        opacity: scanning.entry
        transform: Translate { y: (1 - scanning.entry) * 12 }
        ScanningHeroContent {
            objectName: "scanningHero"
            width: parent.width
            activity: scanning.appState ? scanning.appState.cleaning.activity : null
            ticker: scanning.appState ? scanning.appState.cleaning.scanTicker : null
            currentlyInText: scanning.viewModel.currentlyInText
        }
    }
    SectionHeader {
        visible: scanning.viewModel.liveResults.count > 0
        text: qsTranslate("Tidvex", "Found so far")
    }
    CardSurface {
        visible: scanning.viewModel.liveResults.count > 0
        width: parent.width
        padding: 0
        elevation: "standard"
        Column {
            objectName: "liveRows"
            width: parent.width
            // New rows rise in from the bottom edge while fading in; at once
            // under reduce motion.
            add: Transition {
                enabled: !Theme.reduceMotion
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
                NumberAnimation { property: "y"; from: ViewTransition.destination.y + 20; duration: 400; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
            }
            Repeater {
                model: scanning.viewModel.liveResults
                Item {
                    id: liveRow
                    required property string name
                    required property string icon
                    required property string color
                    required property string sizeText
                    required property bool last
                    objectName: "liveRow"
                    width: parent.width
                    height: 12 + 26 + 12
                    IconTile {
                        id: liveTile
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        systemName: liveRow.icon
                        tint: Theme.named(liveRow.color, Theme.dark)
                        size: 26
                        corner: 7
                    }
                    Text {
                        anchors.left: liveTile.right
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Tidvex", liveRow.name)
                        font.pixelSize: 13
                        color: Theme.primary
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: liveRow.sizeText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.secondary
                    }
                    Rectangle {
                        objectName: "divider"
                        visible: !liveRow.last
                        x: 54
                        width: parent.width - 54
                        height: 1
                        anchors.bottom: parent.bottom
                        color: Theme.withOpacity(Theme.primary, 0.08)
                    }
                }
            }
        }
    }
}
