import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tidvex.Views

// The orphan finder's screen: leftovers of applications that are gone, each with its size,
// to select, reveal, copy, ignore or remove for good. The search and the ignore list are
// the store's; the selection, the sizes and the removal are this screen's own
// (OrphanListViewModel), made anew each time the screen is shown.
Item {
    id: root
    property AppState appState

    // The navigation title, for the window's title bar.
    readonly property string title: orphans.orphanedFilesTitle
    readonly property alias orphanModel: orphans

    implicitWidth: 760
    implicitHeight: 520

    // A plain toolbar button in the window's colours.
    component ToolbarButton: Button {
        id: tb
        font.pixelSize: 13
        leftPadding: 10
        rightPadding: 10
        topPadding: 4
        bottomPadding: 4
        contentItem: Text {
            text: tb.text
            textFormat: Text.PlainText
            font: tb.font
            color: Theme.primary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            implicitHeight: 24
            radius: 6
            opacity: tb.enabled ? 1 : 0.5
            color: tb.down ? Theme.withOpacity(Theme.primary, 0.15) : Theme.controlBackground
            border.width: 0.5
            border.color: Theme.withOpacity(Theme.primary, 0.2)
        }
    }

    OrphanListViewModel {
        id: orphans
        store: root.appState ? root.appState.orphans : null
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Toolbar
        RowLayout {
            objectName: "toolbar"
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8

            Text {
                objectName: "titleText"
                text: orphans.orphanedFilesTitle
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.bold: true
                color: Theme.primary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            ToolbarButton {
                objectName: "selectAllButton"
                visible: orphans.count > 0
                text: orphans.allSelected ? qsTranslate("Tidvex", "Deselect All") : qsTranslate("Tidvex", "Select All")
                onClicked: orphans.toggleSelectAll()
            }
            ToolbarButton {
                objectName: "scanButton"
                text: qsTranslate("Tidvex", "Scan for Orphans")
                onClicked: root.appState.orphans.findOrphans()
            }
            ToolbarButton {
                objectName: "ignoreSelectedButton"
                visible: orphans.selectedCount > 0
                enabled: !orphans.isRemoving
                text: orphans.ignoreSelectedLabel
                onClicked: orphans.ignoreSelected()
            }
            Button {
                id: removeButton
                objectName: "removeSelectedButton"
                visible: orphans.selectedCount > 0
                enabled: !orphans.isRemoving
                text: orphans.removeSelectedLabel
                onClicked: orphans.requestRemoveSelected()
                contentItem: Text {
                    text: removeButton.text
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitHeight: 24
                    radius: 6
                    opacity: removeButton.enabled ? 1 : 0.5
                    color: removeButton.down ? Qt.darker(Tint.red, 1.15) : Tint.red
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.withOpacity(Theme.primary, 0.08)
        }

        // Content: searching, the list, or nothing found.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "searchingState"
                visible: root.appState !== null && root.appState.orphans.isSearchingOrphans
                anchors.centerIn: parent
                width: Math.min(300, parent.width)
                spacing: 16
                ProgressBar {
                    indeterminate: true
                    Layout.fillWidth: true
                }
                Text {
                    text: qsTranslate("Tidvex", "Scanning for orphaned files...")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Theme.secondary
                    Layout.alignment: Qt.AlignHCenter
                }
            }

            ListView {
                id: list
                objectName: "orphanList"
                visible: !(root.appState !== null && root.appState.orphans.isSearchingOrphans) && orphans.count > 0
                anchors.fill: parent
                anchors.margins: 8
                clip: true
                model: orphans
                spacing: 2
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                // The keyboard: Tab reaches the list, the arrow keys move the current row
                // (ringed while the list has the focus), Space or Return ticks it.
                activeFocusOnTab: true
                highlightMoveDuration: 0
                highlight: Rectangle {
                    radius: 6
                    color: "transparent"
                    visible: false
                    border.width: 2
                    border.color: Theme.withOpacity(Theme.accent, 0.7)
                }
                onActiveFocusChanged: if (highlightItem) highlightItem.visible = activeFocus
                function toggleCurrent() { orphans.toggleSelected(currentIndex) }
                Keys.onSpacePressed: toggleCurrent()
                Keys.onReturnPressed: toggleCurrent()
                Keys.onEnterPressed: toggleCurrent()

                delegate: OrphanRowView {
                    width: ListView.view.width
                    onToggled: checked => orphans.setSelected(index, checked)
                    onRevealRequested: orphans.revealRow(index)
                    onCopyPathRequested: orphans.copyPathRow(index)
                    onIgnoreRequested: orphans.ignoreRow(index)
                    onRemoveRequested: orphans.requestRemoveRow(index)
                }

                add: Transition {
                    MotionAnimation { property: "opacity"; from: 0; to: 1; motion: MotionTokens.easeOut(0.2) }
                }
                remove: Transition {
                    // A plain fade under reduce motion; otherwise the row leaves towards the
                    // leading edge as it fades, on a spring.
                    ParallelAnimation {
                        MotionAnimation { property: "opacity"; to: 0; motion: Theme.reduceMotion ? MotionTokens.easeOut(0.2) : MotionTokens.spring(0.35, 0.8) }
                        MotionAnimation { property: "x"; to: Theme.reduceMotion ? 0 : -list.width; motion: MotionTokens.spring(0.35, 0.8) }
                    }
                }
                displaced: Transition {
                    enabled: !Theme.reduceMotion
                    MotionAnimation { property: "y"; motion: MotionTokens.spring(0.35, 0.8) }
                }
            }

            EmptyStateView {
                objectName: "emptyState"
                visible: !(root.appState !== null && root.appState.orphans.isSearchingOrphans) && orphans.count === 0
                anchors.fill: parent
                title: "No Orphaned Files"
                systemImage: "checkmark.circle"
                description: "No leftover files from uninstalled apps were found."
                actionLabel: "Scan for Orphans"
                action: function () { root.appState.orphans.findOrphans() }
                tint: Tint.green
            }
        }
    }

    // Asked before anything is deleted for good, while "Confirm before deleting files" is on;
    // the count is what the removal will reach. Any way of closing it but the destructive
    // button removes nothing.
    readonly property bool removalConfirmationShown: orphans.removalConfirmationShown
    onRemovalConfirmationShownChanged: removalConfirmationShown ? removalConfirmation.open() : removalConfirmation.close()

    AlertDialog {
        id: removalConfirmation
        objectName: "removalConfirmation"
        title: orphans.removalConfirmationTitle
        message: orphans.removalConfirmationMessage
        buttons: [{ text: "Delete", role: "destructive" }, { text: "Cancel", role: "cancel" }]
        onButtonClicked: function(index, role) {
            if (role === "destructive")
                orphans.confirmRemoval()
            else
                orphans.cancelRemoval()
        }
        onDismissed: orphans.cancelRemoval()
    }

    // Failure alert, shown while the message is set; dismissing clears it.
    Popup {
        id: alert
        objectName: "failureAlert"
        visible: orphans.removalErrorMessage !== ""
        modal: true
        closePolicy: Popup.CloseOnEscape
        anchors.centerIn: parent
        width: 320
        padding: 20
        onClosed: orphans.removalErrorMessage = ""
        background: Rectangle {
            radius: 12
            color: Theme.windowBackground
            border.width: 0.5
            border.color: Theme.withOpacity(Theme.primary, 0.15)
        }
        contentItem: ColumnLayout {
            spacing: 10
            Text {
                text: qsTranslate("Tidvex", "Some files could not be removed")
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.bold: true
                color: Theme.primary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Text {
                objectName: "failureMessage"
                // Shown as it is, not looked up for translation.
                text: orphans.removalErrorMessage
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.primary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                Layout.fillWidth: true
            }
            ProminentButton {
                objectName: "alertOkButton"
                text: qsTranslate("Tidvex", "OK")
                Layout.fillWidth: true
                onClicked: orphans.removalErrorMessage = ""
            }
        }
    }
}
