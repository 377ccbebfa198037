import QtQuick
import QtQuick.Controls
import Tidvex.Views

// One row of the results list: a checkbox that selects or clears the whole category, and
// the rest of the row, which asks the main window to open the category's screen.
Item {
    id: root
    property var appState: null
    // Opens the category's screen.
    property DashboardViewModel viewModel: null
    // The results model's row: category (index), name, icon, itemCount, totalSize, allSelected,
    // itemsCountText.
    property int category: CleaningCategory.SmartScan
    property string name
    property string icon
    property int itemCount: 0
    property real totalSize: 0
    property bool allSelected: false
    property string itemsCountText
    property bool hovering: hover.hovered

    implicitHeight: 10 + Math.max(28, texts.implicitHeight) + 10

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        radius: 8
        color: Theme.withOpacity(Theme.primary, root.hovering ? 0.04 : 0)
        Behavior on color {
            enabled: !Theme.reduceMotion
            ColorAnimation { duration: 200 }
        }
    }
    HoverHandler { id: hover }

    AnimatedCheckbox {
        id: toggle
        objectName: "categoryToggle"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        checked: root.allSelected
        ToolTip.visible: hovered
        ToolTip.text: qsTranslate("Tidvex", "Select all in this category")
        hoverEnabled: true
        onToggled: {
            if (checked)
                root.appState.cleaning.selectAllInCategory(root.category)
            else
                root.appState.cleaning.deselectAllInCategory(root.category)
            // The store's answer decides; the model row brings it back.
            checked = Qt.binding(() => root.allSelected)
        }
    }
    MouseArea {
        id: open
        objectName: "openCategory"
        anchors.left: toggle.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        cursorShape: Qt.PointingHandCursor
        onClicked: root.viewModel.requestCategory(root.category)
    }
    IconTile {
        id: tile
        anchors.left: toggle.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        systemName: root.icon
        tint: Theme.named(ChartMath.categoryColorName(root.name), Theme.dark)
        size: 28
        corner: 7
    }
    Column {
        id: texts
        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            width: parent.width
            text: qsTranslate("Tidvex", root.name)
            elide: Text.ElideRight
            font.pixelSize: 14  // 13.5 rounded
            font.weight: Font.DemiBold
            color: Theme.primary
        }
        Text {
            objectName: "itemsCount"
            text: root.itemsCountText
            font.pixelSize: 12  // 11.5 rounded
            color: Theme.secondary
        }
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: ChartMath.fileBytes(root.totalSize)
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.secondary
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 11
            color: Theme.tertiary
            opacity: root.hovering ? 1 : 0.5
        }
    }
}
