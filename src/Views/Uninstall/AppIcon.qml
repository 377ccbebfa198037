import QtQuick
import Tidvex.Views

// An application's icon from its icon file, or a generic application symbol while the file
// is read and when there is none.
Item {
    id: root
    property string iconPath
    // Colour of the fallback symbol (white on a highlighted row).
    property color fallbackColor: Theme.secondary
    implicitWidth: 32
    implicitHeight: 32

    AppIconImage {
        id: image
        objectName: "image"
        anchors.fill: parent
        path: root.iconPath
    }
    Symbol {
        objectName: "fallback"
        anchors.centerIn: parent
        visible: !image.loaded
        name: "macwindow"
        size: Math.max(1, Math.min(root.width, root.height) * 0.9)
        color: root.fallbackColor
    }
}
