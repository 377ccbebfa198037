import QtQuick
import Tidvex.Views

// The platform's bordered-prominent push button: the label in white on the accent colour.
PushButton {
    id: control
    leftPadding: 12
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(24, implicitContentHeight + topPadding + bottomPadding)
    font.pixelSize: 13
    opacity: enabled ? 1 : 0.5

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 6
        color: control.down ? Qt.darker(Theme.accent, 1.15) : Theme.accent
        border.width: 0.5
        border.color: Qt.rgba(0, 0, 0, 0.12)
        FocusRing { shown: control.visualFocus }
    }
}
