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

    function updateBurstOrigin(medalFrame) {
        burstOrigin = viewModel.burstOrigin(burstOrigin, dashboardSize, medalFrame)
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
        contentHeight: page.height + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        // Only the current phase's screen exists: it is made when its phase comes and goes
        // with it.
        Loader {
            id: page
            objectName: "dashboardPhase"
            x: 28
            y: 24
            width: Math.min(920, Math.max(0, scroller.width - 56))
            sourceComponent: {
                switch (dashboard.phase) {
                case ScanState.Scanning: return scanningPhase
                case ScanState.Cleaning: return cleaningPhase
                case ScanState.Completed: return completedPhase
                case ScanState.Cleaned: return cleanedPhase
                default: return idlePhase
                }
            }
        }
    }

    Component {
        id: idlePhase
        DashboardIdle {
            appState: dashboard.appState
            viewModel: dashboard.viewModel
            entry: dashboard.entry
            total: dashboard.total
            free: dashboard.free
            used: dashboard.used
            purgeable: dashboard.purgeable
            totalJunk: dashboard.totalJunk
            percentUsed: dashboard.percentUsed
            warning: dashboard.warning
            heroColor: dashboard.heroColor
            compact: dashboard.compact
            hoveredSegment: dashboard.hoveredSegment
            onSegmentHovered: function(segment) { dashboard.hoveredSegment = segment }
        }
    }
    Component {
        id: scanningPhase
        DashboardScanning {
            appState: dashboard.appState
            viewModel: dashboard.viewModel
            entry: dashboard.entry
        }
    }
    Component {
        id: cleaningPhase
        DashboardCleaning {
            appState: dashboard.appState
            viewModel: dashboard.viewModel
            entry: dashboard.entry
        }
    }
    Component {
        id: completedPhase
        DashboardCompleted {
            appState: dashboard.appState
            viewModel: dashboard.viewModel
            entry: dashboard.entry
            totalJunk: dashboard.totalJunk
            selectedSize: dashboard.selectedSize
            onCleanRequested: dashboard.showConfirmation = true
        }
    }
    Component {
        id: cleanedPhase
        DashboardCleaned {
            appState: dashboard.appState
            viewModel: dashboard.viewModel
            entry: dashboard.entry
            freed: dashboard.freed
            onMedalShown: function(medal) {
                const p = medal.mapToItem(dashboard, 0, 0)
                dashboard.updateBurstOrigin(Qt.rect(p.x, p.y, medal.width, medal.height))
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
