import QtQuick
import QtTest
import QtQuick.Controls.Basic as C
import Tidvex.Views
import "../../Views/qml_shared/Probe.js" as Probe

// The Settings window's tabs on the fixture's settings, reduce motion on.
Rectangle {
    id: stage
    width: 480
    height: 430
    color: "white"

TestCase {
    id: testCase
    name: "SettingsWindow"
    when: windowShown

    Component {
        id: viewComponent
        SettingsView {
            width: 480
            height: 430
            appState: harness.store
        }
    }

    function init() {
        harness.reset()
    }
    function cleanup() {
        Theme.reduceMotion = true
        ThemeManager.systemDark = false
        stage.color = "white"
    }

    function makeView(tabIndex) {
        const view = createTemporaryObject(viewComponent, stage)
        verify(view)
        if (tabIndex !== undefined)
            view.currentIndex = tabIndex
        frame(view)
        return view
    }

    // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
    function frame(item) {
        item.Window.window.update()
        verify(waitForRendering(item, 3000), "no frame came")
    }

    function find(view, name) {
        const item = findChild(view, name)
        verify(item, "no item " + name)
        return item
    }

    // Clicks an item where it is drawn: a change just made (rows shown, the form scrolled)
    // is placed by the layouts before the next frame.
    function click(item) {
        verify(item.visible && item.width > 0, "cannot click " + item.objectName)
        reveal(item)
        frame(item)
        mouseClick(item, item.width / 2, item.height / 2)
    }

    // Scrolls the tab's form so that `item` is inside it.
    function reveal(item) {
        let form = item.parent
        while (form && form.contentY === undefined)
            form = form.parent
        if (!form)
            return
        const y = item.mapToItem(form.contentItem, 0, 0).y
        if (y < form.contentY || y + item.height > form.contentY + form.height)
            form.contentY = Math.max(0, Math.min(y - 20, form.contentHeight - form.height))
    }

    function test_tabsInOrderEachBuiltAfresh() {
        const view = makeView()
        const keys = ["general", "cleaning", "schedule", "about"]
        const titles = ["General", "Cleaning", "Schedule", "About"]
        for (let i = 0; i < keys.length; ++i) {
            click(find(view, keys[i] + "Tab"))
            compare(view.currentIndex, i)
            compare(view.currentTitle, titles[i])
        }
        click(find(view, "generalTab"))
        const first = view.currentTab
        click(find(view, "aboutTab"))
        click(find(view, "generalTab"))
        verify(view.currentTab !== first, "the General tab was not built again")
        compare(view.implicitWidth, 480)
        compare(view.implicitHeight, 430)
    }

    function test_generalFirstRun() {
        const view = makeView(0)
        compare(find(view, "launchAtLoginSwitch").checked, false)
        compare(find(view, "sensitivityEnhanced").checked, true)
        compare(find(view, "sensitivityStrict").checked, false)
        compare(find(view, "languageComboBox").currentText, "System Default")
        compare(find(view, "menuBarMonitorSwitch").checked, true)
        compare(find(view, "soundEffectsSwitch").checked, true)
        compare(find(view, "confirmBeforeDeleteSwitch").checked, true)
        compare(find(view, "relaunchRow").visible, false)
        compare(find(view, "relaunchNote").visible, false)
    }

    // The picker's highlighted entry reads clearly on its highlight in both schemes.
    function test_pickerHighlightReadable_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }
    function test_pickerHighlightReadable(data) {
        ThemeManager.systemDark = data.dark
        stage.color = SettingsThemeViewModel.windowBackground
        const view = makeView(0)
        const combo = find(view, "languageComboBox")
        mouseClick(combo)
        tryVerify(() => combo.popup.opened)
        keyClick(Qt.Key_Down)
        tryCompare(combo, "highlightedIndex", 1)
        const list = combo.popup.contentItem
        let entry = null
        tryVerify(() => (entry = list.itemAtIndex(1)) !== null)
        frame(list)
        const p = Probe.probe(grabImage(stage), Probe.rectOf(entry, stage))
        combo.popup.close()
        ThemeManager.systemDark = false
        stage.color = "white"
        verify(p.contrast >= 4.5, data.tag + ": " + p.ink + " on " + p.surface + ", contrast " + p.contrast.toFixed(2))
    }

    // Every entry of the language menu reads whole ("Chinese (Traditional)" was cut).
    function test_pickerEntriesAreNotCut() {
        const view = makeView(0)
        const combo = find(view, "languageComboBox")
        mouseClick(combo)
        tryVerify(() => combo.popup.opened)
        const list = combo.popup.contentItem
        for (let i = 0; i < combo.count; ++i) {
            let entry = null
            list.positionViewAtIndex(i, ListView.Contain)
            tryVerify(() => (entry = list.itemAtIndex(i)) !== null)
            verify(!entry.contentItem.truncated, "entry " + i + " (" + entry.text + ") is cut")
        }
        combo.popup.close()
    }

    // Tab scrolls the form to the control it reaches: "Relaunch Now" lies below the fold.
    function test_tabScrollsTheFocusIntoView() {
        const view = makeView(0)
        find(view, "language").activated(2)
        const button = find(view, "relaunchNow")
        tryCompare(button, "visible", true)
        let form = button.parent
        while (form && form.contentY === undefined)
            form = form.parent
        verify(form, "the form")
        // Picking the language brought the rows into view; start from the top again.
        frame(view)
        form.contentY = 0
        button.forceActiveFocus(Qt.TabFocusReason)
        const box = button.mapToItem(form, 0, 0, button.width, button.height)
        verify(box.y >= 0 && box.y + box.height <= form.height,
               "the button is inside the form's view: " + box.y + " of " + form.height)
        find(view, "languageComboBox").forceActiveFocus(Qt.BacktabFocusReason)
        form.contentY = form.contentHeight - form.height
        const top = find(view, "launchAtLoginSwitch")
        top.forceActiveFocus(Qt.BacktabFocusReason)
        const topBox = top.mapToItem(form, 0, 0, top.width, top.height)
        verify(topBox.y >= 0 && topBox.y + topBox.height <= form.height, "back up to the first switch: " + topBox.y)
        verify(form.contentY < form.contentHeight - form.height)
    }

    // The window keeps its fixed size: a tab taller than it shows its scrollbar at rest, so
    // the rows below the fold are not hidden without a sign.
    function test_scrollBarShowsWhenTheTabIsTaller() {
        const taller = []
        for (let tab = 0; tab < 4; ++tab) {
            const view = makeView(tab)
            const form = view.currentTab
            const bar = form.C.ScrollBar.vertical
            verify(bar, "the scrollbar of tab " + tab)
            const scrolls = form.contentHeight > form.height
            if (scrolls)
                taller.push(tab)
            compare(bar.visible && bar.contentItem.opacity > 0, scrolls,
                    "tab " + tab + ": content " + form.contentHeight + " in " + form.height)
            if (scrolls) {
                const box = bar.mapToItem(form, 0, 0, bar.width, bar.height)
                verify(bar.width > 0 && box.x + box.width <= form.width && box.y >= 0 && box.y + box.height <= form.height,
                       "tab " + tab + ": the bar lies along the form's edge: " + JSON.stringify(box))
            }
            view.destroy()
        }
        // General and Cleaning run past the window's height.
        verify(taller.includes(0) && taller.includes(1), "taller tabs: " + taller)
    }

    // The relaunch rows appear below the fold: the form scrolls them into view, at once and
    // while they grow in.
    function test_relaunchRowsComeIntoView_data() {
        return [{ tag: "reduced motion", reduceMotion: true }, { tag: "animated", reduceMotion: false }]
    }
    function test_relaunchRowsComeIntoView(data) {
        Theme.reduceMotion = data.reduceMotion
        const view = makeView(0)
        const form = view.currentTab
        compare(form.contentY, 0)
        find(view, "language").activated(2)
        const row = find(view, "relaunchRow")
        const note = find(view, "relaunchNote")
        tryVerify(() => row.visible && note.opacity === 1 && row.height === row.implicitHeight, 5000, "the rows grown in")
        frame(view)  // placed by the layouts
        for (const item of [note, find(view, "relaunchNow")]) {
            const box = item.mapToItem(form, 0, 0, item.width, item.height)
            verify(box.y >= 0 && box.y + box.height <= form.height,
                   item.objectName + " in view: " + box.y + " to " + (box.y + box.height) + " of " + form.height)
        }
    }

    function test_choosingJapaneseShowsTheRelaunchRows() {
        const view = makeView(0)
        find(view, "language").activated(2)
        compare(harness.value("settings.general.appLanguage"), "ja")
        compare(harness.value("AppleLanguages"), ["ja"])
        tryCompare(find(view, "relaunchRow"), "visible", true)
        compare(find(view, "relaunchNote").visible, true)
        compare(find(view, "relaunchNow").text, "Relaunch Now")
        compare(find(view, "languageComboBox").currentText, "Japanese")

        find(view, "language").activated(0)
        compare(harness.value("settings.general.appLanguage"), "system")
        compare(harness.value("AppleLanguages"), undefined)
        compare(find(view, "relaunchRow").visible, true)
    }

    function test_launchAtLoginFailureFlipsTheSwitchBack() {
        const view = makeView(0)
        const toggle = find(view, "launchAtLoginSwitch")
        click(toggle)
        compare(toggle.checked, true)
        compare(harness.value("settings.general.launchAtLogin"), true)
        harness.failLogin = true
        click(toggle)
        // Unregistering failed: the setting went back on.
        compare(toggle.checked, true)
        compare(harness.value("settings.general.launchAtLogin"), true)
        compare(harness.loginCalls, ["register", "unregister"])
    }

    function test_switchesAndSensitivityStoreAtOnce() {
        const view = makeView(0)
        click(find(view, "menuBarMonitorSwitch"))
        compare(harness.value("settings.general.menuBarMonitor"), false)
        compare(find(view, "menuBarMonitorSwitch").checked, false)
        click(find(view, "soundEffectsSwitch"))
        compare(harness.value("Tidvex.SoundEffects"), false)
        click(find(view, "confirmBeforeDeleteSwitch"))
        compare(harness.value("settings.general.confirmBeforeDelete"), false)
        click(find(view, "sensitivityDeep"))
        compare(harness.value("settings.general.searchSensitivity"), "Deep")
        compare(find(view, "sensitivityDeep").checked, true)
        compare(find(view, "sensitivityEnhanced").checked, false)
    }

    // Is the ring drawn just outside the left edge of `item`, half way down `height`?
    function ringLeftOf(item, height) {
        frame(stage)
        const p = item.mapToItem(stage, -3, (height || item.height) / 2)
        const c = grabImage(stage).pixel(Math.round(p.x), Math.round(p.y))
        return c.b - Math.max(c.r, c.g) > 0.2
    }

    // The search sensitivity is a radio group for the keys: Tab reaches its checked option
    // (with the ring round its mark), the arrow keys choose the next or previous option,
    // Space the focused one, and the next Tab leaves the group.
    function test_sensitivityTakesTheKeys_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }
    function test_sensitivityTakesTheKeys(data) {
        ThemeManager.systemDark = data.dark
        stage.color = SettingsThemeViewModel.windowBackground
        const view = makeView(0)
        const option = raw => find(view, "sensitivity" + raw)
        find(view, "launchAtLoginSwitch").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        verify(option("Enhanced").activeFocus, "Tab reaches the checked option")
        verify(ringLeftOf(option("Enhanced"), 17), "ring round the checked option")
        keyClick(Qt.Key_Down)
        compare(harness.value("settings.general.searchSensitivity"), "Deep")
        verify(option("Deep").checked && option("Deep").activeFocus)
        verify(ringLeftOf(option("Deep"), 17), "the ring moved with the choice")
        verify(!ringLeftOf(option("Enhanced"), 17))
        keyClick(Qt.Key_Down)  // the last option: stays
        compare(harness.value("settings.general.searchSensitivity"), "Deep")
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Up)
        compare(harness.value("settings.general.searchSensitivity"), "Strict")
        verify(option("Strict").checked && !option("Enhanced").checked)
        option("Deep").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(harness.value("settings.general.searchSensitivity"), "Deep")
        keyClick(Qt.Key_Tab)
        verify(find(view, "languageComboBox").activeFocus, "the next Tab leaves the group")
        // A click chooses without a ring.
        click(option("Enhanced"))
        compare(harness.value("settings.general.searchSensitivity"), "Enhanced")
        verify(!ringLeftOf(option("Enhanced"), 17))
    }

    // Tab reaches each stepper (with the ring); Up and Right step up, Down and Left down,
    // never past the ends of the range.
    function test_steppersTakeTheKeys_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }
    function test_steppersTakeTheKeys(data) {
        ThemeManager.systemDark = data.dark
        stage.color = SettingsThemeViewModel.windowBackground
        harness.set("settings.cleaning.largeFileThreshold", 990)
        harness.set("settings.cleaning.oldFileMonths", 2)
        const view = makeView(1)
        find(view, "skipHiddenFilesSwitch").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        const threshold = find(view, "largeFileThresholdStepper")
        verify(threshold.activeFocus, "Tab reaches the stepper")
        verify(ringLeftOf(threshold), "ring round the stepper")
        keyClick(Qt.Key_Up)
        compare(harness.value("settings.cleaning.largeFileThreshold"), 1000)
        keyClick(Qt.Key_Right)  // the end of the range
        compare(find(view, "largeFileThreshold").text, "Minimum size: 1000 MB")
        keyClick(Qt.Key_Down)
        compare(harness.value("settings.cleaning.largeFileThreshold"), 990)
        keyClick(Qt.Key_Tab)
        const months = find(view, "oldFileMonthsStepper")
        verify(months.activeFocus)
        verify(!ringLeftOf(threshold))
        verify(ringLeftOf(months))
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Down)  // the start of the range
        compare(find(view, "oldFileMonths").text, "Files older than: 1 months")
        keyClick(Qt.Key_Up)
        compare(harness.value("settings.cleaning.oldFileMonths"), 2)
    }

    function test_cleaningFirstRun() {
        const view = makeView(1)
        compare(find(view, "skipHiddenFilesSwitch").checked, true)
        compare(find(view, "largeFileThreshold").text, "Minimum size: 100 MB")
        compare(find(view, "oldFileMonths").text, "Files older than: 12 months")
        compare(find(view, "excludedExplanation").visible, true)
        compare(find(view, "ignoredCount").text, "Ignored orphans: 0")
        compare(find(view, "forgetIgnored").enabled, false)
    }

    function test_steppersMoveByTheirStepAndStopAtTheEnds() {
        harness.set("settings.cleaning.largeFileThreshold", 990)
        harness.set("settings.cleaning.oldFileMonths", 2)
        const view = makeView(1)
        click(find(view, "largeFileThresholdIncrease"))
        compare(find(view, "largeFileThreshold").text, "Minimum size: 1000 MB")
        click(find(view, "largeFileThresholdIncrease"))  // disabled at the end
        compare(harness.value("settings.cleaning.largeFileThreshold"), 1000)
        click(find(view, "largeFileThresholdDecrease"))
        compare(find(view, "largeFileThreshold").text, "Minimum size: 990 MB")
        click(find(view, "oldFileMonthsDecrease"))
        click(find(view, "oldFileMonthsDecrease"))
        compare(find(view, "oldFileMonths").text, "Files older than: 1 months")
        compare(harness.value("settings.cleaning.oldFileMonths"), 1)
    }

    function test_excludedFoldersShowAndRemove() {
        harness.set("settings.cleaning.largeFileExcludedFolders",
                    [harness.home + "/Movies", "/srv/media", harness.home + "/Movies"])
        const view = makeView(1)
        compare(find(view, "excludedExplanation").visible, false)
        const firstPath = findChild(find(view, "excludedFolder0"), "excludedFolderPath")
        compare(firstPath.text, "~/Movies")
        compare(firstPath.toolTipText, harness.home + "/Movies")
        click(find(view, "removeExcludedFolder0"))
        compare(harness.value("settings.cleaning.largeFileExcludedFolders"), ["/srv/media"])
        compare(findChild(find(view, "excludedFolder0"), "excludedFolderPath").text, "/srv/media")
        click(find(view, "removeExcludedFolder0"))
        compare(harness.value("settings.cleaning.largeFileExcludedFolders"), [])
        compare(find(view, "excludedExplanation").visible, true)
    }

    function test_forgetIgnoredShowsZeroAtOnce() {
        harness.set("settings.orphans.ignored", ["/a/one", "/a/two"])
        const view = makeView(1)
        compare(find(view, "ignoredCount").text, "Ignored orphans: 2")
        click(find(view, "forgetIgnored"))
        compare(find(view, "ignoredCount").text, "Ignored orphans: 0")
        compare(find(view, "forgetIgnored").enabled, false)
        compare(harness.value("settings.orphans.ignored"), undefined)
    }

    Component {
        id: windowComponent
        SettingsWindow { appState: harness.store }
    }

    // Closing the Settings window only hides it: opened again, the Cleaning tab reads the
    // ignore list afresh, and while it is open it follows the store's changes.
    function test_cleaningTabReadsTheIgnoreListWhenShownAgain() {
        const window = createTemporaryObject(windowComponent, stage)
        window.present()
        window.view.currentIndex = 1
        tryCompare(find(window.view, "ignoredCount"), "text", "Ignored orphans: 0")
        window.close()
        harness.set("settings.orphans.ignored", ["/a/one", "/a/two"])
        window.present()
        tryCompare(find(window.view, "ignoredCount"), "text", "Ignored orphans: 2")
        verify(find(window.view, "forgetIgnored").enabled)
        // The orphan screen ignores one more while the window is open.
        harness.set("settings.orphans.ignored", ["/a/one", "/a/two", "/a/three"])
        harness.store.orphans.orphanedFilesChanged()
        compare(find(window.view, "ignoredCount").text, "Ignored orphans: 3")
        window.close()
    }

    function test_scheduleRowsFollowTheSwitchAndSave() {
        const view = makeView(2)
        const rows = ["intervalRow", "autoCleanRow", "notifyRow", "lastRunRow"]
        for (const name of rows)
            compare(find(view, name).visible, false)
        click(find(view, "scheduleEnabledSwitch"))
        verify(harness.savedScheduleEnabled())
        verify(!harness.schedulerArmed())
        for (const name of rows)
            compare(find(view, name).visible, true)
        compare(find(view, "lastRun").text, "Never")
        compare(find(view, "intervalComboBox").currentText, "Daily")
        compare(find(view, "notifyOnCompletionSwitch").checked, true)
        find(view, "interval").activated(5)
        compare(find(view, "intervalComboBox").currentText, "Weekly")
        click(find(view, "scheduleEnabledSwitch"))
        verify(!harness.savedScheduleEnabled())
        for (const name of rows)
            compare(find(view, name).visible, false)
    }

    function test_aboutShowsTheVersion() {
        const view = makeView(3)
        verify(/^Version \d+\.\d+/.test(find(view, "version").text))
        verify(find(view, "sourceLink").visible)
        verify(find(view, "issuesLink").visible)
    }

    // A link that no browser opens says so in an alert, naming the page and the reason;
    // OK closes it, and the other link reports again.
    function test_aboutLinkWithoutBrowserSaysWhy() {
        harness.failWebPages("no program to open web pages was found")
        const view = makeView(3)
        const alert = find(view, "linkFailure")
        verify(!alert.opened)
        click(find(view, "issuesLink"))
        tryCompare(alert, "opened", true)
        compare(harness.openedPages.length, 1)
        compare(alert.message, "The page \u201C" + harness.openedPages[0]
                + "\u201D could not be opened: no program to open web pages was found")
        alert.choose(0)
        tryCompare(alert, "opened", false)
        click(find(view, "sourceLink"))
        tryCompare(alert, "opened", true)
        compare(harness.openedPages.length, 2)
        verify(harness.openedPages[0] !== harness.openedPages[1], "each link its own page")
        verify(alert.message.indexOf(harness.openedPages[1]) > 0)
        // Drawn in the Settings window's scheme (the desktop's), not the main window's.
        const appearance = ThemeManager.rawValue
        ThemeManager.rawValue = "dark"
        verify(Theme.dark && !SettingsThemeViewModel.dark)
        compare(alert.background.color, Theme.controlBackgroundFor(false))
        ThemeManager.rawValue = appearance
    }
}
}
