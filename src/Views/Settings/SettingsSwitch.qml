import QtQuick
import QtQuick.Templates as T
import Tidvex.Views

// The form's on/off switch: a capsule in the accent colour when on, with a white knob.
T.Switch {
    id: control
    implicitWidth: 32
    implicitHeight: 18
    padding: 0
    Accessible.name: text

    indicator: Rectangle {
        width: control.width
        height: control.height
        radius: height / 2
        color: control.checked ? SettingsThemeViewModel.accent : Theme.withOpacity(SettingsThemeViewModel.primary, 0.12)
        border.width: 0.5
        border.color: Theme.withOpacity(SettingsThemeViewModel.primary, 0.15)
        opacity: control.enabled ? 1 : 0.5
        Behavior on color { enabled: !Theme.reduceMotion; ColorAnimation { duration: 150 } }

        Rectangle {
            y: 1
            width: parent.height - 2
            height: width
            radius: width / 2
            x: control.checked ? parent.width - width - 1 : 1
            color: "white"
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.12)
            Behavior on x { enabled: !Theme.reduceMotion; NumberAnimation { duration: 150 } }
        }
        FocusRing {
            shown: control.visualFocus
            cornerRadius: height / 2
            ringColor: SettingsThemeViewModel.accent
        }
    }
    contentItem: Item {}
}
