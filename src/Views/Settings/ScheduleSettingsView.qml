import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// The Schedule tab: the store's scheduled-scan settings. Each change is saved at once; the
// scheduler is not restarted.
SettingsForm {
    id: root
    property AppState appState
    property ScheduleSettingsViewModel model: ScheduleSettingsViewModel { appState: root.appState }
    readonly property var spring: MotionTokens.spring(0.35, 0.85)

    // "Last run" is relative to now: read afresh each time the tab comes on screen, also
    // when the Settings window (which closing only hides) is opened again.
    readonly property bool onScreen: visible && Window.visibility !== Window.Hidden
    onOnScreenChanged: if (onScreen) model.refresh()

    SettingsSection {
        title: qsTranslate("Tidvex", "Automatic Scanning")
        SettingsToggleRow {
            objectName: "scheduleEnabled"
            text: qsTranslate("Tidvex", "Enable scheduled scanning")
            checked: root.model.isEnabled
            onToggled: on => root.model.isEnabled = on
        }
        RevealRow {
            objectName: "intervalRow"
            shown: root.model.isEnabled
            motion: root.spring
            verticalPadding: 0
            SettingsPickerRow {
                objectName: "interval"
                Layout.fillWidth: true
                Layout.leftMargin: -12
                Layout.rightMargin: -12
                text: qsTranslate("Tidvex", "Scan interval")
                titles: root.model.intervalTitles
                currentIndex: root.model.intervalIndex
                onActivated: index => root.model.intervalIndex = index
            }
        }
        RevealRow {
            objectName: "autoCleanRow"
            shown: root.model.isEnabled
            motion: root.spring
            verticalPadding: 0
            SettingsToggleRow {
                objectName: "autoClean"
                Layout.fillWidth: true
                Layout.leftMargin: -12
                Layout.rightMargin: -12
                text: qsTranslate("Tidvex", "Auto-clean after scan")
                checked: root.model.autoClean
                onToggled: on => root.model.autoClean = on
            }
        }
        RevealRow {
            objectName: "notifyRow"
            shown: root.model.isEnabled
            motion: root.spring
            verticalPadding: 0
            SettingsToggleRow {
                objectName: "notifyOnCompletion"
                Layout.fillWidth: true
                Layout.leftMargin: -12
                Layout.rightMargin: -12
                text: qsTranslate("Tidvex", "Notify on completion")
                checked: root.model.notifyOnCompletion
                onToggled: on => root.model.notifyOnCompletion = on
            }
        }
        RevealRow {
            objectName: "lastRunRow"
            shown: root.model.isEnabled
            motion: root.spring
            Text {
                text: qsTranslate("Tidvex", "Last run")
                color: SettingsThemeViewModel.primary
                font.pixelSize: 13
                textFormat: Text.PlainText
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "lastRun"
                text: root.model.formattedLastRun
                color: SettingsThemeViewModel.secondary
                font.pixelSize: 13
                textFormat: Text.PlainText
            }
        }
    }
}
