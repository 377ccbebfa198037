import QtQuick
import Tidvex.Views

// The popover's surface around the view: the window background with a hairline edge.
Rectangle {
    property alias monitor: content.monitor
    readonly property alias view: content
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight
    color: Theme.windowBackground
    border.width: 1
    border.color: Theme.withOpacity(Theme.primary, 0.14)
    MenuBarMonitorView {
        id: content
        objectName: "menuBarMonitorView"
        width: parent.width
    }
}
