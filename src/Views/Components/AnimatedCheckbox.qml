import QtQuick
import QtQuick.Templates as T
import Tidvex.Views

// The rounded checkbox of selectable rows: a 15-point box (radius 4.5) filled with `tint`
// and a white check mark when on, a nearly clear box with a 25 % primary hairline when off,
// then the label 8 points after it. A click anywhere on the row flips the value; the mark
// springs from 0.3 to full size (at once under reduce motion). It is a standard check box
// for assistive technologies.
T.CheckBox {
    id: control
    property color tint: Tint.blue

    spacing: 8
    padding: 0
    font.pixelSize: 13
    implicitWidth: 15 + (text !== "" ? spacing + label.implicitWidth : 0)
    implicitHeight: Math.max(15, text !== "" ? label.implicitHeight : 0)

    indicator: Item {
        width: 15
        height: 15
        y: (control.height - height) / 2

        Rectangle {
            anchors.fill: parent
            radius: 4.5
            color: control.checked ? control.tint : Theme.withOpacity(Theme.primary, 0.05)
            border.width: 1
            border.color: control.checked ? control.tint : Theme.withOpacity(Theme.primary, 0.25)
            Behavior on color {
                enabled: !Theme.reduceMotion
                MotionColorAnimation { motion: MotionTokens.spring(0.25, 1.0) }
            }
            Behavior on border.color {
                enabled: !Theme.reduceMotion
                MotionColorAnimation { motion: MotionTokens.spring(0.25, 1.0) }
            }
        }
        FocusRing {
            shown: control.visualFocus
            cornerRadius: 4.5
        }
        Symbol {
            id: mark
            objectName: "mark"
            anchors.centerIn: parent
            name: "checkmark"
            size: 9
            font.bold: true
            color: "white"
            scale: control.checked ? 1 : 0.3
            opacity: control.checked ? 1 : 0
            Behavior on scale {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.spring(0.25, 0.6) }
            }
            Behavior on opacity {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.spring(0.25, 0.6) }
            }
        }
    }

    contentItem: Text {
        id: label
        leftPadding: 15 + control.spacing
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Theme.primary
        verticalAlignment: Text.AlignVCenter
    }
}
