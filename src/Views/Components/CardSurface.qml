import QtQuick
import Tidvex.Views

// The card that frames every dashboard panel: the content padded by `padding` on a rounded
// rectangle (radius 12) filled with the opaque control background, or with `material`
// when one is named; an inner border (primary at 0.07, 0.5 wide; with a material white at
// 0.14, 1 wide); and the shadow of `elevation` ("flat", "standard", "raised").
// `accent` is carried for callers but does not change the look.
Item {
    id: root
    property real padding: 16
    property color accent: "transparent"
    property string elevation: "standard"
    property string material: ""
    default property alias content: holder.data
    readonly property Item contentItem: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: (contentItem ? contentItem.implicitWidth : 0) + 2 * padding
    implicitHeight: (contentItem ? contentItem.implicitHeight : 0) + 2 * padding

    readonly property var shadowStyle: elevation === "raised" ? { opacity: 0.07, radius: 10, y: 3 }
                                     : elevation === "standard" ? { opacity: 0.04, radius: 4, y: 1 }
                                     : { opacity: 0, radius: 0, y: 0 }

    SoftShadow {
        objectName: "shadow"
        anchors.fill: parent
        anchors.margins: -margin
        visible: root.shadowStyle.opacity > 0
        color: Qt.rgba(0, 0, 0, root.shadowStyle.opacity)
        blurRadius: root.shadowStyle.radius
        offsetY: root.shadowStyle.y
        cornerRadius: 12
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.material !== "" ? Theme.material(root.material, Theme.dark) : Theme.controlBackground
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: root.padding
        onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].anchors.fill = holder }
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: root.material !== "" ? 1 : 0.5
        border.color: root.material !== "" ? Qt.rgba(1, 1, 1, 0.14) : Theme.withOpacity(Theme.primary, 0.07)
    }
}
