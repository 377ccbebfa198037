import QtQuick
import QtTest
import Tidvex.Views

// Renders every page of the onboarding, light and dark, to screens/ in the build tree.
Item {
    id: top
    width: 680
    height: 560

    Component { id: viewComponent; OnboardingView { width: 680; height: 560 } }

    TestCase {
        name: "OnboardingRender"
        when: windowShown

        function init() { harness.reset() }
        function cleanup() {
            harness.setAppearance("light")
            Theme.reduceMotion = true
        }

        function shoot(view, name) {
            wait(400)  // the page dots keep their spring under reduce motion
            verify(harness.render(view, name) !== "", name)
        }

        function test_pages_data() {
            return [{ tag: "light" }, { tag: "dark" }]
        }
        function test_pages(data) {
            harness.setAppearance(data.tag)
            const view = createTemporaryObject(viewComponent, top)
            shoot(view, "onboarding-welcome-" + data.tag)
            view.flow.advance(1)
            shoot(view, "onboarding-mission-" + data.tag)
            view.flow.advance(1)
            shoot(view, "onboarding-permission-" + data.tag)
            view.flow.openSettings()
            shoot(view, "onboarding-permission-opened-" + data.tag)
            harness.access = true
            harness.advance(1000)
            shoot(view, "onboarding-permission-granted-" + data.tag)
            harness.advance(800)
            compare(view.flow.page, 3)
            shoot(view, "onboarding-ready-" + data.tag)
            harness.access = false
            view.flow.refreshFda()
            view.flow.advance(-1)
            view.flow.advance(1)
            shoot(view, "onboarding-ready-limited-" + data.tag)
        }

        // The welcome confetti in flight on the first visit of the ready page, motion on.
        function test_confetti_data() {
            return [{ tag: "light" }, { tag: "dark" }]
        }
        function test_confetti(data) {
            harness.setAppearance(data.tag)
            harness.access = true
            Theme.reduceMotion = false
            const view = createTemporaryObject(viewComponent, top)
            for (let i = 0; i < 3; ++i)
                view.flow.trailingAction()
            wait(600)
            harness.advance(350)
            verify(harness.hasSeenConfetti())
            wait(700)
            shoot(view, "onboarding-ready-confetti-" + data.tag)
        }

        // The demo mid-cycle, with motion on.
        function test_demoFrames_data() {
            return [{ tag: "light" }, { tag: "dark" }]
        }
        function test_demoFrames(data) {
            harness.setAppearance(data.tag)
            Theme.reduceMotion = false
            const view = createTemporaryObject(viewComponent, top)
            view.flow.advance(1)
            view.flow.advance(1)
            wait(900)
            harness.advance(700)
            wait(500)
            shoot(view, "onboarding-demo-highlight-" + data.tag)
            harness.advance(900)
            wait(500)
            shoot(view, "onboarding-demo-toggle-" + data.tag)
        }
    }
}
