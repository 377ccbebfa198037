import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// The Space Lens section: the start screen before a scan (and after a stopped one), the
// scanning screen while a scan runs, and the result screen once a tree is shown (disabled
// while a move to the Trash runs). Over all of them, the alert that lists the items that
// could not be moved to the Trash, until it is dismissed. The host passes the store's view
// model as `lens`.
Item {
    id: root
    property SpaceLensViewModel lens: null

    readonly property string screen: {
        if (!lens)
            return "start"
        switch (lens.stateName) {
        case "scanning": return "scanning"
        case "ready":
        case "trashing": return "result"
        default: return "start"
        }
    }

    Loader {
        id: content
        objectName: "content"
        anchors.fill: parent
        sourceComponent: root.screen === "result" ? resultScreen
                       : root.screen === "scanning" ? scanningScreen : startScreen
    }

    Component {
        id: startScreen
        ColumnLayout {
            objectName: "startScreen"
            spacing: 0
            EmptyStateView {
                objectName: "emptyState"
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: "Space Lens"
                systemImage: "circle.hexagongrid.fill"
                description: "See what's taking up space. Scan a folder to map its contents as bubbles you can explore and clean."
                actionLabel: "Scan Home Folder"
                tint: Tint.cyan
                action: function() { root.lens.scanHomeFolder() }
            }
            BorderedButton {
                objectName: "chooseFolderButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 40
                text: qsTranslate("Tidvex", "Choose Folder…")
                onClicked: root.lens.chooseFolderAndScan()
            }
        }
    }

    Component {
        id: scanningScreen
        SpaceLensScanningView { lens: root.lens }
    }

    Component {
        id: resultScreen
        SpaceLensResultView { lens: root.lens }
    }

    // Shown while there is an error text and a tree (or a scan) on screen; any way of
    // closing it clears the text.
    readonly property bool errorPresented: lens !== null && lens.hasError && lens.stateName !== "empty"
    onErrorPresentedChanged: errorPresented ? errorAlert.open() : errorAlert.close()
    Component.onCompleted: if (errorPresented) errorAlert.open()

    AlertDialog {
        id: errorAlert
        objectName: "errorAlert"
        title: "Couldn't move some items to the Trash"
        message: root.lens ? root.lens.lastError : ""
        buttons: [{ text: "OK", role: "cancel" }]
        onButtonClicked: if (root.lens) root.lens.dismissError()
        onDismissed: if (root.lens) root.lens.dismissError()
    }
}
