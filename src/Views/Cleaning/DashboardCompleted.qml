import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tidvex.Views

// The dashboard when a scan has completed: the total found, the clean button and the
// results by category.
Column {
    id: completed
    objectName: "completedSection"
    required property AppState appState
    required property DashboardViewModel viewModel
    // The hero transition of the first card, run by the dashboard.
    property real entry: 1
    required property real totalJunk
    required property real selectedSize
    // The clean button asks the dashboard for its confirmation.
    signal cleanRequested()

    function selectChartCategory(category) {
        const bars = viewModel.chartBars
        for (let i = 0; i < bars.length; ++i)
            if (bars[i].category === category)
                viewModel.requestCategory(bars[i].categoryIndex)
    }

    spacing: 20
    readonly property bool clean: completed.totalJunk < 1

    CardSurface {
        objectName: "completedHero"
        width: parent.width
        padding: 24
        accent: parent.clean ? Tint.green : Tint.orange
        elevation: "raised"
        opacity: completed.entry
        transform: Translate { y: (1 - completed.entry) * 12 }
        Column {
            width: parent.width
            spacing: 14
            Item {
                width: parent.width
                height: Math.max(foundRow.implicitHeight, cleanRow.implicitHeight, scanAgain.implicitHeight)
                Row {
                    id: cleanRow
                    objectName: "cleanMacRow"
                    visible: completed.totalJunk < 1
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
                            target: completed.appState ? completed.appState.cleaning : null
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
                    visible: completed.totalJunk >= 1
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    CountUpBytes {
                        id: foundBytes
                        objectName: "foundBytes"
                        bytes: completed.totalJunk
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
                    onClicked: completed.appState.cleaning.startSmartScan()
                }
            }
            Item {
                visible: completed.totalJunk >= 1
                width: parent.width
                height: cleanButton.visible ? cleanButton.implicitHeight : 0
                GlowProminentButton {
                    id: cleanButton
                    objectName: "cleanButton"
                    visible: completed.selectedSize >= 1
                    text: completed.viewModel.cleanButtonTitle
                    systemImage: "sparkles"
                    leftPadding: 24
                    rightPadding: 24
                    tint: Tint.blue
                    gradient: TintGradient.accent
                    breathes: false
                    onClicked: completed.cleanRequested()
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
            height: ChartMath.barChartHeight(completed.viewModel.chartBars.length)
            bars: completed.viewModel.chartBars
            selectAction: function(category) { completed.selectChartCategory(category) }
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
                model: completed.appState ? completed.appState.cleaning.resultsModel : null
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
                            appState: completed.appState
                            viewModel: completed.viewModel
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
                            visible: rowReveal.index < completed.appState.cleaning.resultsModel.count - 1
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
