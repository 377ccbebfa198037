import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import Tidvex.Views

// The applications section: a searchable, sortable table of the installed applications
// (300 points wide) and, beside it, the files of the store's selected application or a hint
// to pick one. The table's rules (search, sort, highlight, choosing) live in AppListModel.
Item {
    id: root
    property AppState appState
    // The screen's title, "Installed Apps (%lld)", for a window that shows titles.
    readonly property string title: appModel.title

    implicitWidth: 980
    implicitHeight: 600

    AppListModel {
        id: appModel
        objectName: "appModel"
        appState: root.appState
    }

    readonly property bool loading: root.appState ? root.appState.uninstall.isLoadingApps : false
    readonly property bool hasApps: root.appState ? root.appState.uninstall.installedAppList.length > 0 : false
    readonly property var selectedApp: root.appState ? root.appState.uninstall.selectedAppInfo : ({})
    readonly property bool hasSelectedApp: selectedApp.appName !== undefined

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The toolbar: title, search field and Refresh.
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.leftMargin: 16
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 10

            Text {
                objectName: "title"
                text: appModel.title
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.bold: true
                color: Theme.primary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Basic.TextField {
                id: searchField
                objectName: "searchField"
                Layout.preferredWidth: 200
                placeholderText: qsTranslate("Tidvex", "Search apps")
                placeholderTextColor: Theme.tertiary
                color: Theme.primary
                font.pixelSize: 13
                leftPadding: 26
                onTextChanged: appModel.searchText = text
                // Escape empties the search; an empty field lets it pass on.
                Keys.onEscapePressed: event => {
                    if (text === "")
                        event.accepted = false
                    else
                        clear()
                }
                background: Rectangle {
                    implicitHeight: 26
                    radius: 7
                    color: Theme.withOpacity(Theme.primary, 0.06)
                    border.width: searchField.activeFocus ? 2 : 0.5
                    border.color: searchField.activeFocus ? Theme.withOpacity(Theme.accent, 0.6)
                                                          : Theme.withOpacity(Theme.primary, 0.12)
                    Symbol {
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        name: "magnifyingglass"
                        size: 13
                        color: Theme.secondary
                    }
                }
            }
            Basic.Button {
                id: refreshButton
                FocusRing { shown: refreshButton.visualFocus }
                objectName: "refreshButton"
                text: qsTranslate("Tidvex", "Refresh")
                font.pixelSize: 13
                hoverEnabled: true
                onClicked: root.appState.uninstall.loadInstalledApps()
                contentItem: Row {
                    spacing: 5
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.clockwise"
                        size: 14
                        color: Theme.primary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: refreshButton.text
                        textFormat: Text.PlainText
                        font: refreshButton.font
                        color: Theme.primary
                    }
                }
                background: Rectangle {
                    implicitHeight: 26
                    radius: 6
                    color: refreshButton.down ? Theme.withOpacity(Theme.primary, 0.14)
                                              : refreshButton.hovered ? Theme.withOpacity(Theme.primary, 0.08) : "transparent"
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.primary, 0.1) }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // The table region: loading, no applications, or the table.
            Item {
                objectName: "tableRegion"
                Layout.preferredWidth: 300
                Layout.minimumWidth: 300
                Layout.maximumWidth: 300
                Layout.fillHeight: true

                ColumnLayout {
                    objectName: "loadingState"
                    anchors.centerIn: parent
                    visible: root.loading
                    spacing: 12
                    Basic.BusyIndicator {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 28
                        implicitHeight: 28
                        running: parent.visible && Theme.windowShown
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTranslate("Tidvex", "Loading installed apps...")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: Theme.secondary
                    }
                }
                Loader {
                    objectName: "noAppsState"
                    anchors.fill: parent
                    active: !root.loading && !root.hasApps
                    sourceComponent: EmptyStateView {
                        title: QT_TRANSLATE_NOOP("Tidvex", "No Apps Found")
                        systemImage: "square.grid.2x2"
                        description: QT_TRANSLATE_NOOP("Tidvex", "Could not find any installed applications.")
                        actionLabel: QT_TRANSLATE_NOOP("Tidvex", "Retry")
                        action: function() { root.appState.uninstall.loadInstalledApps() }
                    }
                }
                Loader {
                    id: tableLoader
                    objectName: "tableLoader"
                    anchors.fill: parent
                    active: !root.loading && root.hasApps
                    sourceComponent: appTable
                    // Coming on screen, the table highlights the store's selection.
                    onLoaded: appModel.followStoreSelection()
                    Keys.onUpPressed: appModel.chooseAdjacent(-1)
                    Keys.onDownPressed: appModel.chooseAdjacent(1)
                }
            }
            Rectangle { Layout.fillHeight: true; implicitWidth: 1; color: Theme.withOpacity(Theme.primary, 0.1) }

            // The detail pane: the selected application's files, or the hint.
            Item {
                objectName: "detailPane"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: 380

                Loader {
                    objectName: "filesLoader"
                    anchors.fill: parent
                    active: root.hasSelectedApp
                    sourceComponent: AppFilesView {
                        appState: root.appState
                        app: root.selectedApp
                    }
                }
                Loader {
                    objectName: "hintLoader"
                    anchors.fill: parent
                    active: !root.hasSelectedApp
                    sourceComponent: EmptyStateView {
                        title: QT_TRANSLATE_NOOP("Tidvex", "Select an App")
                        systemImage: "cursorarrow.click.2"
                        description: QT_TRANSLATE_NOOP("Tidvex", "Select an app from the list to see all its related files across your system.")
                        tint: Tint.purple
                    }
                }
            }
        }
    }

    Component {
        id: appTable
        ColumnLayout {
            spacing: 0
            // Column headers; a click sorts by that column (again: the other direction).
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                Layout.preferredHeight: 26
                spacing: 8
                Repeater {
                    model: [{ key: "name", title: QT_TRANSLATE_NOOP("Tidvex", "Application"), width: 210 }, { key: "size", title: QT_TRANSLATE_NOOP("Tidvex", "Size"), width: 72 }]
                    delegate: Item {
                        required property var modelData
                        objectName: "header_" + modelData.key
                        Layout.fillWidth: modelData.key === "name"
                        Layout.preferredWidth: modelData.width
                        Layout.fillHeight: true
                        readonly property bool leading: appModel.sortColumn === modelData.key
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.right: modelData.key === "size" ? parent.right : undefined
                            spacing: 3
                            Text {
                                text: qsTranslate("Tidvex", modelData.title)
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                color: Theme.secondary
                            }
                            Symbol {
                                visible: parent.parent.leading
                                name: "chevron.right"
                                rotation: appModel.sortAscending ? -90 : 90
                                size: 12
                                color: Theme.secondary
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: appModel.sortBy(modelData.key)
                        }
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.primary, 0.08) }
            ListView {
                id: table
                objectName: "appTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: appModel
                boundsBehavior: Flickable.StopAtBounds
                Basic.ScrollBar.vertical: Basic.ScrollBar {}
                // The keyboard: Tab reaches the table and the chosen row stays in view; the
                // arrow keys reach the table's loader, which chooses the row above or below.
                activeFocusOnTab: true
                keyNavigationEnabled: false
                currentIndex: model ? model.selectedRow : -1
                onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
                delegate: Item {
                    id: row
                    required property int index
                    required property string appName
                    required property string iconPath
                    required property string sizeText
                    required property string appId
                    readonly property bool highlighted: appId === appModel.selection
                    objectName: "appRow_" + appName
                    width: table.width
                    height: 28

                    Rectangle {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        radius: 5
                        color: row.highlighted ? Theme.accent
                                               : rowMouse.containsMouse ? Theme.withOpacity(Theme.primary, 0.05) : "transparent"
                        border.width: row.highlighted && row.ListView.view.activeFocus ? 2 : 0
                        border.color: Theme.withOpacity(Theme.primary, 0.35)
                    }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        spacing: 8
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.minimumWidth: 170
                            Layout.maximumWidth: 240
                            spacing: 8
                            AppIcon {
                                Layout.preferredWidth: 20
                                Layout.preferredHeight: 20
                                iconPath: row.iconPath
                                fallbackColor: row.highlighted ? "white" : Theme.secondary
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.appName
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: row.highlighted ? "white" : Theme.primary
                            }
                        }
                        Text {
                            Layout.preferredWidth: 72
                            Layout.minimumWidth: 64
                            Layout.maximumWidth: 82
                            text: row.sizeText
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            horizontalAlignment: Text.AlignRight
                            color: row.highlighted ? Theme.withOpacity("white", 0.85) : Theme.secondary
                        }
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onPressed: row.ListView.view.forceActiveFocus(Qt.MouseFocusReason)
                        onClicked: appModel.choose(row.index)
                    }
                    // The shared tooltip outlives a row: hide it when the row goes (the list
                    // changed under the pointer) or the list is no longer shown.
                    Basic.ToolTip.visible: rowMouse.containsMouse && table.visible && !rowMouse.pressed
                    Basic.ToolTip.delay: 800
                    Basic.ToolTip.text: row.appName
                    Component.onDestruction: if (Basic.ToolTip.visible) Basic.ToolTip.hide()
                }
            }
        }
    }
}
