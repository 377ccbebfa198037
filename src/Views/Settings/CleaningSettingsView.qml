import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Layouts
import Tidvex.Views

// The Cleaning tab: how Large & Old Files is scanned, the folders it skips, and the orphan
// finder's ignore list.
SettingsForm {
    id: root
    property AppState appState
    property CleaningSettingsViewModel model: CleaningSettingsViewModel {}

    // The list is loaded each time the tab comes on screen, also when the Settings window
    // (which closing only hides) is opened again; the count is read afresh.
    readonly property bool onScreen: visible && Window.visibility !== Window.Hidden
    onOnScreenChanged: if (onScreen) { model.loadExcludedFolders(); model.refresh() }
    // The orphan screen extends the ignore list through the store while this tab is open.
    Connections {
        target: root.appState ? root.appState.orphans : null
        function onOrphanedFilesChanged() { root.model.refresh() }
    }

    SettingsSection {
        title: qsTranslate("Tidvex", "File Discovery")
        SettingsToggleRow {
            objectName: "skipHiddenFiles"
            text: qsTranslate("Tidvex", "Skip hidden files during scan")
            checked: root.model.skipHiddenFiles
            onToggled: on => root.model.skipHiddenFiles = on
        }
    }

    SettingsSection {
        title: qsTranslate("Tidvex", "Large Files")
        SettingsStepperRow {
            objectName: "largeFileThreshold"
            text: root.model.largeFileThresholdText
            canDecrease: root.model.canDecreaseThreshold
            canIncrease: root.model.canIncreaseThreshold
            onStepped: direction => root.model.stepLargeFileThreshold(direction)
        }
        SettingsStepperRow {
            objectName: "oldFileMonths"
            text: root.model.oldFileMonthsText
            canDecrease: root.model.canDecreaseMonths
            canIncrease: root.model.canIncreaseMonths
            onStepped: direction => root.model.stepOldFileMonths(direction)
        }
    }

    SettingsSection {
        title: qsTranslate("Tidvex", "Excluded Folders")
        SettingsRow {
            objectName: "excludedExplanation"
            visible: root.model.excludedFolders.length === 0
            CaptionText {
                text: qsTranslate("Tidvex", "Files inside these folders are skipped from the Large & Old Files scan (Downloads, Documents, Desktop).")
            }
        }
        Repeater {
            model: root.model.excludedFolderRows
            delegate: SettingsRow {
                id: folderRow
                required property var modelData
                required property int index
                objectName: "excludedFolder" + index
                verticalPadding: 6
                Symbol {
                    name: "folder"
                    size: 15
                    color: SettingsThemeViewModel.secondary
                }
                Text {
                    id: pathText
                    objectName: "excludedFolderPath"
                    Layout.fillWidth: true
                    text: folderRow.modelData.displayPath
                    color: SettingsThemeViewModel.primary
                    font.pixelSize: 13
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    // The help tooltip: the full path.
                    readonly property string toolTipText: folderRow.modelData.path
                    HoverHandler { id: pathHover }
                    C.ToolTip.visible: pathHover.hovered
                    C.ToolTip.text: toolTipText
                    C.ToolTip.delay: 600
                }
                SettingsButton {
                    objectName: "removeExcludedFolder" + folderRow.index
                    borderless: true
                    systemImage: "minus.circle.fill"
                    foreground: SettingsThemeViewModel.secondary
                    text: qsTranslate("Tidvex", "Remove from exclusions")
                    C.ToolTip.visible: hovered
                    C.ToolTip.text: text
                    C.ToolTip.delay: 600
                    onClicked: root.model.removeExcludedFolder(folderRow.modelData.path)
                }
            }
        }
        SettingsRow {
            SettingsButton {
                objectName: "addFolder"
                text: qsTranslate("Tidvex", "Add Folder…")
                onClicked: root.model.addExcludedFolder()
            }
            Item { Layout.fillWidth: true }
        }
    }

    SettingsSection {
        title: qsTranslate("Tidvex", "Orphan Finder")
        SettingsRow {
            Text {
                objectName: "ignoredCount"
                Layout.fillWidth: true
                text: root.model.ignoredOrphanText
                color: SettingsThemeViewModel.secondary
                font.pixelSize: 13
                textFormat: Text.PlainText
            }
            SettingsButton {
                objectName: "forgetIgnored"
                text: qsTranslate("Tidvex", "Forget Ignored")
                enabled: root.model.canForgetIgnored
                onClicked: root.model.forgetIgnored()
            }
        }
        SettingsRow {
            verticalPadding: 6
            CaptionText {
                text: qsTranslate("Tidvex", "Ignored files won't appear in future orphan scans.")
            }
        }
    }
}
