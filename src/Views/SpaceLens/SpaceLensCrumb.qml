import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// One crumb of the breadcrumb bar: for the root a drive symbol, then the folder's name
// (semibold on the last crumb) and its size, on a capsule: cyan for the last crumb (the
// folder shown), a faint fill under the pointer for the others. Every crumb but the last
// is a link: the pointing hand, and a tap reports `tapped`; Tab reaches it, and Space or
// Return activates it.
Item {
    id: crumb
    property string name
    property string sizeText
    property bool isRoot: false
    property bool isLast: false
    property bool hovering: false
    signal tapped()

    activeFocusOnTab: !isLast
    Keys.onPressed: (event) => {
        if (!crumb.isLast && (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                              || event.key === Qt.Key_Enter)) {
            event.accepted = true
            crumb.tapped()
        }
    }

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 6
    onIsLastChanged: if (isLast) hovering = false

    Accessible.role: isLast ? Accessible.StaticText : Accessible.Button
    Accessible.name: name
    Accessible.description: sizeText
    Accessible.onPressAction: if (!isLast) tapped()

    Rectangle {
        objectName: "capsule"
        anchors.fill: parent
        radius: height / 2
        color: crumb.isLast ? Theme.withOpacity(Tint.cyan, 0.14)
             : crumb.hovering ? Theme.withOpacity(Theme.primary, 0.08) : "transparent"
        // Only Tab gives a crumb the focus (a tap does not take it).
        FocusRing {
            shown: crumb.activeFocus
            cornerRadius: crumb.height / 2
        }
    }
    RowLayout {
        id: content
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Symbol {
            visible: crumb.isRoot
            name: "internaldrive.fill"
            size: 10
            color: Theme.primary
        }
        Text {
            objectName: "name"
            text: crumb.name
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: crumb.isLast ? Font.DemiBold : Font.Normal
            color: Theme.primary
        }
        Text {
            text: crumb.sizeText
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.secondary
        }
    }
    HoverHandler {
        cursorShape: crumb.isLast ? Qt.ArrowCursor : Qt.PointingHandCursor
        onHoveredChanged: crumb.hovering = hovered && !crumb.isLast
    }
    TapHandler {
        onTapped: if (!crumb.isLast) crumb.tapped()
    }
}
