import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Tidvex.Views

// The result screen: the breadcrumb bar, the bubble map beside the list of the current
// folder's children (a split the user can drag), and the action bar with the selection's
// total, "Rescan" and "Move to Trash" behind a confirmation. While a move to the Trash runs
// the screen ignores input and shows a spinner over its middle.
Item {
    id: root
    objectName: "resultScreen"
    property SpaceLensViewModel lens: null
    property bool showTrashConfirmation: false
    readonly property bool trashing: lens !== null && lens.stateName === "trashing"
    // The host's alert of items that could not be moved is open: the keys are its own.
    readonly property bool keysBlocked: lens !== null && lens.hasError

    function toggleSelection(nodeId) { lens.toggleSelection(nodeId) }
    // After a drill by keyboard the focus goes on to the new folder's first row.
    function focusFirstRow() {
        list.forceLayout()
        list.positionViewAtBeginning()
        const first = list.itemAtIndex(0)
        if (first)
            first.focusCheckbox()
    }

    // Up one level by a key: the focus lands on the row of the folder just left (its row
    // went with the folder's list), so the next key goes on from there.
    function goUpByKey() {
        const left = lens.currentId
        if (lens.goUp() && left !== "")
            Qt.callLater(root.focusRowOf, left)
    }
    function focusRowOf(nodeId) {
        const i = list.model ? list.model.rowOf(nodeId) : -1
        if (i < 0)
            return
        list.forceLayout()
        list.positionViewAtIndex(i, ListView.Contain)
        const row = list.itemAtIndex(i)
        if (row)
            row.focusCheckbox()
    }

    // Up one level: Backspace and Alt+Up, and Escape leaves the drill-down one level. At
    // the root, or while a dialog is open, the keys pass on.
    readonly property bool drilled: lens !== null && lens.breadcrumbs.length > 1
    Shortcut {
        sequences: ["Backspace", "Alt+Up"]
        enabled: !root.trashing && !root.showTrashConfirmation && !root.keysBlocked
        onActivated: root.goUpByKey()
    }
    Shortcut {
        sequence: "Escape"
        enabled: root.drilled && !root.trashing && !root.showTrashConfirmation && !root.keysBlocked
        onActivated: root.goUpByKey()
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.withOpacity(Theme.primary, 0.1)
    }

    ColumnLayout {
        id: stack
        objectName: "resultStack"
        anchors.fill: parent
        spacing: 0
        enabled: !root.trashing

        // Breadcrumbs: the root, then every folder drilled into.
        Rectangle {
            objectName: "breadcrumbBar"
            Layout.fillWidth: true
            implicitHeight: crumbs.implicitHeight + 18
            color: Theme.thickMaterial
            Flickable {
                anchors.fill: parent
                contentWidth: crumbs.implicitWidth + 32
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                RowLayout {
                    id: crumbs
                    x: 16
                    y: 9
                    spacing: 4
                    Repeater {
                        model: root.lens ? root.lens.breadcrumbs : []
                        delegate: RowLayout {
                            id: crumbEntry
                            required property var modelData
                            spacing: 4
                            Symbol {
                                visible: !crumbEntry.modelData.isRoot
                                name: "chevron.right"
                                size: 9
                                font.weight: Font.DemiBold
                                color: Theme.tertiary
                            }
                            SpaceLensCrumb {
                                objectName: "crumb:" + crumbEntry.modelData.name
                                name: crumbEntry.modelData.name
                                sizeText: crumbEntry.modelData.sizeText
                                isRoot: crumbEntry.modelData.isRoot
                                isLast: crumbEntry.modelData.isLast
                                onTapped: root.lens.popTo(crumbEntry.modelData.isRoot ? "" : crumbEntry.modelData.nodeId)
                            }
                        }
                    }
                }
            }
        }
        Divider {}

        Basic.SplitView {
            objectName: "split"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Horizontal
            handle: Rectangle {
                implicitWidth: 1
                color: Theme.withOpacity(Theme.primary, 0.12)
                containmentMask: Item { x: -3; width: 7; height: parent ? parent.height : 0 }
            }

            BubbleMapView {
                objectName: "bubbleMap"
                Basic.SplitView.minimumWidth: 420
                Basic.SplitView.fillWidth: true
                lens: root.lens
            }

            // The current folder's children, largest first, then its folded small items.
            Rectangle {
                objectName: "childList"
                Basic.SplitView.minimumWidth: 260
                Basic.SplitView.preferredWidth: 320
                Basic.SplitView.maximumWidth: 460
                color: Theme.controlBackground
                ListView {
                    id: list
                    objectName: "childListView"
                    anchors.fill: parent
                    leftMargin: 10
                    rightMargin: 10
                    topMargin: 8
                    bottomMargin: 8
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: root.lens ? root.lens.currentChildren : null
                    Basic.ScrollBar.vertical: Basic.ScrollBar {}
                    delegate: SpaceLensRow {
                        width: list.width - list.leftMargin - list.rightMargin
                        onToggle: root.toggleSelection(nodeId)
                        // The row goes with the folder it showed: everything it needs is
                        // read before the drill.
                        onDrill: (byKey) => {
                            const screen = root
                            const id = nodeId
                            if (byKey)
                                Qt.callLater(screen.focusFirstRow)
                            screen.lens.drillInto(id)
                        }
                        onReveal: root.lens.revealInFinder(nodeId)
                    }
                    footer: Item {
                        id: smallerRow
                        objectName: "smallerItemsRow"
                        readonly property int prunedCount: root.lens ? root.lens.currentPrunedCount : 0
                        width: list.width - list.leftMargin - list.rightMargin
                        visible: prunedCount >= 1
                        implicitHeight: visible ? smaller.implicitHeight + 4 + 8 : 0
                        RowLayout {
                            id: smaller
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                objectName: "smallerItemsCount"
                                text: Localized.format(qsTranslate("Tidvex", "%d smaller items", "", smallerRow.prunedCount), [smallerRow.prunedCount])
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                color: Theme.secondary
                            }
                            Item { Layout.fillWidth: true }
                            Text {
                                objectName: "smallerItemsSize"
                                text: root.lens ? root.lens.currentPrunedSizeText : ""
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                color: Theme.secondary
                            }
                        }
                    }
                }
            }
        }
        Divider {}

        // The selection's total, "Rescan" and "Move to Trash".
        Rectangle {
            objectName: "actionBar"
            Layout.fillWidth: true
            implicitHeight: actions.implicitHeight + 20
            color: Theme.thickMaterial
            RowLayout {
                id: actions
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                spacing: 12
                Text {
                    objectName: "selectionSummary"
                    readonly property bool any: root.lens !== null && root.lens.selectedCount > 0
                    text: any ? Localized.format(qsTranslate("Tidvex", "Selected: %@"), [root.lens.selectedSizeText])
                              : qsTranslate("Tidvex", "Nothing selected")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: any ? Font.DemiBold : Font.Normal
                    color: any ? Theme.primary : Theme.secondary
                }
                Item { Layout.fillWidth: true }
                BorderedButton {
                    objectName: "rescanButton"
                    text: qsTranslate("Tidvex", "Rescan")
                    onClicked: root.lens.rescan()
                }
                GlowProminentButton {
                    objectName: "moveToTrashButton"
                    text: qsTranslate("Tidvex", "Move to Trash")
                    systemImage: "trash.fill"
                    tint: Tint.red
                    gradient: TintGradient.destructive
                    breathes: false
                    enabled: root.lens !== null && root.lens.selectedCount > 0
                    onClicked: root.showTrashConfirmation = true
                }
            }
        }
    }

    Spinner {
        objectName: "trashSpinner"
        anchors.centerIn: parent
        size: 32
        visible: root.trashing
    }

    onShowTrashConfirmationChanged: showTrashConfirmation ? trashConfirmation.open() : trashConfirmation.close()

    AlertDialog {
        id: trashConfirmation
        objectName: "trashConfirmation"
        title: root.lens ? Localized.format(qsTranslate("Tidvex", "Move %d items (%@) to the Trash?", "", root.lens.selectedCount),
                                            [root.lens.selectedCount, root.lens.selectedSizeText]) : ""
        message: QT_TRANSLATE_NOOP("Tidvex", "Items can be restored from the Trash.")
        buttons: [{ text: QT_TRANSLATE_NOOP("Tidvex", "Move to Trash"), role: "destructive" }, { text: QT_TRANSLATE_NOOP("Tidvex", "Cancel"), role: "cancel" }]
        onButtonClicked: function(index, role) {
            root.showTrashConfirmation = false
            if (role === "destructive")
                root.lens.trashSelection()
        }
        onDismissed: root.showTrashConfirmation = false
    }
}
