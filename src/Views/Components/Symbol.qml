import QtQuick
import Tidvex.Views

// A symbol image by its symbol name (see Icons), drawn from the bundled icon font at `size`
// pixels.
Text {
    property string name
    property real size: 13

    text: Icons.glyph(name)
    font.family: Icons.family
    font.pixelSize: Math.max(1, Math.round(size))
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    Accessible.ignored: true
}
