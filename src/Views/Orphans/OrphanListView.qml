import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tidvex.Views

// The orphan finder's screen: leftovers of applications that are gone, each with its size,
// to select, reveal, copy, ignore or remove for good. The orphan store holds the list, the
// selection, the sizes and the removal; each showing starts from nothing selected.
Item {
    id: root
    property AppState appState

    // The navigation title, for the window's title bar.
    readonly property string title: orphans ? orphans.orphanedFilesTitle : ""
    readonly property OrphanStore orphanModel: orphans
    readonly property OrphanStore orphans: appState ? appState.orphans : null
    Component.onCompleted: if (orphans) orphans.screenShown()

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
                text: root.orphans.orphanedFilesTitle
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.bold: true
                color: Theme.primary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            ToolbarButton {
                objectName: "selectAllButton"
                visible: root.orphans.count > 0
                text: root.orphans.allSelected ? qsTranslate("Tidvex", "Deselect All") : qsTranslate("Tidvex", "Select All")
                onClicked: root.orphans.toggleSelectAll()
            }
            ToolbarButton {
                objectName: "scanButton"
                text: qsTranslate("Tidvex", "Scan for Orphans")
                onClicked: root.appState.orphans.findOrphans()
            }
            ToolbarButton {
                objectName: "ignoreSelectedButton"
                visible: root.orphans.selectedCount > 0
                enabled: !root.orphans.isRemoving
                text: root.orphans.ignoreSelectedLabel
                onClicked: root.orphans.ignoreSelected()
            }
            Button {
                id: removeButton
                objectName: "removeSelectedButton"
                visible: root.orphans.selectedCount > 0
                enabled: !root.orphans.isRemoving
                text: root.orphans.removeSelectedLabel
                onClicked: root.orphans.requestRemoveSelected()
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
                visible: !(root.appState !== null && root.appState.orphans.isSearchingOrphans) && root.orphans.count > 0
                anchors.fill: parent
                anchors.margins: 8
                clip: true
                model: root.orphans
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
                    border.color: Theme.focusRing
                }
                onActiveFocusChanged: if (highlightItem) highlightItem.visible = activeFocus
                function toggleCurrent() { root.orphans.toggleSelected(currentIndex) }
                Keys.onSpacePressed: toggleCurrent()
                Keys.onReturnPressed: toggleCurrent()
                Keys.onEnterPressed: toggleCurrent()

                delegate: OrphanRowView {
                    width: ListView.view.width
                    onToggled: checked => root.orphans.setSelected(index, checked)
                    onRevealRequested: root.orphans.revealRow(index)
                    onCopyPathRequested: root.orphans.copyPathRow(index)
                    onIgnoreRequested: root.orphans.ignoreRow(index)
                    onRemoveRequested: root.orphans.requestRemoveRow(index)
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
                visible: !(root.appState !== null && root.appState.orphans.isSearchingOrphans) && root.orphans.count === 0
                anchors.fill: parent
                title: QT_TRANSLATE_NOOP("Tidvex", "No Orphaned Files")
                systemImage: "checkmark.circle"
                description: QT_TRANSLATE_NOOP("Tidvex", "No leftover files from uninstalled apps were found.")
                actionLabel: QT_TRANSLATE_NOOP("Tidvex", "Scan for Orphans")
                action: function () { root.appState.orphans.findOrphans() }
                tint: Tint.green
            }
        }
    }

    // Asked before anything is deleted for good, while "Confirm before deleting files" is on;
    // the count is what the removal will reach. Any way of closing it but the destructive
    // button removes nothing.
    readonly property bool removalConfirmationShown: orphans ? orphans.removalConfirmationShown : false
    onRemovalConfirmationShownChanged: removalConfirmationShown ? removalConfirmation.open() : removalConfirmation.close()

    AlertDialog {
        id: removalConfirmation
        objectName: "removalConfirmation"
        title: root.orphans.removalConfirmationTitle
        message: root.orphans.removalConfirmationMessage
        buttons: [{ text: QT_TRANSLATE_NOOP("Tidvex", "Delete"), role: "destructive" }, { text: QT_TRANSLATE_NOOP("Tidvex", "Cancel"), role: "cancel" }]
        onButtonClicked: function(index, role) {
            if (role === "destructive")
                root.orphans.confirmRemoval()
            else
                root.orphans.cancelRemoval()
        }
        onDismissed: root.orphans.cancelRemoval()
    }

    // Failure alert, shown while the message is set; dismissing clears it.
    Popup {
        id: alert
        objectName: "failureAlert"
        visible: root.orphans.removalErrorMessage !== ""
        // Takes the keyboard: Return presses OK, Escape closes.
        focus: true
        onOpened: alertOk.forceActiveFocus(Qt.TabFocusReason)
        modal: true
        closePolicy: Popup.CloseOnEscape
        anchors.centerIn: parent
        width: 320
        padding: 20
        onClosed: root.orphans.removalErrorMessage = ""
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
                text: root.orphans.removalErrorMessage
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.primary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                Layout.fillWidth: true
            }
            ProminentButton {
                id: alertOk
                objectName: "alertOkButton"
                text: qsTranslate("Tidvex", "OK")
                Layout.fillWidth: true
                onClicked: root.orphans.removalErrorMessage = ""
            }
        }
    }
}
