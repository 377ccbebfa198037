import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import QtQuick.Templates as T
import Tidvex.Views

// The first-run walk-through: four pages one at a time (welcome, mission, permission,
// ready) in a 680 x 560 frame over a backdrop whose glow follows the page, with a bottom
// bar to move back and forth, page dots, and "Skip" / "Start" to end it. The rules live in
// OnboardingViewModel (`flow`); `isComplete` turns true when the user finishes or skips.
Item {
    id: root
    property bool isComplete: false
    readonly property alias flow: flow
    readonly property Item currentPage: pageArea.current ? pageArea.current.page : null

    implicitWidth: 680
    implicitHeight: 560

    OnboardingViewModel {
        id: flow
        onIsCompleteChanged: root.isComplete = flow.isComplete
        onPageChanged: pageArea.show()
    }
    Component.onCompleted: {
        pageArea.show()
        flow.appeared()
    }
    Component.onDestruction: flow.disappeared()

    // The backdrop: the window colour and a glow of the page's tint from the top-trailing
    // corner, drifting left page by page (it stays put under reduce motion).
    Rectangle {
        objectName: "backdrop"
        anchors.fill: parent
        color: Theme.windowBackground

        Shape {
            id: glow
            anchors.fill: parent
            property color tint: flow.tint
            property real shift: Theme.reduceMotion ? 0 : -30 * flow.page
            Behavior on tint {
                enabled: !Theme.reduceMotion
                MotionColorAnimation { motion: MotionTokens.easeInOut(0.8) }
            }
            Behavior on shift {
                enabled: !Theme.reduceMotion
                MotionAnimation { motion: MotionTokens.easeInOut(0.8) }
            }
            ShapePath {
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: glow.width + glow.shift; centerY: 0; centerRadius: 520
                    focalX: glow.width + glow.shift; focalY: 0
                    GradientStop { position: 0; color: Theme.withOpacity(glow.tint, 0.18) }
                    GradientStop { position: 60 / 520; color: Theme.withOpacity(glow.tint, 0.18) }
                    GradientStop { position: 1; color: Theme.withOpacity(glow.tint, 0) }
                }
                startX: 0; startY: 0
                PathLine { x: glow.width; y: 0 }
                PathLine { x: glow.width; y: glow.height }
                PathLine { x: 0; y: glow.height }
                PathLine { x: 0; y: 0 }
            }
        }
    }

    // One page on screen; slides and fades in from the side of the move and out to the other.
    component PageSlot: Item {
        id: slot
        property int pageIndex: 0
        property Component pageComponent
        readonly property Item page: loader.item
        property real offset: 0
        anchors.fill: parent
        transform: Translate { x: slot.offset }

        Loader {
            id: loader
            anchors.fill: parent
            anchors.leftMargin: 36
            anchors.rightMargin: 36
            anchors.topMargin: 44
            anchors.bottomMargin: 12
            sourceComponent: slot.pageComponent
        }

        ParallelAnimation {
            id: enterAnimation
            MotionAnimation { target: slot; property: "offset"; to: 0; motion: MotionTokens.spring(0.45, 0.85) }
            MotionAnimation { target: slot; property: "opacity"; to: 1; motion: MotionTokens.spring(0.45, 0.85) }
            MotionAnimation { target: slot; property: "scale"; to: 1; motion: MotionTokens.spring(0.45, 0.85) }
        }
        SequentialAnimation {
            id: leaveAnimation
            ParallelAnimation {
                MotionAnimation { id: leaveSlide; target: slot; property: "offset"; motion: MotionTokens.spring(0.45, 0.85) }
                MotionAnimation { target: slot; property: "opacity"; to: 0; motion: MotionTokens.spring(0.45, 0.85) }
            }
            ScriptAction { script: slot.destroy() }
        }

        function enter(direction) {
            if (Theme.reduceMotion)
                return
            offset = 48 * direction
            opacity = 0
            scale = 0.98
            enterAnimation.start()
        }
        function leave(direction) {
            enabled = false
            if (Theme.reduceMotion) {
                destroy()
                return
            }
            leaveSlide.to = -48 * direction
            leaveAnimation.start()
        }
    }

    Component { id: slotComponent; PageSlot {} }
    Component { id: welcomePage; WelcomeScene {} }
    Component { id: missionPage; MissionScene {} }
    Component {
        id: permissionPage
        PermissionScene {
            hasFda: flow.hasFda
            hasOpenedSettings: flow.hasOpenedSettings
            openSettings: () => flow.openSettings()
            revealAppInFinder: () => flow.revealAppInFinder()
            resetPermissions: () => flow.resetPermissions()
        }
    }
    Component {
        id: readyPage
        // Built with the access state of the moment it is shown.
        ReadyScene { hasFda: flow.hasFda }
    }

    Item {
        id: frame
        objectName: "onboardingFrame"
        anchors.centerIn: parent
        width: 680
        height: 560

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                id: pageArea
                objectName: "pageArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                property Item current: null

                function show() {
                    if (current && current.pageIndex === flow.page)
                        return
                    const pages = [welcomePage, missionPage, permissionPage, readyPage]
                    const old = current
                    current = slotComponent.createObject(pageArea, {
                        pageIndex: flow.page, pageComponent: pages[flow.page]
                    })
                    current.objectName = "page-" + flow.page
                    if (old) {
                        old.leave(flow.direction)
                        current.enter(flow.direction)
                    }
                }
            }

            // The bottom bar.
            Item {
                objectName: "bottomBar"
                Layout.fillWidth: true
                implicitHeight: bar.implicitHeight + 32

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: 1
                    color: Theme.withOpacity(Theme.primary, 0.1)
                    opacity: 0.5
                }
                RowLayout {
                    id: bar
                    anchors.fill: parent
                    anchors.leftMargin: 28
                    anchors.rightMargin: 28
                    anchors.topMargin: 16
                    anchors.bottomMargin: 16
                    spacing: 8

                    T.Button {
                        id: leadingButton
                        FocusRing { shown: leadingButton.visualFocus }
                        objectName: "leadingButton"
                        padding: 4
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        font.pixelSize: 13
                        text: qsTranslate("Tidvex", flow.leadingTitle)
                        contentItem: Text {
                            text: leadingButton.text
                            textFormat: Text.PlainText
                            font: leadingButton.font
                            color: leadingButton.down ? Theme.primary : Theme.secondary
                        }
                        onClicked: flow.leadingAction()
                    }

                    Item { Layout.fillWidth: true }

                    Row {
                        objectName: "pageDots"
                        spacing: 6
                        Repeater {
                            model: flow.pageCount
                            delegate: Rectangle {
                                required property int index
                                readonly property bool current: index === flow.page
                                objectName: "pageDot"
                                anchors.verticalCenter: parent.verticalCenter
                                width: current ? 18 : 6
                                height: 6
                                radius: 3
                                color: Theme.withOpacity(Theme.primary, current ? 0.75 : 0.15)
                                // The dots move on their spring whatever the motion setting.
                                Behavior on width {
                                    MotionAnimation { motion: MotionTokens.spring(0.35, 0.85) }
                                }
                                Behavior on color {
                                    MotionColorAnimation { motion: MotionTokens.spring(0.35, 0.85) }
                                }
                            }
                        }
                    }

                    Item { Layout.fillWidth: true }

                    Item {
                        Layout.preferredWidth: flow.trailingIsStart ? startButton.implicitWidth : nextButton.implicitWidth
                        Layout.preferredHeight: Math.max(startButton.implicitHeight, nextButton.implicitHeight)
                        ProminentButton {
                            id: nextButton
                            objectName: "nextButton"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !flow.trailingIsStart
                            leftPadding: 16
                            rightPadding: 16
                            topPadding: 6
                            bottomPadding: 6
                            text: qsTranslate("Tidvex", flow.trailingTitle)
                            onClicked: flow.trailingAction()
                        }
                        GlowProminentButton {
                            id: startButton
                            objectName: "startButton"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: flow.trailingIsStart
                            tint: Tint.blue
                            gradient: TintGradient.accent
                            breathes: true
                            text: qsTranslate("Tidvex", "Start")
                            onClicked: flow.trailingAction()
                        }
                    }
                }
            }
        }
    }
}
