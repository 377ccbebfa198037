import QtQuick
import Tidvex.Views

// A text whose changes roll: the old text slides up and fades out, then the new one rises
// into place, each in half of `motion` ({duration, curve}), so the two are never drawn over
// each other; without motion, or under reduce motion, the text changes at once.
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
        // A change while the old text is still leaving keeps that text leaving.
        if (!(roll.running && previous.opacity > 0))
            previous.text = current.text
        current.text = text
        current.opacity = 0
        roll.restart()
    }
    readonly property var halfMotion: {
        const m = root.motion || MotionTokens.press
        return { duration: m.duration / 2, curve: m.curve }
    }

    Text {
        id: previous
        objectName: "previousText"
        anchors.horizontalCenter: parent.horizontalCenter
        font: current.font
        color: root.color
        opacity: 0
        textFormat: Text.PlainText
    }
    Text {
        id: current
        objectName: "currentText"
        anchors.horizontalCenter: parent.horizontalCenter
        color: root.color
        textFormat: Text.PlainText
    }
    SequentialAnimation {
        id: roll
        ParallelAnimation {
            MotionAnimation { target: previous; property: "y"; from: 0; to: -root.height * 0.45; motion: root.halfMotion }
            MotionAnimation { target: previous; property: "opacity"; from: 1; to: 0; motion: root.halfMotion }
        }
        ParallelAnimation {
            MotionAnimation { target: current; property: "y"; from: root.height * 0.45; to: 0; motion: root.halfMotion }
            MotionAnimation { target: current; property: "opacity"; from: 0; to: 1; motion: root.halfMotion }
        }
    }
}
