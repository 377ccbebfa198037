import QtQuick
import Tidvex.Views

// The counters of the running scan: bytes sized so far (13, semibold, rolling up as they
// change) and "%d items" (13, secondary). Observes only the progress record, so a report
// redraws only this line.
Row {
    id: root
    objectName: "progressReadout"
    property SpaceLensScanProgress progress: null
    spacing: 6

    RollingNumber {
        objectName: "bytes"
        anchors.verticalCenter: parent.verticalCenter
        text: root.progress ? root.progress.bytesText : ""
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.primary
        motion: MotionTokens.snappy
    }
    Text {
        objectName: "items"
        anchors.verticalCenter: parent.verticalCenter
        text: root.progress ? root.progress.itemsText : ""
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Theme.secondary
    }
}
