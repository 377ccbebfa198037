import QtQuick
import QtQuick.Templates as T
import Tidvex.Views

// The platform's bordered push button: the label (13) in the primary colour on the control
// background with a hairline border, a shade darker while pressed; an optional symbol before
// the label. Half transparent when disabled.
T.Button {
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
        color: control.down ? Qt.darker(Theme.controlBackground, Theme.dark ? 0.8 : 1.08) : Theme.controlBackground
        border.width: 0.5
        border.color: Theme.withOpacity(Theme.primary, 0.2)
        FocusRing { shown: control.visualFocus }
    }
}
