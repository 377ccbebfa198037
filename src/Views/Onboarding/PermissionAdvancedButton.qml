import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tidvex.Views

// A button of the permission sheet's troubleshooting panel: an icon, a title and a subtitle.
T.Button {
    id: advanced
    FocusRing { shown: advanced.visualFocus }
    property string symbol
    property string title
    property string subtitle
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    leftPadding: 10
    rightPadding: 10
    topPadding: 8
    bottomPadding: 8
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.name: title
    contentItem: RowLayout {
        spacing: 10
        IconTile {
            systemName: advanced.symbol
            tint: Tint.orange
            size: 30
            corner: 7
            glow: false
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                Layout.fillWidth: true
                text: advanced.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13  // 12.5 rounded
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Text {
                Layout.fillWidth: true
                text: advanced.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11  // 10.5 rounded
                color: Theme.secondary
            }
        }
    }
    background: Rectangle {
        radius: 8
        color: advanced.down ? Qt.darker(Theme.controlBackground, 1.06) : Theme.controlBackground
        border.width: 0.5
        border.color: Theme.withOpacity(Theme.primary, 0.08)
    }
}
