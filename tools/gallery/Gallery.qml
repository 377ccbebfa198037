import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// Every shared component on one page, for the screenshot program.
Rectangle {
    id: page
    width: 1560
    height: 1780
    color: Theme.windowBackground

    component Heading: Text {
        font.pixelSize: 13
        font.weight: Font.DemiBold
        font.letterSpacing: 0.6
        font.capitalization: Font.AllUppercase
        color: Theme.secondary
    }
    component Caption: Text {
        font.pixelSize: 10
        color: Theme.secondary
    }

    Text {
        x: 24
        y: 14
        text: "Tidvex components · " + (Theme.dark ? "dark" : "light") + " · reduce motion "
              + (Theme.reduceMotion ? "on" : "off")
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: Theme.primary
    }

    GridLayout {
        x: 24
        y: 48
        width: page.width - 48
        columns: 3
        columnSpacing: 28
        rowSpacing: 22

        // Tokens
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 8
            Heading { text: "Tint and gradients" }
            GridLayout {
                columns: 4
                columnSpacing: 10
                rowSpacing: 6
                Repeater {
                    model: ["blue", "green", "orange", "purple", "pink", "cyan", "red", "yellow"]
                    delegate: Column {
                        required property string modelData
                        spacing: 2
                        Rectangle { width: 64; height: 28; radius: 6; color: Tint[modelData] }
                        Caption { text: "Tint." + modelData }
                    }
                }
            }
            Row {
                spacing: 10
                Column {
                    spacing: 2
                    GradientShape {
                        width: 134; height: 36; cornerRadius: 8
                        colors: TintGradient.accent.colors; start: TintGradient.accent.start; end: TintGradient.accent.end
                    }
                    Caption { text: "TintGradient.accent" }
                }
                Column {
                    spacing: 2
                    GradientShape {
                        width: 134; height: 36; cornerRadius: 8
                        colors: TintGradient.destructive.colors; start: TintGradient.destructive.start; end: TintGradient.destructive.end
                    }
                    Caption { text: "TintGradient.destructive" }
                }
            }
            Caption {
                text: "MotionTokens: snappy " + MotionTokens.snappy.duration + " ms, gentle "
                      + MotionTokens.gentle.duration + " ms, press " + MotionTokens.press.duration + " ms"
            }
        }

        // Tiles, chips, app icon
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 10
            Heading { text: "App icon, icon tiles, chips" }
            Row {
                spacing: 16
                TidvexAppIcon { size: 64; shadow: true }
                TidvexAppIcon { size: 32; anchors.verticalCenter: parent.verticalCenter }
                IconTile { systemName: "sparkles"; tint: Tint.blue; size: 40; corner: 10; anchors.verticalCenter: parent.verticalCenter }
                IconTile { systemName: "lock.shield.fill"; tint: Tint.orange; size: 40; corner: 10; glow: true; anchors.verticalCenter: parent.verticalCenter }
                IconTile { systemName: "trash.fill"; tint: Tint.red; size: 28; corner: 7; glow: true; anchors.verticalCenter: parent.verticalCenter }
                IconTile { systemName: "doc.questionmark.fill"; tint: Tint.pink; size: 38; corner: 10; glow: true; anchors.verticalCenter: parent.verticalCenter }
            }
            Row {
                spacing: 8
                StatusChip { label: "Low space"; systemImage: "exclamationmark.triangle.fill"; tint: Tint.orange }
                StatusChip { label: "Action"; tint: Tint.orange }
                StatusChip { label: "12.4 GB"; tint: Tint.blue }
                StatusChip { label: "Safe"; systemImage: "checkmark"; tint: Tint.green }
            }
        }

        // Cards
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.rowSpan: 2
            spacing: 10
            Heading { text: "Card surfaces" }
            Repeater {
                model: [{ e: "flat", m: "" }, { e: "standard", m: "" }, { e: "raised", m: "" }, { e: "raised", m: "ultraThin" }]
                delegate: CardSurface {
                    required property var modelData
                    Layout.preferredWidth: 300
                    padding: 18
                    elevation: modelData.e
                    material: modelData.m
                    RowLayout {
                        spacing: 10
                        IconTile { systemName: "internaldrive.fill"; tint: Tint.cyan; size: 28; corner: 7 }
                        Text {
                            text: modelData.e + (modelData.m ? " · material " + modelData.m : "")
                            font.pixelSize: 13
                            color: Theme.primary
                        }
                        Item { Layout.fillWidth: true }
                    }
                }
            }
            Heading { text: "Pressable lift card" }
            PressableScale {
                lift: true
                Layout.preferredWidth: 300
                CardSurface {
                    padding: 14
                    RowLayout {
                        spacing: 10
                        IconTile { systemName: "checkmark.seal.fill"; tint: Tint.green; size: 38; corner: 10; glow: true }
                        Column {
                            Text { text: "Suggestion row"; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.primary }
                            Text { text: "Hover to lift, press to shrink"; font.pixelSize: 12; color: Theme.secondary }
                        }
                        Item { Layout.fillWidth: true }
                        StatusChip { label: "Action"; tint: Tint.green }
                    }
                }
            }
        }

        // Buttons and controls
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 12
            Heading { text: "Buttons, checkbox, appearance pill" }
            Row {
                spacing: 14
                GlowProminentButton { text: "Smart Scan"; systemImage: "sparkles"; breathes: true }
                GlowProminentButton { text: "Clean 4.2 GB"; systemImage: "sparkles"; tint: Tint.blue }
                GlowProminentButton {
                    text: "Move to Trash"; systemImage: "trash.fill"; tint: Tint.red; gradient: TintGradient.destructive
                }
            }
            Row {
                spacing: 18
                AnimatedCheckbox { text: "Selected"; checked: true }
                AnimatedCheckbox { text: "Not selected"; checked: false }
                AnimatedCheckbox { text: "Orange"; checked: true; tint: Tint.orange }
                ProminentButton { text: "Choose Folder…" }
            }
            Row {
                spacing: 14
                AppearancePill { selection: "system" }
                AppearancePill { selection: "light" }
                AppearancePill { selection: "dark" }
            }
        }

        // File icons
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 8
            Heading { text: "File icons" }
            Row {
                spacing: 14
                Repeater {
                    model: ["/home/user/Report.PDF", "/home/user/b.zip", "/home/user/Folder/", "/opt/Tool.app",
                            "/var/log/notes.txt", "/home/user/.bashrc"]
                    delegate: Column {
                        required property string modelData
                        spacing: 2
                        FileIcon { path: modelData; width: 32; height: 32; anchors.horizontalCenter: parent.horizontalCenter }
                        Caption { text: modelData.split("/").filter(s => s).pop() }
                    }
                }
            }
        }

        // Charts
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.columnSpan: 2
            spacing: 10
            Heading { text: "Health ring, storage donut, legend, storage bar" }
            RowLayout {
                spacing: 28
                HealthRing { percent: 0.42; subtitle: "USED"; Layout.preferredWidth: 170; Layout.preferredHeight: 170 }
                HealthRing { percent: 0.9; subtitle: "USED"; Layout.preferredWidth: 170; Layout.preferredHeight: 170 }
                StorageDonut {
                    Layout.preferredWidth: 150
                    Layout.preferredHeight: 150
                    lineWidth: 18
                    highlightedID: "junk"
                    segments: [
                        { id: "used", value: 310, color: Tint.blue, label: "Used", display: "310 GB" },
                        { id: "junk", value: 42, color: Tint.orange, label: "Junk", display: "42 GB" },
                        { id: "purgeable", value: 18, color: Tint.green, label: "Purgeable", display: "18 GB" },
                        { id: "free", value: 130, color: Theme.withOpacity(Theme.primary, 0.15), label: "Free", display: "130 GB" }
                    ]
                }
                StorageDonut {
                    Layout.preferredWidth: 100
                    Layout.preferredHeight: 100
                    lineWidth: 12
                    segments: [{ id: "one", value: 1, color: Tint.purple, label: "Used", display: "" }]
                }
                ColumnLayout {
                    spacing: 10
                    LegendChip { color: Tint.blue; label: "Used"; value: "310 GB" }
                    LegendChip { color: Tint.orange; label: "Junk"; value: "42 GB" }
                    LegendChip { color: Tint.green; label: "Purgeable"; value: "18 GB" }
                    Caption { text: "Storage bar; junk larger than used:" }
                    StorageBar { Layout.preferredWidth: 260; used: 300e9; total: 500e9; junk: 60e9 }
                    StorageBar { Layout.preferredWidth: 260; used: 20e9; total: 500e9; junk: 150e9 }
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 8
            Heading { text: "Category bar chart" }
            CategoryBarChart {
                Layout.preferredWidth: 460
                bars: [
                    { category: "User Cache", size: 10e9 },
                    { category: "Xcode Junk", size: 5e9 },
                    { category: "System Junk", size: 3.2e9 },
                    { category: "Docker Cache", size: 2.1e9 },
                    { category: "Large & Old Files", size: 1e9 },
                    { category: "Node Cache", size: 640e6 },
                    { category: "Brew Cache", size: 210e6 },
                    { category: "Trash Bins", size: 12e6 }
                ]
                selectAction: category => console.log("selected", category)
            }
        }

        // Animated pieces
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.columnSpan: 2
            spacing: 10
            Heading { text: "Success medal, gauges, count-up, staggered reveal" }
            RowLayout {
                spacing: 26
                Item {
                    Layout.preferredWidth: 120
                    Layout.preferredHeight: 120
                    SuccessMedal { id: medal; anchors.centerIn: parent; size: 72; tint: Tint.green }
                }
                ScanningGauge { progress: 0.29; label: "SCANNING"; tint: Tint.blue; Layout.preferredWidth: 150; Layout.preferredHeight: 150 }
                ScanningGauge { progress: 0.999; label: "CLEANING"; tint: Tint.orange; Layout.preferredWidth: 150; Layout.preferredHeight: 150 }
                ColumnLayout {
                    spacing: 6
                    CountUpBytes { bytes: 1500000000; font.pixelSize: 28; font.weight: Font.DemiBold }
                    CountUpBytes { bytes: 0; font.pixelSize: 15 }
                    Caption { text: "Staggered reveal (0.04 s):" }
                    Row {
                        spacing: 8
                        Repeater {
                            model: 4
                            delegate: StaggeredReveal {
                                required property int index
                                baseDelay: 0.3
                                CardSurface {
                                    padding: 10
                                    Text { text: "Card " + (index + 1); font.pixelSize: 12; color: Theme.primary }
                                }
                            }
                        }
                    }
                }
            }
        }

        // Empty states
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 8
            Heading { text: "Empty state" }
            Row {
                spacing: 12
                CardSurface {
                    width: 226
                    height: 290
                    padding: 8
                    EmptyStateView {
                        title: "Space Lens"
                        systemImage: "circle.hexagongrid.fill"
                        description: "See what's taking up space. Scan a folder to map its contents as bubbles you can explore and clean."
                        tint: Tint.cyan
                        actionLabel: "Scan Home Folder"
                        action: function() { console.log("scan") }
                    }
                }
                CardSurface {
                    width: 226
                    height: 290
                    padding: 8
                    EmptyStateView {
                        title: "Tidvex"
                        systemImage: "sparkles"
                        description: "Select a category from the sidebar to get started."
                    }
                }
            }
        }

        // The tray popover's content, with sample figures and with nothing measured yet.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.columnSpan: 3
            spacing: 8
            Heading { text: "Menu-bar popover" }
            Row {
                spacing: 28
                Repeater {
                    model: [
                        { cpu: 0.424, memUsed: 8 * 1073741824, memTotal: 16 * 1073741824,
                          diskUsed: 312.4 * 1073741824, diskTotal: 460 * 1073741824, caption: "CPU 0.424, memory 8 of 16 GiB" },
                        { cpu: 0.005, memUsed: 0, memTotal: 0, diskUsed: 0, diskTotal: 0,
                          caption: "CPU 0.005, nothing else measured yet" }
                    ]
                    delegate: Column {
                        required property var modelData
                        spacing: 4
                        Rectangle {
                            width: popover.width + 2
                            height: popover.height + 2
                            color: Theme.windowBackground
                            border.width: 1
                            border.color: Theme.withOpacity(Theme.primary, 0.14)
                            MenuBarMonitorView {
                                id: popover
                                x: 1
                                y: 1
                                width: implicitWidth
                                height: implicitHeight
                                monitor: QtObject {
                                    property real cpuUsage: modelData.cpu
                                    property double memoryUsed: modelData.memUsed
                                    property double memoryTotal: modelData.memTotal
                                    property double diskUsed: modelData.diskUsed
                                    property double diskTotal: modelData.diskTotal
                                    property real memoryFraction: memoryTotal > 0 ? memoryUsed / memoryTotal : 0
                                    property real diskFraction: diskTotal > 0 ? diskUsed / diskTotal : 0
                                    function beginDetailSampling() {}
                                    function endDetailSampling() {}
                                }
                            }
                        }
                        Caption { text: modelData.caption }
                    }
                }
            }
        }

        // Icon table
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.columnSpan: 3
            spacing: 8
            Heading { text: "Symbols" }
            Flow {
                Layout.preferredWidth: page.width - 48
                spacing: 6
                Repeater {
                    model: Icons.symbolNames()
                    delegate: Column {
                        required property string modelData
                        width: 92
                        spacing: 1
                        Symbol { name: modelData; size: 20; color: Theme.primary; anchors.horizontalCenter: parent.horizontalCenter }
                        Text {
                            width: parent.width
                            text: modelData
                            font.pixelSize: 8
                            color: Theme.secondary
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }

    // A burst over the medal 0.9 s after the page appears (nothing under reduce motion).
    ConfettiView {
        id: confetti
        anchors.fill: parent
        mode: "burst"
        duration: 2.6
    }
    Timer {
        interval: 900
        running: true
        onTriggered: {
            const p = medal.mapToItem(page, medal.width / 2, medal.height / 2)
            confetti.origin = Qt.point(p.x / page.width, p.y / page.height)
            confetti.trigger = !confetti.trigger
        }
    }
}
