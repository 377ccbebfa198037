import QtQuick
import Tidvex.Views

// The cleaning card's content: the gauge, "Cleaning…", the percentage done and the bar.
// One figure drives all three: the store's progress eased here once (ease-out of 0.35 s, at
// once under reduce motion), so at any instant they show the same percentage.
Item {
    id: root
    property var activity: null
    readonly property real progress: activity ? activity.cleanProgress : 0
    property real shownProgress: progress
    Behavior on shownProgress {
        enabled: !Theme.reduceMotion && Theme.windowShown
        NumberAnimation { duration: 350; easing.type: Easing.OutQuad }
    }
    readonly property string percentCompleteText:
        Localized.format(qsTranslate("Tidvex", "%lld%% complete"), [ChartMath.truncatedPercent(shownProgress)])

    implicitHeight: 180
    implicitWidth: 560

    ScanningGauge {
        id: gauge
        width: 180
        height: 180
        objectName: "gauge"
        progress: root.shownProgress
        rollNumber: false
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
                objectName: "progressBar"
                y: 2
                width: parent.width
                height: 9
                progress: root.shownProgress
                animated: false
                tint: Tint.orange
            }
        }
    }
}
