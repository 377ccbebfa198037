import QtQuick
import QtTest
import Tidvex.Views

// The scanning and cleaning cards' progress: the gauge's number, the cleaning card's
// "% complete" text and the bar's fill show one figure at every frame, also while a step
// eases in.
Rectangle {
    id: stage
    width: 700
    height: 300
    color: "white"

    Component {
        id: activityComponent
        QtObject {
            property real scanProgress: 0
            property real cleanProgress: 0
        }
    }
    Component { id: cleaningComponent; CleaningHeroContent { width: 600 } }
    Component { id: scanningComponent; ScanningHeroContent { width: 600 } }
    // Reads the figures once per frame, between animation steps.
    Component {
        id: samplerComponent
        FrameAnimation {
            property var read
            running: true
            onTriggered: read()
        }
    }

    TestCase {
        name: "ProgressHeroes"
        when: windowShown

        // The figures on show: the gauge's whole percentage, the text (or null), and the share
        // of the bar that is filled. Problems are the ways they disagree.
        function figures(hero) {
            const gauge = findChild(hero, "gauge")
            const shown = findChild(gauge, "currentText")
            const old = findChild(gauge, "previousText")
            const bar = findChild(hero, "progressBar")
            const fill = findChild(bar, "progressFill")
            const text = findChild(hero, "percentComplete")
            const n = parseInt(shown.text)
            const problems = []
            if (shown.opacity < 1 || (old.opacity > 0 && old.text !== ""))
                problems.push("the gauge shows " + old.text + " over " + shown.text)
            if (text && text.text !== n + "% complete")
                problems.push("text " + text.text + " beside " + shown.text)
            // The fill of n % lies between n and n + 1 hundredths of the bar (at least 8 points).
            const low = Math.max(n / 100 * bar.width, 8), high = Math.max((n + 1) / 100 * bar.width, 8)
            if (fill.width < low - 1e-6 || fill.width > high + 1e-6)
                problems.push("bar " + (fill.width / bar.width).toFixed(3) + " beside " + shown.text)
            return { share: fill.width / bar.width, problems: problems }
        }

        function init() { Theme.reduceMotion = true }
        function cleanup() { Theme.reduceMotion = true }

        function test_oneFigureWhileItMoves_data() {
            return [
                { tag: "cleaning", component: cleaningComponent, property: "cleanProgress" },
                { tag: "scanning", component: scanningComponent, property: "scanProgress" },
            ]
        }
        function test_oneFigureWhileItMoves(data) {
            Theme.reduceMotion = false
            const activity = createTemporaryObject(activityComponent, stage)
            const hero = createTemporaryObject(data.component, stage, { activity: activity })
            verify(figures(hero).problems.length === 0, figures(hero).problems.join("; "))
            const samples = []
            const sampler = createTemporaryObject(samplerComponent, stage, { read: () => samples.push(figures(hero)) })
            activity[data.property] = 0.81
            const bar = findChild(hero, "progressBar")
            tryVerify(() => Math.abs(findChild(bar, "progressFill").width - 0.81 * bar.width) < 0.01, 3000,
                      "the bar reaches 81 %")
            sampler.running = false
            samples.push(figures(hero))
            const moving = samples.filter(s => s.share > 0.1 && s.share < 0.75)
            verify(moving.length > 0, "a frame caught the step on its way")
            for (const sample of samples)
                verify(sample.problems.length === 0, sample.problems.join("; "))
        }

        // Under reduce motion all three jump together; the number is cut toward zero.
        function test_cutTowardZeroAtOnce() {
            const activity = createTemporaryObject(activityComponent, stage)
            const hero = createTemporaryObject(cleaningComponent, stage, { activity: activity })
            activity.cleanProgress = 0.999
            compare(findChild(hero, "percentComplete").text, "99% complete")
            compare(findChild(findChild(hero, "gauge"), "currentText").text, "99%")
            compare(figures(hero).problems, [])
        }
    }
}
