import QtQuick
import Tidvex.Views

// One "Suggested for you" row: icon tile, title over subtitle, the optional pill and a
// chevron. The hover and press feedback are visual only: the row has no action.
PressableScale {
    id: root
    // {icon, tint (colour), title, subtitle, pill ("" when none)}
    property var suggestion: ({})

    hoverScale: 1.01
    lift: true
    implicitHeight: card.implicitHeight

    CardSurface {
        id: card
        width: root.width
        padding: 14
        accent: root.suggestion.tint
        elevation: "standard"

        Item {
            width: parent.width
            implicitHeight: Math.max(tile.height, texts.implicitHeight)
            IconTile {
                id: tile
                anchors.verticalCenter: parent.verticalCenter
                systemName: root.suggestion.icon || ""
                tint: root.suggestion.tint || Tint.blue
                size: 38
                corner: 10
                glow: true
            }
            Column {
                id: texts
                anchors.left: tile.right
                anchors.leftMargin: 14
                anchors.right: trailing.left
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    width: parent.width
                    text: root.suggestion.title || ""
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.primary
                }
                Text {
                    width: parent.width
                    text: root.suggestion.subtitle || ""
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: Theme.secondary
                }
            }
            Row {
                id: trailing
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14
                StatusChip {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !!root.suggestion.pill
                    label: root.suggestion.pill || ""
                    tint: root.suggestion.tint || Tint.blue
                }
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.right"
                    size: 11
                    color: Theme.tertiary
                }
            }
        }
    }
}
