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
    color: SettingsThemeViewModel.windowBackground

    // Shows the window, or brings it forward when it is already open; the first time in the
    // middle of its screen, and always wholly on that screen.
    property bool placed: false
    function present() {
        const area = window.screen
        if (area) {
            const left = area.virtualX
            const top = area.virtualY
            if (!placed) {
                window.x = left + Math.round((area.width - window.width) / 2)
                window.y = top + Math.round((area.height - window.height) / 2)
                placed = true
            }
            window.x = Math.max(left, Math.min(window.x, left + area.width - window.width))
            window.y = Math.max(top, Math.min(window.y, top + area.height - window.height))
        }
        window.show()
        window.raise()
        window.requestActivate()
    }

    // Escape closes the window unless something inside (an open picker) takes it first;
    // so does Ctrl+W.
    Shortcut {
        sequence: "Ctrl+W"
        onActivated: window.close()
    }

    SettingsView {
        id: settingsView
        anchors.fill: parent
        appState: window.appState
        focus: true
        Keys.onEscapePressed: window.close()
    }
}
