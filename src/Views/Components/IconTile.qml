import QtQuick
import Tidvex.Views

// The tinted symbol tile in front of rows, cards and headings: the symbol at 0.52 x size on
// a rounded square filled with a top-leading to bottom-trailing gradient of the tint
// (0.3 -> 0.14 with glow, a flat 0.14 without). With glow, the tile and the symbol cast
// tinted glows. Glow changes ride the snappy spring (at once under reduce motion).
Item {
    id: root
    property string systemName
    property color tint: Tint.blue
    property real size: 40
    property real corner: 10
    property bool glow: false

    // 0 without glow, 1 with it; what the glow change animates.
    property real glowLevel: glow ? 1 : 0
    Behavior on glowLevel {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: MotionTokens.snappy }
    }

    implicitWidth: size
    implicitHeight: size

    SoftShadow {
        objectName: "tileGlow"
        anchors.fill: tile
        anchors.margins: -margin
        visible: opacity > 0
        opacity: Math.max(0, Math.min(1, root.glowLevel))
        color: Theme.withOpacity(root.tint, 0.45)
        blurRadius: 5
        cornerRadius: root.corner
    }
    GradientShape {
        id: tile
        objectName: "tile"
        anchors.fill: parent
        cornerRadius: root.corner
        start: Qt.point(0, 0)
        end: Qt.point(1, 1)
        colors: [Theme.withOpacity(root.tint, 0.14 + 0.16 * Math.max(0, root.glowLevel)),
                 Theme.withOpacity(root.tint, 0.14)]
    }
    SoftShadow {
        objectName: "symbolGlow"
        anchors.fill: symbol
        anchors.margins: -margin
        visible: opacity > 0
        opacity: Math.max(0, Math.min(1, root.glowLevel))
        color: Theme.withOpacity(root.tint, 0.5)
        blurRadius: 3
        glyph: symbol.text
        fontFamily: Icons.family
        fontPixelSize: symbol.font.pixelSize
    }
    Symbol {
        id: symbol
        objectName: "symbol"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        name: root.systemName
        size: 0.52 * root.size
        color: root.tint
    }
}
