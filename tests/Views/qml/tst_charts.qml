import QtQuick
import QtTest
import Tidvex.Views

// Health ring, donut, bar chart, legend and storage bar, with reduce motion on.
Rectangle {
    id: stage
    width: 600
    height: 400
    color: "white"

    Component { id: ringComponent; HealthRing { width: 180; height: 180; subtitle: "USED" } }
    Component { id: donutComponent; StorageDonut { width: 160; height: 160 } }
    Component { id: chartComponent; CategoryBarChart { width: 400 } }
    Component { id: barComponent; StorageBar { width: 200 } }
    Component { id: legendComponent; LegendChip { color: Tint.blue; label: "Used"; value: "310 GB" } }

    function near(c, r, g, b, tolerance) {
        return Math.abs(c.r - r) <= tolerance && Math.abs(c.g - g) <= tolerance && Math.abs(c.b - b) <= tolerance
    }

    TestCase {
        name: "Charts"
        when: windowShown

        // Every test starts with reduce motion on, whatever the previous one did.
        function init() { Theme.reduceMotion = true }
        function cleanup() { Theme.reduceMotion = true }

        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        function test_healthRing_data() {
            return [
                { tag: "half", percent: 0.5, shown: 50, warn: false, dot: true },
                { tag: "half rounds up", percent: 0.125, shown: 13, warn: false, dot: true },
                { tag: "no end dot", percent: 0.015, shown: 2, warn: false, dot: false },
                { tag: "threshold warns", percent: 0.85, shown: 85, warn: true, dot: true },
                { tag: "clamped", percent: 1.7, shown: 100, warn: true, dot: true },
                { tag: "negative", percent: -0.3, shown: 0, warn: false, dot: false }
            ]
        }
        function test_healthRing(data) {
            const ring = createTemporaryObject(ringComponent, stage, { percent: data.percent })
            compare(ring.displayPercent, data.shown)
            compare(ring.sweep, Math.max(0, Math.min(1, data.percent)))
            compare(ring.warn, data.warn)
            compare(findChild(ring, "endDot").visible, data.dot)
            compare(String(ring.activeColor), String(data.warn ? Tint.orange : Tint.blue))
            ring.percent = 0.3
            compare(ring.displayPercent, 30)
            compare(ring.sweep, 0.3)
        }

        // A number given by the caller (the disk texts' figure) is the one shown, while the
        // arc keeps the fraction; the number follows when it changes.
        function test_healthRingShowsTheGivenNumber() {
            const ring = createTemporaryObject(ringComponent, stage, { percent: 0.461, shownPercent: 47 })
            compare(ring.displayPercent, 47)
            compare(ring.sweep, 0.461)
            ring.shownPercent = 48
            compare(ring.displayPercent, 48)
            ring.shownPercent = -1
            compare(ring.displayPercent, 46)
        }

        function test_healthRingSweepsWithMotion() {
            Theme.reduceMotion = false
            // Both start together and are awaited one after the other, so their motions overlap.
            const ring = createTemporaryObject(ringComponent, stage, { percent: 0.6 })
            verify(ring.sweep < 0.6)           // starts from nothing
            compare(ring.displayPercent, 60)   // the number rolls to its value
            const donut = createTemporaryObject(donutComponent, stage, {
                segments: [{ id: "a", value: 1, color: Tint.blue, label: "Used", display: "" }]
            })
            verify(donut.reveal < 1)
            tryCompare(ring, "sweep", 0.6, 4000)
            tryCompare(donut, "reveal", 1, 4000)
        }

        function test_healthRingColours() {
            // At 12 o'clock the arc starts; the track is faint where the arc is not.
            const ring = createTemporaryObject(ringComponent, stage, { percent: 0.5 })
            // The ring is a picture of its own, drawn with the first frame.
            frame(ring)
            const image = grabImage(ring)
            const atRight = image.pixel(180 - 7, 90)    // 3 o'clock: inside the arc
            const atLeft = image.pixel(7, 90)           // 9 o'clock: only the track
            verify(atRight.b > 0.7 && atRight.r < 0.6, "arc " + atRight)
            verify(near(atLeft, 0.94, 0.94, 0.94, 0.03), "track " + atLeft)
        }

        function test_donut() {
            const donut = createTemporaryObject(donutComponent, stage, {
                lineWidth: 18,
                segments: [
                    { id: "used", value: 3, color: Tint.blue, label: "Used", display: "3 GB" },
                    { id: "junk", value: 1, color: Tint.orange, label: "Junk", display: "1 GB" }
                ]
            })
            compare(donut.reveal, 1)
            fuzzyCompare(donut.arcs[0].end, 0.744, 1e-9)
            fuzzyCompare(donut.arcs[1].start, 0.75, 1e-9)
            // Just after 12 o'clock the first segment; just before, the second.
            let image = grabImage(donut)
            const used = image.pixel(80 + 10, 4)
            const junk = image.pixel(80 - 10, 4)
            verify(near(used, 0.04, 0.52, 1.0, 0.06), "used " + used)
            verify(near(junk, 1.0, 0.58, 0.04, 0.06), "junk " + junk)
            donut.highlightedID = "junk"
            image = grabImage(donut)
            const dimmed = image.pixel(80 + 10, 4)
            verify(dimmed.r > 0.7, "dimmed " + dimmed)  // blue at 25 % over white
            donut.highlightedID = undefined
            image = grabImage(donut)
            verify(near(image.pixel(80 + 10, 4), 0.04, 0.52, 1.0, 0.06))
        }

        function test_emptyDonutDrawsOnlyTheTrack() {
            const donut = createTemporaryObject(donutComponent, stage, { segments: [] })
            compare(donut.arcs.length, 0)
            const image = grabImage(donut)
            verify(near(image.pixel(80, 4), 0.96, 0.96, 0.96, 0.03))
        }

        function test_barChartHeight() {
            const GB = 1e9
            let chart = createTemporaryObject(chartComponent, stage, {
                bars: [{ category: "User Cache", size: 10 * GB }, { category: "Xcode Junk", size: 5 * GB },
                       { category: "System Junk", size: 1 * GB }]
            })
            compare(chart.height, 120)
            compare(chart.scaleTop, 12.8 * GB)
            compare(chart.reveal, 1)
            const bars = []
            for (let i = 0; i < 8; ++i)
                bars.push({ category: "Trash Bins", size: i + 1 })
            chart = createTemporaryObject(chartComponent, stage, { bars: bars })
            compare(chart.height, 272)
            chart = createTemporaryObject(chartComponent, stage, { bars: [] })
            compare(chart.height, 120)
            compare(chart.scaleTop, 1)
        }

        function test_barChartSelection() {
            let selected = []
            const chart = createTemporaryObject(chartComponent, stage, {
                bars: [{ category: "User Cache", size: 10e9 }, { category: "Xcode Junk", size: 1e9 },
                       { category: "User Cache", size: 2e9 }],
                selectAction: category => selected.push(category)
            })
            // The empty space right of a short bar, at its height, selects it.
            mouseClick(chart, chart.width - 5, 40 * 1 + 20)
            compare(selected, ["Xcode Junk"])
            // A second row with the same name selects the first of them.
            mouseClick(chart, chart.width / 2, 40 * 2 + 20)
            compare(selected, ["Xcode Junk", "User Cache"])
            chart.selectAction = null
            mouseClick(chart, chart.width / 2, 20)
            compare(selected.length, 2)
        }

        function test_legendChip() {
            const chip = createTemporaryObject(legendComponent, stage)
            compare(chip.spacing, 7)
            compare(chip.children[0].width, 10)
            compare(chip.children[0].radius, 3)
        }

        function test_storageBarJunkNeverLeftOfTheBar() {
            const bar = createTemporaryObject(barComponent, stage, { used: 10e9, total: 100e9, junk: 30e9 })
            const junk = findChild(bar, "junk")
            verify(junk.visible)
            compare(junk.x, 0)
            compare(junk.width, 60)
            const image = grabImage(bar)
            // Orange at 0.85 over the faint track.
            verify(near(image.pixel(40, 5), 0.99, 0.63, 0.17, 0.06), "junk " + image.pixel(40, 5))
            bar.junk = 0
            verify(!junk.visible)
        }
    }
}
