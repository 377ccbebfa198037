import QtQuick
import Tidvex.Views

// The path a scan is in, home shortened to "~", cut in the middle when long. Observes only
// the ticker, so path reports redraw this line alone. Keeps its height while empty.
Item {
    id: root
    property var ticker: null
    readonly property string display: ticker ? ticker.displayPath : ""

    implicitHeight: 14
    implicitWidth: 360

    Text {
        objectName: "pathText"
        width: Math.min(parent.width, 360)
        height: 14
        text: root.display
        opacity: root.display === "" ? 0 : 1
        elide: Text.ElideMiddle
        font.family: "monospace"
        font.pixelSize: 11
        color: Theme.tertiary
    }
}
