import QtQuick
import QtQuick.Shapes
import QtQuick.Controls.Basic as Basic
import Tidvex.Views

// The program's icon and name on a tile that can be dragged into a settings list: the drag
// hands over the program's file URL (see AppBundleDragSource). The hover look (lighter
// fill, solid blue outline, icon grown by 4 % with a deeper shadow) eases in over 0.18 s,
// also under reduce motion.
Item {
    id: root
    property bool hovering: hover.hovered
    // 1 while hovering, 0 otherwise; what the hover change animates.
    property real level: hovering ? 1 : 0
    Behavior on level {
        NumberAnimation { duration: 180; easing.type: Easing.OutQuad }
    }
    readonly property alias source: dragSource

    implicitWidth: column.implicitWidth + 24
    implicitHeight: column.implicitHeight + 24

    Accessible.role: Accessible.Graphic
    Accessible.name: qsTranslate("Tidvex", "Drag this icon into the Full Disk Access list in System Settings.")

    AppBundleDragSource { id: dragSource }

    HoverHandler {
        id: hover
        cursorShape: Qt.OpenHandCursor
    }
    DragHandler {
        id: dragHandler
        objectName: "dragHandler"
        target: null
        onActiveChanged: if (active) dragSource.startDrag(root)
    }

    Basic.ToolTip.visible: hovering && !dragHandler.active
    Basic.ToolTip.delay: 600
    Basic.ToolTip.text: qsTranslate("Tidvex", "Drag this icon into the Full Disk Access list in System Settings.")

    Column {
        id: column
        x: 12
        y: 12
        spacing: 8

        Item {
            id: tile
            objectName: "tile"
            width: 84
            height: 84
            anchors.horizontalCenter: parent.horizontalCenter

            Rectangle {
                objectName: "tileFill"
                anchors.fill: parent
                radius: 14
                color: Theme.withOpacity(Theme.primary, 0.06 + 0.04 * root.level)
            }
            // Solid blue outline while hovering.
            Rectangle {
                objectName: "hoverOutline"
                anchors.fill: parent
                radius: 14
                color: "transparent"
                border.width: 1.5
                border.color: Theme.withOpacity(Tint.blue, 0.6)
                opacity: root.level
                visible: opacity > 0
            }
            // Dashed hairline otherwise: dashes and gaps of 3 points.
            Shape {
                objectName: "restOutline"
                anchors.fill: parent
                opacity: 1 - root.level
                visible: opacity > 0
                ShapePath {
                    id: outline
                    readonly property real w: tile.width - 0.5
                    readonly property real h: tile.height - 0.5
                    readonly property real r: 14
                    strokeWidth: 0.5
                    strokeColor: Theme.withOpacity(Theme.primary, 0.1)
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [6, 6]     // in units of the line width
                    fillColor: "transparent"
                    startX: 0.25 + outline.r; startY: 0.25
                    PathLine { x: 0.25 + outline.w - 14; y: 0.25 }
                    PathArc { x: 0.25 + outline.w; y: 0.25 + 14; radiusX: 14; radiusY: 14 }
                    PathLine { x: 0.25 + outline.w; y: 0.25 + outline.h - 14 }
                    PathArc { x: 0.25 + outline.w - 14; y: 0.25 + outline.h; radiusX: 14; radiusY: 14 }
                    PathLine { x: 0.25 + 14; y: 0.25 + outline.h }
                    PathArc { x: 0.25; y: 0.25 + outline.h - 14; radiusX: 14; radiusY: 14 }
                    PathLine { x: 0.25; y: 0.25 + 14 }
                    PathArc { x: 0.25 + 14; y: 0.25; radiusX: 14; radiusY: 14 }
                }
            }

            Item {
                id: iconBox
                objectName: "icon"
                anchors.centerIn: parent
                width: 56
                height: 56
                scale: 1 + 0.04 * root.level

                // The icon artwork is inset by 1/16 of the side (see TidvexAppIcon).
                SoftShadow {
                    anchors.fill: parent
                    anchors.margins: 56 / 16 - margin
                    color: Qt.rgba(0, 0, 0, 0.08 + 0.1 * root.level)
                    blurRadius: 4 + 4 * root.level
                    offsetY: 1 + 2 * root.level
                    cornerRadius: 0.195 * 56
                }
                TidvexAppIcon {
                    anchors.fill: parent
                    size: 56
                    shadow: false
                }
            }
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 1
            Text {
                objectName: "appName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTranslate("Tidvex", "Tidvex.app")
                textFormat: Text.PlainText
                font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTranslate("Tidvex", "Drag to the Settings list")
                textFormat: Text.PlainText
                font.pixelSize: 11  // 10.5 rounded
                color: Theme.secondary
            }
        }
    }
}
