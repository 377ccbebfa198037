import QtQuick
import Tidvex.Views

// Keeps its content hidden and 10 points low until index x baseDelay seconds after it
// appears, then lets it rise into place (spring 0.5 / 0.85). Reveals once; shown at once
// under reduce motion. The content fills the reveal's own box.
Item {
    id: root
    property int index: 0
    property real baseDelay: 0.04
    property bool shown: false
    default property alias content: holder.data
    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: contentItem ? contentItem.implicitWidth : 0
    implicitHeight: contentItem ? contentItem.implicitHeight : 0

    Item {
        id: holder
        anchors.fill: parent
        opacity: root.shown ? 1 : 0
        transform: Translate {
            y: root.shown ? 0 : 10
            Behavior on y {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.spring(0.5, 0.85) }
            }
        }
        Behavior on opacity {
            enabled: !Theme.reduceMotion
            MotionAnimation { motion: MotionTokens.spring(0.5, 0.85) }
        }
        onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].anchors.fill = holder }
    }
    Timer {
        interval: Math.max(0, Math.round(root.index * root.baseDelay * 1000))
        running: !root.shown && !Theme.reduceMotion
        onTriggered: root.shown = true
    }
    Component.onCompleted: if (Theme.reduceMotion) shown = true
}
