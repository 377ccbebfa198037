import QtQuick
import Tidvex.Views

// The path the scan is sizing, the home folder shown as "~": monospaced 11, tertiary, one
// line, shortened in the middle beyond 420 points.
Text {
    id: root
    objectName: "pathTicker"
    property ScanProgressTicker ticker: null

    text: ticker ? ticker.displayPath : ""
    textFormat: Text.PlainText
    font.family: "monospace"
    font.pixelSize: 11
    color: Theme.tertiary
    maximumLineCount: 1
    elide: Text.ElideMiddle
}
