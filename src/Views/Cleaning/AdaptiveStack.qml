import QtQuick
import QtQuick.Layouts

// A row that becomes a leading-aligned column on narrow dashboards; the same children
// either way.
GridLayout {
    id: root
    property bool compact: false
    property real spacing: 8
    flow: compact ? GridLayout.TopToBottom : GridLayout.LeftToRight
    rows: compact ? -1 : 1
    columns: compact ? 1 : -1
    rowSpacing: spacing
    columnSpacing: spacing
}
