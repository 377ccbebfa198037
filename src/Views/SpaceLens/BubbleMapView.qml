import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as Basic
import Tidvex.Views

// The current folder as packed bubbles: its 24 largest children and one grey "Other"
// bubble for the rest, laid out to fill the view. A tap on a folder bubble opens the
// folder, on any other child selects or deselects it; right click offers "Reveal in
// Finder"; the bubble under the pointer grows a little and shows its tooltip. What is
// shown and where, the colours and the hit test come from BubbleMapModel; a new folder
// fades in with the gentle spring (at once under reduce motion).
Item {
    id: root
    property SpaceLensViewModel lens: null
    readonly property alias bubbles: bubbleModel

    BubbleMapModel {
        id: bubbleModel
        lens: root.lens
        canvasSize: Qt.size(root.width, root.height)
        dark: Theme.dark
    }

    Item {
        id: content
        objectName: "bubbleContent"
        anchors.fill: parent
        Repeater {
            model: bubbleModel
            delegate: SpaceLensBubble {
                onPressAction: bubbleModel.activate(index)
            }
        }
    }

    MotionAnimation {
        id: folderFade
        target: content
        property: "opacity"
        to: 1
        motion: MotionTokens.gentle
    }
    Connections {
        target: bubbleModel
        function onFolderIdChanged() {
            if (Theme.reduceMotion) {
                folderFade.stop()
                content.opacity = 1
                return
            }
            content.opacity = 0
            folderFade.restart()
        }
    }

    function rowAt(position) { return bubbleModel.bubbleAt(position.x, position.y) }

    HoverHandler {
        id: hover
        onPointChanged: bubbleModel.hoveredRow = hovered ? root.rowAt(point.position) : -1
        onHoveredChanged: if (!hovered) bubbleModel.hoveredRow = -1
    }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: function(eventPoint) { bubbleModel.activate(root.rowAt(eventPoint.position)) }
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: function(eventPoint) {
            const row = root.rowAt(eventPoint.position)
            if (!bubbleModel.hasContextMenu(row))
                return
            menu.row = row
            menu.popup()
        }
    }

    ContextMenu {
        id: menu
        objectName: "bubbleMenu"
        property int row: -1
        T.Action {
            text: qsTranslate("Tidvex", "Reveal in Finder")
            onTriggered: bubbleModel.revealInFinder(menu.row)
        }
    }

    // The tooltip of the bubble under the pointer ("name — size", or "Other"). It follows
    // the model's hovered row, which a new folder clears, so going up or down a level hides
    // it until the pointer moves again.
    readonly property int tipRow: hover.hovered && root.visible ? bubbleModel.hoveredRow : -1
    Basic.ToolTip {
        id: tip
        objectName: "bubbleToolTip"
        parent: root
        delay: 800
        visible: root.tipRow >= 0
        text: root.tipRow >= 0 ? bubbleModel.get(root.tipRow, "toolTip") : ""
        x: Math.min(hover.point.position.x + 12, root.width - width)
        y: hover.point.position.y + 18
    }
}
