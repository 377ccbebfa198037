import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as Basic
import Tidvex.Views

// The three-segment appearance picker (System, Light, Dark) of the main window's toolbar:
// a 28 x 22 highlight slides under the selected segment (30 points per position) with a
// spring, the selected symbol in the primary colour and the others in the secondary one.
// A click sets `selection` (a raw value) and reports it through `picked`. Unknown values
// show System selected. 98 x 28 in all.
Item {
    id: root
    property string selection: "system"
    signal picked(string mode)

    readonly property var segments: [
        { mode: "system", symbol: "circle.lefthalf.filled", help: QT_TRANSLATE_NOOP("Tidvex", "System") },
        { mode: "light", symbol: "sun.max.fill", help: QT_TRANSLATE_NOOP("Tidvex", "Light") },
        { mode: "dark", symbol: "moon.fill", help: QT_TRANSLATE_NOOP("Tidvex", "Dark") }
    ]
    readonly property int position: Math.max(0, ["system", "light", "dark"].indexOf(selection))

    implicitWidth: row.implicitWidth + 10
    implicitHeight: row.implicitHeight + 6

    Rectangle {
        id: highlight
        objectName: "highlight"
        x: 5 + 30 * root.position
        y: 3
        width: 28
        height: 22
        radius: 6
        color: Theme.withOpacity(Theme.primary, 0.1)
        Behavior on x {
            enabled: !Theme.reduceMotion
            MotionAnimation { motion: MotionTokens.spring(0.32, 0.78) }
        }
    }
    Row {
        id: row
        x: 5
        y: 3
        spacing: 2
        Repeater {
            model: root.segments
            delegate: T.AbstractButton {
                id: segment
                required property var modelData
                required property int index
                width: 28
                height: 22
                hoverEnabled: true
                Accessible.name: qsTranslate("Tidvex", modelData.help)
                contentItem: Symbol {
                    name: segment.modelData.symbol
                    size: 12
                    color: root.position === segment.index ? Theme.primary : Theme.secondary
                    Behavior on color {
                        enabled: !Theme.reduceMotion
                        MotionColorAnimation { motion: MotionTokens.spring(0.32, 1.0) }
                    }
                }
                onClicked: {
                    root.selection = modelData.mode
                    root.picked(modelData.mode)
                }
                Basic.ToolTip.visible: hovered
                Basic.ToolTip.delay: 800
                Basic.ToolTip.text: qsTranslate("Tidvex", modelData.help)
                FocusRing { shown: segment.visualFocus }
            }
        }
    }
}
