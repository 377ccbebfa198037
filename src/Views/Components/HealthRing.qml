import QtQuick
import Tidvex.Views

// The disk-use ring of the dashboard's hero card. The fraction is clamped to 0...1; from
// `stressThreshold` on (equality included) the ring warns: arc, glow, end dot and number
// take `warnTint` and the gradient's middle colour turns red. The arc sweeps to the
// fraction with a spring (response 1.0, damping 0.82) and the number rolls to it with an
// ease-out of 0.9 s, both at once under reduce motion.
Item {
    id: root
    property real percent: 0
    property color tint: Tint.blue
    property color warnTint: Tint.orange
    property real stressThreshold: 0.85
    property real lineWidth: 14
    property string subtitle: ""
    // The number shown, when the caller has it from elsewhere (the disk's share in use as
    // its texts round it); otherwise the fraction rounded.
    property int shownPercent: -1

    property real sweep: 0
    property int displayPercent: 0

    readonly property real clamped: ChartMath.clampFraction(percent)
    readonly property bool warn: ChartMath.ringWarns(percent, stressThreshold)
    readonly property color activeColor: warn ? warnTint : tint

    implicitWidth: 180
    implicitHeight: 180

    Behavior on sweep {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: MotionTokens.spring(1.0, 0.82) }
    }
    function animateTo(v) {
        sweep = v
        displayPercent = shownPercent >= 0 ? shownPercent : ChartMath.roundedPercent(v)
    }
    // Animates from the moment it is on screen; values set while it is being created wait.
    property bool ready: false
    Component.onCompleted: { ready = true; animateTo(clamped) }
    onClampedChanged: if (ready) animateTo(clamped)
    onShownPercentChanged: if (ready) animateTo(clamped)

    // The ring is drawn into a picture of its own, kept while its figures stay: what moves
    // around it (the hero's breathing glow behind it) then redraws no arc, dot or digit of
    // it, only places the picture again. The picture reaches out to the glow's blur. Not
    // with the software renderer on a scaled screen: it places such a picture wrongly (cut,
    // shifted or gone), so the ring is drawn directly there.
    Item {
        anchors.fill: parent
        anchors.margins: -arcGlow.blurMargin
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software || Screen.devicePixelRatio === 1
        Item {
            anchors.fill: parent
            anchors.margins: arcGlow.blurMargin
            ArcShape {
                anchors.fill: parent
                lineWidth: root.lineWidth
                color: Theme.withOpacity(Theme.primary, 0.06)
            }
            ArcShape {
                id: arcGlow
                anchors.fill: parent
                anchors.margins: -blurMargin
                margin: blurMargin
                rotation: -90
                trimTo: root.sweep
                lineWidth: root.lineWidth
                roundCap: true
                color: Theme.withOpacity(root.activeColor, 0.5)
                blurRadius: 9
            }
            ArcShape {
                anchors.fill: parent
                rotation: -90
                trimTo: root.sweep
                lineWidth: root.lineWidth
                roundCap: true
                gradientColors: [Theme.withOpacity(root.activeColor, 0.85), root.warn ? Tint.red : Tint.purple,
                                 root.activeColor]
                gradientStartAngle: -90
                gradientEndAngle: Math.max(root.sweep, 0.0001) * 360 - 90
            }
            Item {
                id: dotLayer
                objectName: "endDot"
                anchors.fill: parent
                visible: ChartMath.ringShowsEndDot(root.sweep)
                rotation: root.sweep * 360
                readonly property point centre: ChartMath.ringEndDotCentre(width, height, root.lineWidth)
                readonly property real diameter: 0.42 * root.lineWidth
                Item {
                    id: dot
                    x: dotLayer.centre.x - width / 2
                    y: dotLayer.centre.y - height / 2
                    width: dotLayer.diameter
                    height: dotLayer.diameter
                }
                SoftShadow {
                    anchors.fill: dot
                    anchors.margins: -margin
                    color: Theme.withOpacity(root.activeColor, 0.7)
                    blurRadius: 4
                    cornerRadius: dot.width
                }
                Rectangle {
                    anchors.fill: dot
                    radius: width / 2
                    color: "white"
                }
            }
            Column {
                anchors.centerIn: parent
                spacing: 1
                RollingNumber {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTranslate("Tidvex", "%1%").arg(root.displayPercent)
                    font.pixelSize: 44
                    font.weight: Font.DemiBold
                    color: root.warn ? root.warnTint : Theme.primary
                    motion: MotionTokens.easeOut(0.9)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTranslate("Tidvex", root.subtitle)
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.8
                    color: Theme.secondary
                }
            }
        }
    }
}
