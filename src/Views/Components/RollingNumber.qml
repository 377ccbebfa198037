import QtQuick
import Tidvex.Views

// A text whose changes roll: the old text slides up and fades while the new one rises into
// place, timed by `motion` ({duration, curve}); without motion, or under reduce motion,
// the text changes at once.
Item {
    id: root
    property string text
    property alias font: current.font
    property color color: Theme.primary
    property var motion: null

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight

    property bool ready: false
    Component.onCompleted: { current.text = text; ready = true }
    onTextChanged: {
        if (!ready)
            return
        if (!motion || Theme.reduceMotion) {
            roll.stop()
            previous.text = ""
            current.text = text
            current.y = 0
            current.opacity = 1
            return
        }
        previous.text = current.text
        current.text = text
        roll.restart()
    }

    Text {
        id: previous
        anchors.horizontalCenter: parent.horizontalCenter
        font: current.font
        color: root.color
        opacity: 0
        textFormat: Text.PlainText
    }
    Text {
        id: current
        anchors.horizontalCenter: parent.horizontalCenter
        color: root.color
        textFormat: Text.PlainText
    }
    ParallelAnimation {
        id: roll
        MotionAnimation { target: previous; property: "y"; from: 0; to: -root.height * 0.45; motion: root.motion || MotionTokens.press }
        MotionAnimation { target: previous; property: "opacity"; from: 1; to: 0; motion: root.motion || MotionTokens.press }
        MotionAnimation { target: current; property: "y"; from: root.height * 0.45; to: 0; motion: root.motion || MotionTokens.press }
        MotionAnimation { target: current; property: "opacity"; from: 0; to: 1; motion: root.motion || MotionTokens.press }
    }
}
