import QtQuick
import Tidvex.Views

// The form's bordered push button, in the Settings window's colours; with `borderless` just
// the symbol or label.
PushButton {
    id: control
    property string systemImage: ""
    property bool borderless: false
    property color foreground: SettingsThemeViewModel.primary

    leftPadding: borderless ? 2 : 10
    rightPadding: borderless ? 2 : 10
    topPadding: borderless ? 2 : 3
    bottomPadding: borderless ? 2 : 3
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(borderless ? 16 : 22, implicitContentHeight + topPadding + bottomPadding)
    font.pixelSize: 13
    opacity: enabled ? 1 : 0.4
    Accessible.name: text

    contentItem: Row {
        spacing: 5
        Symbol {
            visible: control.systemImage !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: control.systemImage
            size: control.borderless ? 15 : 13
            color: control.down ? Qt.darker(control.foreground, 1.3) : control.foreground
        }
        Text {
            visible: control.text !== "" && !(control.borderless && control.systemImage !== "")
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.foreground
        }
    }
    background: Rectangle {
        visible: !control.borderless
        radius: 5
        color: control.down ? Theme.withOpacity(SettingsThemeViewModel.primary, 0.16)
                            : (SettingsThemeViewModel.dark ? Qt.rgba(1, 1, 1, 0.12) : "white")
        border.width: 0.5
        border.color: Theme.withOpacity(SettingsThemeViewModel.primary, 0.2)
    }
    // A child of the button, so a borderless button shows it too.
    FocusRing {
        shown: control.visualFocus
        cornerRadius: 5
        ringColor: SettingsThemeViewModel.accent
    }
}
