import QtQuick
import QtTest
import Tidvex.Views

// The window "main" around the screens: its Tidvex menu quits (Ctrl+Q too), and a reveal
// that failed everywhere shows why in an alert.
Item {
    id: top
    width: 400
    height: 300

    QtObject {
        id: fakeApplication
        property bool onboardingComplete: true
        property QtObject appState: harness.store
        property int quits: 0
        signal settingsWindowRequested()
        signal revealFailed(string message)
        signal updateCheckFailed(string message)
        property int updateChecks: 0
        function quit() { ++quits }
        function showSettingsWindow() {}
        function checkForUpdates() { ++updateChecks }
        function openWindow(identifier) {}
    }

    Component {
        id: windowComponent
        AppWindow {
            application: fakeApplication
        }
    }
    Component {
        id: settingsComponent
        SettingsWindow {
            appState: harness.store
        }
    }

    TestCase {
        name: "AppWindow"
        when: windowShown

        function init() {
            harness.reset()
            fakeApplication.quits = 0
            fakeApplication.updateChecks = 0
            fakeApplication.onboardingComplete = true
            ThemeManager.rawValue = "light"
        }
        function cleanup() { ThemeManager.rawValue = "light" }

        // The named item of the window's content, once it exists.
        function part(w, name) {
            let found = null
            tryVerify(() => (found = findChild(w.contentItem, name)) !== null, 3000, name)
            return found
        }
        // Whether `button` draws a fill of its own: a pixel inside it differs from the card
        // just left of it.
        function hasOwnFill(w, button) {
            frame(w.contentItem)
            const image = grabImage(w.contentItem)
            const inside = button.mapToItem(w.contentItem, 5, button.height / 2)
            const outside = button.mapToItem(w.contentItem, -6, button.height / 2)
            return !Qt.colorEqual(image.pixel(Math.round(inside.x), Math.round(inside.y)),
                                  image.pixel(Math.round(outside.x), Math.round(outside.y)))
        }
        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        function showsSymbol(button, symbol) {
            const glyph = Icons.glyph(symbol)
            const walk = node => {
                if (node.text === glyph && node.font && node.font.family === Icons.family && node.visible)
                    return true
                for (let i = 0; i < node.children.length; ++i)
                    if (walk(node.children[i]))
                        return true
                return false
            }
            return walk(button)
        }

        function makeWindow() {
            const w = createTemporaryObject(windowComponent, top)
            verify(w)
            w.requestActivate()
            tryVerify(() => w.active)
            return w
        }

        function test_tidvexMenuQuits() {
            const w = makeWindow()
            const menu = w.menuBar.menuAt(0)
            compare(menu.title, "&Tidvex")
            let quit = null
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i) && menu.itemAt(i).objectName === "quitCommand")
                    quit = menu.itemAt(i)
            verify(quit)
            compare(quit.text, "Quit Tidvex")
            compare(quit.sequence, "Ctrl+Q")
            menu.open()
            tryVerify(() => menu.opened)
            menu.close()
            quit.triggered()
            compare(fakeApplication.quits, 1)
            keyClick(Qt.Key_Q, Qt.ControlModifier)
            compare(fakeApplication.quits, 2)
        }

        // The menus by keyboard: F10 opens the first, Alt and a title's letter its menu, a
        // click the one clicked. After Escape no title stays highlighted and the next arrow key
        // reaches the sidebar that had the keyboard before.
        function test_menusByKeyboard_data() {
            return [
                { tag: "F10", menu: 0, open: () => keyClick(Qt.Key_F10) },
                { tag: "Alt+T", menu: 0, open: () => keyClick(Qt.Key_T, Qt.AltModifier) },
                { tag: "Alt+U", menu: 1, open: () => keyClick(Qt.Key_U, Qt.AltModifier) },
                { tag: "click", menu: 1, click: true },
            ]
        }
        function test_menusByKeyboard(data) {
            const w = makeWindow()
            const main = part(w, "mainWindow")
            const dashboard = part(w, "row:Dashboard")
            for (let i = 0; i < 12 && !dashboard.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(dashboard.activeFocus, "Tab reaches the sidebar")
            const title = w.menuBar.itemAt(data.menu)
            const menu = w.menuBar.menuAt(data.menu)
            if (data.click)
                mouseClick(title)
            else
                data.open()
            tryVerify(() => menu.opened)
            verify(title.highlighted)
            if (!data.click)
                compare(menu.currentIndex, 0)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !menu.visible)
            for (let i = 0; i < w.menuBar.count; ++i)
                tryVerify(() => !w.menuBar.itemAt(i).highlighted, 3000, "title " + i + " highlighted")
            tryVerify(() => dashboard.activeFocus, 3000, "the sidebar has the keyboard back")
            keyClick(Qt.Key_Down)
            compare(main.controller.sectionKey, "spaceLens")
        }

        // A second click on an open menu's title closes it, and it stays closed.
        function test_secondClickOnTitleClosesTheMenu() {
            const w = makeWindow()
            const title = w.menuBar.itemAt(1)
            const menu = w.menuBar.menuAt(1)
            mouseMove(title)
            mouseClick(title)
            tryVerify(() => menu.opened)
            mouseClick(title)
            tryVerify(() => !menu.visible)
            // The bar's own closing is done once the title is no longer highlighted; then
            // nothing opens it again.
            tryVerify(() => !title.highlighted)
            frame(w.contentItem)
            verify(!menu.visible, "the menu opened again")
        }

        // On the category screen each Tab stop after Rescan shows where the keyboard is: the
        // file list rings its first row.
        function test_categoryListShowsItsFocus() {
            harness.prepareFailingClean(false)  // one User Cache item to list
            const w = makeWindow()
            const main = part(w, "mainWindow")
            harness.store.cleaning.startSmartScan()
            tryCompare(harness.store.cleaning, "scanPhase", ScanState.Completed)
            main.controller.select(0, 2)
            const rescan = part(w, "heroScan")
            const list = part(w, "fileList")
            tryVerify(() => list.visible && list.count === 1)
            rescan.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(list.activeFocus)
            compare(list.currentIndex, 0)
            verify(list.highlightItem && list.highlightItem.visible && list.highlightItem.height > 0)
            // The next Tab leaves the list: a row's own box is no stop of its own.
            keyClick(Qt.Key_Tab)
            verify(!list.activeFocus)
            verify(!w.activeFocusItem || w.activeFocusItem.objectName !== "fileToggle",
                   "a row's box took the keyboard")
        }

        function test_failedRevealShowsWhy() {
            const w = makeWindow()
            const text = "No file manager could show the item, and its folder \u201C/home/u/Downloads\u201D "
                       + "could not be opened: xdg-open: no program to open folders was found"
            fakeApplication.revealFailed(text)
            const alert = findChild(w, "revealFailure")
            verify(alert)
            tryVerify(() => alert.opened)
            compare(alert.title, "Could Not Reveal the Item")
            compare(alert.message, text)
            alert.choose(0)
            tryVerify(() => !alert.visible)
        }
    
        // The update command shows its key sequence whole, at the right of its title, and
        // both it and Shift+Ctrl+U check for updates.
        function test_updateCommandShowsItsShortcut() {
            const w = makeWindow()
            const menu = w.menuBar.menuAt(1)
            compare(menu.title, "&Updates")
            const command = menu.itemAt(0)
            compare(command.objectName, "checkForUpdates")
            compare(command.text, "Check for Updates")
            menu.open()
            tryVerify(() => menu.opened)
            const keys = findChild(command, "sequence")
            verify(keys)
            compare(keys.text, "Shift+Ctrl+U")
            verify(keys.visible)
            // Inside the menu, not cut off, and right of the title.
            const right = keys.mapToItem(menu.contentItem, keys.width, 0).x
            verify(right <= menu.contentItem.width + 0.5, right + " > " + menu.contentItem.width)
            verify(keys.contentWidth <= keys.width + 0.5)
            const title = findChild(command, "title")
            verify(title.mapToItem(menu.contentItem, title.width, 0).x < keys.mapToItem(menu.contentItem, 0, 0).x)
            command.triggered()
            compare(fakeApplication.updateChecks, 1)
            menu.close()
            keyClick(Qt.Key_U, Qt.ShiftModifier | Qt.ControlModifier)
            compare(fakeApplication.updateChecks, 2)
        }

        // "Check for Updates" that could not open the page says why in an alert.
        function test_failedUpdateCheckShowsWhy() {
            const w = makeWindow()
            const text = "The release page \u201Chttps://tidvex.invalid/releases/latest\u201D could not be "
                       + "opened: xdg-open: no program to open web pages was found"
            fakeApplication.updateCheckFailed(text)
            const alert = findChild(w, "updateFailure")
            verify(alert)
            tryVerify(() => alert.opened)
            compare(alert.title, "Could Not Check for Updates")
            compare(alert.message, text)
            alert.choose(0)
            tryVerify(() => !alert.visible)
        }

        // After the onboarding the content opens at 1000 x 680 where the screen has room,
        // below the menu bar, and may shrink to 980 x 600, not less.
        function test_mainWindowSizeAfterOnboarding() {
            fakeApplication.onboardingComplete = false
            const w = makeWindow()
            const bar = w.menuBar.height
            verify(bar > 0)
            compare(w.contentItem.height, 560)
            fakeApplication.onboardingComplete = true
            part(w, "mainWindow")
            // The offscreen screen is narrower than the minimum: the window takes the minimum
            // width there (other screens are tried under a window manager, qml_wm/).
            const area = harness.availableGeometry(w)
            verify(area.width < 980, JSON.stringify(area))
            tryCompare(w.contentItem, "width", 980)
            tryCompare(w.contentItem, "height", Math.max(600, Math.min(680, area.height - bar)))
            compare(w.minimumWidth, 980)
            compare(w.minimumHeight - bar, 600)
        }

        // Start runs the first Smart Scan when access is granted (the page then says so).
        function test_onboardingStartRunsTheFirstScan() {
            fakeApplication.onboardingComplete = false
            const w = makeWindow()
            const onboarding = part(w, "onboarding")
            onboarding.flow.advance(3)
            verify(onboarding.flow.hasFda)
            compare(findChild(onboarding, "readySubtitle").text, "Hit Start to run your first Smart Scan.")
            mouseClick(part(w, "startButton"))
            compare(fakeApplication.onboardingComplete, true)
            const main = part(w, "mainWindow")
            compare(main.controller.sectionKey, "dashboard")
            tryCompare(harness.store.cleaning, "scanPhase", ScanState.Completed)
            compare(harness.scans(), 10)
            verify(!harness.smartScanFlag())
        }

        // The category screen names the window after its category; leaving it gives the
        // title back.
        function test_categoryScreenTitlesTheWindow() {
            const w = makeWindow()
            const main = part(w, "mainWindow")
            compare(w.title, "Tidvex")
            main.controller.select(0, 6)
            tryCompare(w, "title", "Large & Old Files")
            main.controller.select(1)
            tryCompare(w, "title", "Tidvex")
        }

        // "Scan Again" and the category screen's buttons draw a fill of their own on the card,
        // in both appearances, and the category buttons show their symbols.
        function test_buttonsHaveShapeAndSymbols_data() {
            return [{ tag: "light", appearance: "light" }, { tag: "dark", appearance: "dark" }]
        }
        function test_buttonsHaveShapeAndSymbols(data) {
            ThemeManager.rawValue = data.appearance
            harness.prepareFailingClean(false)  // one User Cache item to list
            const w = makeWindow()
            const main = part(w, "mainWindow")
            harness.store.cleaning.startSmartScan()
            tryCompare(harness.store.cleaning, "scanPhase", ScanState.Completed)
            const scanAgain = part(w, "scanAgainButton")
            tryVerify(() => scanAgain.visible && scanAgain.width > 0)
            verify(hasOwnFill(w, scanAgain), "Scan Again has a fill")

            main.controller.select(0, 2)  // User Cache
            const hero = part(w, "heroScan")
            tryCompare(hero, "text", "Rescan")
            verify(hasOwnFill(w, hero), "Rescan has a fill")
            verify(showsSymbol(hero, "arrow.clockwise"))
            verify(showsSymbol(part(w, "toolbarScan"), "arrow.clockwise"))
            verify(showsSymbol(part(w, "sortButton"), "arrow.up.arrow.down"))
            const clean = part(w, "toolbarClean")
            tryVerify(() => clean.visible)
            verify(showsSymbol(clean, "trash"))
        }

        // Escape and Ctrl+W close the Settings window, which opens wholly on its screen.
        function test_settingsWindowClosesByKeyAndStaysOnScreen() {
            const settings = createTemporaryObject(settingsComponent, top)
            verify(settings)
            settings.present()
            tryVerify(() => settings.active)
            const area = settings.screen
            verify(settings.x >= area.virtualX && settings.x + settings.width <= area.virtualX + area.width)
            verify(settings.y >= area.virtualY && settings.y + settings.height <= area.virtualY + area.height)
            harness.typeKey(settings, Qt.Key_Escape)
            tryVerify(() => !settings.visible)

            settings.x = area.virtualX + area.width - 40
            settings.y = area.virtualY + area.height - 40
            settings.present()
            tryVerify(() => settings.active)
            verify(settings.x + settings.width <= area.virtualX + area.width)
            verify(settings.y + settings.height <= area.virtualY + area.height)
            harness.typeKey(settings, Qt.Key_W, Qt.ControlModifier)
            tryVerify(() => !settings.visible)
        }
    }
}
