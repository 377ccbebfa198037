import QtQuick
import Tidvex.Views

// The program's own icon in a square of `size`; with `shadow` a black drop shadow of
// opacity 0.15, blur 0.15 x size, 0.06 x size down. Decoration: hidden from accessibility.
Item {
    id: root
    property real size: 64
    property bool shadow: false

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    // The icon artwork's rounded square: inset by 1/16 of the side, corner 0.195 x side.
    Item {
        id: artwork
        anchors.fill: parent
        anchors.margins: root.size / 16
    }
    SoftShadow {
        visible: root.shadow
        anchors.fill: artwork
        anchors.margins: -margin
        color: Qt.rgba(0, 0, 0, 0.15)
        blurRadius: 0.15 * root.size
        offsetY: 0.06 * root.size
        cornerRadius: 0.195 * root.size
    }
    Image {
        anchors.fill: parent
        source: "qrc:/Tidvex/Views/Resources/AppIcon.svg"
        sourceSize: Qt.size(Math.max(16, Math.ceil(root.size * 2)), Math.max(16, Math.ceil(root.size * 2)))
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
