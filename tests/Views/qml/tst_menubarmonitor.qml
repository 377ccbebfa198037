import QtQuick
import QtQuick.Window
import QtTest
import Tidvex.Views
import Tidvex.Testing

// The tray popover's content: texts, meters, actions and the detail subscription that
// follows whether the view is on screen.
Item {
    id: stage
    width: 400
    height: 500

    // Stands in for SystemMonitor: the figures the view reads and the two detail calls.
    Component {
        id: monitorComponent
        QtObject {
            property real cpuUsage: 0
            property double memoryUsed: 0
            property double memoryTotal: 0
            property double diskUsed: 0
            property double diskTotal: 0
            property real memoryFraction: memoryTotal > 0 ? memoryUsed / memoryTotal : 0
            property real diskFraction: diskTotal > 0 ? diskUsed / diskTotal : 0
            property int detailCount: 0
            property int begins: 0
            function beginDetailSampling() { detailCount++; begins++ }
            function endDetailSampling() { detailCount = Math.max(detailCount - 1, 0) }
        }
    }
    Component {
        id: viewComponent
        MenuBarMonitorView {}
    }
    Component {
        id: windowComponent
        Window {
            property alias view: content
            width: 304
            height: 400
            MenuBarMonitorView { id: content }
        }
    }

    Component {
        id: monitorFixtureComponent
        MonitorFixture {}
    }

    readonly property real gib: 1073741824

    TestCase {
        name: "MenuBarMonitorView"
        when: windowShown

        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        function meter(view, name) { return findChild(view, name) }
        function detail(view, name) { return findChild(meter(view, name), "detail").text }
        function barValue(view, name) { return findChild(meter(view, name), "bar").value }

        function test_textsAndLayout() {
            const view = createTemporaryObject(viewComponent, stage, { monitor: createTemporaryObject(monitorComponent, stage) })
            compare(view.implicitWidth, 304)
            compare(findChild(view, "productName").text, "Tidvex")
            compare(findChild(view, "subtitle").text, "System Monitor")
            compare(findChild(view, "live").text, "Live")
            compare(findChild(view, "liveDot").color, Tint.green)
            compare(findChild(meter(view, "cpuMeter"), "title").text, "CPU")
            compare(findChild(meter(view, "memoryMeter"), "title").text, "Memory")
            compare(findChild(meter(view, "diskMeter"), "title").text, "Disk")
            compare(meter(view, "cpuMeter").tint, Tint.blue)
            compare(meter(view, "memoryMeter").tint, Tint.purple)
            compare(meter(view, "diskMeter").tint, Tint.green)
            compare(findChild(view, "scanNowButton").text, "Scan Now")
            compare(findChild(view, "openAppButton").text, "Open Tidvex")
            compare(findChild(view, "settingsButton").text, "Settings\u2026")
            compare(findChild(view, "quitButton").text, "Quit Tidvex")
            // The two main actions share their row equally.
            const scan = findChild(view, "scanNowButton")
            const open = findChild(view, "openAppButton")
            compare(scan.width, open.width)
            compare(scan.width + open.width + 8, 304 - 28)
        }

        function test_meters() {
            const monitor = createTemporaryObject(monitorComponent, stage, {
                cpuUsage: 0.424, memoryUsed: 8 * gib, memoryTotal: 16 * gib, diskUsed: 0, diskTotal: 0 })
            const view = createTemporaryObject(viewComponent, stage, { monitor: monitor })
            compare(detail(view, "cpuMeter"), "42%")
            compare(barValue(view, "cpuMeter"), 0.424)
            compare(detail(view, "memoryMeter"), "8 GB / 16 GB")
            compare(barValue(view, "memoryMeter"), 0.5)
            // Never measured: an empty bar, no division by zero.
            compare(detail(view, "diskMeter"), "Zero KB / Zero KB")
            compare(barValue(view, "diskMeter"), 0)

            // Figures follow the monitor; halves go up; bars are clamped to 0...1.
            monitor.cpuUsage = 0.005
            compare(detail(view, "cpuMeter"), "1%")
            monitor.memoryUsed = 20 * gib
            compare(barValue(view, "memoryMeter"), 1)
            compare(detail(view, "memoryMeter"), "20 GB / 16 GB")
            monitor.diskTotal = 500 * gib
            monitor.diskUsed = 125 * gib
            compare(barValue(view, "diskMeter"), 0.25)
            compare(detail(view, "diskMeter"), "125 GB / 500 GB")
            monitor.diskUsed = -gib
            compare(barValue(view, "diskMeter"), 0)
            // The fill is drawn to the clamped value.
            const fill = findChild(findChild(meter(view, "memoryMeter"), "bar"), "fill")
            compare(fill.width, findChild(meter(view, "memoryMeter"), "bar").width)
        }

        // The Disk row on a volume that reserves blocks (Size 252 GiB, Used 33 GiB, Avail
        // 66 GiB), with the real monitor's figures: the text and the bar read one share, the
        // dashboard's used / (used + free), and neither divides by the whole Size.
        function test_diskRowAgreesWithItselfOnReservedBlocks() {
            const fixture = createTemporaryObject(monitorFixtureComponent, stage)
            fixture.setVolume(252 * gib, 66 * gib, 33 * gib)
            const window = createTemporaryObject(windowComponent, stage)
            window.view.monitor = fixture.monitor
            window.show()
            tryCompare(window.view, "sampledMonitor", fixture.monitor)
            compare(detail(window.view, "diskMeter"), "33 GB / 99 GB")
            fuzzyCompare(barValue(window.view, "diskMeter"), 1 / 3, 1e-9)
            // A later reading moves both together.
            fixture.setVolume(252 * gib, 33 * gib, 66 * gib)
            fixture.tick()
            compare(detail(window.view, "diskMeter"), "66 GB / 99 GB")
            fuzzyCompare(barValue(window.view, "diskMeter"), 2 / 3, 1e-9)
        }

        function test_actions() {
            const view = createTemporaryObject(viewComponent, stage, { monitor: createTemporaryObject(monitorComponent, stage) })
            const spies = {}
            for (const name of ["smartScan", "openApp", "openSettings", "quit"])
                spies[name] = createTemporaryObject(signalSpyComponent, stage, { target: view, signalName: name })
            mouseClick(findChild(view, "scanNowButton"))
            mouseClick(findChild(view, "openAppButton"))
            mouseClick(findChild(view, "settingsButton"))
            mouseClick(findChild(view, "quitButton"))
            for (const name in spies)
                compare(spies[name].count, 1, name)
        }

        Component {
            id: signalSpyComponent
            SignalSpy {}
        }

        function test_detailSamplingFollowsTheWindow() {
            const monitor = createTemporaryObject(monitorComponent, stage)
            const window = createTemporaryObject(windowComponent, stage)
            window.view.monitor = monitor
            // Created but not on screen: no detail subscription.
            compare(monitor.detailCount, 0)
            // Shown, closed, shown: the count rises and falls in step.
            window.show()
            tryCompare(monitor, "detailCount", 1)
            window.hide()
            compare(monitor.detailCount, 0)
            window.show()
            tryCompare(monitor, "detailCount", 1)
            compare(monitor.begins, 2)
            // Another monitor while on screen: the old one is released, the new one held.
            const other = createTemporaryObject(monitorComponent, stage)
            window.view.monitor = other
            compare(monitor.detailCount, 0)
            compare(other.detailCount, 1)
            // Going away while on screen releases it too.
            window.view.destroy()
            tryCompare(other, "detailCount", 0)
            compare(other.begins, 1)
        }

        function test_notOnScreenWithoutAShownWindow() {
            const monitor = createTemporaryObject(monitorComponent, stage)
            const window = createTemporaryObject(windowComponent, stage)
            window.view.monitor = monitor
            window.view.visible = false
            window.show()
            frame(window.contentItem)
            compare(monitor.detailCount, 0)
            window.view.visible = true
            compare(monitor.detailCount, 1)
            window.close()
            compare(monitor.detailCount, 0)
        }
    }
}
