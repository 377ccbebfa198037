import QtQuick
import QtQuick.Templates as T
import Tidvex.Views

// The right-click menu: a rounded panel of items (13-point labels, the accent colour under
// the pointer). Add Action children; popup() opens it at the pointer.
T.Menu {
    id: menu
    padding: 5
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    delegate: T.MenuItem {
        id: item
        objectName: "menuItem"
        hoverEnabled: true
        leftPadding: 10
        rightPadding: 10
        topPadding: 3
        bottomPadding: 3
        implicitWidth: Math.max(160, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        font.pixelSize: 13
        contentItem: Text {
            text: item.text
            textFormat: Text.PlainText
            font: item.font
            color: item.highlighted ? "white" : Theme.primary
            opacity: item.enabled ? 1 : 0.4
        }
        background: Rectangle {
            radius: 4
            color: item.highlighted ? Theme.accent : "transparent"
        }
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        implicitWidth: contentItem.childrenRect.width
        model: menu.contentModel
        interactive: false
        clip: true
        currentIndex: menu.currentIndex
    }

    background: Rectangle {
        implicitWidth: 170
        radius: 7
        color: Theme.controlBackground
        border.width: 0.5
        border.color: Theme.withOpacity(Theme.primary, 0.18)
    }
}
