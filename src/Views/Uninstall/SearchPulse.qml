import QtQuick
import Tidvex.Views

// The searching pulse: two blue rings that grow to 1.8 times and fade out every 1.4 s
// (ease-out), the second half a period behind the first, around a faint blue disc with a
// magnifying glass. It runs regardless of reduce motion; the files screen shows a plain
// progress indicator in its place then.
Item {
    id: root
    property bool pulse: false
    implicitWidth: 56
    implicitHeight: 56

    Component.onCompleted: pulse = true

    Repeater {
        model: 2
        delegate: Rectangle {
            id: ring
            required property int index
            objectName: "ring" + index
            anchors.centerIn: parent
            width: 44
            height: 44
            radius: 22
            color: "transparent"
            border.width: 1.5
            border.color: Theme.withOpacity(Tint.blue, 0.35)
            scale: 1
            opacity: 0.7

            SequentialAnimation {
                running: root.pulse && root.visible && Theme.windowShown
                PauseAnimation { duration: ring.index * 700 }
                ParallelAnimation {
                    loops: Animation.Infinite
                    MotionAnimation {
                        target: ring; property: "scale"; from: 1; to: 1.8
                        motion: MotionTokens.easeOut(1.4)
                    }
                    MotionAnimation {
                        target: ring; property: "opacity"; from: 0.7; to: 0
                        motion: MotionTokens.easeOut(1.4)
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 44
        height: 44
        radius: 22
        color: Theme.withOpacity(Tint.blue, 0.12)
    }
    Symbol {
        anchors.centerIn: parent
        name: "magnifyingglass"
        size: 18
        font.weight: Font.DemiBold
        color: Tint.blue
    }
}
