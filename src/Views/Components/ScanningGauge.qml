import QtQuick
import Tidvex.Views

// The progress ring shown while a scan or a clean runs: the arc (10 wide, round ends)
// shows the progress held within 5 % and 95 % and spins once every 4 s; two pulse rings
// swell and fade every 1.6 s, half a period apart; a faint sweep goes round every 3 s. The
// centre shows the whole percentage (cut toward zero; 0.999 reads 99) above `label`. Under
// reduce motion: no pulse rings, no sweep, no spin (the arc starts at 3 o'clock) and the
// number changes without rolling. The loops show work in progress: they stop only while the
// gauge is hidden or no window is on screen.
Item {
    id: root
    property real progress: 0
    property color tint: Tint.blue
    property string label: ""
    // Off when the caller eases `progress` itself: a roll restarted on every step would keep
    // the old number on show.
    property bool rollNumber: true

    property bool rotate: false
    property bool pulse: false

    implicitWidth: 160
    implicitHeight: 160

    Component.onCompleted: {
        if (!Theme.reduceMotion) {
            rotate = true
            pulse = true
        }
    }

    Repeater {
        objectName: "pulseRings"
        model: Theme.reduceMotion ? 0 : 2
        delegate: ArcShape {
            id: ring
            required property int index
            anchors.fill: parent
            lineWidth: 1.5
            color: Theme.withOpacity(root.tint, 0.35)
            scale: 0.9
            opacity: 0.6
            SequentialAnimation {
                running: root.pulse && root.visible && Theme.windowShown
                PauseAnimation { duration: 800 * ring.index }
                ParallelAnimation {
                    loops: Animation.Infinite
                    MotionAnimation { target: ring; property: "scale"; from: 0.9; to: 1.22; motion: MotionTokens.easeOut(1.6) }
                    MotionAnimation { target: ring; property: "opacity"; from: 0.6; to: 0; motion: MotionTokens.easeOut(1.6) }
                }
            }
        }
    }
    ArcShape {
        id: sweep
        objectName: "sweep"
        visible: !Theme.reduceMotion
        anchors.fill: parent
        anchors.margins: 14
        filled: true
        gradientColors: [Theme.withOpacity(root.tint, 0), Theme.withOpacity(root.tint, 0),
                         Theme.withOpacity(root.tint, 0.22)]
        gradientStartAngle: 0
        gradientEndAngle: 360
        FrameAnimation {
            running: sweep.visible && root.visible && Theme.windowShown
            onTriggered: sweep.rotation = ((Date.now() / 1000) % 3) / 3 * 360
        }
    }
    ArcShape {
        anchors.fill: parent
        lineWidth: 10
        color: Theme.withOpacity(Theme.primary, 0.07)
    }
    ArcShape {
        id: arc
        objectName: "arc"
        anchors.fill: parent
        lineWidth: 10
        roundCap: true
        color: root.tint
        trimTo: ChartMath.gaugeArcEnd(root.progress)
        RotationAnimation on rotation {
            running: root.rotate && root.visible && !Theme.reduceMotion && Theme.windowShown
            from: 0
            to: 360
            duration: 4000
            loops: Animation.Infinite
            onRunningChanged: if (!running) arc.rotation = 0
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: 2
        RollingNumber {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Tidvex", "%1%").arg(ChartMath.truncatedPercent(root.progress))
            font.pixelSize: 36
            font.weight: Font.DemiBold
            color: Theme.primary
            motion: root.rollNumber ? MotionTokens.easeOut(0.3) : null
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("Tidvex", root.label)
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.Medium
            font.letterSpacing: 0.6
            color: Theme.secondary
        }
    }
}
