import QtQuick
import QtQuick.Controls.Basic as C
import Tidvex.Views

// The window "main": the onboarding until "Tidvex.OnboardingComplete" is true, the main
// window afterwards (switching as soon as the flag changes), in the appearance chosen in
// the toolbar. Its menu bar holds "Tidvex" > "Settings…" (Ctrl+,) and "Quit Tidvex" (Ctrl+Q),
// and "Updates" > "Check for Updates" (Shift+Ctrl+U); there is no command that opens a second
// window.
C.ApplicationWindow {
    id: window
    // The application object: onboardingComplete, appState, checkForUpdates().
    required property QtObject application

    // The onboarding has the fixed size 680 x 560: while it shows, the window keeps to it.
    // The main window's content opens at 1000 x 680 (less on a screen without room for it)
    // and keeps to at least 980 x 600; the menu bar comes on top of both.
    readonly property bool showsOnboarding: !application.onboardingComplete
    readonly property real barHeight: menuBar ? menuBar.height : 0

    // The main window's default size where the screen's available area (panels and the
    // window's frame excluded) has room for it, else as much as there is, down to the minimum.
    // Read afresh each time: once the window has been framed, the frame counts too.
    function mainSize() {
        return WindowFit.fittedSize(window, Qt.size(1000, 680 + barHeight), Qt.size(980, 600 + barHeight))
    }

    // The main window names it after what it shows (see MainWindow.windowTitle).
    title: "Tidvex"
    visible: true
    width: showsOnboarding ? 680 : mainSize().width
    height: showsOnboarding ? 560 + barHeight : mainSize().height
    // Once shown, the frame is known: the window is brought inside the available area.
    Component.onCompleted: WindowFit.keepOnScreen(window)
    minimumWidth: showsOnboarding ? 680 : 980
    minimumHeight: (showsOnboarding ? 560 : 600) + barHeight
    maximumWidth: showsOnboarding ? 680 : 16777215
    maximumHeight: showsOnboarding ? 560 + barHeight : 16777215
    // After the onboarding the window takes the main window's default size. A window
    // manager holds a window to its size hints, and the bindings above may ask for the new
    // size before the onboarding's maximum is gone: the request is clamped and the window
    // stays at the new minimum. So the limits are set first, then the size is asked for,
    // and asked for again once the window manager has answered with another size. Once it
    // has answered, the window is kept on screen as on a launch: the larger window may reach
    // past the area from where the onboarding stood. (Kept on screen earlier, the two would
    // ask for sizes in turn and the last request would win.)
    onShowsOnboardingChanged: {
        if (showsOnboarding)
            return
        maximumWidth = 16777215
        maximumHeight = 16777215
        defaultSizeTarget = mainSize()
        defaultSizeRequests = 3
        defaultSizeAsked = true
        defaultSize.restart()
    }
    property bool defaultSizeAsked: false
    property int defaultSizeRequests: 0
    property size defaultSizeTarget
    Timer {
        id: defaultSize
        interval: 0
        onTriggered: {
            if (window.defaultSizeRequests <= 0)
                return
            --window.defaultSizeRequests
            window.width = window.defaultSizeTarget.width
            window.height = window.defaultSizeTarget.height
        }
    }
    // The window manager's answer: the default size ends the requests, another size asks
    // again (a few times at most, so a window manager that insists wins).
    function answered() {
        if (!defaultSizeAsked)
            return
        if ((width === defaultSizeTarget.width && height === defaultSizeTarget.height) || defaultSizeRequests <= 0) {
            defaultSizeAsked = false
            defaultSizeRequests = 0
            WindowFit.keepOnScreen(window)
        } else {
            defaultSize.restart()
        }
    }
    onWidthChanged: answered()
    onHeightChanged: answered()
    color: Theme.windowBackground
    palette.window: Theme.windowBackground
    palette.windowText: Theme.primary
    palette.base: Theme.controlBackground
    palette.text: Theme.primary
    palette.button: Theme.controlBackground
    palette.buttonText: Theme.primary
    palette.highlight: Theme.accent
    // The menus' current command and an open menu's title: a shade clearly apart from the
    // menu and the bar, under which their text keeps its contrast.
    palette.light: Theme.dark ? "#5e5e62" : "#c8c8ce"
    palette.midlight: Theme.dark ? "#6c6c70" : "#bbbbc2"
    palette.mid: Theme.dark ? "#5e5e62" : "#c8c8ce"

    // A menu-bar command with its key sequence at the right, as desktop menus show them.
    component Command: C.MenuItem {
        id: command
        // The key sequence shown, in the form the Shortcut below takes it.
        property string sequence
        contentItem: Item {
            implicitWidth: label.implicitWidth + (keys.text ? 28 + keys.implicitWidth : 0)
            implicitHeight: Math.max(label.implicitHeight, keys.implicitHeight)
            Text {
                id: label
                objectName: "title"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: command.text
                textFormat: Text.PlainText
                font: command.font
                color: command.palette.windowText
            }
            Text {
                id: keys
                objectName: "sequence"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: command.sequence
                textFormat: Text.PlainText
                font: command.font
                color: command.palette.windowText
                opacity: 0.6
            }
        }
    }
    // A menu as wide as its widest command, so no key sequence is cut off.
    component CommandMenu: C.Menu {
        id: commandMenu
        onAboutToShow: window.menuOpening(commandMenu)
        onOpened: window.menuOpened(commandMenu)
        onClosed: Qt.callLater(window.menuClosed)
        width: {
            let widest = 200
            for (let i = 0; i < count; ++i) {
                const command = itemAt(i)
                if (command)
                    widest = Math.max(widest, command.implicitWidth)
            }
            return widest + leftPadding + rightPadding
        }
    }

    // The keyboard in the menu bar: F10 opens the first menu, Alt and a title's underlined
    // letter opens that menu, and once the menus are closed again (Escape, a command, a click
    // elsewhere) no title stays highlighted and the keyboard is back where it was.
    property Item focusBeforeMenu: null
    property bool focusBeforeMenuVisual: false
    function menuOpening(menu) {
        const item = window.activeFocusItem
        let inMenus = false
        for (let p = item; p && !inMenus; p = p.parent)
            inMenus = p === bar || p instanceof C.Menu || p instanceof C.MenuItem
        for (let i = 0; i < bar.count && !inMenus; ++i)
            inMenus = bar.menuAt(i).contentItem === item
        if (!inMenus && item) {
            focusBeforeMenu = item
            focusBeforeMenuVisual = item.visualFocus === true
        }
        for (let i = 0; i < bar.count; ++i) {
            if (bar.menuAt(i) === menu)
                bar.itemAt(i).highlighted = true
        }
    }
    // Opened by a key (F10, Alt and a letter) rather than by the pointer on its title: the
    // first command is current, so the arrow keys and Return act at once.
    function menuOpened(menu) {
        for (let i = 0; i < bar.count; ++i) {
            if (bar.menuAt(i) === menu && !bar.itemAt(i).hovered && menu.currentIndex < 0)
                menu.currentIndex = 0
        }
    }
    function menuClosed() {
        for (let i = 0; i < bar.count; ++i)
            if (bar.menuAt(i).visible)
                return
        for (let i = 0; i < bar.count; ++i) {
            const title = bar.itemAt(i)
            // The bar leaves the title highlighted while the pointer rests on it. Not
            // triggered again to clear that: after a second click on the title that closed
            // the menu, a trigger would open it again.
            title.highlighted = false
        }
        const before = focusBeforeMenu
        focusBeforeMenu = null
        if (before && before.visible && before.enabled)
            before.forceActiveFocus(focusBeforeMenuVisual ? Qt.TabFocusReason : Qt.PopupFocusReason)
    }
    function openMenuFromKeyboard(index) {
        const title = bar.itemAt(index)
        const menu = bar.menuAt(index)
        if (!title || !menu || menu.visible)
            return
        title.triggered()
    }
    Shortcut {
        sequence: "F10"
        context: Qt.WindowShortcut
        onActivated: window.openMenuFromKeyboard(0)
    }

    menuBar: C.MenuBar {
        id: bar
        CommandMenu {
            title: "&Tidvex"
            Command {
                objectName: "settingsCommand"
                text: qsTranslate("Tidvex", "Settings…")
                sequence: "Ctrl+,"
                onTriggered: window.application.showSettingsWindow()
            }
            C.MenuSeparator {}
            Command {
                objectName: "quitCommand"
                text: qsTranslate("Tidvex", "Quit Tidvex")
                sequence: "Ctrl+Q"
                onTriggered: window.application.quit()
            }
        }
        CommandMenu {
            title: qsTranslate("Tidvex", "&Updates")
            Command {
                objectName: "checkForUpdates"
                text: qsTranslate("Tidvex", "Check for Updates")
                sequence: "Shift+Ctrl+U"
                onTriggered: window.application.checkForUpdates()
            }
        }
    }
    Shortcut {
        sequence: "Shift+Ctrl+U"
        context: Qt.ApplicationShortcut
        onActivated: window.application.checkForUpdates()
    }

    Shortcut {
        sequence: "Ctrl+,"
        context: Qt.ApplicationShortcut
        onActivated: window.application.showSettingsWindow()
    }
    // Quits from any of the program's windows (the Settings window too).
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: window.application.quit()
    }

    // The Settings window, made on first use and kept (closing only hides it). The tray's
    // "Settings…" and the settings command both arrive as settingsWindowRequested().
    Loader {
        id: settingsWindow
        objectName: "settingsWindowLoader"
        active: false
        sourceComponent: SettingsWindow {
            // A window of its own, not a dialog of the main window: it stays open while the
            // main window is closed to the tray.
            transientParent: null
            appState: window.application.appState
        }
    }
    Connections {
        target: window.application
        function onSettingsWindowRequested() {
            settingsWindow.active = true
            settingsWindow.item.present()
        }
    }

    // An alert of this window comes with the window in front: the command may have come from
    // the Settings window or the tray, with this window behind another or closed.
    function presentAlert(alert, message) {
        alert.message = message
        window.show()
        window.raise()
        window.requestActivate()
        alert.open()
    }

    // A reveal that found no file manager and could not open the folder either says why.
    AlertDialog {
        id: revealFailure
        objectName: "revealFailure"
        title: qsTranslate("Tidvex", "Could Not Reveal the Item")
    }
    Connections {
        target: window.application
        function onRevealFailed(message) { window.presentAlert(revealFailure, message) }
    }

    // "Check for Updates" that could not open the release page says why.
    AlertDialog {
        id: updateFailure
        objectName: "updateFailure"
        title: qsTranslate("Tidvex", "Could Not Check for Updates")
    }
    Connections {
        target: window.application
        function onUpdateCheckFailed(message) { window.presentAlert(updateFailure, message) }
    }

    // Lets the tray open this window again once it has been closed.
    WindowOpenerCapture {
        openWindowAction: window.application
    }

    Loader {
        anchors.fill: parent
        sourceComponent: window.application.onboardingComplete ? mainWindow : onboarding
    }
    Component {
        id: mainWindow
        MainWindow {
            objectName: "mainWindow"
            appState: window.application.appState
        }
    }
    Component {
        id: onboarding
        OnboardingView {
            objectName: "onboarding"
            onIsCompleteChanged: if (isComplete) window.application.onboardingComplete = true
        }
    }
}
