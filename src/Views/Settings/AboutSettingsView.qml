import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// The About tab: icon, name, version and caption, then links to the project's pages.
SettingsForm {
    id: root
    property AboutSettingsViewModel model: AboutSettingsViewModel {}

    SettingsSection {
        SettingsRow {
            verticalPadding: 12
            spacing: 14
            TidvexAppIcon {
                size: 64
                shadow: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: "Tidvex"
                    color: SettingsThemeViewModel.primary
                    font.pixelSize: 22
                    font.bold: true
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "version"
                    text: root.model.versionText
                    color: SettingsThemeViewModel.secondary
                    font.pixelSize: 13
                    textFormat: Text.PlainText
                }
                CaptionText {
                    text: qsTranslate("Tidvex", "Free, open-source macOS app manager.")
                }
            }
        }
    }

    SettingsSection {
        Repeater {
            model: [
                { name: "sourceLink", title: QT_TRANSLATE_NOOP("Tidvex", "Source Code"), url: root.model.sourceUrl },
                { name: "issuesLink", title: QT_TRANSLATE_NOOP("Tidvex", "Report an Issue"), url: root.model.issuesUrl }
            ]
            delegate: SettingsRow {
                id: linkRow
                required property var modelData
                objectName: modelData.name
                Text {
                    Layout.fillWidth: true
                    text: qsTranslate("Tidvex", linkRow.modelData.title)
                    color: SettingsThemeViewModel.accent
                    font.pixelSize: 13
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.Link
                    Accessible.name: text
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.model.openLink(linkRow.modelData.url)
                    }
                }
                Symbol {
                    name: "arrow.up.right.square"
                    size: 13
                    color: SettingsThemeViewModel.tertiary
                }
            }
        }
    }

    // A link that no browser opened says why.
    AlertDialog {
        id: linkFailure
        objectName: "linkFailure"
        dark: SettingsThemeViewModel.dark
        title: QT_TRANSLATE_NOOP("Tidvex", "Could Not Open the Page")
        message: root.model.linkError
        onButtonClicked: root.model.dismissLinkError()
        onDismissed: root.model.dismissLinkError()
    }
    Connections {
        target: root.model
        function onLinkErrorChanged() {
            if (root.model.linkError !== "")
                linkFailure.open()
        }
    }
}
