import QtQuick
import QtQuick.Controls
import Tidvex.Views

// The screen of one junk category: its card with the count and size and a rescan button,
// and the items of the last scan, which the user filters, sorts, selects and cleans after a
// confirmation. The selection lives in the store, so the dashboard and the cleans agree.
Item {
    id: detail
    property AppState appState: null
    // Index in CleaningCategory; never the Smart Scan.
    property int category: CleaningCategory.SystemJunk

    property bool sortDescending: true
    property string searchText: ""
    property bool showConfirmation: false

    // The texts and the result's items, sorted and filtered, each row with its check mark;
    // they follow the store's results and selection.
    readonly property CategoryDetailViewModel viewModel: CategoryDetailViewModel {
        store: detail.appState ? detail.appState.cleaning : null
        category: detail.category
        sortDescending: detail.sortDescending
        searchText: detail.searchText
    }
    readonly property CategoryItemsModel items: viewModel.items

    // The window's title.
    readonly property string title: viewModel.title

    readonly property bool busy: viewModel.busy
    readonly property bool hasResult: items.hasResult
    readonly property int itemCount: items.itemCount
    readonly property real totalSize: items.totalSize
    readonly property int selectedCount: items.selectedCount
    readonly property real selectedSize: items.selectedSize
    readonly property color categoryColor: Theme.named(viewModel.categoryColor, Theme.dark)
    readonly property string cleanConfirmationTitle: viewModel.cleanConfirmationTitle

    function scan() { appState.cleaning.scanSingleCategory(category) }
    // The row menu for the item at `itemIndex` of the category's result.
    function openRowMenu(itemIndex) {
        rowMenu.active = true
        rowMenu.item.itemIndex = itemIndex
        rowMenu.item.popup()
    }

    Column {
        anchors.fill: parent

        // Toolbar. The filter field narrows down to 110 beside the buttons; when even that
        // does not fit (long button titles in some languages), it moves to a line of its own
        // below them rather than over them.
        Item {
            id: toolbar
            objectName: "categoryToolbar"
            readonly property real fieldSpace: width - 20 - toolbarRow.width - 16 - 20
            readonly property bool wraps: fieldSpace < 110
            width: parent.width
            height: wraps ? 44 + 34 : 44
            Row {
                id: toolbarRow
                anchors.left: parent.left
                anchors.leftMargin: 20
                y: (44 - height) / 2
                spacing: 8
                BorderedButton {
                    objectName: "toolbarScan"
                    text: qsTranslate("Tidvex", "Scan")
                    systemImage: "arrow.clockwise"
                    enabled: !detail.busy
                    onClicked: detail.scan()
                }
                Row {
                    visible: detail.hasResult && detail.itemCount >= 1
                    spacing: 4
                    BorderedButton {
                        objectName: "selectAll"
                        text: qsTranslate("Tidvex", "Select All")
                        onClicked: detail.appState.cleaning.selectAllInCategory(detail.category)
                    }
                    BorderedButton {
                        objectName: "deselectAll"
                        text: qsTranslate("Tidvex", "Deselect All")
                        onClicked: detail.appState.cleaning.deselectAllInCategory(detail.category)
                    }
                    BorderedButton {
                        objectName: "sortButton"
                        text: detail.viewModel.sortTitle
                        systemImage: "arrow.up.arrow.down"
                        ToolTip.visible: hovered
                        ToolTip.text: detail.viewModel.sortHelp
                        onClicked: detail.sortDescending = !detail.sortDescending
                    }
                }
                BorderedButton {
                    objectName: "toolbarClean"
                    visible: detail.hasResult && !detail.busy && detail.selectedSize >= 1
                    text: detail.viewModel.cleanItemsText
                    systemImage: "trash"
                    onClicked: detail.showConfirmation = true
                }
            }
            TextField {
                id: filterField
                objectName: "filterField"
                anchors.right: parent.right
                anchors.rightMargin: 20
                y: toolbar.wraps ? 44 + (34 - height) / 2 - 6 : (44 - height) / 2
                width: toolbar.wraps ? 200 : Math.min(200, toolbar.fieldSpace)
                placeholderText: qsTranslate("Tidvex", "Filter files")
                // The style's own placeholder colour is a dark grey, lost on a dark field.
                placeholderTextColor: Theme.secondary
                text: detail.searchText
                onTextEdited: detail.searchText = text
                // A text field shows its focus however it came.
                FocusRing { shown: filterField.activeFocus; cornerRadius: 3 }
                // Escape empties the filter; an empty field lets it pass on.
                Keys.onEscapePressed: event => {
                    if (text === "") {
                        event.accepted = false
                    } else {
                        clear()
                        detail.searchText = ""
                    }
                }
            }
        }

        // Hero card.
        Item {
            width: parent.width
            height: hero.implicitHeight + 16 + 12
            CardSurface {
                id: hero
                x: 20
                y: 16
                width: parent.width - 40
                padding: 18
                elevation: "standard"
                Item {
                    width: parent.width
                    implicitHeight: Math.max(56, heroTexts.implicitHeight)
                    IconTile {
                        id: heroTile
                        anchors.verticalCenter: parent.verticalCenter
                        systemName: detail.viewModel.categoryIcon
                        tint: detail.categoryColor
                        size: 56
                        corner: 14
                    }
                    Column {
                        id: heroTexts
                        anchors.left: heroTile.right
                        anchors.leftMargin: 16
                        anchors.right: heroButton.left
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Text {
                            text: detail.title
                            font.pixelSize: 22
                            font.weight: Font.DemiBold
                            color: Theme.primary
                        }
                        Text {
                            width: parent.width
                            text: detail.viewModel.categoryDescription
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: Theme.secondary
                        }
                        Text {
                            objectName: "itemsAndSize"
                            visible: detail.itemCount >= 1
                            topPadding: 2
                            text: detail.viewModel.itemsAndSizeText
                            font.pixelSize: 12  // 11.5 rounded
                            font.weight: Font.Medium
                            color: detail.categoryColor
                        }
                    }
                    // Bordered, at the large control size.
                    BorderedButton {
                        id: heroButton
                        objectName: "heroScan"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: detail.viewModel.heroButtonTitle
                        systemImage: "arrow.clockwise"
                        font.pixelSize: 13  // 12.5 rounded
                        font.weight: Font.DemiBold
                        leftPadding: 16
                        rightPadding: 16
                        topPadding: 7
                        bottomPadding: 7
                        enabled: !detail.busy
                        onClicked: detail.scan()
                    }
                }
            }
        }

        // Content.
        Item {
            width: parent.width
            height: parent.height - toolbar.height - hero.implicitHeight - 28

            EmptyStateView {
                objectName: "notScanned"
                anchors.fill: parent
                visible: !detail.hasResult
                title: qsTranslate("Tidvex", "Not Scanned")
                systemImage: detail.viewModel.categoryIcon
                description: qsTranslate("Tidvex", "Run a scan to analyze this category.")
                actionLabel: qsTranslate("Tidvex", "Scan Now")
                action: function() { detail.scan() }
                tint: detail.categoryColor
            }
            EmptyStateView {
                objectName: "allClean"
                anchors.fill: parent
                visible: detail.hasResult && detail.itemCount === 0
                title: qsTranslate("Tidvex", "All Clean")
                systemImage: "checkmark.circle"
                description: qsTranslate("Tidvex", "No junk files found in this category.")
                tint: Tint.green
            }
            ListView {
                id: list
                objectName: "fileList"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                visible: detail.hasResult && detail.itemCount > 0
                clip: true
                model: detail.items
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
                onActiveFocusChanged: {
                    // A list filled anew has no current row: the first one takes the ring, or
                    // the list would be a Tab stop that shows nothing.
                    if (activeFocus && currentIndex < 0 && count > 0)
                        currentIndex = 0
                    if (highlightItem)
                        highlightItem.visible = activeFocus
                }
                function toggleCurrent() {
                    if (currentIndex < 0 && count > 0)
                        currentIndex = 0  // a list filled anew has no current row yet
                    if (currentIndex >= 0 && currentIndex < count)
                        detail.items.toggle(currentIndex)
                }
                Keys.onSpacePressed: toggleCurrent()
                Keys.onReturnPressed: toggleCurrent()
                Keys.onEnterPressed: toggleCurrent()
                header: Text {
                    objectName: "selectedHeader"
                    leftPadding: 4
                    topPadding: 4
                    bottomPadding: 6
                    text: detail.viewModel.selectedHeaderText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: Theme.secondary
                }
                delegate: Item {
                    id: fileRow
                    required property int index
                    required property int itemIndex
                    required property string name
                    required property string path
                    required property string sizeText
                    required property string dateText
                    required property string icon
                    required property bool isSelected
                    objectName: "fileRow"
                    width: ListView.view.width
                    height: 2 + Math.max(28, rowTexts.implicitHeight) + 2
                    property bool hovering: rowHover.hovered
                    HoverHandler { id: rowHover }
                    Rectangle {
                        anchors.fill: parent
                        radius: 6
                        color: fileRow.hovering ? Theme.withOpacity(Theme.primary, 0.06)
                             : fileRow.isSelected ? Theme.withOpacity(detail.categoryColor, 0.04)
                             : "transparent"
                    }
                    AnimatedCheckbox {
                        id: rowToggle
                        objectName: "fileToggle"
                        // The list is the one Tab stop: Space and Return tick its current
                        // row, which carries the ring; a stop per row's box would leave the
                        // ring on one row while another is ticked.
                        focusPolicy: Qt.NoFocus
                        x: 4
                        anchors.verticalCenter: parent.verticalCenter
                        tint: detail.categoryColor
                        checked: fileRow.isSelected
                        onToggled: {
                            detail.items.toggle(fileRow.index)
                            checked = Qt.binding(() => fileRow.isSelected)
                        }
                    }
                    Symbol {
                        id: rowIcon
                        anchors.left: rowToggle.right
                        anchors.leftMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        name: fileRow.icon
                        size: 15
                        color: Theme.secondary
                    }
                    Column {
                        id: rowTexts
                        anchors.left: rowIcon.right
                        anchors.leftMargin: 8
                        anchors.right: rowTrailing.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: fileRow.name
                            elide: Text.ElideMiddle
                            font.pixelSize: 13
                            color: Theme.primary
                        }
                        Text {
                            visible: fileRow.path !== ""
                            width: parent.width
                            text: fileRow.path
                            elide: Text.ElideMiddle
                            font.pixelSize: 10
                            color: Theme.tertiary
                        }
                    }
                    Row {
                        id: rowTrailing
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Text {
                            visible: fileRow.dateText !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            text: fileRow.dateText
                            font.pixelSize: 10
                            color: Theme.secondary
                        }
                        Text {
                            width: 80
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignRight
                            text: fileRow.sizeText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: Theme.primary
                        }
                    }
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: {
                            if (fileRow.path === "")
                                return
                            detail.openRowMenu(fileRow.itemIndex)
                        }
                    }
                }
            }
            // One menu for every row, made on the first right-click: most opens never use it.
            Loader {
                id: rowMenu
                active: false
                sourceComponent: Menu {
                    id: menu
                    property int itemIndex: -1
                    MenuItem {
                        objectName: "revealRow"
                        text: qsTranslate("Tidvex", "Reveal in Finder")
                        onTriggered: detail.viewModel.revealRow(menu.itemIndex)
                    }
                }
            }
        }
    }

    // The clean confirmation.
    onShowConfirmationChanged: showConfirmation ? confirmation.open() : confirmation.close()
    AlertDialog {
        id: confirmation
        objectName: "cleanConfirmation"
        title: detail.cleanConfirmationTitle
        titleObjectName: "detailConfirmationTitle"
        message: qsTranslate("Tidvex", "This will permanently delete the selected files. This cannot be undone.")
        buttons: [{ text: QT_TRANSLATE_NOOP("Tidvex", "Clean"), role: "destructive", name: "detailClean" },
                  { text: QT_TRANSLATE_NOOP("Tidvex", "Cancel"), role: "cancel", name: "detailCancel" }]
        onButtonClicked: function(index, role) {
            detail.showConfirmation = false
            if (role === "destructive")
                detail.appState.cleaning.cleanCategory(detail.category)
        }
        onDismissed: detail.showConfirmation = false
    }
}
