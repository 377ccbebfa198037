import QtQuick
import Tidvex.Views

// A link-style button: the label alone, in `color` (the accent by default), without a
// frame; a little faded while pressed.
PushButton {
    id: control
    FocusRing { shown: control.visualFocus }
    property color color: Theme.accent

    padding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
    Accessible.name: text
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.color
        opacity: control.down ? 0.6 : 1
        verticalAlignment: Text.AlignVCenter
    }
    background: null
}
