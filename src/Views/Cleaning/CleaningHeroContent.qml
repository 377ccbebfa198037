import QtQuick
import Tidvex.Views

// The cleaning card's content: the gauge, "Cleaning…", the percentage done and the bar.
Item {
    id: root
    property var activity: null
    readonly property real progress: activity ? activity.cleanProgress : 0
    property string percentCompleteText

    implicitHeight: 180
    implicitWidth: 560

    ScanningGauge {
        id: gauge
        width: 180
        height: 180
        progress: root.progress
        tint: Tint.orange
        label: qsTranslate("Tidvex", "CLEANING")
    }
    Column {
        anchors.left: gauge.right
        anchors.leftMargin: 28
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Text {
            text: qsTranslate("Tidvex", "Cleaning\u2026")
            font.pixelSize: 22
            font.bold: true
            color: Theme.primary
        }
        Text {
            objectName: "percentComplete"
            text: root.percentCompleteText
            font.pixelSize: 13
            color: Theme.secondary
        }
        Item {
            width: Math.min(parent.width, 320)
            height: 11
            ShimmerProgressBar {
                y: 2
                width: parent.width
                height: 9
                progress: root.progress
                tint: Tint.orange
            }
        }
    }
}
