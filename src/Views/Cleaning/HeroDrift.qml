import QtQuick
import QtQuick.Shapes
import Tidvex.Views

// The slow glow behind the hero's disk-use ring: a blurred radial glow of the tint
// (0.16 at the centre, clear from radius 130) that breathes between scale 0.96 shifted 8
// points left and 1.12 shifted 8 points right, 3 s each way, while the window is in use.
// Still at the first pose under reduce motion and at rest.
Item {
    id: root
    property color tint: Tint.blue
    property bool drift: false
    readonly property real phase: drift ? 1 : 0
    readonly property real level: driftLoop.value
    // The pose drawn: the level in steps that move the glow's edge by about one point (over
    // the whole swing its radius grows by 0.16 x 154 and it shifts by 16), invisible in so
    // soft a falloff. Near the turns the swing is slow, so a step of the loop may move it by
    // less: those steps leave the glow as it is. 0 and 1 are poses.
    readonly property real pose: Math.round(level * 40) / 40

    implicitWidth: 260
    implicitHeight: 260

    // The blur of 24 points is folded into the falloff: full 0.16 out to radius 10,
    // clear by radius 130 + 24.
    Shape {
        id: glow
        readonly property real outer: 130 + 24
        anchors.centerIn: parent
        width: 2 * outer
        height: 2 * outer
        scale: 0.96 + 0.16 * root.pose
        transform: Translate { x: -8 + 16 * root.pose }
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: glow.outer; centerY: glow.outer; centerRadius: glow.outer
                focalX: glow.outer; focalY: glow.outer
                GradientStop { position: 0; color: Theme.withOpacity(root.tint, 0.16) }
                GradientStop { position: 10 / glow.outer; color: Theme.withOpacity(root.tint, 0.16) }
                GradientStop { position: 130 / glow.outer; color: Theme.withOpacity(root.tint, 0.03) }
                GradientStop { position: 1; color: Theme.withOpacity(root.tint, 0) }
            }
            PathAngleArc {
                centerX: glow.outer; centerY: glow.outer
                radiusX: glow.outer; radiusY: glow.outer
                startAngle: 0; sweepAngle: 360
            }
        }
    }

    MotionLoop {
        id: driftLoop
        objectName: "driftLoop"
        running: root.visible && Theme.ambientMotion
        reverses: true
        motion: MotionTokens.easeInOut(3)
    }
    Component.onCompleted: drift = !Theme.reduceMotion
}
