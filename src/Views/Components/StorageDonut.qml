import QtQuick
import Tidvex.Views

// The segmented ring of the storage composition: `segments` ([{id, value, color, label,
// display}]) drawn clockwise from 12 o'clock in order, each shortened by `gap` (a fraction
// of a turn) when there are two or more. The segment whose id equals `highlightedID` stays
// at full strength and the others dim to 0.25 (ease-out 0.2 s). The segments sweep out
// together when the donut appears (spring 1.0 / 0.85; at once under reduce motion).
Item {
    id: root
    property var segments: []
    property real lineWidth: 18
    property real gap: 0.006
    property var highlightedID: undefined

    property real reveal: 0
    readonly property var arcs: ChartMath.donutArcs(segments.map(s => s.value), gap)
    readonly property bool hasHighlight: highlightedID !== undefined && highlightedID !== null

    implicitWidth: 160
    implicitHeight: 160

    Behavior on reveal {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: MotionTokens.spring(1.0, 0.85) }
    }
    Component.onCompleted: reveal = 1

    ArcShape {
        anchors.fill: parent
        lineWidth: root.lineWidth
        color: Theme.withOpacity(Theme.primary, 0.05)
    }
    Repeater {
        model: root.segments.length
        delegate: ArcShape {
            required property int index
            readonly property var segment: root.segments[index] || ({})
            // While the list shrinks, a delegate may be asked once more before it goes.
            readonly property var arc: root.arcs[index] || ({ start: 0, end: 0 })
            anchors.fill: parent
            rotation: -90
            trimFrom: arc.start * root.reveal
            trimTo: arc.end * root.reveal
            lineWidth: root.lineWidth
            color: segment.color || "transparent"
            opacity: !root.hasHighlight || root.highlightedID === segment.id ? 1 : 0.25
            Behavior on opacity {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.easeOut(0.2) }
            }
        }
    }
}
