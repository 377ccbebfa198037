import QtQuick
import Tidvex.Views

// A legend chip of the storage composition that grows to 1.05 (about its leading edge)
// under the pointer and reports entering and leaving, so the donut can emphasise its
// segment. The emphasis follows the pointer under reduce motion too; only the scaling stops.
Item {
    id: root
    property color color: Tint.blue
    property string label
    property string value
    property var onHoverChange: null
    property bool hovering: false

    implicitWidth: chip.implicitWidth
    implicitHeight: chip.implicitHeight

    function setHovering(value) {
        hovering = value
        if (typeof onHoverChange === "function")
            onHoverChange(value)
    }

    LegendChip {
        id: chip
        color: root.color
        label: root.label
        value: root.value
        transformOrigin: Item.Left
        scale: root.hovering && !Theme.reduceMotion ? 1.05 : 1.0
        Behavior on scale {
            enabled: !Theme.reduceMotion
            MotionAnimation { motion: MotionTokens.snappy }
        }
    }
    HoverHandler {
        onHoveredChanged: root.setHovering(hovered)
    }
}
