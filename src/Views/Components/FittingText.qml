import QtQuick

// A label for a text that some languages make long: set up to two points smaller before it
// takes another line, and broken only between words when it must wrap (at most
// `maximumLineCount` lines, the last one elided).
Text {
    id: label
    textFormat: Text.PlainText
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: font.pixelSize - 2
    // One line while the text fits one at the smallest size. A text that may wrap takes the
    // height of its lines at the full size, so it wraps only when it must.
    wrapMode: atSmallest.advanceWidth <= width ? Text.NoWrap : Text.WordWrap
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter

    TextMetrics {
        id: atSmallest
        text: label.text
        font.family: label.font.family
        font.weight: label.font.weight
        font.letterSpacing: label.font.letterSpacing
        font.pixelSize: label.minimumPixelSize
    }
}
