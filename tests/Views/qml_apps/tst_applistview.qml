import QtQuick
import QtTest
import Tidvex.Views

// The installed applications screen on a store built on fakes (reduce motion on).
Item {
    id: window
    width: 980
    height: 600

    Rectangle { anchors.fill: parent; color: Theme.windowBackground }

    Component {
        id: screen
        AppListView { width: window.width; height: window.height; appState: harness.store }
    }

    TestCase {
        name: "AppListView"
        when: windowShown

        function init() { harness.reset() }

        function make() {
            const view = createTemporaryObject(screen, window)
            verify(view)
            return view
        }

        function rowNames(view) {
            const table = findChild(view, "appTable")
            waitForItemPolished(table)
            tryVerify(function() {
                for (let i = 0; i < table.count; ++i)
                    if (table.itemAtIndex(i) === null)
                        return false
                return true
            })
            const names = []
            for (let i = 0; i < table.count; ++i)
                names.push(table.itemAtIndex(i).appName)
            return names
        }

        function loadApps(view) {
            harness.setApps([
                { name: "alpha", identifier: "com.example.alpha", size: 2500000 },
                { name: "Zeta", identifier: "com.zeta.app", size: 1200 },
                { name: "Big App", identifier: "org.example.big", size: 900000000 },
            ])
            tryCompare(harness.store.uninstall, "isLoadingApps", false)
            tryVerify(function() {
                const table = findChild(view, "appTable")
                return table !== null && table.width > 0 && table.count > 0 && table.itemAtIndex(0) !== null
            })
            waitForItemPolished(findChild(view, "appTable"))
        }

        function test_loadingThenEmptyWithRetry() {
            const view = make()
            harness.setApps([])
            verify(findChild(view, "loadingState").visible)
            tryCompare(harness.store.uninstall, "isLoadingApps", false)
            verify(!findChild(view, "loadingState").visible)
            const empty = findChild(view, "noAppsState")
            verify(empty.active)
            const button = findChild(empty.item, "button")
            verify(button)
            const before = harness.appListings()
            mouseClick(button)
            tryVerify(function() { return harness.appListings() === before + 1 }, 5000, "Retry reloads")
        }

        function test_tableSortSearchTitle() {
            const view = make()
            loadApps(view)
            compare(findChild(view, "title").text, "Installed Apps (3)")
            // The plain, case-sensitive comparison: upper-case initials first.
            compare(rowNames(view), ["Big App", "Zeta", "alpha"])
            mouseClick(findChild(view, "header_size"))
            compare(rowNames(view), ["Zeta", "alpha", "Big App"])
            mouseClick(findChild(view, "header_size"))
            compare(rowNames(view), ["Big App", "alpha", "Zeta"])

            const search = findChild(view, "searchField")
            search.forceActiveFocus()
            search.text = "COM."
            compare(rowNames(view).sort(), ["Zeta", "alpha"])
            search.text = "nothing like it"
            compare(rowNames(view), [])
            verify(findChild(view, "appTable").visible, "no empty state for a search without matches")
            compare(findChild(view, "title").text, "Installed Apps (3)")
            compare(findChild(view, "hintLoader").active, true)
        }

        function test_choosingStartsOneSearchAndShowsFiles() {
            const view = make()
            loadApps(view)
            mouseClick(findChild(view, "appRow_alpha"))
            compare(harness.searchCount(), 1)
            compare(harness.searchedApp(0), "alpha")
            const files = findChild(view, "filesLoader")
            tryCompare(files, "active", true)
            verify(findChild(files.item, "scanningState").visible)
            compare(findChild(files.item, "appName").text, "alpha")
            // The already selected row again: no new search.
            mouseClick(findChild(view, "appRow_alpha"))
            compare(harness.searchCount(), 1)
            harness.finishSearch(0, ["/x/Library/Caches/com.example.alpha"])
            tryVerify(function() { return findChild(files.item, "groupList").visible })

            // A search that hides the selected application keeps its files on show.
            findChild(view, "searchField").text = "zeta"
            compare(files.active, true)
            compare(findChild(files.item, "appName").text, "alpha")
        }

        // The arrow keys choose the row above or below (each a search, as a click), stopping
        // at the ends; Tab reaches the table from the search field.
        function test_arrowKeysChooseRows() {
            const view = make()
            loadApps(view)
            const table = findChild(view, "appTable")
            findChild(view, "searchField").forceActiveFocus()
            for (let i = 0; i < 4 && !table.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(table.activeFocus, "Tab reaches the table")
            keyClick(Qt.Key_Down)  // nothing highlighted: the first row
            compare(harness.searchedApp(0), "Big App")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)  // the last row stays
            compare(harness.searchCount(), 3)
            compare(harness.searchedApp(1), "Zeta")
            compare(harness.searchedApp(2), "alpha")
            keyClick(Qt.Key_Up)
            compare(harness.searchedApp(3), "Zeta")
            verify(findChild(view, "appRow_Zeta").highlighted)
            tryCompare(findChild(view, "filesLoader"), "active", true)
        }

        // Escape empties the search field; on an empty field it does nothing more.
        function test_escapeClearsTheSearch() {
            const view = make()
            loadApps(view)
            const search = findChild(view, "searchField")
            search.forceActiveFocus()
            keyClick(Qt.Key_Z)
            keyClick(Qt.Key_E)
            compare(rowNames(view), ["Zeta"])
            keyClick(Qt.Key_Escape)
            compare(search.text, "")
            compare(rowNames(view).length, 3)
            keyClick(Qt.Key_Escape)
            compare(search.text, "")
            verify(search.activeFocus)
            compare(harness.searchCount(), 0)
        }

        function test_storeSelectionHighlightsWithoutSecondSearch() {
            const view = make()
            loadApps(view)
            harness.storeSelects(1)  // Zeta, as a Finder request would
            compare(harness.searchCount(), 1)
            const model = findChild(view, "appModel")
            compare(model.selectedRow, 1)
            verify(findChild(view, "appRow_Zeta").highlighted)
            compare(harness.searchCount(), 1)

            // Reloading shows the loading state while the detail pane keeps the application;
            // afterwards no row is highlighted.
            harness.setApps([{ name: "Zeta", identifier: "com.zeta.app", size: 1200 }])
            verify(findChild(view, "loadingState").visible)
            compare(findChild(view, "filesLoader").active, true)
            tryCompare(harness.store.uninstall, "isLoadingApps", false)
            tryVerify(function() { return findChild(view, "appRow_Zeta") !== null })
            waitForItemPolished(findChild(view, "appTable"))
            compare(model.selectedRow, -1)
            verify(!findChild(view, "appRow_Zeta").highlighted)
            compare(findChild(view, "filesLoader").active, true)
        }

        function test_iconsAndFiles() {
            const view = make()
            harness.setApps([
                { name: "alpha", identifier: "com.example.alpha", size: 2500000, icon: harness.makeIcon("icons/alpha.png") },
                { name: "Zeta", identifier: "com.zeta.app", size: 1200, icon: "/no/such/icon.icns" },
                { name: "Big App", identifier: "org.example.big", size: 900000000 },
            ])
            tryCompare(harness.store.uninstall, "isLoadingApps", false)
            tryVerify(function() {
                const table = findChild(view, "appTable")
                return table !== null && table.width > 0 && table.count > 0 && table.itemAtIndex(0) !== null
            })
            waitForItemPolished(findChild(view, "appTable"))
            tryVerify(function() { return findChild(view, "appRow_alpha") !== null && findChild(view, "appRow_Zeta") !== null })
            const icon = findChild(findChild(view, "appRow_alpha"), "image")
            tryCompare(icon, "loaded", true)
            verify(!findChild(findChild(view, "appRow_alpha"), "fallback").visible)
            verify(findChild(findChild(view, "appRow_Zeta"), "fallback").visible)
            mouseClick(findChild(view, "appRow_alpha"))
            const cache = harness.makeFile("render/Library/Caches/com.example.alpha/data", 120000)
            const prefs = harness.makeFile("render/Library/Preferences/com.example.alpha.plist", 3000)
            const support = harness.makeFile("render/Library/Application Support/Alpha/store.db", 4500000)
            harness.finishSearch(0, [cache, prefs, support])
            const files = findChild(view, "filesLoader").item
            tryCompare(findChild(files, "filesModel"), "measuring", false)
        }
    }
}
