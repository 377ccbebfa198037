import QtQuick
import Tidvex.Views

// The platform's bordered push button: the label (13) in the primary colour on a faint
// shade of the text colour with a hairline border, so it keeps its shape on a card of the
// control background in either appearance, a shade deeper while pressed; an optional
// symbol before the label. Half transparent when disabled.
PushButton {
    id: control
    property string systemImage: ""

    leftPadding: 12
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(24, implicitContentHeight + topPadding + bottomPadding)
    font.pixelSize: 13
    opacity: enabled ? 1 : 0.5
    Accessible.name: text

    contentItem: Row {
        spacing: 5
        Symbol {
            visible: control.systemImage !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: control.systemImage
            size: 13
            color: Theme.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: Theme.primary
        }
    }
    background: Rectangle {
        radius: 6
        color: Theme.withOpacity(Theme.primary, control.down ? 0.16 : 0.08)
        border.width: 0.5
        border.color: Theme.withOpacity(Theme.primary, 0.2)
        FocusRing { shown: control.visualFocus }
    }
}
