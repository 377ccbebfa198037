import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// A row of a form section: content laid out horizontally with the section's padding, and a
// hairline above it when it follows another row.
Item {
    id: row
    default property alias content: layout.data
    property bool separatorVisible: false
    property real verticalPadding: 8
    property alias spacing: layout.spacing

    width: parent ? parent.width : implicitWidth
    implicitWidth: layout.implicitWidth + 24
    implicitHeight: Math.max(32, layout.implicitHeight + 2 * verticalPadding)
    onVisibleChanged: if (parent && parent.parent && parent.parent.parent && parent.parent.parent.updateSeparators)
                          parent.parent.parent.updateSeparators()

    Rectangle {
        visible: row.separatorVisible
        x: 12
        width: parent.width - 24
        height: 0.5
        color: SettingsThemeViewModel.separator
    }
    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: row.verticalPadding
        anchors.bottomMargin: row.verticalPadding
        spacing: 8
    }
}
