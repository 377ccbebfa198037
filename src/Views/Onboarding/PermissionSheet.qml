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
    // The troubleshooting panel is open.
    property bool showAdvanced: false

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
                sourceComponent: MedalBody {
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
                sourceComponent: MedalBody {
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
                ColumnLayout {
                    id: requestColumn
                    x: 22
                    y: 18
                    width: parent.width - 44
                    opacity: root.appeared ? 1 : 0
                    Behavior on opacity {
                        enabled: !root.reduceMotion
                        MotionAnimation { motion: MotionTokens.easeOut(0.4) }
                    }
                    spacing: 18

                    // Grant row: the icon to drag, or the button that opens the settings.
                    RowLayout {
                        id: grantRow
                        Layout.fillWidth: true
                        spacing: 14
                        AppBundleDragHandle {
                            objectName: "dragHandle"
                            Layout.alignment: Qt.AlignVCenter
                        }
                        Rectangle {
                            Layout.alignment: Qt.AlignVCenter
                            implicitWidth: 1
                            implicitHeight: Math.min(110, grantRow.height)
                            color: Theme.withOpacity(Theme.primary, 0.12)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            spacing: 8
                            ProminentButton {
                                objectName: "openSettingsButton"
                                Layout.fillWidth: true
                                text: qsTranslate("Tidvex", "Open Settings & reveal Tidvex")
                                topPadding: 8
                                bottomPadding: 8
                                implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
                                contentItem: Item {
                                    implicitWidth: openLabel.implicitWidth
                                    implicitHeight: openLabel.implicitHeight
                                    Row {
                                        id: openLabel
                                        anchors.centerIn: parent
                                        spacing: 6
                                        Symbol {
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: "gear"
                                            size: 14
                                            color: "white"
                                        }
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: qsTranslate("Tidvex", "Open Settings & reveal Tidvex")
                                            textFormat: Text.PlainText
                                            font.pixelSize: 13
                                            font.weight: Font.DemiBold
                                            color: "white"
                                        }
                                    }
                                }
                                onClicked: controller.openSettings()
                            }
                            Text {
                                Layout.fillWidth: true
                                text: qsTranslate("Tidvex", "Or drag the icon on the left straight into Settings.")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignHCenter
                                font.pixelSize: 11
                                color: Theme.tertiary
                            }
                        }
                    }

                    // Steps row
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: stepsRow.implicitHeight + 8
                        radius: 10
                        color: Theme.withOpacity(Theme.primary, 0.04)
                        RowLayout {
                            id: stepsRow
                            x: 0
                            y: 4
                            width: parent.width
                            spacing: 0
                            StepCell {
                                number: 1
                                title: qsTranslate("Tidvex", "Turn on Tidvex")
                                caption: qsTranslate("Tidvex", "Toggle the row that appears.")
                            }
                            StepDivider {}
                            StepCell {
                                number: 2
                                title: qsTranslate("Tidvex", "Authenticate")
                                caption: qsTranslate("Tidvex", "Touch ID or password.")
                            }
                            StepDivider {}
                            StepCell {
                                number: 3
                                title: qsTranslate("Tidvex", "Done")
                                caption: qsTranslate("Tidvex", "We auto-retry — no need to come back.")
                            }
                        }
                    }

                    // Status row
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Item {
                            id: statusDot
                            objectName: "statusDot"
                            implicitWidth: 10
                            implicitHeight: 10
                            property real level: 0
                            SequentialAnimation on level {
                                running: root.pulse && !root.reduceMotion && Theme.ambientMotion
                                loops: Animation.Infinite
                                onRunningChanged: if (!running) statusDot.level = 0
                                NumberAnimation { from: 0; to: 1; duration: 1400; easing.type: Easing.InOutQuad }
                                NumberAnimation { from: 1; to: 0; duration: 1400; easing.type: Easing.InOutQuad }
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 5
                                color: "transparent"
                                border.width: 1.5
                                border.color: Theme.withOpacity(Tint.blue, 0.3)
                            }
                            Rectangle {
                                objectName: "dot"
                                anchors.centerIn: parent
                                width: 6
                                height: 6
                                radius: 3
                                color: Tint.blue
                                scale: 0.8 + 0.6 * parent.level
                                opacity: 1 - 0.6 * parent.level
                            }
                        }
                        Text {
                            text: qsTranslate("Tidvex", "Watching for permission change…")
                            textFormat: Text.PlainText
                            font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
                            color: Theme.secondary
                        }
                        Item { Layout.fillWidth: true }
                        LinkButton {
                            objectName: "helpToggle"
                            text: root.showAdvanced ? qsTranslate("Tidvex", "Hide help")
                                                    : qsTranslate("Tidvex", "Tidvex not in the list?")
                            onClicked: root.showAdvanced = !root.showAdvanced
                        }
                    }

                    // Troubleshooting panel: slides down from the top edge and fades.
                    Item {
                        id: advancedSlot
                        objectName: "advancedPanel"
                        Layout.fillWidth: true
                        readonly property real level: root.showAdvanced ? 1 : 0
                        property real shownLevel: level
                        Behavior on shownLevel {
                            enabled: !root.reduceMotion
                            NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
                        }
                        // The layout's spacing counts only while the panel is there.
                        visible: shownLevel > 0
                        Layout.preferredHeight: advancedPanel.implicitHeight * shownLevel
                        clip: true
                        Rectangle {
                            id: advancedPanel
                            width: parent.width
                            implicitHeight: advancedColumn.implicitHeight + 24
                            y: -(1 - advancedSlot.shownLevel) * implicitHeight
                            opacity: advancedSlot.shownLevel
                            radius: 10
                            color: Theme.withOpacity(Theme.primary, 0.04)
                            border.width: 0.5
                            border.color: Theme.withOpacity(Theme.primary, 0.06)
                            ColumnLayout {
                                id: advancedColumn
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 10
                                Text {
                                    text: qsTranslate("Tidvex", "Try this if Tidvex doesn't appear:")
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
                                    font.weight: Font.DemiBold
                                    color: Theme.secondary
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    AdvancedButton {
                                        objectName: "revealAppButton"
                                        symbol: "folder.badge.gearshape"
                                        title: qsTranslate("Tidvex", "Reveal app")
                                        subtitle: qsTranslate("Tidvex", "Drag Tidvex.app into the list")
                                        onClicked: controller.revealApp()
                                    }
                                    AdvancedButton {
                                        objectName: "resetButton"
                                        symbol: "arrow.clockwise.circle"
                                        title: qsTranslate("Tidvex", "Reset + reprompt")
                                        subtitle: qsTranslate("Tidvex", "Clear stale TCC entry")
                                        onClicked: controller.resetAndReprime()
                                    }
                                }
                            }
                        }
                    }

                    // Blocked-path list: collapsed when first shown.
                    ColumnLayout {
                        id: blockedList
                        objectName: "blockedList"
                        property bool expanded: false
                        Layout.fillWidth: true
                        visible: controller.shownPaths.length > 0
                        spacing: 0
                        T.AbstractButton {
                            objectName: "blockedToggle"
                            Layout.fillWidth: true
                            implicitHeight: blockedHeader.implicitHeight
                            onClicked: blockedList.expanded = !blockedList.expanded
                            Accessible.name: controller.blockedTitle
                            contentItem: null
                            RowLayout {
                                id: blockedHeader
                                width: parent.width
                                spacing: 4
                                Symbol {
                                    name: "chevron.right"
                                    size: 12
                                    color: Theme.secondary
                                    rotation: blockedList.expanded ? 90 : 0
                                    Behavior on rotation {
                                        enabled: !root.reduceMotion
                                        MotionAnimation { motion: MotionTokens.easeInOut(0.2) }
                                    }
                                }
                                Text {
                                    objectName: "blockedTitle"
                                    Layout.fillWidth: true
                                    text: controller.blockedTitle
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
                                    font.weight: Font.DemiBold
                                    color: Theme.secondary
                                }
                            }
                        }
                        ColumnLayout {
                            objectName: "blockedPaths"
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            Layout.leftMargin: 16
                            visible: blockedList.expanded
                            spacing: 4
                            Repeater {
                                model: controller.shownPaths
                                delegate: Text {
                                    required property string modelData
                                    objectName: "blockedPath"
                                    Layout.fillWidth: true
                                    text: modelData
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    maximumLineCount: 1
                                    font.pixelSize: 11  // 10.5 rounded
                                    font.family: "monospace"
                                    color: Theme.secondary
                                }
                            }
                            Text {
                                objectName: "morePaths"
                                visible: controller.morePathCount > 0
                                text: controller.moreText
                                textFormat: Text.PlainText
                                font.pixelSize: 11  // 10.5 rounded
                                color: Theme.tertiary
                            }
                        }
                    }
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

    // The granted and relaunch bodies: the medal, "Access granted" and a line of detail.
    component MedalBody: Item {
        property string detail
        property real detailWidth: 0
        implicitHeight: medalColumn.implicitHeight + 56
        ColumnLayout {
            id: medalColumn
            anchors.horizontalCenter: parent.horizontalCenter
            y: 28
            spacing: 10
            SuccessMedal {
                Layout.alignment: Qt.AlignHCenter
                tint: Tint.green
                size: 72
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTranslate("Tidvex", "Access granted")
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Theme.primary
            }
            Text {
                objectName: "medalDetail"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: detailWidth > 0 ? detailWidth : -1
                text: detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
                color: Theme.secondary
            }
        }
    }

    component StepCell: Item {
        property int number
        property string title
        property string caption
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        implicitHeight: cellRow.implicitHeight + 20
        RowLayout {
            id: cellRow
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 8
            Rectangle {
                Layout.alignment: Qt.AlignTop
                width: 18
                height: 18
                radius: 9
                color: Tint.blue
                Text {
                    anchors.centerIn: parent
                    text: Localized.format("%lld", [number])
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: "white"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 1
                Text {
                    Layout.fillWidth: true
                    text: title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12  // 11.5 rounded: pixel sizes are whole numbers
                    font.weight: Font.DemiBold
                    color: Theme.primary
                }
                Text {
                    Layout.fillWidth: true
                    text: caption
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 10
                    color: Theme.secondary
                }
            }
        }
    }

    component StepDivider: Rectangle {
        Layout.fillHeight: true
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        implicitWidth: 0.5
        color: Theme.withOpacity(Theme.primary, 0.08)
    }

    component AdvancedButton: T.Button {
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
}
