import QtQuick
import Tidvex.Views

// A byte count in the file style that counts up from 0 when it appears and rolls to each
// new value (ease-out 0.8 s); at once under reduce motion. Takes the caller's font.
Text {
    id: root
    property real bytes: 0
    property real shown: 0

    text: ChartMath.fileBytes(shown)
    textFormat: Text.PlainText
    color: Theme.primary

    Behavior on shown {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: MotionTokens.easeOut(0.8) }
    }
    // Counts from the moment it is on screen; values set while it is being created wait.
    property bool ready: false
    Component.onCompleted: { ready = true; shown = bytes }
    onBytesChanged: if (ready) shown = bytes
}
