import QtQuick
import Tidvex.Views

// The round check-mark medal: two rings, a tinted disc and the check mark. When it
// appears the disc and mark pop in (spring 0.5 / 0.6) while both rings ripple out past the
// disc to 1.5 and 1.75 and fade (ease-out 1.1 s). Under reduce motion only the pop is
// applied, at once: the rings stay as one faint ring at 0.7 inside the disc.
Item {
    id: root
    property color tint: Tint.green
    property real size: 64

    property bool pop: false
    property bool ripple: false

    implicitWidth: size
    implicitHeight: size

    Repeater {
        model: 2
        delegate: ArcShape {
            required property int index
            objectName: "ring" + index
            anchors.centerIn: parent
            width: root.size
            height: root.size
            lineWidth: 2
            color: Theme.withOpacity(root.tint, 0.45)
            opacity: root.ripple ? 0 : 1
            scale: root.ripple ? 1.5 + 0.25 * index : 0.7
            Behavior on opacity {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.easeOut(1.1) }
            }
            Behavior on scale {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.easeOut(1.1) }
            }
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        radius: width / 2
        color: Theme.withOpacity(root.tint, 0.14)
        scale: root.pop ? 1 : 0.6
        Behavior on scale {
            enabled: !Theme.reduceMotion
            MotionAnimation { motion: MotionTokens.spring(0.5, 0.6) }
        }
    }
    Symbol {
        objectName: "mark"
        anchors.centerIn: parent
        name: "checkmark"
        size: 0.42 * root.size
        font.bold: true
        color: root.tint
        scale: root.pop ? 1 : 0.3
        opacity: root.pop ? 1 : 0
        Behavior on scale {
            enabled: !Theme.reduceMotion
            MotionAnimation { motion: MotionTokens.spring(0.5, 0.6) }
        }
        Behavior on opacity {
            enabled: !Theme.reduceMotion
            MotionAnimation { motion: MotionTokens.spring(0.5, 0.6) }
        }
    }
    Component.onCompleted: {
        pop = true
        if (!Theme.reduceMotion)
            ripple = true
    }
}
