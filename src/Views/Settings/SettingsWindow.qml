import QtQuick
import QtQuick.Window
import Tidvex.Views

// The Settings window: fixed at 480 x 430, titled after the chosen tab, following the
// desktop's light or dark scheme (not the main window's appearance choice).
Window {
    id: window
    property AppState appState
    readonly property alias view: settingsView

    title: settingsView.currentTitle
    width: 480
    height: 430
    minimumWidth: 480
    maximumWidth: 480
    minimumHeight: 430
    maximumHeight: 430
    color: SettingsTheme.windowBackground

    // Shows the window, or brings it forward when it is already open.
    function present() {
        window.show()
        window.raise()
        window.requestActivate()
    }

    SettingsView {
        id: settingsView
        anchors.fill: parent
        appState: window.appState
    }
}
