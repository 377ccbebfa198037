import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// The General tab: startup, the uninstaller's search sensitivity, the interface language
// with its relaunch note, the menu-bar monitor, sound and the delete confirmation.
SettingsForm {
    id: root
    // A new model each time the tab is built: the relaunch note starts hidden.
    property GeneralSettingsViewModel model: GeneralSettingsViewModel {}
    readonly property var spring: MotionTokens.spring(0.35, 0.85)

    // The relaunch rows come in below the picker, where the form may be cut: it follows them
    // into view while they grow and the layout places them, until the user scrolls.
    property bool followRelaunchRows: false
    function revealRelaunchRows() {
        if (!followRelaunchRows)
            return
        reveal(relaunchNote)
        reveal(relaunchRow)
    }
    Connections {
        target: root.model
        function onLanguageNeedsRelaunchChanged() {
            root.followRelaunchRows = root.model.languageNeedsRelaunch
            root.revealRelaunchRows()
        }
    }
    Connections {
        target: relaunchRow
        function onYChanged() { root.revealRelaunchRows() }
        function onHeightChanged() { root.revealRelaunchRows() }
    }
    onContentHeightChanged: revealRelaunchRows()
    onMovementStarted: followRelaunchRows = false

    SettingsSection {
        title: qsTranslate("Tidvex", "Startup")
        SettingsToggleRow {
            objectName: "launchAtLogin"
            text: qsTranslate("Tidvex", "Launch Tidvex at login")
            checked: root.model.launchAtLogin
            onToggled: on => root.model.launchAtLogin = on
        }
    }

    SettingsSection {
        title: qsTranslate("Tidvex", "App Scanning")
        SettingsRow {
            Text {
                Layout.alignment: Qt.AlignTop
                text: qsTranslate("Tidvex", "Search sensitivity")
                color: SettingsThemeViewModel.primary
                font.pixelSize: 13
                textFormat: Text.PlainText
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.model.sensitivityOptions
                    delegate: SettingsRadioOption {
                        required property var modelData
                        objectName: "sensitivity" + modelData.raw
                        Layout.fillWidth: true
                        title: modelData.title
                        detail: modelData.description
                        checked: root.model.sensitivity === modelData.raw
                        onClicked: root.model.sensitivity = modelData.raw
                    }
                }
            }
        }
    }

    SettingsSection {
        title: qsTranslate("Tidvex", "Language")
        SettingsPickerRow {
            objectName: "language"
            text: qsTranslate("Tidvex", "Language")
            titles: root.model.languageOptions.map(option => option.title)
            currentIndex: root.model.languageIndex
            onActivated: index => root.model.chooseLanguageAt(index)
        }
        RevealRow {
            id: relaunchNote
            objectName: "relaunchNote"
            shown: root.model.languageNeedsRelaunch
            motion: root.spring
            CaptionText {
                text: qsTranslate("Tidvex", "Restart Tidvex to apply the selected language.")
            }
        }
        RevealRow {
            id: relaunchRow
            objectName: "relaunchRow"
            shown: root.model.languageNeedsRelaunch
            motion: root.spring
            SettingsButton {
                objectName: "relaunchNow"
                text: qsTranslate("Tidvex", "Relaunch Now")
                onClicked: root.model.relaunchApp()
            }
            Item { Layout.fillWidth: true }
        }
    }

    SettingsSection {
        title: qsTranslate("Tidvex", "System Monitor")
        SettingsToggleRow {
            objectName: "menuBarMonitor"
            text: qsTranslate("Tidvex", "Show system monitor in menu bar")
            checked: root.model.menuBarMonitor
            onToggled: on => root.model.menuBarMonitor = on
        }
        SettingsRow {
            verticalPadding: 6
            CaptionText {
                text: qsTranslate("Tidvex", "Live CPU, memory, and disk meters in the menu bar. Tidvex keeps running in the background while this is on.")
            }
        }
    }

    SettingsSection {
        title: qsTranslate("Tidvex", "Sound")
        SettingsToggleRow {
            objectName: "soundEffects"
            text: qsTranslate("Tidvex", "Play sound effects")
            checked: root.model.soundEffects
            onToggled: on => root.model.soundEffects = on
        }
    }

    SettingsSection {
        title: qsTranslate("Tidvex", "Safety")
        SettingsToggleRow {
            objectName: "confirmBeforeDelete"
            text: qsTranslate("Tidvex", "Confirm before deleting files")
            checked: root.model.confirmBeforeDelete
            onToggled: on => root.model.confirmBeforeDelete = on
        }
    }
}
