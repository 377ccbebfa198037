import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tidvex.Views

// The dashboard while idle: the volume overview, statistics, storage composition and
// suggestions.
Column {
    id: idle
    objectName: "idleSection"
    required property AppState appState
    required property DashboardViewModel viewModel
    // The hero transition of the first card, run by the dashboard.
    property real entry: 1
    required property real total
    required property real free
    required property real used
    required property real purgeable
    required property real totalJunk
    required property real percentUsed
    required property bool warning
    required property color heroColor
    required property bool compact
    // The storage segment emphasised, kept by the dashboard; a legend chip asks for it.
    property var hoveredSegment: undefined
    signal segmentHovered(var segment)

    function tintOf(name) {
        if (name === "free")
            return Theme.withOpacity(Theme.primary, 0.14)
        const palette = Tint[name]
        return palette !== undefined ? palette : Theme.named(name, Theme.dark)
    }

    spacing: 20

    CardSurface {
        id: heroCard
        objectName: "heroCard"
        width: parent.width
        padding: 24
        accent: idle.heroColor
        elevation: "raised"
        opacity: idle.entry
        transform: Translate { y: (1 - idle.entry) * 12 }

        AdaptiveStack {
            width: parent.width
            compact: idle.compact
            spacing: idle.compact ? 18 : 28

            Item {
                readonly property real ringSize: idle.compact ? 132 : 180
                Layout.preferredWidth: ringSize
                Layout.preferredHeight: ringSize
                Layout.alignment: Qt.AlignVCenter
                HeroDrift {
                    anchors.centerIn: parent
                    tint: idle.heroColor
                }
                HealthRing {
                    objectName: "healthRing"
                    anchors.fill: parent
                    percent: idle.percentUsed
                    shownPercent: idle.viewModel.usedPercent
                    tint: Tint.blue
                    warnTint: Tint.orange
                    stressThreshold: 0.85
                    lineWidth: 14
                    subtitle: qsTranslate("Tidvex", "USED")
                }
            }
            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 14
                Item {
                    width: parent.width
                    height: Math.max(heroFigures.implicitHeight, scanButton.implicitHeight)
                    Column {
                        id: heroFigures
                        spacing: 4
                        Row {
                            spacing: 8
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTranslate("Tidvex", "Storage").toUpperCase()
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                font.letterSpacing: 0.6
                                color: Theme.secondary
                            }
                            StatusChip {
                                objectName: "lowSpaceChip"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: idle.warning
                                label: "Low space"  // a status chip shows its text as written
                                systemImage: "exclamationmark.triangle.fill"
                                tint: Tint.orange
                            }
                        }
                        CountUpBytes {
                            objectName: "heroFree"
                            bytes: idle.free
                            font.pixelSize: 34
                            font.weight: Font.DemiBold
                            color: idle.warning ? Tint.orange : Theme.primary
                        }
                        Text {
                            objectName: "freeOf"
                            text: idle.viewModel.freeOfText
                            font.pixelSize: 12
                            color: Theme.secondary
                        }
                    }
                    GlowProminentButton {
                        id: scanButton
                        objectName: "smartScanButton"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        text: qsTranslate("Tidvex", "Smart Scan")
                        systemImage: "sparkles"
                        leftPadding: 22
                        rightPadding: 22
                        tint: Tint.blue
                        gradient: TintGradient.accent
                        breathes: true
                        onClicked: idle.appState.cleaning.startSmartScan()
                    }
                }
                // The storage bar with its legend.
                Column {
                    width: parent.width
                    spacing: 8
                    StorageBar {
                        width: parent.width
                        height: 10
                        used: idle.used
                        // Used and free drawn as parts of one whole.
                        total: idle.used + idle.free
                        junk: idle.totalJunk
                    }
                    Item {
                        width: parent.width
                        height: legend.implicitHeight
                        Row {
                            id: legend
                            spacing: 16
                            LegendDot {
                                color: Tint.blue
                                label: QT_TRANSLATE_NOOP("Tidvex", "Used")
                                value: ChartMath.fileBytes(idle.used)
                            }
                            LegendDot {
                                visible: idle.totalJunk >= 1
                                color: Tint.orange
                                label: QT_TRANSLATE_NOOP("Tidvex", "Junk")
                                value: ChartMath.fileBytes(idle.totalJunk)
                            }
                            LegendDot {
                                visible: idle.purgeable >= 1
                                color: Tint.green
                                label: QT_TRANSLATE_NOOP("Tidvex", "Purgeable")
                                value: ChartMath.fileBytes(idle.purgeable)
                            }
                        }
                        Text {
                            objectName: "percentUsed"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: idle.viewModel.percentUsedText
                            font.pixelSize: 11
                            font.weight: Font.Medium
                            color: Theme.secondary
                        }
                    }
                }
            }
        }
    }

    // Statistics.
    GridLayout {
        id: stats
        objectName: "stats"
        width: parent.width
        columns: idle.compact ? 2 : 4
        columnSpacing: 12
        rowSpacing: 12
        Repeater {
            model: idle.viewModel.statCards
            Item {
                id: statCell
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                Layout.preferredWidth: 10
                Layout.preferredHeight: statReveal.implicitHeight
                // A row of cards shares the height of its tallest (a wrapped caption or line).
                Layout.fillHeight: true
                StaggeredReveal {
                id: statReveal
                anchors.fill: parent
                index: statCell.index
                baseDelay: 0.04
                StatCard {
                    readonly property var modelData: statCell.modelData
                    readonly property int index: statCell.index
                    objectName: "statCard" + index
                    icon: modelData.icon
                    tint: idle.tintOf(modelData.tint)
                    label: modelData.label
                    value: modelData.value
                    delta: modelData.delta
                    byteValue: modelData.byteValue
                }
                }
            }
        }
    }

    // Storage composition.
    Column {
        objectName: "compositionSection"
        visible: idle.total >= 1
        width: parent.width
        spacing: 20
        SectionHeader { text: qsTranslate("Tidvex", "Storage composition") }
        CardSurface {
            width: parent.width
            padding: 18
            elevation: "standard"
            Row {
                id: composition
                readonly property var segments: idle.viewModel.storageSegments
                readonly property var donutSegments: segments.map(s => ({
                    id: s.id, value: s.value, color: idle.tintOf(s.tint),
                    label: s.label, display: s.display }))
                spacing: 24
                Item {
                    width: 132
                    height: 132
                    StorageDonut {
                        objectName: "donut"
                        anchors.fill: parent
                        segments: composition.donutSegments
                        lineWidth: 16
                        gap: 0.006
                        highlightedID: idle.hoveredSegment
                    }
                    Column {
                        anchors.centerIn: parent
                        spacing: 1
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: ChartMath.fileBytes(idle.total)
                            font.pixelSize: 17
                            font.bold: true
                            color: Theme.primary
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTranslate("Tidvex", "total")
                            font.pixelSize: 10
                            color: Theme.secondary
                        }
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Repeater {
                        model: composition.donutSegments
                        Item {
                            id: chipCell
                            required property var modelData
                            required property int index
                            implicitWidth: chipReveal.implicitWidth
                            implicitHeight: chipReveal.implicitHeight
                            StaggeredReveal {
                            id: chipReveal
                            anchors.fill: parent
                            index: chipCell.index
                            baseDelay: 0.04
                            HoverableLegendChip {
                                readonly property var modelData: chipCell.modelData
                                objectName: "legendChip_" + modelData.id
                                color: modelData.color
                                label: modelData.label
                                value: modelData.display
                                onHoverChange: function(hovering) {
                                    idle.segmentHovered(hovering ? modelData.id : undefined)
                                }
                            }
                            }
                        }
                    }
                }
            }
        }
    }

    // Suggestions.
    Column {
        objectName: "suggestionsSection"
        visible: idle.viewModel.suggestions.count > 0
        width: parent.width
        spacing: 20
        SectionHeader { text: qsTranslate("Tidvex", "Suggested for you") }
        Column {
            width: parent.width
            spacing: 10
            Repeater {
                model: idle.viewModel.suggestions
                Item {
                    id: suggestionCell
                    required property int index
                    required property string icon
                    required property string tint
                    required property string title
                    required property string subtitle
                    required property string pill
                    width: parent.width
                    height: suggestionReveal.implicitHeight
                    StaggeredReveal {
                    id: suggestionReveal
                    anchors.fill: parent
                    index: suggestionCell.index
                    baseDelay: 0.04
                    SuggestionRow {
                        objectName: "suggestion" + suggestionCell.index
                        suggestion: ({ icon: suggestionCell.icon, tint: idle.tintOf(suggestionCell.tint),
                                       title: suggestionCell.title, subtitle: suggestionCell.subtitle,
                                       pill: suggestionCell.pill })
                    }
                    }
                }
            }
        }
    }
}
