import QtQuick
import QtTest
import Tidvex.Views

// What the onboarding shows on each page and how its buttons act, under reduce motion, on
// fake access and a hand-moved clock (harness).
Item {
    id: top
    width: 680
    height: 560

    Component { id: viewComponent; OnboardingView { width: 680; height: 560 } }
    Component { id: readyComponent; ReadyScene { width: 600; height: 500 } }
    Component { id: demoComponent; FDADemoView { width: 420 } }

    TestCase {
        name: "OnboardingView"
        when: windowShown

        function init() { harness.reset() }

        function make() {
            const view = createTemporaryObject(viewComponent, top)
            verify(view)
            return view
        }
        function item(parent, name) {
            const found = findChild(parent, name)
            verify(found, "no item " + name)
            return found
        }
        function page(view) { return view.currentPage }
        function pageSlots(view) {
            const area = item(view, "pageArea")
            let n = 0
            for (let i = 0; i < area.children.length; ++i)
                if (area.children[i].objectName.startsWith("page-"))
                    ++n
            return n
        }

        // The bottom bar on every page: the leading button is never missing, the trailing one
        // is "Next", "Continue" or the glowing "Start", and four dots show, the current wide.
        function test_bottomBar() {
            const view = make()
            const expected = [["Skip", "Next"], ["Back", "Next"], ["Back", "Continue"], ["Back", "Start"]]
            for (let p = 0; p < 4; ++p) {
                compare(view.flow.page, p)
                compare(item(view, "leadingButton").text, expected[p][0])
                const trailing = p === 3 ? item(view, "startButton") : item(view, "nextButton")
                verify(trailing.visible)
                compare(trailing.text, expected[p][1])
                verify(p === 3 ? !item(view, "nextButton").visible : !item(view, "startButton").visible)
                const dots = item(view, "pageDots")
                compare(dots.children.length - 1, 4)  // the dots and their repeater
                for (let d = 0; d < 4; ++d)
                    tryCompare(dots.children[d], "width", d === p ? 18 : 6)
                if (p < 3)
                    mouseClick(trailing)
            }
        }

        // Under reduce motion a page move replaces the page at once: one page on screen.
        function test_pageReplacedAtOnce() {
            const view = make()
            mouseClick(item(view, "nextButton"))
            compare(view.flow.page, 1)
            verify(page(view) instanceof MissionScene)
            tryVerify(() => pageSlots(view) === 1, 1000, "the old page is gone")
            compare(harness.alignments, 1)
        }

        // With motion the old page slides out and is removed once it has gone; quick moves
        // leave no page behind.
        function test_pagesSlideAndLeaveNoneBehind() {
            Theme.reduceMotion = false
            try {
                const view = make()
                view.flow.advance(1)
                verify(pageSlots(view) === 2, "the old page is still leaving")
                view.flow.advance(1)
                view.flow.advance(-1)
                tryVerify(() => pageSlots(view) === 1, 3000, "the pages that left are gone")
                verify(page(view) instanceof MissionScene)
                tryCompare(view.currentPage.parent.parent, "offset", 0)
            } finally {
                Theme.reduceMotion = true
            }
        }

        function test_skipAndStartComplete_data() {
            return [{ tag: "Skip", pages: 0, button: "leadingButton" },
                    { tag: "Start", pages: 3, button: "startButton" }]
        }
        function test_skipAndStartComplete(data) {
            const view = make()
            for (let i = 0; i < data.pages; ++i)
                view.flow.trailingAction()
            verify(!view.isComplete)
            mouseClick(item(view, data.button))
            verify(view.isComplete)
        }

        function test_welcomeIconStandsStill() {
            const view = make()
            verify(page(view) instanceof WelcomeScene)
            const icon = item(page(view), "welcomeIcon")
            // The bob does not run, and no pose of it would move the icon.
            verify(!item(page(view), "bobLoop").running)
            compare(icon.y, 0)
        }

        // The three feature rows share the column's width (at most 460) and their
        // descriptions wrap instead of being cut.
        function test_featureRows() {
            const view = make()
            view.flow.advance(1)
            const column = item(page(view), "featureColumn")
            const rows = []
            for (let i = 0; i < column.children.length; ++i) {
                const row = findChild(column.children[i], "featureRow")
                if (row)
                    rows.push(row)
            }
            compare(rows.length, 3)
            verify(column.width <= 460)
            for (const row of rows) {
                compare(row.width, rows[0].width)
                const body = findChild(row, "featureBody")
                verify(body.contentWidth <= body.width + 0.5)
                verify(!body.truncated)
            }
            verify(findChild(rows[0], "featureBody").lineCount > 1)
        }

        // Without access: the request, the settings button and the tip; after the button has
        // been used, "Reopen Settings" and the two links; the links act without changing it.
        function test_permissionPageWithoutAccess() {
            const view = make()
            view.flow.advance(1)
            view.flow.advance(1)
            const scene = page(view)
            verify(scene instanceof PermissionScene)
            compare(item(scene, "permissionTitle").text, "One permission, then we're done")
            verify(item(scene, "accessRow").visible)
            verify(!item(scene, "grantedLabel").visible)
            verify(item(scene, "tip").visible)
            verify(!item(scene, "settingsLinks").visible)
            const button = item(scene, "settingsButton")
            compare(button.text, "Open Settings & reveal Tidvex")

            mouseClick(button)
            compare(harness.openedUrls.length, 1)
            compare(harness.openedUrls[0], "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles")
            compare(harness.reveals, 0)
            harness.advance(500)
            compare(harness.reveals, 1)
            compare(button.text, "Reopen Settings")
            verify(item(scene, "settingsLinks").visible)
            verify(!item(scene, "tip").visible)

            mouseClick(item(scene, "resetPermissions"))
            compare(harness.resets, 1)
            compare(harness.registrations, 2)  // on appearance, and after the reset
            mouseClick(item(scene, "revealAgain"))
            compare(harness.reveals, 2)
            compare(harness.openedUrls.length, 1)
            compare(button.text, "Reopen Settings")
            verify(item(scene, "settingsLinks").visible)
            compare(view.flow.page, 2)
        }

        // Return is the permission page's default action, and only while access is missing.
        function test_returnOpensSettings() {
            const view = make()
            keyClick(Qt.Key_Return)
            compare(harness.openedUrls.length, 0)
            view.flow.advance(1)
            view.flow.advance(1)
            keyClick(Qt.Key_Return)
            compare(harness.openedUrls.length, 1)
            harness.access = true
            harness.advance(1000)
            keyClick(Qt.Key_Return)
            compare(harness.openedUrls.length, 1)
        }

        // Access arrives while the page is up: the granted texts and label replace the access
        // row within a second, and 0.8 s later the ready page says so.
        function test_accessArrivesOnThePermissionPage() {
            const view = make()
            view.flow.advance(1)
            view.flow.advance(1)
            const scene = page(view)
            harness.access = true
            harness.advance(1000)
            compare(item(scene, "permissionTitle").text, "Permission granted")
            compare(item(scene, "permissionSubtitle").text,
                    "Tidvex can now reach the locations macOS protects by default.")
            verify(item(scene, "grantedLabel").visible)
            verify(!item(scene, "accessRow").visible)
            compare(harness.levelChanges, 1)
            compare(view.flow.page, 2)
            harness.advance(800)
            compare(view.flow.page, 3)
            compare(item(page(view), "readyTitle").text, "You're ready")
            compare(item(page(view), "readySubtitle").text, "Hit Start to run your first Smart Scan.")
        }

        function test_readyPageTexts_data() {
            return [
                { tag: "with access", hasFda: true, title: "You're ready", symbol: "checkmark" },
                { tag: "without access", hasFda: false, title: "Ready when you are", symbol: "hand.wave.fill" }
            ]
        }
        function test_readyPageTexts(data) {
            const ready = createTemporaryObject(readyComponent, top, { hasFda: data.hasFda })
            compare(item(ready, "readyTitle").text, data.title)
            compare(item(ready, "readySymbol").name, data.symbol)
            if (!data.hasFda)
                compare(item(ready, "readySubtitle").text,
                        "Some features will be limited without Full Disk Access. You can grant it later in Settings.")
            // The symbol springs even under reduce motion.
            tryCompare(item(ready, "readySymbol"), "scale", 1.05)
        }

        // The welcome confetti plays on the first visit only, 0.35 s after the page appears,
        // with one level-change haptic; under reduce motion the rain itself draws nothing.
        function test_confettiOnFirstVisitOnly() {
            const first = createTemporaryObject(readyComponent, top, { hasFda: true })
            const layer = item(first, "confettiLayer")
            verify(layer.active)
            harness.advance(349)
            verify(!harness.hasSeenConfetti())
            harness.advance(1)
            verify(harness.hasSeenConfetti())
            verify(layer.item.trigger)
            verify(!layer.item.active)
            compare(harness.levelChanges, 1)
            first.destroy()
            wait(0)  // no time passes: the deferred deletion of the first page runs

            const second = createTemporaryObject(readyComponent, top, { hasFda: true })
            verify(!item(second, "confettiLayer").active)
            harness.advance(1000)
            compare(harness.levelChanges, 1)
        }

        // Under reduce motion the demo shows the program's row switched on with its check and
        // no highlight; the other rows never change; no divider follows the last row.
        function test_demoEndState() {
            const demo = createTemporaryObject(demoComponent, top)
            const tidvex = item(demo, "demoRow-Tidvex")
            verify(tidvex.switchOn)
            verify(tidvex.checkShown)
            verify(!tidvex.highlighted)
            verify(tidvex.nameBold)
            for (const name of ["Finder", "Terminal"]) {
                const row = item(demo, "demoRow-" + name)
                verify(row.switchOn)
                verify(!row.checkShown)
                verify(!row.highlighted)
                verify(!row.nameBold)
            }
            harness.advance(10000)
            compare(demo.demo.frame, 4)  // hold
            const dividers = []
            const rows = item(demo, "demoRows")
            for (let i = 0; i < rows.count; ++i)
                dividers.push(findChild(rows.itemAt(i), "rowDivider").visible)
            compare(dividers, [true, true, false])
        }
    }
}
