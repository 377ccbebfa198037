import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// One section of a grouped form: its header, then its rows on a rounded card, with a
// hairline between neighbouring visible rows.
ColumnLayout {
    id: section
    property string title
    default property alias rows: card.data

    Layout.fillWidth: true
    spacing: title !== "" ? 6 : 0

    // A section without a title collapses its header rather than hiding it: a layout whose
    // first child is invisible from the start may never be laid out (Qt 6.4).
    Text {
        text: section.title
        Layout.preferredHeight: section.title !== "" ? implicitHeight : 0
        color: SettingsThemeViewModel.secondary
        font.pixelSize: 11
        font.weight: Font.DemiBold
        Layout.leftMargin: 4
        textFormat: Text.PlainText
        Accessible.role: Accessible.Heading
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight
        radius: 8
        color: SettingsThemeViewModel.groupBackground
        border.width: 0.5
        border.color: SettingsThemeViewModel.separator

        Column {
            id: card
            width: parent.width
            onChildrenChanged: section.updateSeparators()
        }
    }

    function updateSeparators() {
        let first = true
        for (let i = 0; i < card.children.length; ++i) {
            const row = card.children[i]
            if (row.separatorVisible === undefined)
                continue
            row.separatorVisible = !first && row.visible
            if (row.visible)
                first = false
        }
    }
    Component.onCompleted: updateSeparators()
}
