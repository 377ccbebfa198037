import QtQuick
import Tidvex.Views

// The ring around a control that took the keyboard focus from Tab or a shortcut (a click
// draws none): the accent outline just outside the control's shape. Put it in the control's
// background (it fills its parent), set `shown` to the control's visualFocus and
// `cornerRadius` to the shape's corner radius.
Rectangle {
    property bool shown: false
    property real cornerRadius: 6
    // The Settings window passes its own accent, since it follows the desktop's scheme.
    property color ringColor: Theme.focusRing
    // Space between the shape and the ring.
    property real gap: 2

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -(gap + border.width)
    radius: cornerRadius + gap + border.width
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: ringColor
}
