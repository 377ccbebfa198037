import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tidvex.Views

// The home screen of the Smart Scan. Everything shown is read from the store; the content
// follows its scan phase: the volume overview while idle, a progress card while scanning or
// cleaning, the results by category when a scan has completed, and the freed space after a
// clean, with a confetti burst from the medal when something was freed.
Item {
    id: dashboard
    property AppState appState: null

    property bool showConfirmation: false
    property bool fireCleanConfetti: false
    property bool lastCleanedScanState: false
    property var hoveredSegment: undefined
    property point burstOrigin: Qt.point(0.25, 0.28)
    property size dashboardSize: Qt.size(width, height)
    readonly property string dashboardSpace: "dashboard"

    // The store's phases (AppState.ScanPhase).
    readonly property int phase: appState ? appState.cleaning.scanPhase : ScanState.Idle

    // The figures, texts and lists built from the store; they follow it on their own.
    readonly property DashboardViewModel viewModel: DashboardViewModel {
        appState: dashboard.appState
        dashboardWidth: dashboard.dashboardSize.width
    }

    readonly property bool compact: viewModel.compact

    // Disk figures.
    readonly property real total: appState ? appState.cleaning.diskTotalSpace : 0
    readonly property real free: appState ? appState.cleaning.diskFreeSpace : 0
    readonly property real used: appState ? appState.cleaning.diskUsedSpace : 0
    readonly property real purgeable: appState ? appState.cleaning.diskPurgeableSpace : 0
    readonly property real totalJunk: appState ? appState.cleaning.totalJunkSize : 0
    readonly property real selectedSize: appState ? appState.cleaning.totalSelectedSize : 0
    readonly property real freed: appState ? appState.cleaning.totalFreedSpace : 0
    // In use as df counts it: of used + free, so blocks reserved for the superuser count as neither.
    readonly property real percentUsed: viewModel.usedFraction
    readonly property bool warning: viewModel.warning
    readonly property color heroColor: warning ? Tint.orange : Tint.blue

    readonly property string cleanConfirmationTitle: viewModel.cleanConfirmationTitle

    function tintOf(name) {
        if (name === "free")
            return Theme.withOpacity(Theme.primary, 0.14)
        const palette = Tint[name]
        return palette !== undefined ? palette : Theme.named(name, Theme.dark)
    }

    function updateBurstOrigin(medalFrame) {
        burstOrigin = viewModel.burstOrigin(burstOrigin, dashboardSize, medalFrame)
    }

    function selectChartCategory(category) {
        const bars = viewModel.chartBars
        for (let i = 0; i < bars.length; ++i)
            if (bars[i].category === category)
                viewModel.requestCategory(bars[i].categoryIndex)
    }

    Connections {
        target: dashboard.appState ? dashboard.appState.cleaning : null
        function onScanStateChanged() {
            const cleaned = dashboard.phase === ScanState.Cleaned
            if (dashboard.viewModel.firesConfetti(cleaned, dashboard.lastCleanedScanState, dashboard.freed)) {
                if (Theme.reduceMotion)
                    dashboard.fireCleanConfetti = !dashboard.fireCleanConfetti
                else
                    confettiDelay.restart()
            }
            dashboard.lastCleanedScanState = cleaned
            if (!Theme.reduceMotion) {
                heroEntry.restart()
                pageFade.restart()
            }
        }
    }
    Timer {
        id: confettiDelay
        interval: 550
        onTriggered: dashboard.fireCleanConfetti = !dashboard.fireCleanConfetti
    }

    // The hero transition of each state's first card.
    property real entry: 1
    NumberAnimation {
        id: heroEntry
        target: dashboard; property: "entry"; from: 0; to: 1
        duration: 450; easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: pageFade
        target: page; property: "opacity"; from: 0.6; to: 1
        duration: 350; easing.type: Easing.OutCubic
    }

    // Background.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.withOpacity(Tint.blue, 0.08) }
            GradientStop { position: 0.5; color: Theme.withOpacity(Tint.purple, 0.05) }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    Flickable {
        id: scroller
        objectName: "dashboardScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: page
            x: 28
            y: 24
            width: Math.min(920, Math.max(0, scroller.width - 56))
            spacing: 20

            // ---------------------------------------------------------------- idle
            Column {
                id: idleSection
                objectName: "idleSection"
                visible: dashboard.phase === ScanState.Idle
                width: parent.width
                spacing: 20

                CardSurface {
                    id: heroCard
                    objectName: "heroCard"
                    width: parent.width
                    padding: 24
                    accent: dashboard.heroColor
                    elevation: "raised"
                    opacity: dashboard.entry
                    transform: Translate { y: (1 - dashboard.entry) * 12 }

                    AdaptiveStack {
                        width: parent.width
                        compact: dashboard.compact
                        spacing: dashboard.compact ? 18 : 28

                        Item {
                            readonly property real ringSize: dashboard.compact ? 132 : 180
                            Layout.preferredWidth: ringSize
                            Layout.preferredHeight: ringSize
                            Layout.alignment: Qt.AlignVCenter
                            HeroDrift {
                                anchors.centerIn: parent
                                tint: dashboard.heroColor
                            }
                            HealthRing {
                                objectName: "healthRing"
                                anchors.fill: parent
                                percent: dashboard.percentUsed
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
                                            visible: dashboard.warning
                                            label: "Low space"  // a status chip shows its text as written
                                            systemImage: "exclamationmark.triangle.fill"
                                            tint: Tint.orange
                                        }
                                    }
                                    CountUpBytes {
                                        objectName: "heroFree"
                                        bytes: dashboard.free
                                        font.pixelSize: 34
                                        font.weight: Font.DemiBold
                                        color: dashboard.warning ? Tint.orange : Theme.primary
                                    }
                                    Text {
                                        objectName: "freeOf"
                                        text: dashboard.viewModel.freeOfText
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
                                    onClicked: dashboard.appState.cleaning.startSmartScan()
                                }
                            }
                            // The storage bar with its legend.
                            Column {
                                width: parent.width
                                spacing: 8
                                StorageBar {
                                    width: parent.width
                                    height: 10
                                    used: dashboard.used
                                    // Used and free drawn as parts of one whole.
                                    total: dashboard.used + dashboard.free
                                    junk: dashboard.totalJunk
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
                                            value: ChartMath.fileBytes(dashboard.used)
                                        }
                                        LegendDot {
                                            visible: dashboard.totalJunk >= 1
                                            color: Tint.orange
                                            label: QT_TRANSLATE_NOOP("Tidvex", "Junk")
                                            value: ChartMath.fileBytes(dashboard.totalJunk)
                                        }
                                        LegendDot {
                                            visible: dashboard.purgeable >= 1
                                            color: Tint.green
                                            label: QT_TRANSLATE_NOOP("Tidvex", "Purgeable")
                                            value: ChartMath.fileBytes(dashboard.purgeable)
                                        }
                                    }
                                    Text {
                                        objectName: "percentUsed"
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: dashboard.viewModel.percentUsedText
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
                    columns: dashboard.compact ? 2 : 4
                    columnSpacing: 12
                    rowSpacing: 12
                    Repeater {
                        model: dashboard.viewModel.statCards
                        Item {
                            id: statCell
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            Layout.minimumWidth: 10
                            Layout.preferredWidth: 10
                            Layout.preferredHeight: statReveal.implicitHeight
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
                                tint: dashboard.tintOf(modelData.tint)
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
                    visible: dashboard.total >= 1
                    width: parent.width
                    spacing: 20
                    SectionHeader { text: qsTranslate("Tidvex", "Storage composition") }
                    CardSurface {
                        width: parent.width
                        padding: 18
                        elevation: "standard"
                        Row {
                            id: composition
                            readonly property var segments: dashboard.viewModel.storageSegments
                            readonly property var donutSegments: segments.map(s => ({
                                id: s.id, value: s.value, color: dashboard.tintOf(s.tint),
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
                                    highlightedID: dashboard.hoveredSegment
                                }
                                Column {
                                    anchors.centerIn: parent
                                    spacing: 1
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: ChartMath.fileBytes(dashboard.total)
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
                                                dashboard.hoveredSegment = hovering ? modelData.id : undefined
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
                    visible: dashboard.viewModel.suggestions.count > 0
                    width: parent.width
                    spacing: 20
                    SectionHeader { text: qsTranslate("Tidvex", "Suggested for you") }
                    Column {
                        width: parent.width
                        spacing: 10
                        Repeater {
                            model: dashboard.viewModel.suggestions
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
                                    suggestion: ({ icon: suggestionCell.icon, tint: dashboard.tintOf(suggestionCell.tint),
                                                   title: suggestionCell.title, subtitle: suggestionCell.subtitle,
                                                   pill: suggestionCell.pill })
                                }
                                }
                            }
                        }
                    }
                }
            }

            // ---------------------------------------------------------------- scanning
            Column {
                objectName: "scanningSection"
                visible: dashboard.phase === ScanState.Scanning
                width: parent.width
                spacing: 20
                CardSurface {
                    width: parent.width
                    padding: 24
                    accent: Tint.blue
                    elevation: "raised"
                    material: "ultraThin"
                    opacity: dashboard.entry
                    transform: Translate { y: (1 - dashboard.entry) * 12 }
                    ScanningHeroContent {
                        objectName: "scanningHero"
                        width: parent.width
                        activity: dashboard.appState ? dashboard.appState.cleaning.activity : null
                        ticker: dashboard.appState ? dashboard.appState.cleaning.scanTicker : null
                        currentlyInText: dashboard.viewModel.currentlyInText
                    }
                }
                SectionHeader {
                    visible: dashboard.viewModel.liveResults.count > 0
                    text: qsTranslate("Tidvex", "Found so far")
                }
                CardSurface {
                    visible: dashboard.viewModel.liveResults.count > 0
                    width: parent.width
                    padding: 0
                    elevation: "standard"
                    Column {
                        objectName: "liveRows"
                        width: parent.width
                        // New rows rise in from the bottom edge while fading in; at once
                        // under reduce motion.
                        add: Transition {
                            enabled: !Theme.reduceMotion
                            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
                            NumberAnimation { property: "y"; from: ViewTransition.destination.y + 20; duration: 400; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
                        }
                        Repeater {
                            model: dashboard.viewModel.liveResults
                            Item {
                                id: liveRow
                                required property string name
                                required property string icon
                                required property string color
                                required property string sizeText
                                required property bool last
                                objectName: "liveRow"
                                width: parent.width
                                height: 12 + 26 + 12
                                IconTile {
                                    id: liveTile
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    systemName: liveRow.icon
                                    tint: Theme.named(liveRow.color, Theme.dark)
                                    size: 26
                                    corner: 7
                                }
                                Text {
                                    anchors.left: liveTile.right
                                    anchors.leftMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: qsTranslate("Tidvex", liveRow.name)
                                    font.pixelSize: 13
                                    color: Theme.primary
                                }
                                Text {
                                    anchors.right: parent.right
                                    anchors.rightMargin: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: liveRow.sizeText
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                    color: Theme.secondary
                                }
                                Rectangle {
                                    objectName: "divider"
                                    visible: !liveRow.last
                                    x: 54
                                    width: parent.width - 54
                                    height: 1
                                    anchors.bottom: parent.bottom
                                    color: Theme.withOpacity(Theme.primary, 0.08)
                                }
                            }
                        }
                    }
                }
            }

            // ---------------------------------------------------------------- cleaning
            CardSurface {
                objectName: "cleaningSection"
                visible: dashboard.phase === ScanState.Cleaning
                width: parent.width
                padding: 24
                accent: Tint.orange
                elevation: "raised"
                material: "ultraThin"
                opacity: dashboard.entry
                transform: Translate { y: (1 - dashboard.entry) * 12 }
                CleaningHeroContent {
                    objectName: "cleaningHero"
                    width: parent.width
                    activity: dashboard.appState ? dashboard.appState.cleaning.activity : null
                    percentCompleteText: dashboard.viewModel.percentCompleteText
                }
            }

            // ---------------------------------------------------------------- completed
            Column {
                objectName: "completedSection"
                visible: dashboard.phase === ScanState.Completed
                width: parent.width
                spacing: 20
                readonly property bool clean: dashboard.totalJunk < 1

                CardSurface {
                    objectName: "completedHero"
                    width: parent.width
                    padding: 24
                    accent: parent.clean ? Tint.green : Tint.orange
                    elevation: "raised"
                    opacity: dashboard.entry
                    transform: Translate { y: (1 - dashboard.entry) * 12 }
                    Column {
                        width: parent.width
                        spacing: 14
                        Item {
                            width: parent.width
                            height: Math.max(foundRow.implicitHeight, cleanRow.implicitHeight, scanAgain.implicitHeight)
                            Row {
                                id: cleanRow
                                objectName: "cleanMacRow"
                                visible: dashboard.totalJunk < 1
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 10
                                Symbol {
                                    id: seal
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "checkmark.seal.fill"
                                    size: 26
                                    color: Tint.green
                                    // Bounces once whenever the junk total changes, whatever
                                    // the reduce-motion setting.
                                    SequentialAnimation {
                                        id: sealBounce
                                        NumberAnimation { target: seal; property: "scale"; to: 1.2; duration: 140; easing.type: Easing.OutQuad }
                                        NumberAnimation { target: seal; property: "scale"; to: 1.0; duration: 220; easing.type: Easing.OutBack }
                                    }
                                    Connections {
                                        target: dashboard.appState ? dashboard.appState.cleaning : null
                                        function onTotalJunkSizeChanged() { if (seal.visible) sealBounce.restart() }
                                    }
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: qsTranslate("Tidvex", "Your Mac is clean")
                                    font.pixelSize: 22
                                    font.bold: true
                                    color: Tint.green
                                }
                            }
                            Row {
                                id: foundRow
                                objectName: "foundRow"
                                visible: dashboard.totalJunk >= 1
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                CountUpBytes {
                                    id: foundBytes
                                    objectName: "foundBytes"
                                    bytes: dashboard.totalJunk
                                    font.pixelSize: 40
                                    font.weight: Font.DemiBold
                                    color: Theme.primary
                                }
                                Text {
                                    anchors.baseline: foundBytes.baseline
                                    text: qsTranslate("Tidvex", "found")
                                    font.pixelSize: 16
                                    color: Theme.secondary
                                }
                            }
                            // The default push button at the large control size.
                            BorderedButton {
                                id: scanAgain
                                objectName: "scanAgainButton"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTranslate("Tidvex", "Scan Again")
                                font.pixelSize: 14
                                leftPadding: 16
                                rightPadding: 16
                                topPadding: 7
                                bottomPadding: 7
                                onClicked: dashboard.appState.cleaning.startSmartScan()
                            }
                        }
                        Item {
                            visible: dashboard.totalJunk >= 1
                            width: parent.width
                            height: cleanButton.visible ? cleanButton.implicitHeight : 0
                            GlowProminentButton {
                                id: cleanButton
                                objectName: "cleanButton"
                                visible: dashboard.selectedSize >= 1
                                text: dashboard.viewModel.cleanButtonTitle
                                systemImage: "sparkles"
                                leftPadding: 24
                                rightPadding: 24
                                tint: Tint.blue
                                gradient: TintGradient.accent
                                breathes: false
                                onClicked: dashboard.showConfirmation = true
                            }
                        }
                    }
                }

                SectionHeader {
                    visible: !parent.clean
                    text: qsTranslate("Tidvex", "By category")
                }
                CardSurface {
                    visible: !parent.clean
                    width: parent.width
                    padding: 18
                    elevation: "standard"
                    CategoryBarChart {
                        objectName: "categoryChart"
                        width: parent.width
                        height: ChartMath.barChartHeight(dashboard.viewModel.chartBars.length)
                        bars: dashboard.viewModel.chartBars
                        selectAction: function(category) { dashboard.selectChartCategory(category) }
                    }
                }
                CardSurface {
                    visible: !parent.clean
                    width: parent.width
                    padding: 0
                    elevation: "standard"
                    Column {
                        objectName: "resultRows"
                        width: parent.width
                        Repeater {
                            model: dashboard.appState ? dashboard.appState.cleaning.resultsModel : null
                            Item {
                                id: rowReveal
                                required property int index
                                required property int category
                                required property string name
                                required property string icon
                                required property int itemCount
                                required property real totalSize
                                required property bool allSelected
                                required property string itemsCountText
                                width: parent.width
                                height: toggleReveal.implicitHeight
                                StaggeredReveal {
                                id: toggleReveal
                                anchors.fill: parent
                                index: rowReveal.index
                                baseDelay: 0.04
                                Item {
                                    implicitHeight: toggleRow.implicitHeight
                                    CategoryToggleRow {
                                        id: toggleRow
                                        objectName: "toggleRow_" + rowReveal.name
                                        width: parent.width
                                        appState: dashboard.appState
                                        viewModel: dashboard.viewModel
                                        category: rowReveal.category
                                        name: rowReveal.name
                                        icon: rowReveal.icon
                                        itemCount: rowReveal.itemCount
                                        totalSize: rowReveal.totalSize
                                        allSelected: rowReveal.allSelected
                                        itemsCountText: rowReveal.itemsCountText
                                    }
                                    Rectangle {
                                        objectName: "divider"
                                        visible: rowReveal.index < dashboard.appState.cleaning.resultsModel.count - 1
                                        x: 54
                                        width: parent.width - 54
                                        height: 1
                                        anchors.bottom: parent.bottom
                                        color: Theme.withOpacity(Theme.primary, 0.08)
                                    }
                                }
                                }
                            }
                        }
                    }
                }
            }

            // ---------------------------------------------------------------- cleaned
            CardSurface {
                id: cleanedCard
                objectName: "cleanedSection"
                visible: dashboard.phase === ScanState.Cleaned
                width: parent.width
                padding: 24
                accent: Tint.green
                elevation: "raised"
                material: "ultraThin"
                opacity: dashboard.entry
                transform: Translate { y: (1 - dashboard.entry) * 12 }
                Row {
                    spacing: 28
                    Loader {
                        // A fresh medal each time the cleaned state comes, so it pops again.
                        id: medalLoader
                        active: cleanedCard.visible
                        width: 120
                        height: 120
                        sourceComponent: SuccessMedal {
                            objectName: "medal"
                            tint: Tint.green
                            size: 120
                            Component.onCompleted: Qt.callLater(function() {
                                const p = mapToItem(dashboard, 0, 0)
                                dashboard.updateBurstOrigin(Qt.rect(p.x, p.y, width, height))
                            })
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        CountUpBytes {
                            objectName: "freedBytes"
                            bytes: dashboard.freed
                            font.pixelSize: 40
                            font.weight: Font.DemiBold
                            color: Tint.green
                        }
                        Text {
                            text: qsTranslate("Tidvex", "freed")
                            font.pixelSize: 14
                            color: Theme.secondary
                        }
                        Item { width: 1; height: 4 }
                        GlowProminentButton {
                            objectName: "doneButton"
                            text: qsTranslate("Tidvex", "Done")
                            tint: Tint.green
                            gradient: ({ colors: [Tint.green, Theme.withOpacity(Tint.green, 0.65)],
                                         start: Qt.point(0.5, 0), end: Qt.point(0.5, 1) })
                            breathes: false
                            onClicked: dashboard.appState.cleaning.scanPhase = ScanState.Idle
                        }
                    }
                }
            }
        }
    }

    ConfettiView {
        objectName: "confetti"
        anchors.fill: parent
        trigger: dashboard.fireCleanConfetti
        mode: "burst"
        origin: dashboard.burstOrigin
        duration: 2.6
    }

    // The clean confirmation: always asked before a clean started here.
    onShowConfirmationChanged: showConfirmation ? confirmation.open() : confirmation.close()
    AlertDialog {
        id: confirmation
        objectName: "cleanConfirmation"
        title: dashboard.cleanConfirmationTitle
        titleObjectName: "confirmationTitle"
        message: qsTranslate("Tidvex", "This will permanently delete the selected files. This cannot be undone.")
        buttons: [{ text: QT_TRANSLATE_NOOP("Tidvex", "Clean"), role: "destructive", name: "confirmClean" },
                  { text: QT_TRANSLATE_NOOP("Tidvex", "Cancel"), role: "cancel", name: "confirmCancel" }]
        onButtonClicked: function(index, role) {
            dashboard.showConfirmation = false
            if (role === "destructive")
                dashboard.appState.cleaning.cleanAll()
        }
        onDismissed: dashboard.showConfirmation = false
    }
}
