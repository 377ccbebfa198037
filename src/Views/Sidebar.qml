import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Tidvex.Views

// The main window's left column: the sections under "Overview", "Applications" and
// "Cleanup", each row with its symbol and a live badge, and the access footer with its
// status dot and "Fix". Writes nothing but the selection (through the controller).
FocusScope {
    id: root
    // The main window's controller: selection, badges and the access state.
    property MainWindowViewModel controller

    readonly property color labelColor: Theme.dark ? Qt.rgba(1, 1, 1, 0.92) : Qt.rgba(0, 0, 0, 0.85)

    implicitWidth: 236

    // Reached by Tab; the arrow keys then move the selection row by row.
    activeFocusOnTab: true
    Keys.onUpPressed: moveByKey(-1)
    Keys.onDownPressed: moveByKey(1)

    // The ring marks keyboard use only: focus that arrives by Tab, Backtab or an arrow key
    // shows it; focus given back when the window becomes active again, or taken by a click,
    // does not.
    property bool ringShown: false
    property bool movingByKey: false
    // A window that is no longer active ends the keyboard's turn: when it is active again
    // (the Settings window closed, the tray's "Open Tidvex"), no ring until a key.
    Connections {
        target: root.Window.window
        // Not every window system reports the window going inactive; each change ends it.
        function onActiveChanged() { root.ringShown = false }
    }
    function moveByKey(step) {
        movingByKey = true
        controller.selectAdjacent(step)
        movingByKey = false
        ringShown = true
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.thinMaterial
    }

    component SectionLabel: Text {
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Theme.secondary
        leftPadding: 10
        topPadding: 10
        bottomPadding: 2
    }

    // A control, so the row knows why it took the focus.
    component NavRow: T.Control {
        id: row
        property string label
        property string icon
        property color tint
        property string badge
        property int kind
        property int category: CleaningCategory.SmartScan
        // Within the sidebar the selected row holds the focus, so it is the one ringed
        // while the sidebar has the keyboard.
        focus: isSelected
        readonly property bool isSelected: root.controller
                                            && root.controller.sectionKey !== ""
                                            && root.controller.isSelected(kind, category)

        objectName: "row:" + label
        onActiveFocusChanged: {
            // Given back after a menu or an alert: the ring stays as it was before.
            if (!activeFocus || focusReason === Qt.PopupFocusReason || focusReason === Qt.MenuBarFocusReason)
                return
            root.ringShown = root.movingByKey || focusReason === Qt.TabFocusReason
                             || focusReason === Qt.BacktabFocusReason
        }
        Layout.fillWidth: true
        implicitHeight: 28

        Rectangle {
            objectName: "rowBackground"
            anchors.fill: parent
            anchors.leftMargin: 2
            anchors.rightMargin: 2
            radius: 6
            color: row.isSelected ? Theme.withOpacity(Theme.accent, Theme.dark ? 0.35 : 0.18)
                                  : (mouse.containsMouse ? Theme.withOpacity(Theme.primary, 0.05) : "transparent")
            // The keyboard is on the sidebar: a ring around the selected row.
            border.width: row.activeFocus && root.ringShown ? 2 : 0
            border.color: Theme.focusRing
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            anchors.topMargin: 1
            anchors.bottomMargin: 1
            spacing: 9
            Symbol {
                Layout.preferredWidth: 18
                name: row.icon
                size: 14
                color: row.tint
            }
            // One line: a label too long beside its badge (some languages) is set a little
            // smaller rather than broken or cut.
            FittingText {
                objectName: "navLabel"
                Layout.fillWidth: true
                text: qsTranslate("Tidvex", row.label)
                font.pixelSize: 13
                font.weight: row.isSelected ? Font.Medium : Font.Normal
                color: root.labelColor
                maximumLineCount: 1
                verticalAlignment: Text.AlignVCenter
            }
            Text {
                objectName: "badge"
                visible: row.badge !== ""
                text: row.badge
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Medium
                color: row.isSelected ? root.labelColor : Theme.secondary
                maximumLineCount: 1
            }
        }
        MouseArea {
            id: mouse
            anchors.fill: parent
            hoverEnabled: true
            onPressed: {
                root.ringShown = false
                row.forceActiveFocus(Qt.MouseFocusReason)
            }
            onClicked: root.controller.select(row.kind, row.category)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: list.implicitHeight + 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: list
                width: parent.width
                y: 6
                spacing: 0

                SectionLabel { text: qsTranslate("Tidvex", "Overview") }
                NavRow {
                    label: QT_TRANSLATE_NOOP("Tidvex", "Dashboard")
                    icon: "sparkles"
                    tint: Tint.blue
                    badge: root.controller ? root.controller.dashboardBadge : ""
                    kind: SectionKind.Cleaning
                    category: CleaningCategory.SmartScan
                }
                NavRow {
                    label: QT_TRANSLATE_NOOP("Tidvex", "Space Lens")
                    icon: "circle.hexagongrid.fill"
                    tint: Tint.cyan
                    badge: root.controller ? root.controller.spaceLensBadge : ""
                    kind: SectionKind.SpaceLens
                }

                SectionLabel { text: qsTranslate("Tidvex", "Applications") }
                NavRow {
                    label: QT_TRANSLATE_NOOP("Tidvex", "App Uninstaller")
                    icon: "square.grid.2x2.fill"
                    tint: Tint.purple
                    badge: root.controller ? root.controller.appsBadge : ""
                    kind: SectionKind.Apps
                }
                NavRow {
                    label: QT_TRANSLATE_NOOP("Tidvex", "Orphaned Files")
                    icon: "doc.questionmark.fill"
                    tint: Tint.pink
                    badge: root.controller ? root.controller.orphansBadge : ""
                    kind: SectionKind.Orphans
                }

                SectionLabel { text: qsTranslate("Tidvex", "Cleanup") }
                Repeater {
                    model: root.controller ? root.controller.cleanupRows : []
                    NavRow {
                        required property var modelData
                        label: modelData.label
                        icon: modelData.icon
                        tint: Theme.named(modelData.colorName, Theme.dark)
                        badge: modelData.badge
                        kind: SectionKind.Cleaning
                        category: modelData.category
                        }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.withOpacity(Theme.primary, 0.1)
        }

        // Health footer
        Item {
            id: footer
            objectName: "healthFooter"
            readonly property bool granted: root.controller ? root.controller.hasFullDiskAccess : true
            Layout.fillWidth: true
            implicitHeight: footerRow.implicitHeight + 16

            Rectangle {
                anchors.fill: parent
                color: Theme.regularMaterial
            }
            RowLayout {
                id: footerRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 10

                PulsingDot {
                    objectName: "statusDot"
                    tint: footer.granted ? Tint.green : Tint.orange
                    isPulsing: !footer.granted
                }
                Text {
                    objectName: "footerText"
                    Layout.fillWidth: true
                    text: footer.granted ? qsTranslate("Tidvex", "Ready to clean")
                                         : qsTranslate("Tidvex", "Limited access")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: root.labelColor
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                T.Button {
                    id: fix
                    FocusRing { shown: fix.visualFocus }
                    objectName: "fixButton"
                    visible: !footer.granted
                    text: qsTranslate("Tidvex", "Fix")
                    font.pixelSize: 11
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 2
                    bottomPadding: 2
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    implicitHeight: Math.max(20, implicitContentHeight + topPadding + bottomPadding)
                    C.ToolTip.text: qsTranslate("Tidvex", "Fix permission")
                    C.ToolTip.visible: hovered
                    C.ToolTip.delay: 600
                    contentItem: Text {
                        text: fix.text
                        textFormat: Text.PlainText
                        font: fix.font
                        color: Theme.primary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: 5
                        color: fix.down ? Theme.withOpacity(Theme.primary, 0.15) : Theme.controlBackground
                        border.width: 0.5
                        border.color: Theme.withOpacity(Theme.primary, 0.2)
                    }
                    onClicked: root.controller.requestGeneralAccess()
                }
            }
            HoverHandler { id: footerHover }
            C.ToolTip.visible: footerHover.hovered && !fix.hovered
            C.ToolTip.delay: 600
            C.ToolTip.text: footer.granted ? qsTranslate("Tidvex", "Full Disk Access granted")
                                             : qsTranslate("Tidvex", "Grant FDA in Settings")
        }
    }
}
