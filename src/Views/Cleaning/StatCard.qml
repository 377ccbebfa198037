import QtQuick
import Tidvex.Views

// One statistic tile of the idle dashboard: icon tile and capitalised caption, the figure
// (counted up when it is a byte count), and an optional small line below. No action.
PressableScale {
    id: root
    property string icon
    property color tint: Tint.blue
    property string label
    property string value
    property var delta: undefined
    property var byteValue: undefined

    readonly property bool hasBytes: byteValue !== undefined && byteValue !== null
    readonly property bool hasDelta: delta !== undefined && delta !== null && delta !== ""

    hoverScale: 1.02
    lift: true
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    CardSurface {
        id: card
        width: root.width
        padding: 14
        accent: root.tint
        elevation: "standard"

        Column {
            id: column
            width: parent.width
            spacing: 6
            Row {
                spacing: 8
                IconTile {
                    anchors.verticalCenter: parent.verticalCenter
                    systemName: root.icon
                    tint: root.tint
                    size: 28
                    corner: 7
                    glow: true
                }
                // A caption longer than the card (some languages) is set smaller, then wraps to
                // a second line.
                FittingText {
                    objectName: "statCaption"
                    anchors.verticalCenter: parent.verticalCenter
                    width: column.width - 28 - parent.spacing
                    maximumLineCount: 2
                    text: qsTranslate("Tidvex", root.label).toUpperCase()
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    font.letterSpacing: 0.4
                    color: Theme.secondary
                }
            }
            Item {
                width: parent.width
                height: 28
                CountUpBytes {
                    visible: root.hasBytes
                    objectName: "statFigureBytes"
                    bytes: root.hasBytes ? root.byteValue : 0
                    width: parent.width
                    font.pixelSize: 22
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 13
                    color: Theme.primary
                }
                Text {
                    visible: !root.hasBytes
                    objectName: "statFigureText"
                    text: root.value
                    width: parent.width
                    font.pixelSize: 22
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 13
                    elide: Text.ElideRight
                    color: Theme.primary
                }
            }
            // A narrow card sets the line smaller, then wraps it, rather than cutting it.
            FittingText {
                objectName: "statDelta"
                visible: root.hasDelta
                text: root.hasDelta ? root.delta : ""
                width: parent.width
                maximumLineCount: 2
                font.pixelSize: 11
                color: Theme.tertiary
            }
        }
    }
}
