import QtQuick
import Tidvex.Views

// A dashboard section heading: 16 points bold with 4 points of extra space above.
Item {
    property alias text: label.text
    width: parent ? parent.width : implicitWidth
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 4
    Text {
        id: label
        y: 4
        font.pixelSize: 16
        font.bold: true
        color: Theme.primary
    }
}
