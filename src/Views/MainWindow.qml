import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Tidvex.Views

// The main window's content: the sidebar beside the screen of the selected section, a
// toolbar with the appearance pill and Back, the Full Disk Access toast above the screen,
// the clean-failure alert and the permission request. Routing lives in the controller.
Item {
    id: root
    property AppState appState
    readonly property alias controller: controller
    // The window's title: the category's name while its screen shows, else "Tidvex". It is
    // the title of the window this content is in for as long as the content lives.
    readonly property string windowTitle: controller.sectionKey === "category"
                                          ? controller.categoryName(controller.selectedCategory) : "Tidvex"
    Binding {
        target: root.Window.window
        property: "title"
        value: root.windowTitle
        when: root.Window.window !== null
    }

    implicitWidth: 1000
    implicitHeight: 680

    // The standard controls of the screens (tool buttons, text fields, menus) draw with the
    // palette: every role from the scheme shown, so they switch with it.
    palette.window: Theme.windowBackground
    palette.windowText: Theme.primary
    palette.base: Theme.controlBackground
    palette.alternateBase: Theme.windowBackground
    palette.text: Theme.primary
    palette.button: Theme.controlBackground
    palette.buttonText: Theme.primary
    palette.brightText: Theme.controlBackground
    palette.highlight: Theme.accent
    palette.highlightedText: "white"
    palette.light: Theme.dark ? Qt.lighter(Theme.controlBackground, 1.6) : Theme.controlBackground
    palette.midlight: Theme.dark ? Qt.lighter(Theme.controlBackground, 1.3) : Qt.darker(Theme.controlBackground, 1.04)
    palette.mid: Theme.dark ? Qt.lighter(Theme.controlBackground, 2.2) : Qt.darker(Theme.controlBackground, 1.25)
    palette.dark: Theme.dark ? Qt.lighter(Theme.controlBackground, 3) : Qt.darker(Theme.controlBackground, 1.6)
    palette.shadow: "black"
    palette.toolTipBase: Theme.controlBackground
    palette.toolTipText: Theme.primary

    MainWindowViewModel {
        id: controller
        appState: root.appState
    }

    Component.onCompleted: {
        controller.windowAppeared()
        syncPresentations()
    }

    // The alert and the request follow the controller; closing either by the user goes back
    // through the controller (onClosed).
    function syncPresentations() {
        if (controller.showCleanAlert)
            cleanAlert.open()
        else
            cleanAlert.close()
        if (controller.showPermissionSheet)
            permissionSheet.open()
        else
            permissionSheet.close()
    }
    Connections {
        target: controller
        function onCleanAlertChanged() { root.syncPresentations() }
        function onPermissionSheetChanged() { root.syncPresentations() }
    }

    // Background of the detail column: window colour, a blue wash from the top-leading
    // corner and a purple glow at the top-trailing one.
    Rectangle {
        anchors.fill: parent
        color: Theme.windowBackground
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: Theme.withOpacity(Tint.blue, 0.05) }
            GradientStop { position: 0.5; color: "transparent" }
        }
    }
    Canvas {
        id: glow
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const g = ctx.createRadialGradient(width, 0, 0, width, 0, 600)
            g.addColorStop(0, Qt.rgba(Tint.purple.r, Tint.purple.g, Tint.purple.b, 0.03))
            g.addColorStop(1, "transparent")
            ctx.fillStyle = g
            ctx.fillRect(0, 0, width, height)
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Sidebar {
            id: sidebar
            objectName: "sidebar"
            Layout.preferredWidth: 236
            Layout.fillHeight: true
            controller: controller
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: Theme.withOpacity(Theme.primary, 0.1)
        }

        ColumnLayout {
            id: detailContainer
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // Toolbar: the appearance pill, then Back while the requested section shows.
            RowLayout {
                objectName: "toolbar"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 10

                AppearancePill {
                    objectName: "appearancePill"
                    selection: ThemeManager.mode
                    onPicked: mode => ThemeManager.rawValue = mode
                }
                T.Button {
                    id: backButton
                    FocusRing { shown: backButton.visualFocus }
                    objectName: "backButton"
                    visible: controller.backVisible
                    text: qsTranslate("Tidvex", "Back")
                    leftPadding: 8
                    rightPadding: 10
                    topPadding: 3
                    bottomPadding: 3
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    implicitHeight: Math.max(24, implicitContentHeight + topPadding + bottomPadding)
                    C.ToolTip.text: qsTranslate("Tidvex", "Back")
                    C.ToolTip.visible: hovered
                    C.ToolTip.delay: 600
                    contentItem: Row {
                        spacing: 4
                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron.left"
                            size: 14
                            color: Theme.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: backButton.text
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: Theme.primary
                        }
                    }
                    background: Rectangle {
                        radius: 6
                        color: backButton.down ? Theme.withOpacity(Theme.primary, 0.12)
                                               : (backButton.hovered ? Theme.withOpacity(Theme.primary, 0.06) : "transparent")
                    }
                    onClicked: controller.goBack()
                }
                Item { Layout.fillWidth: true }
            }

            // Full Disk Access toast
            Item {
                id: toastSlot
                objectName: "accessToastSlot"
                Layout.fillWidth: true
                readonly property bool shown: controller.showAccessToast
                Layout.preferredHeight: shown ? toast.implicitHeight + 12 : 0
                clip: true
                Behavior on Layout.preferredHeight {
                    enabled: !Theme.reduceMotion
                    MotionAnimation { motion: MotionTokens.spring(0.4, 0.8) }
                }

                Rectangle {
                    id: toast
                    objectName: "accessToast"
                    visible: toastSlot.shown || toastSlot.height > 0
                    opacity: toastSlot.shown ? 1 : 0
                    Behavior on opacity {
                        enabled: !Theme.reduceMotion
                        NumberAnimation { duration: 200 }
                    }
                    x: 16
                    y: 12
                    width: toastSlot.width - 32
                    implicitHeight: toastRow.implicitHeight + 20
                    height: implicitHeight
                    radius: 10
                    color: Theme.withOpacity(Tint.orange, 0.08)
                    border.width: 0.5
                    border.color: Theme.withOpacity(Tint.orange, 0.22)

                    RowLayout {
                        id: toastRow
                        anchors.fill: parent
                        anchors.leftMargin: 14
                        anchors.rightMargin: 14
                        anchors.topMargin: 10
                        anchors.bottomMargin: 10
                        spacing: 12

                        IconTile {
                            systemName: "lock.shield.fill"
                            tint: Tint.orange
                            size: 32
                            corner: 8
                        }
                        ColumnLayout {
                            spacing: 1
                            Text {
                                text: qsTranslate("Tidvex", "Full Disk Access required")
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: Theme.primary
                            }
                            Text {
                                text: qsTranslate("Tidvex", "1-tap setup. We'll auto-retry what failed.")
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                color: Theme.secondary
                            }
                        }
                        Item { Layout.fillWidth: true }
                        ProminentButton {
                            objectName: "setUpButton"
                            text: qsTranslate("Tidvex", "Set up")
                            onClicked: controller.requestGeneralAccess()
                        }
                        T.Button {
                            id: dismissToast
                            FocusRing { shown: dismissToast.visualFocus }
                            objectName: "dismissToastButton"
                            padding: 6
                            implicitWidth: implicitContentWidth + leftPadding + rightPadding
                            implicitHeight: implicitContentHeight + topPadding + bottomPadding
                            C.ToolTip.text: qsTranslate("Tidvex", "Dismiss")
                            C.ToolTip.visible: hovered
                            C.ToolTip.delay: 600
                            contentItem: Symbol {
                                name: "xmark"
                                size: 10
                                font.weight: Font.DemiBold
                                color: Theme.secondary
                            }
                            background: Item {}
                            onClicked: controller.dismissAccessToast()
                        }
                    }
                }
            }

            // The screen of the selected section
            Loader {
                id: detail
                objectName: "detail"
                Layout.fillWidth: true
                Layout.fillHeight: true
                readonly property string key: controller.sectionKey
                readonly property int category: controller.selectedCategory
                sourceComponent: {
                    switch (key) {
                    case "": return noSelection
                    case "dashboard": return dashboardScreen
                    case "category": return categoryScreen
                    case "apps": return appsScreen
                    case "orphans": return orphansScreen
                    case "spaceLens": return spaceLensScreen
                    }
                    return noSelection
                }
                onLoaded: {
                    if (Theme.reduceMotion)
                        return
                    item.opacity = 0
                    reveal.restart()
                }
                NumberAnimation {
                    id: reveal
                    target: detail.item
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 220
                    easing.type: Easing.OutQuad
                }
            }
        }
    }

    Component {
        id: noSelection
        EmptyStateView {
            objectName: "noSelection"
            title: "Tidvex"
            systemImage: "sparkles"
            description: QT_TRANSLATE_NOOP("Tidvex", "Select a category from the sidebar to get started.")
        }
    }
    Component {
        id: dashboardScreen
        DashboardView {
            appState: root.appState
        }
    }
    Component {
        id: categoryScreen
        CategoryDetailView {
            appState: root.appState
            category: detail.category
        }
    }
    Component {
        id: appsScreen
        AppListView {
            appState: root.appState
        }
    }
    Component {
        id: orphansScreen
        OrphanListView {
            appState: root.appState
        }
    }
    Component {
        id: spaceLensScreen
        SpaceLensView {
            lens: root.appState ? root.appState.spaceLens : null
        }
    }

    // Clean-failure alert: shown while a clean left something that access would not fix.
    C.Dialog {
        id: cleanAlert
        objectName: "cleanAlert"
        parent: root
        anchors.centerIn: parent
        modal: true
        width: Math.min(360, root.width - 40)
        title: qsTranslate("Tidvex", "Couldn't clean everything")
        closePolicy: T.Popup.CloseOnEscape
        onClosed: controller.dismissCleanAlert()
        // Takes the keyboard: Return presses OK, Escape closes.
        focus: true
        onOpened: okButton.forceActiveFocus(Qt.TabFocusReason)
        contentItem: Text {
            objectName: "cleanAlertMessage"
            text: controller.cleanAlertMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.primary
        }
        footer: Item {
            implicitHeight: okButton.implicitHeight + 24
            ProminentButton {
                id: okButton
                objectName: "cleanAlertOK"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("Tidvex", "OK")
                onClicked: controller.dismissCleanAlert()
            }
        }
    }

    // The Full Disk Access request: the permission sheet, shown while the coordinator's
    // request is open. Escape closes it, and so ends the request without its retry. The sheet
    // is built anew each time it comes on screen, so it starts fresh; when it is taller than
    // the window (help open, a long path list) it scrolls.
    T.Popup {
        id: permissionSheet
        objectName: "permissionSheet"
        parent: root
        width: 540
        padding: 0
        implicitHeight: Math.min(sheetLoader.implicitHeight, root.height - 24)
        x: Math.round((root.width - width) / 2)
        y: Math.max(12, Math.round((root.height - height) / 2))
        modal: true
        dim: true
        focus: true
        closePolicy: T.Popup.CloseOnEscape
        onClosed: controller.permissionSheetDismissed()
        T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.18) }
        background: Rectangle {
            radius: 12
            color: Theme.windowBackground
            border.width: 0.5
            border.color: Theme.withOpacity(Theme.primary, 0.15)
        }
        contentItem: Flickable {
            clip: true
            contentWidth: width
            contentHeight: sheetLoader.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            Loader {
                id: sheetLoader
                objectName: "permissionSheetLoader"
                width: parent.width
                active: permissionSheet.visible
                focus: true
                sourceComponent: PermissionSheet {
                    objectName: "permissionSheetContent"
                    coordinator: root.controller.permission
                    color: "transparent"
                }
            }
        }
    }
}
