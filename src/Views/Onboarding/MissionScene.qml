import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// The second onboarding page: what the program does, as three feature rows of equal width
// in a column at most 460 points wide.
Item {
    id: root

    // Centred in the page; spacing only between the elements themselves.
    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        spacing: 28

        StaggeredReveal {
            Layout.alignment: Qt.AlignHCenter
            index: 0
            baseDelay: 0.07
            ColumnLayout {
                spacing: 12
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTranslate("Tidvex", "What's inside")
                    textFormat: Text.PlainText
                    font.pixelSize: 30
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.primary
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTranslate("Tidvex", "Three things, done well.")
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: Theme.secondary
                }
            }
        }
        ColumnLayout {
            objectName: "featureColumn"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(460, root.width)
            Layout.maximumWidth: 460
            spacing: 12
            Repeater {
                model: [
                    { order: 1, symbol: "sparkles", tint: Tint.blue, title: "Smart Scan",
                      body: "Find caches, logs, broken installs, and the AI-app history hiding in your library." },
                    { order: 2, symbol: "square.grid.2x2.fill", tint: Tint.purple, title: "App Uninstaller",
                      body: "Drag an app, see every file it dropped, remove all of it. No leftovers." },
                    { order: 3, symbol: "doc.questionmark.fill", tint: Tint.pink, title: "Orphan Finder",
                      body: "Surfaces files that outlived the apps that created them." }
                ]
                delegate: StaggeredReveal {
                    required property var modelData
                    Layout.fillWidth: true
                    index: modelData.order
                    baseDelay: 0.07
                    FeatureRow {
                        objectName: "featureRow"
                        systemImage: modelData.symbol
                        tint: modelData.tint
                        title: modelData.title
                        body_: modelData.body
                    }
                }
            }
        }

    }
}
