import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tidvex.Views

// The sheet that walks the user through granting Full Disk Access while a request of the
// coordinator is open: a header with the request's headline, one of three bodies (request,
// relaunch needed, granted; the rules live in PermissionSheetViewModel) and a footer.
// It never closes itself: it goes away when the coordinator closes the request. Return
// activates "Open Settings & reveal Tidvex" in the request body and "Relaunch Tidvex" in
// the relaunch body.
Rectangle {
    id: root
    property PermissionCoordinator coordinator
    readonly property alias sheetController: controller

    // Set once when the sheet comes on screen: fades the header and the request body in.
    property bool appeared: false
    // Drives the breathing status dot (not under reduce motion).
    property bool pulse: false

    readonly property bool reduceMotion: Theme.reduceMotion
    readonly property var stateMotion: MotionTokens.spring(0.4, 0.8)
    readonly property color headerTint: controller.granted ? Tint.green : Tint.blue

    width: 540
    implicitWidth: 540
    implicitHeight: layout.implicitHeight
    color: Theme.windowBackground
    focus: true

    PermissionSheetViewModel {
        id: controller
        coordinator: root.coordinator
    }

    Component.onCompleted: {
        appeared = true
        if (!reduceMotion)
            pulse = true
    }

    function activateDefault() {
        if (controller.body === PermissionSheetViewModel.Request)
            controller.openSettings()
        else if (controller.body === PermissionSheetViewModel.Relaunch)
            controller.relaunch()
    }
    Keys.onReturnPressed: activateDefault()
    Keys.onEnterPressed: activateDefault()

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.withOpacity(Theme.primary, 0.12)
        opacity: 0.4
    }

    ColumnLayout {
        id: layout
        width: parent.width
        spacing: 0

        // Header
        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            Layout.topMargin: 18
            Layout.bottomMargin: 18
            spacing: 14
            opacity: root.appeared ? 1 : 0
            transform: Translate { y: root.appeared ? 0 : -6 }
            Behavior on opacity {
                enabled: !root.reduceMotion
                MotionAnimation { motion: MotionTokens.easeOut(0.4) }
            }

            Rectangle {
                objectName: "badge"
                width: 40
                height: 40
                radius: 20
                color: Theme.withOpacity(root.headerTint, 0.14)
                Behavior on color {
                    enabled: !root.reduceMotion
                    MotionColorAnimation { motion: root.stateMotion }
                }
                Symbol {
                    objectName: "headerSymbol"
                    anchors.centerIn: parent
                    name: controller.headerSymbol
                    size: 18
                    font.weight: Font.DemiBold
                    color: root.headerTint
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "headline"
                    Layout.fillWidth: true
                    text: controller.headline
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: Theme.primary
                }
                Text {
                    objectName: "caption"
                    Layout.fillWidth: true
                    text: controller.caption
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: Theme.secondary
                }
            }
        }

        Divider {}

        // State body: the shown one sets the height; the others fade out on top of it.
        Item {
            id: bodyBox
            Layout.fillWidth: true
            implicitHeight: controller.body === PermissionSheetViewModel.Granted ? grantedBody.implicitHeight
                          : controller.body === PermissionSheetViewModel.Relaunch ? relaunchBody.implicitHeight
                          : requestBody.implicitHeight
            Layout.preferredHeight: implicitHeight
            clip: true
            Behavior on implicitHeight {
                enabled: !root.reduceMotion
                MotionAnimation { motion: root.stateMotion }
            }

            Loader {
                id: grantedBody
                objectName: "grantedBody"
                readonly property bool shown: controller.body === PermissionSheetViewModel.Granted
                width: parent.width
                active: shown || opacity > 0
                visible: active
                opacity: shown ? 1 : 0
                scale: shown || root.reduceMotion ? 1 : 0.9
                Behavior on opacity {
                    enabled: !root.reduceMotion
                    MotionAnimation { motion: root.stateMotion }
                }
                Behavior on scale {
                    enabled: !root.reduceMotion
                    MotionAnimation { motion: root.stateMotion }
                }
                sourceComponent: PermissionMedalBody {
                    detail: qsTranslate("Tidvex", "Retrying the operation now.")
                }
            }
            Loader {
                id: relaunchBody
                objectName: "relaunchBody"
                readonly property bool shown: controller.body === PermissionSheetViewModel.Relaunch
                width: parent.width
                active: shown || opacity > 0
                visible: active
                opacity: shown ? 1 : 0
                scale: shown || root.reduceMotion ? 1 : 0.9
                Behavior on opacity {
                    enabled: !root.reduceMotion
                    MotionAnimation { motion: root.stateMotion }
                }
                Behavior on scale {
                    enabled: !root.reduceMotion
                    MotionAnimation { motion: root.stateMotion }
                }
                sourceComponent: PermissionMedalBody {
                    detail: qsTranslate("Tidvex", "macOS applies Full Disk Access when Tidvex starts again. Relaunch to finish — takes a second.")
                    detailWidth: 360
                }
            }
            Item {
                id: requestBody
                objectName: "requestBody"
                readonly property bool shown: controller.body === PermissionSheetViewModel.Request
                width: parent.width
                implicitHeight: requestColumn.implicitHeight + 36
                visible: opacity > 0
                opacity: shown ? 1 : 0
                Behavior on opacity {
                    enabled: !root.reduceMotion
                    MotionAnimation { motion: root.stateMotion }
                }
                PermissionRequestBody {
                    id: requestColumn
                    x: 22
                    y: 18
                    width: parent.width - 44
                    viewModel: controller
                    appeared: root.appeared
                    pulse: root.pulse
                    reduceMotion: root.reduceMotion
                }
            }
        }

        Divider {}

        // Footer
        RowLayout {
            objectName: "footer"
            Layout.fillWidth: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            spacing: 12

            LinkButton {
                objectName: "skipButton"
                text: qsTranslate("Tidvex", "Skip for now")
                color: Theme.secondary
                font.pixelSize: 13
                onClicked: controller.skip()
            }
            Item { Layout.fillWidth: true }
            ProminentButton {
                objectName: "relaunchButton"
                visible: controller.primaryButton === PermissionSheetViewModel.RelaunchButton
                text: qsTranslate("Tidvex", "Relaunch Tidvex")
                contentItem: Row {
                    spacing: 5
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.clockwise"
                        size: 13
                        color: "white"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTranslate("Tidvex", "Relaunch Tidvex")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: "white"
                    }
                }
                onClicked: controller.relaunch()
            }
            ProminentButton {
                objectName: "retryButton"
                visible: controller.primaryButton === PermissionSheetViewModel.RetryButton
                text: qsTranslate("Tidvex", "I granted it — retry")
                onClicked: controller.retry()
            }
        }
    }
}
