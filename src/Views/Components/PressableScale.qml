import QtQuick
import Tidvex.Views

// Makes its content grow under the pointer and shrink while pressed: scale 0.97 while
// pressing, else while hovering 1.02 with `lift` (and 2 points up, with a black 0.12 /
// 14 / 6 shadow) or `hoverScale` without. Hover changes ride the snappy spring, press
// changes the press ease-out; under reduce motion the content never scales or rises, but
// the lift shadow still follows the pointer. Presses reach the content's own controls too.
Item {
    id: root
    property real hoverScale: 1.01
    property bool lift: false
    // Corner radius of the content's shape, for the lift shadow.
    property real cornerRadius: 12
    default property alias content: holder.data
    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null
    readonly property bool hovering: hover.hovered
    readonly property bool pressing: press.active

    implicitWidth: contentItem ? contentItem.implicitWidth : 0
    implicitHeight: contentItem ? contentItem.implicitHeight : 0

    function targetScale() {
        if (Theme.reduceMotion)
            return 1
        if (pressing)
            return 0.97
        if (hovering)
            return lift ? 1.02 : hoverScale
        return 1
    }
    property var scaleMotion: MotionTokens.snappy
    onHoveringChanged: { scaleMotion = MotionTokens.snappy; body.scale = targetScale() }
    onPressingChanged: { scaleMotion = MotionTokens.press; body.scale = targetScale() }
    onHoverScaleChanged: body.scale = targetScale()
    onLiftChanged: body.scale = targetScale()
    Connections {
        target: Theme
        function onReduceMotionChanged() { body.scale = root.targetScale() }
    }


    Item {
        id: body
        objectName: "body"
        anchors.fill: parent
        Behavior on scale {
            enabled: !Theme.reduceMotion
            MotionAnimation { motion: root.scaleMotion }
        }
        transform: Translate {
            y: root.lift && root.hovering && !Theme.reduceMotion ? -2 : 0
            Behavior on y {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.snappy }
            }
        }

        SoftShadow {
            id: liftShadow
            objectName: "liftShadow"
            anchors.fill: parent
            anchors.margins: -margin
            visible: root.lift && opacity > 0
            opacity: root.hovering ? 1 : 0
            Behavior on opacity {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.snappy }
            }
            color: Qt.rgba(0, 0, 0, 0.12)
            blurRadius: 14
            offsetY: 6
            cornerRadius: root.cornerRadius
        }
        Item {
            id: holder
            anchors.fill: parent
            onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].anchors.fill = holder }
        }
    }
    // Above the content, so its handlers see every press first; they only watch (a passive
    // grab), so the press goes on to the content's own controls.
    Item {
        anchors.fill: parent
        z: 1
        HoverHandler { id: hover }
        PointHandler { id: press; acceptedButtons: Qt.LeftButton }
    }
}
