import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tidvex.Views

// The tray popover's content, 304 points wide: a header, the processor, memory and disk
// meters, the two main actions and a footer with Settings and Quit, separated by dividers.
// While it is on screen (in a shown window) it holds one detail subscription of `monitor`,
// so memory and disk are measured only while someone can see them.
Item {
    id: root

    // The SystemMonitor (or anything with its figures and the two detail calls).
    property QtObject monitor: null

    signal smartScan()
    signal openApp()
    signal openSettings()
    signal quit()

    implicitWidth: 304
    implicitHeight: column.implicitHeight

    readonly property bool onScreen: visible && Window.visibility !== Window.Hidden
    // The monitor this view holds a detail subscription of, while on screen.
    property QtObject sampledMonitor: null

    function syncDetailSampling() {
        const wanted = onScreen ? monitor : null
        if (wanted === sampledMonitor)
            return
        if (sampledMonitor)
            sampledMonitor.endDetailSampling()
        sampledMonitor = wanted
        if (wanted)
            wanted.beginDetailSampling()
    }
    onOnScreenChanged: syncDetailSampling()
    onMonitorChanged: syncDetailSampling()
    Component.onCompleted: syncDetailSampling()
    Component.onDestruction: {
        if (sampledMonitor)
            sampledMonitor.endDetailSampling()
        sampledMonitor = null
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.withOpacity(Theme.primary, 0.1)
    }

    component MeterRow: RowLayout {
        id: meter
        property string title
        property string systemImage
        property color tint
        property real fraction
        property string detail

        spacing: 10
        Accessible.role: Accessible.ProgressBar
        Accessible.name: qsTranslate("Tidvex", meter.title)
        Accessible.description: meter.detail

        // The icon font's glyphs fill less of their box than the system symbols: 14 here
        // matches a symbol at 12 points.
        Symbol {
            objectName: "symbol"
            name: meter.systemImage
            size: 14
            color: meter.tint
            Layout.preferredWidth: 18
            Layout.alignment: Qt.AlignVCenter
        }
        ColumnLayout {
            spacing: 5
            Layout.fillWidth: true
            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                Text {
                    objectName: "title"
                    text: qsTranslate("Tidvex", meter.title)
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Theme.primary
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "detail"
                    text: meter.detail
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Theme.secondary
                }
            }
            T.ProgressBar {
                id: bar
                objectName: "bar"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: MenuBarFigures.meterFraction(meter.fraction)
                implicitHeight: 4
                background: Rectangle {
                    radius: 2
                    color: Theme.withOpacity(Theme.primary, 0.1)
                }
                contentItem: Item {
                    Rectangle {
                        objectName: "fill"
                        width: bar.visualPosition * parent.width
                        height: parent.height
                        radius: 2
                        color: meter.tint
                    }
                }
            }
        }
    }

    // Regular-size push button with a symbol: bordered, or prominent (accent-filled).
    component ActionButton: T.Button {
        id: button
        FocusRing { shown: button.visualFocus }
        property string systemImage
        property bool prominent: false

        hoverEnabled: true
        leftPadding: 10
        rightPadding: 10
        topPadding: 4
        bottomPadding: 4
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: Math.max(24, implicitContentHeight + topPadding + bottomPadding)
        font.pixelSize: 13
        Accessible.name: text

        contentItem: Item {
            implicitWidth: label.implicitWidth
            implicitHeight: label.implicitHeight
            Row {
                id: label
                anchors.centerIn: parent
                spacing: 5
                Symbol {
                    name: button.systemImage
                    size: 13
                    color: button.prominent ? "white" : Theme.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: button.text
                    textFormat: Text.PlainText
                    font: button.font
                    color: button.prominent ? "white" : Theme.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
        background: Rectangle {
            radius: 6
            color: button.prominent ? (button.down ? Qt.darker(Theme.accent, 1.15) : Theme.accent)
                                    : (button.down ? Theme.withOpacity(Theme.primary, 0.12) : Theme.controlBackground)
            border.width: 0.5
            border.color: button.prominent ? Qt.rgba(0, 0, 0, 0.12) : Theme.withOpacity(Theme.primary, 0.2)
        }
    }

    // Plain button of the footer: symbol and title, no frame.
    component FooterButton: T.Button {
        id: footerButton
        FocusRing { shown: footerButton.visualFocus }
        property string systemImage

        padding: 0
        implicitWidth: implicitContentWidth
        implicitHeight: implicitContentHeight
        font.pixelSize: 12
        opacity: down ? 0.55 : 1
        Accessible.name: text

        contentItem: Row {
            spacing: 4
            Symbol {
                name: footerButton.systemImage
                size: 12
                color: Theme.secondary
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: footerButton.text
                textFormat: Text.PlainText
                font: footerButton.font
                color: Theme.secondary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        background: null
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: 0

        // Header
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 15
            Layout.bottomMargin: 13
            spacing: 11

            TidvexAppIcon {
                size: 34
                shadow: true
            }
            ColumnLayout {
                spacing: 2
                Text {
                    objectName: "productName"
                    text: qsTranslate("Tidvex", "Tidvex")
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.primary
                }
                Text {
                    objectName: "subtitle"
                    text: qsTranslate("Tidvex", "System Monitor")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Theme.secondary
                }
            }
            Item { Layout.fillWidth: true }
            Row {
                spacing: 5
                Layout.alignment: Qt.AlignVCenter
                Rectangle {
                    objectName: "liveDot"
                    width: 7
                    height: 7
                    radius: 3.5
                    color: Tint.green
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "live"
                    text: qsTranslate("Tidvex", "Live")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Theme.secondary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        Divider {}

        // Meters
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12

            MeterRow {
                objectName: "cpuMeter"
                Layout.fillWidth: true
                title: QT_TRANSLATE_NOOP("Tidvex", "CPU")
                systemImage: "cpu"
                tint: Tint.blue
                fraction: root.monitor ? root.monitor.cpuUsage : 0
                detail: MenuBarFigures.cpuDetail(root.monitor ? root.monitor.cpuUsage : 0)
            }
            MeterRow {
                objectName: "memoryMeter"
                Layout.fillWidth: true
                title: QT_TRANSLATE_NOOP("Tidvex", "Memory")
                systemImage: "memorychip"
                tint: Tint.purple
                fraction: root.monitor ? root.monitor.memoryFraction : 0
                detail: root.monitor ? MenuBarFigures.bytesDetail(root.monitor.memoryUsed, root.monitor.memoryTotal)
                                     : MenuBarFigures.bytesDetail(0, 0)
            }
            MeterRow {
                objectName: "diskMeter"
                Layout.fillWidth: true
                title: QT_TRANSLATE_NOOP("Tidvex", "Disk")
                systemImage: "internaldrive"
                tint: Tint.green
                fraction: root.monitor ? root.monitor.diskFraction : 0
                detail: root.monitor ? MenuBarFigures.bytesDetail(root.monitor.diskUsed, root.monitor.diskTotal)
                                     : MenuBarFigures.bytesDetail(0, 0)
            }
        }

        Divider {}

        // Primary actions: the two buttons share the row equally.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 8

            ActionButton {
                objectName: "scanNowButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTranslate("Tidvex", "Scan Now")
                systemImage: "sparkles"
                prominent: true
                onClicked: root.smartScan()
            }
            ActionButton {
                objectName: "openAppButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTranslate("Tidvex", "Open Tidvex")
                systemImage: "macwindow"
                onClicked: root.openApp()
            }
        }

        Divider {}

        // Footer
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 11
            Layout.bottomMargin: 11
            spacing: 8

            FooterButton {
                objectName: "settingsButton"
                text: qsTranslate("Tidvex", "Settings…")
                systemImage: "gearshape"
                onClicked: root.openSettings()
            }
            Item { Layout.fillWidth: true }
            FooterButton {
                objectName: "quitButton"
                text: qsTranslate("Tidvex", "Quit Tidvex")
                systemImage: "power"
                onClicked: root.quit()
            }
        }
    }
}
