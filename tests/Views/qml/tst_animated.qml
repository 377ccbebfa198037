import QtQuick
import QtTest
import Tidvex.Views

// Medal, reveal, count-up, gauge, confetti and empty state, with reduce motion on: every
// piece shows its end state at once.
Rectangle {
    id: stage
    width: 600
    height: 500
    color: "white"

    Component { id: medalComponent; SuccessMedal { size: 64; tint: Tint.green } }
    Component {
        id: revealComponent
        StaggeredReveal { index: 3; baseDelay: 0.04; Rectangle { implicitWidth: 50; implicitHeight: 20 } }
    }
    Component { id: countComponent; CountUpBytes { } }
    Component { id: rollingComponent; RollingNumber { text: "41%"; font.pixelSize: 36 } }
    Component { id: gaugeComponent; ScanningGauge { width: 160; height: 160; label: "SCANNING" } }
    Component {
        id: confettiComponent
        Item {
            anchors.fill: parent
            property int clicks: 0
            MouseArea { anchors.fill: parent; onClicked: parent.clicks++ }
            ConfettiView { id: confetti; objectName: "confetti"; anchors.fill: parent }
        }
    }
    Component {
        id: emptyComponent
        EmptyStateView {
            width: 400
            height: 400
            title: "Space Lens"
            systemImage: "circle.hexagongrid.fill"
            description: "See what's taking up space. Scan a folder to map its contents as bubbles you can explore and clean."
        }
    }

    function textOf(item) {
        const texts = []
        const walk = node => {
            if (node.text !== undefined && node.visible && node.opacity > 0)
                texts.push(node.text)
            for (let i = 0; i < node.children.length; ++i)
                walk(node.children[i])
        }
        walk(item)
        return texts
    }

    TestCase {
        name: "Animated"
        when: windowShown

        // Every test starts with reduce motion on, whatever the previous one did.
        function init() { Theme.reduceMotion = true }
        function cleanup() { Theme.reduceMotion = true }

        function test_medal() {
            const medal = createTemporaryObject(medalComponent, stage)
            verify(medal.pop)
            verify(!medal.ripple)  // the rings stay as one faint ring inside the disc
            compare(findChild(medal, "mark").scale, 1)
            compare(findChild(medal, "mark").opacity, 1)
            compare(findChild(medal, "mark").font.pixelSize, Math.round(0.42 * 64))
        }

        function test_reveal() {
            const reveal = createTemporaryObject(revealComponent, stage)
            verify(reveal.shown)
            compare(reveal.implicitWidth, 50)
            compare(reveal.children[0].opacity, 1)
        }

        function test_motionPiecesReachTheirEndStates() {
            Theme.reduceMotion = false
            // Every piece starts at once and is checked as it comes to rest, so the motions
            // overlap. The medal pops and ripples; the byte count rolls up from zero; the
            // gauge spins and pulses.
            const medal = createTemporaryObject(medalComponent, stage)
            verify(medal.pop && medal.ripple)
            const count = createTemporaryObject(countComponent, stage, { bytes: 1500000000 })
            verify(count.shown < 1500000000)
            const gauge = createTemporaryObject(gaugeComponent, stage, { progress: 0.4 })
            verify(gauge.rotate && gauge.pulse)
            compare(findChild(gauge, "pulseRings").count, 2)
            // Cards rise in order of their index.
            const reveals = []
            for (let i = 0; i < 4; ++i)
                reveals.push(createTemporaryObject(revealComponent, stage, { index: i, baseDelay: 0.15 }))
            verify(!reveals[3].shown)
            tryVerify(() => reveals[1].shown, 2000)
            verify(reveals[0].shown)
            verify(!reveals[3].shown)
            tryVerify(() => reveals[3].shown, 2000)
            // The medal's rings end out at 1.5 and 1.75, faded.
            tryCompare(findChild(medal, "ring0"), "opacity", 0, 3000)
            compare(findChild(medal, "ring0").scale, 1.5)
            compare(findChild(medal, "ring1").scale, 1.75)
            // The count ends exactly on its value.
            tryCompare(count, "text", "1.5 GB", 3000)
            tryVerify(() => findChild(gauge, "arc").rotation > 10, 2000)
        }

        function test_countUp_data() {
            return [
                { tag: "zero", bytes: 0, text: "Zero KB" },
                { tag: "1.5 GB", bytes: 1500000000, text: "1.5 GB" },
                { tag: "negative shows zero", bytes: -10, text: "Zero KB" }
            ]
        }
        function test_countUp(data) {
            const count = createTemporaryObject(countComponent, stage, { bytes: data.bytes })
            compare(count.text, data.text)
        }

        function test_countUpChangesAtOnce() {
            const count = createTemporaryObject(countComponent, stage, { bytes: 5e9 })
            compare(count.text, "5 GB")
            count.bytes = 1e9
            compare(count.text, "1 GB")
        }

        // Mid-roll only one value is drawn: the old one leaves before the new one comes.
        function test_rollingNumberShowsOneValueAtATime() {
            Theme.reduceMotion = false
            const number = createTemporaryObject(rollingComponent, stage, { motion: MotionTokens.linear(0.6) })
            const previous = findChild(number, "previousText")
            const current = findChild(number, "currentText")
            // Looked at on every change of either text, not at moments in between.
            let sawOld = false
            let sawNew = false
            let both = ""
            const look = () => {
                const oldShown = previous.opacity > 0.01 && previous.text === "41%"
                const newShown = current.opacity > 0.01 && current.text === "42%"
                if (oldShown && newShown && !both)
                    both = "old at " + previous.opacity + ", new at " + current.opacity
                sawOld = sawOld || oldShown
                sawNew = sawNew || newShown
            }
            for (const text of [previous, current]) {
                text.opacityChanged.connect(look)
                text.textChanged.connect(look)
            }
            number.text = "42%"
            tryCompare(current, "opacity", 1)
            for (const text of [previous, current]) {
                text.opacityChanged.disconnect(look)
                text.textChanged.disconnect(look)
            }
            verify(!both, "both values drawn: " + both)
            verify(sawOld && sawNew)
            compare(current.text, "42%")
            compare(previous.opacity, 0)
        }

        function test_gauge_data() {
            return [
                { tag: "0.29 keeps its point", progress: 0.29, text: "29%", arc: 0.29 },
                { tag: "zero", progress: 0, text: "0%", arc: 0.05 },
                { tag: "0.999", progress: 0.999, text: "99%", arc: 0.95 },
                { tag: "one", progress: 1, text: "100%", arc: 0.95 }
            ]
        }
        function test_gauge(data) {
            const gauge = createTemporaryObject(gaugeComponent, stage, { progress: data.progress })
            verify(textOf(gauge).indexOf(data.text) >= 0, textOf(gauge).join(","))
            compare(findChild(gauge, "arc").trimTo, data.arc)
            // Reduce motion: no pulse rings, no sweep, no spin from 3 o'clock.
            compare(findChild(gauge, "pulseRings").count, 0)
            verify(!findChild(gauge, "sweep").visible)
            verify(!gauge.rotate)
            compare(findChild(gauge, "arc").rotation, 0)
        }

        function test_confettiDrawsNothingAndPassesClicks() {
            const holder = createTemporaryObject(confettiComponent, stage)
            const confetti = findChild(holder, "confetti")
            confetti.trigger = !confetti.trigger
            verify(!confetti.active)
            compare(confetti.canvas.generation, 0)
            mouseClick(holder, 100, 100)
            compare(holder.clicks, 1)
        }

        function test_confettiFiresWithMotion() {
            Theme.reduceMotion = false
            const holder = createTemporaryObject(confettiComponent, stage)
            const confetti = findChild(holder, "confetti")
            confetti.duration = 0.3
            confetti.trigger = true   // false to true
            verify(confetti.active)
            compare(confetti.canvas.particleCount, 90)
            // Clicks still reach what lies beneath while it falls.
            mouseClick(holder, 100, 100)
            compare(holder.clicks, 1)
            confetti.trigger = false  // true to false fires just the same
            compare(confetti.canvas.generation, 2)
            tryVerify(() => !confetti.active, 2000)
            compare(confetti.canvas.particleCount, 0)
            Theme.reduceMotion = true
        }

        function test_emptyStateWithoutAction() {
            const view = createTemporaryObject(emptyComponent, stage)
            verify(!view.hasButton)
            verify(!findChild(view, "buttonReveal").visible)
            // No tint: symbol and circle in the secondary colour.
            compare(String(findChild(view, "symbol").color), String(Theme.secondary))
            // At full size, standing still, title and description shown at once.
            const emblem = findChild(view, "emblem")
            compare(emblem.scale, 1)
            compare(emblem.transform[0].y, 0)
            const texts = textOf(view)
            verify(texts.indexOf("Space Lens") >= 0)
            // A long description wraps within 300 points.
            const description = texts.find(t => t.startsWith("See what"))
            verify(description !== undefined)
        }

        function test_emptyStateButtonNeedsBoth() {
            let runs = 0
            let view = createTemporaryObject(emptyComponent, stage, { actionLabel: "Scan Home Folder" })
            verify(!findChild(view, "buttonReveal").visible)
            view = createTemporaryObject(emptyComponent, stage, { action: () => runs++ })
            verify(!findChild(view, "buttonReveal").visible)
            view = createTemporaryObject(emptyComponent, stage,
                                         { action: () => runs++, actionLabel: "Scan Home Folder", tint: Tint.cyan })
            const button = findChild(view, "button")
            verify(findChild(view, "buttonReveal").visible)
            compare(button.text, "Scan Home Folder")
            mouseClick(button)
            compare(runs, 1)
            compare(String(findChild(view, "symbol").color), String(Tint.cyan))
            compare(findChild(view, "circle").color.a.toFixed(2), "0.10")
        }

        function test_emptyStateDescriptionWidth() {
            const view = createTemporaryObject(emptyComponent, stage)
            let description = null
            const walk = node => {
                if (node.text !== undefined && String(node.text).startsWith("See what"))
                    description = node
                for (let i = 0; i < node.children.length; ++i)
                    walk(node.children[i])
            }
            walk(view)
            verify(description !== null)
            verify(description.width <= 300)
            verify(description.lineCount > 1)
            compare(description.horizontalAlignment, Text.AlignHCenter)
        }
    }
}
