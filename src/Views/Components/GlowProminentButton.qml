import QtQuick
import Tidvex.Views

// The gradient capsule of the main call-to-action buttons: white label (13, semibold),
// padded 18 x 9, filled with `gradient` ({colors, start, end}, e.g. TintGradient.accent),
// a white 0.18 hairline and a glow of `tint` 3 points down: 0.22 / 7 at rest, 0.4 / 12 at
// the top of a breath, 0.45 / 14 under the pointer. Scales 0.97 pressed, 1.03 hovered.
// With `breathes` (and motion on) the resting glow swings every 1.2 s each way while the
// window is in use.
PushButton {
    id: control
    property color tint: Tint.blue
    property var gradient: TintGradient.accent
    property bool breathes: false
    property string systemImage: ""

    readonly property bool hovering: hovered
    // 0 at rest, 1 at the top of a breath.
    readonly property real breathe: breatheLoop.value

    hoverEnabled: true
    leftPadding: 18
    rightPadding: 18
    topPadding: 9
    bottomPadding: 9
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font.pixelSize: 13
    font.weight: Font.DemiBold
    opacity: enabled ? 1 : 0.5

    function targetScale() {
        if (Theme.reduceMotion)
            return 1
        if (down)
            return 0.97
        return hovering ? 1.03 : 1
    }
    property var scaleMotion: MotionTokens.snappy
    onHoveringChanged: { scaleMotion = MotionTokens.snappy; scale = targetScale() }
    onDownChanged: { scaleMotion = MotionTokens.press; scale = targetScale() }
    Connections {
        target: Theme
        function onReduceMotionChanged() { control.scale = control.targetScale() }
    }
    Behavior on scale {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: control.scaleMotion }
    }

    MotionLoop {
        id: breatheLoop
        objectName: "breatheLoop"
        running: control.breathes && control.visible && Theme.ambientMotion
        reverses: true
        motion: MotionTokens.easeInOut(1.2)
    }

    // How much of the hover glow shows (the rest is the resting or breathing glow).
    property real hoverLevel: hovering ? 1 : 0
    Behavior on hoverLevel {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: MotionTokens.snappy }
    }

    contentItem: Row {
        spacing: 6
        Symbol {
            visible: control.systemImage !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: control.systemImage
            size: 13
            color: "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: "white"
        }
    }

    background: Item {
        implicitHeight: 32
        SoftShadow {
            anchors.fill: parent
            anchors.margins: -margin
            color: Theme.withOpacity(control.tint, 0.22)
            blurRadius: 7
            offsetY: 3
            cornerRadius: height
            opacity: (1 - control.hoverLevel) * (1 - control.breathe)
        }
        SoftShadow {
            anchors.fill: parent
            anchors.margins: -margin
            visible: control.breathes
            color: Theme.withOpacity(control.tint, 0.4)
            blurRadius: 12
            offsetY: 3
            cornerRadius: height
            opacity: (1 - control.hoverLevel) * control.breathe
        }
        SoftShadow {
            anchors.fill: parent
            anchors.margins: -margin
            color: Theme.withOpacity(control.tint, 0.45)
            blurRadius: 14
            offsetY: 3
            cornerRadius: height
            opacity: Math.max(0, Math.min(1, control.hoverLevel))
        }
        GradientShape {
            anchors.fill: parent
            cornerRadius: height / 2
            colors: control.gradient.colors
            start: control.gradient.start
            end: control.gradient.end
            borderColor: Qt.rgba(1, 1, 1, 0.18)
            borderWidth: 0.5
        }
        FocusRing {
            shown: control.visualFocus
            cornerRadius: height / 2
        }
    }
}
