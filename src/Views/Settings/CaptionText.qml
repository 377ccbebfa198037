import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// A caption line in the secondary colour, wrapping.
Text {
    Layout.fillWidth: true
    color: SettingsThemeViewModel.secondary
    font.pixelSize: 11
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
}
