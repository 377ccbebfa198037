import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Tidvex.Views

// One application with the files the store's related-file search found for it, grouped by
// kind in foldable sections, each file on a checkbox row. Removes the selection through
// the store, shows the store's removal failures, and hands failures that Full Disk Access
// would fix to the store's access request. `app` is the store's selected application
// ({id, appName, bundleIdentifier, iconPath, ...}).
Item {
    id: root
    property AppState appState
    property var app: ({})

    readonly property string appName: app && app.appName !== undefined ? app.appName : ""
    readonly property bool scanning: appState ? appState.uninstall.isScanningAppFiles : false
    readonly property bool hasFiles: filesModel.fileCount > 0
    property bool iconHovering: false

    AppFilesModel {
        id: filesModel
        objectName: "filesModel"
        appState: root.appState
    }
    // Exposed for tests and hosts that look at the grouping.
    readonly property alias model: filesModel

    // A removal that failed for lack of Full Disk Access goes to the store's access request.
    // Deferred until the store has finished publishing the outcome (it sets the flag before
    // the message), so the message is cleared too and "Removal Failed" never shows for it.
    function handOffToFullDiskAccess() {
        if (root.appState && root.appState.uninstall.removalNeedsFullDiskAccess)
            root.appState.uninstall.retryFailedRemovalsWithFullDiskAccess(root.appName)
    }
    Connections {
        target: root.appState ? root.appState.uninstall : null
        function onRemovalNeedsFullDiskAccessChanged() {
            if (root.appState.uninstall.removalNeedsFullDiskAccess)
                Qt.callLater(root.handOffToFullDiskAccess)
        }
    }
    // A removal that ended needing access while this screen was away is handed off when the
    // screen comes back, so the store does not stay refusing removals.
    Component.onCompleted: if (appState && appState.uninstall.removalNeedsFullDiskAccess) Qt.callLater(handOffToFullDiskAccess)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: icon, name and identifier; the file count and selected size once found.
        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.margins: 16
            spacing: 12
            AppIcon {
                objectName: "appIcon"
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                iconPath: root.app && root.app.iconPath !== undefined ? root.app.iconPath : ""
                scale: root.iconHovering && !Theme.reduceMotion ? 1.06 : 1
                Behavior on scale {
                    enabled: !Theme.reduceMotion
                    MotionAnimation { motion: MotionTokens.snappy }
                }
                HoverHandler { onHoveredChanged: root.iconHovering = hovered }
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text {
                    objectName: "appName"
                    Layout.fillWidth: true
                    text: root.appName
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.bold: true
                    color: Theme.primary
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "bundleIdentifier"
                    Layout.fillWidth: true
                    text: root.app && root.app.bundleIdentifier !== undefined ? root.app.bundleIdentifier : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: Theme.secondary
                    elide: Text.ElideRight
                }
            }
            ColumnLayout {
                objectName: "summary"
                visible: root.hasFiles
                spacing: 2
                Text {
                    objectName: "fileCountText"
                    Layout.alignment: Qt.AlignRight
                    text: filesModel.filesCountText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Theme.secondary
                }
                CountUpBytes {
                    objectName: "selectedSize"
                    Layout.alignment: Qt.AlignRight
                    bytes: filesModel.totalSelectedSize
                    font.pixelSize: 12
                    font.bold: true
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.primary, 0.1) }

        // Searching.
        Item {
            objectName: "scanningState"
            visible: root.scanning
            Layout.fillWidth: true
            Layout.fillHeight: true
            Column {
                anchors.centerIn: parent
                spacing: 14
                Loader {
                    objectName: "progressIndicator"
                    anchors.horizontalCenter: parent.horizontalCenter
                    active: Theme.reduceMotion && root.scanning
                    visible: active
                    sourceComponent: Column {
                        spacing: 8
                        Basic.BusyIndicator {
                            anchors.horizontalCenter: parent.horizontalCenter
                            implicitWidth: 28
                            implicitHeight: 28
                            running: Theme.windowShown
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTranslate("Tidvex", "Scanning for related files...")
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: Theme.secondary
                        }
                    }
                }
                Loader {
                    objectName: "pulse"
                    anchors.horizontalCenter: parent.horizontalCenter
                    active: !Theme.reduceMotion && root.scanning
                    visible: active
                    sourceComponent: Column {
                        spacing: 14
                        SearchPulse { anchors.horizontalCenter: parent.horizontalCenter }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTranslate("Tidvex", "Scanning for related files...")
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: Theme.primary
                        }
                    }
                }
                Text {
                    objectName: "locationCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: filesModel.checkingLocationsText(root.appState ? root.appState.uninstall.currentAppFileSearchLocationCount : 0)
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: Theme.secondary
                }
            }
        }

        // The groups and the action bar.
        ListView {
            id: groupList
            objectName: "groupList"
            visible: !root.scanning && root.hasFiles
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: filesModel
            boundsBehavior: Flickable.StopAtBounds
            leftMargin: 12
            rightMargin: 12
            topMargin: 6
            bottomMargin: 6
            Basic.ScrollBar.vertical: Basic.ScrollBar {}

            delegate: Item {
                id: entry
                required property int index
                required property bool isGroup
                required property string group
                required property string groupIcon
                required property color groupTint
                required property int groupFileCount
                required property string groupTotalText
                required property bool groupAllSelected
                required property bool groupExpanded
                required property int fileIndex
                required property string path
                required property string name
                required property bool selected
                required property bool sizeKnown
                required property string sizeText
                objectName: isGroup ? "group_" + group : "file_" + name
                width: groupList.width - groupList.leftMargin - groupList.rightMargin
                height: isGroup ? groupHeader.implicitHeight + 8 : fileRow.implicitHeight

                RowLayout {
                    id: groupHeader
                    visible: entry.isGroup
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    Symbol {
                        objectName: "disclosure"
                        name: "chevron.right"
                        size: 13
                        color: Theme.secondary
                        rotation: entry.groupExpanded ? 90 : 0
                        Behavior on rotation {
                            enabled: !Theme.reduceMotion
                            MotionAnimation { motion: MotionTokens.spring(0.4, 0.85) }
                        }
                        TapHandler { onTapped: filesModel.setGroupExpanded(entry.group, !entry.groupExpanded) }
                    }
                    AnimatedCheckbox {
                        objectName: "groupCheckbox"
                        tint: Tint.blue
                        checked: entry.groupAllSelected
                        onToggled: {
                            filesModel.setGroupSelected(entry.group, checked)
                            checked = Qt.binding(function() { return entry.groupAllSelected })
                        }
                    }
                    IconTile {
                        systemName: entry.groupIcon
                        tint: entry.groupTint
                        size: 22
                        corner: 6
                        glow: false
                    }
                    Text {
                        text: qsTranslate("Tidvex", entry.group)
                        textFormat: Text.PlainText
                        font.pixelSize: 13  // 12.5 points, whole pixels
                        font.weight: Font.DemiBold
                        color: Theme.primary
                    }
                    Rectangle {
                        implicitWidth: countText.implicitWidth + 12
                        implicitHeight: countText.implicitHeight + 2
                        radius: height / 2
                        color: Theme.withOpacity(Theme.primary, 0.06)
                        Text {
                            id: countText
                            objectName: "groupCount"
                            anchors.centerIn: parent
                            text: String(entry.groupFileCount)
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: Theme.secondary
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: 20
                        TapHandler { onTapped: filesModel.setGroupExpanded(entry.group, !entry.groupExpanded) }
                    }
                    Text {
                        objectName: "groupTotal"
                        text: entry.groupTotalText
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Theme.secondary
                    }
                }
                FileRow {
                    id: fileRow
                    objectName: "fileRow"
                    visible: !entry.isGroup
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 22
                    name: entry.name
                    path: entry.path
                    selected: entry.selected
                    sizeKnown: entry.sizeKnown
                    sizeText: entry.sizeText
                    confirmationTitle: entry.isGroup ? "" : filesModel.removeConfirmationTitle(entry.name)
                    onToggled: function(on) { filesModel.setFileSelected(entry.fileIndex, on) }
                    onRevealRequested: filesModel.reveal(entry.fileIndex)
                    onRemoveConfirmed: filesModel.removeSingleFile(entry.fileIndex)
                }
            }

            // Rows fade in and out; with motion, a removed row also slides toward the leading edge.
            add: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.reduceMotion ? 150 : 200 }
            }
            remove: Transition {
                ParallelAnimation {
                    NumberAnimation { property: "opacity"; to: 0; duration: Theme.reduceMotion ? 150 : 250 }
                    NumberAnimation { property: "x"; to: Theme.reduceMotion ? 0 : -40; duration: 250 }
                }
            }
            displaced: Transition {
                enabled: !Theme.reduceMotion
                NumberAnimation { property: "y"; duration: 200; easing.type: Easing.OutCubic }
            }
        }
        // A new application starts its list from the top.
        Connections {
            target: root
            function onAppChanged() { groupList.positionViewAtBeginning() }
        }

        Rectangle {
            objectName: "actionBar"
            visible: !root.scanning && root.hasFiles
            Layout.fillWidth: true
            implicitHeight: actionRow.implicitHeight + 24
            color: Theme.regularMaterial
            Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.withOpacity(Theme.primary, 0.08) }
            // The selection buttons and the removal on one line, or the removal on a line of
            // its own below when a long title (some languages) leaves too little room.
            GridLayout {
                id: actionRow
                readonly property bool narrow: selectionButtons.implicitWidth + removeButton.implicitWidth + 24 > width
                anchors.fill: parent
                anchors.margins: 12
                columns: narrow ? 1 : 3
                rowSpacing: 8
                columnSpacing: 8
                RowLayout {
                    id: selectionButtons
                    spacing: 8
                    Repeater {
                        model: [{ key: "selectAll", text: QT_TRANSLATE_NOOP("Tidvex", "Select All") }, { key: "deselectAll", text: QT_TRANSLATE_NOOP("Tidvex", "Deselect All") }]
                        delegate: Basic.Button {
                            id: barButton
                            FocusRing { shown: barButton.visualFocus }
                            required property var modelData
                            objectName: modelData.key + "Button"
                            text: qsTranslate("Tidvex", modelData.text)
                            font.pixelSize: 13
                            onClicked: modelData.key === "selectAll" ? filesModel.selectAll() : filesModel.deselectAll()
                            contentItem: Text {
                                text: barButton.text
                                font: barButton.font
                                textFormat: Text.PlainText
                                color: Theme.primary
                                horizontalAlignment: Text.AlignHCenter
                            }
                            background: Rectangle {
                                implicitHeight: 26
                                radius: 6
                                color: barButton.down ? Theme.withOpacity(Theme.primary, 0.16) : Theme.withOpacity(Theme.primary, 0.08)
                            }
                        }
                    }
                }
                Item { Layout.fillWidth: true; implicitHeight: 1; visible: !actionRow.narrow }
                GlowProminentButton {
                    id: removeButton
                    objectName: "removeButton"
                    Layout.alignment: Qt.AlignRight
                    readonly property bool shown: filesModel.selectedCount > 0
                    visible: opacity > 0
                    enabled: shown
                    opacity: shown ? 1 : 0
                    tint: Tint.red
                    gradient: TintGradient.destructive
                    breathes: false
                    text: filesModel.removeFilesLabel
                    transform: Translate { x: removeButton.shown || Theme.reduceMotion ? 0 : 30 }
                    Behavior on opacity {
                        enabled: !Theme.reduceMotion
                        MotionAnimation { motion: MotionTokens.spring(0.35, 0.8) }
                    }
                    onClicked: root.appState.uninstall.removeSelectedFiles()
                }
            }
        }

        EmptyStateView {
            objectName: "noFilesState"
            visible: !root.scanning && !root.hasFiles
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: QT_TRANSLATE_NOOP("Tidvex", "No Related Files")
            systemImage: "checkmark.circle"
            description: filesModel.noRelatedFilesText(root.appName)
            tint: Tint.green
        }
    }

    // The store's removal failures, unless Full Disk Access would fix them.
    readonly property bool showsRemovalAlert: appState ? appState.uninstall.removalError !== "" && !appState.uninstall.removalNeedsFullDiskAccess : false
    onShowsRemovalAlertChanged: showsRemovalAlert ? removalAlert.open() : removalAlert.close()
    AlertPanel {
        id: removalAlert
        objectName: "removalAlert"
        title: qsTranslate("Tidvex", "Removal Failed")
        // The store's text as it wrote it.
        message: root.appState ? root.appState.uninstall.removalError : ""
        buttons: [{ text: QT_TRANSLATE_NOOP("Tidvex", "OK"), role: "cancel" }]
        onButtonClicked: {
            if (!root.showsRemovalAlert)
                return
            root.appState.uninstall.removalError = ""
            root.appState.uninstall.removalNeedsFullDiskAccess = false
        }
    }
}
