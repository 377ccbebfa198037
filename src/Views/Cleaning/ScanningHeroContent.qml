import QtQuick
import Tidvex.Views

// The scanning card's content: the gauge, the title with its sparkles, the category that
// finished last, the progress bar and the path the scan is in. The gauge and the bar show
// one figure, the store's progress eased here once (as the cleaning card does).
Item {
    id: root
    property var activity: null
    property var ticker: null
    property string currentlyInText
    property real shownProgress: activity ? activity.scanProgress : 0
    Behavior on shownProgress {
        enabled: !Theme.reduceMotion && Theme.windowShown
        NumberAnimation { duration: 350; easing.type: Easing.OutQuad }
    }

    implicitHeight: 180
    implicitWidth: 560

    ScanningGauge {
        id: gauge
        width: 180
        height: 180
        objectName: "gauge"
        progress: root.shownProgress
        rollNumber: false
        tint: Tint.blue
        label: qsTranslate("Tidvex", "SCANNING")
    }
    Column {
        anchors.left: gauge.right
        anchors.leftMargin: 28
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Row {
            spacing: 8
            Symbol {
                id: sparkles
                anchors.verticalCenter: parent.verticalCenter
                name: "sparkles"
                size: 18
                color: Tint.blue
                // The variable-colour effect runs whatever the reduce-motion setting.
                SequentialAnimation on opacity {
                    loops: Animation.Infinite
                    running: sparkles.visible && Theme.windowShown
                    onRunningChanged: if (!running) sparkles.opacity = 1
                    NumberAnimation { from: 1; to: 0.45; duration: 600 }
                    NumberAnimation { from: 0.45; to: 1; duration: 600 }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Tidvex", "Scanning your Mac")
                font.pixelSize: 22
                font.bold: true
                color: Theme.primary
            }
        }
        Text {
            objectName: "currentlyIn"
            width: parent.width
            text: root.currentlyInText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Theme.secondary
            Behavior on text {
                enabled: !Theme.reduceMotion
                SequentialAnimation {
                    NumberAnimation { target: parent; property: "opacity"; to: 0; duration: 90 }
                    PropertyAction {}
                    NumberAnimation { target: parent; property: "opacity"; to: 1; duration: 90 }
                }
            }
        }
        Item {
            width: Math.min(parent.width, 320)
            height: 11
            ShimmerProgressBar {
                y: 2
                width: parent.width
                height: 9
                objectName: "progressBar"
                progress: root.shownProgress
                animated: false
                tint: Tint.blue
            }
        }
        ScanPathTicker {
            width: parent.width
            ticker: root.ticker
        }
    }
}
