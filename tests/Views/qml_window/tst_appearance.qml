import QtQuick
import QtTest
import Tidvex.Views
import "../qml_shared/Probe.js" as Probe

// The appearance switched while the screens are up: every surface takes the new scheme at
// once and its text stays readable, light → dark → light. Settings follows the desktop's
// scheme, so it is switched through that.
Item {
    id: stage
    width: 1960
    height: 1120

    Rectangle { anchors.fill: parent; color: Theme.windowBackground }

    // Three main windows (the dashboard, the uninstaller and a category screen), Settings,
    // and a material card as the scanning and cleaned heroes use.
    Component {
        id: screensComponent
        Item {
            anchors.fill: parent
            property alias main: main
            property alias apps: apps
            property alias category: category
            property alias settings: settings
            property alias card: card
            MainWindow {
                id: main
                width: 1000
                height: 680
                appState: harness.store
            }
            MainWindow {
                id: apps
                x: 1000
                width: 960
                height: 680
                appState: harness.store
                Component.onCompleted: controller.select(SectionKind.Apps)
            }
            MainWindow {
                id: category
                y: 680
                width: 1000
                height: 440
                appState: harness.store
                Component.onCompleted: controller.select(SectionKind.Cleaning, CleaningCategory.UserCache)
            }
            SettingsView {
                id: settings
                x: 1000
                y: 680
                width: 480
                height: 430
                appState: harness.store
            }
            CardSurface {
                id: card
                x: 1520
                y: 720
                width: 300
                height: 90
                material: "ultraThin"
                Text {
                    objectName: "cardText"
                    text: "Scanning for junk"
                    font.pixelSize: 15
                    font.bold: true
                    color: Theme.primary
                }
            }
        }
    }

    TestCase {
        name: "Appearance"
        when: windowShown

        function init() {
            harness.reset()
            Theme.reduceMotion = true
            ThemeManager.rawValue = "light"
            ThemeManager.systemDark = false
        }
        function cleanup() {
            ThemeManager.rawValue = "light"
            ThemeManager.systemDark = false
        }

        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        function find(root, name) {
            const item = findChild(root, name)
            verify(item, name)
            return item
        }
        // Each check adds what it found wrong to `faults`, so one run names every surface that
        // missed the switch.
        property var faults: []
        property var image: null

        // The surface under `item` is dark or light as asked.
        function checkSurface(item, dark, what) {
            const p = Probe.probe(image, Probe.rectOf(item, stage), 3)
            if (dark ? p.luminance >= 0.1 : p.luminance <= 0.5)
                faults.push(what + " is " + p.surface + " in " + (dark ? "dark" : "light"))
        }
        // The text of `item` stands out from the surface behind it: the other way round from
        // it in luminance, and at least 4.5:1 unless it is a placeholder (`minimum`).
        function checkText(item, dark, what, minimum) {
            const p = Probe.probe(image, Probe.rectOf(item, stage))
            const inkLuminance = Probe.luminance(p.ink)
            if ((dark ? inkLuminance <= p.luminance : inkLuminance >= p.luminance) || p.contrast < (minimum || 4.5))
                faults.push(what + ": " + p.ink + " on " + p.surface + ", contrast " + p.contrast.toFixed(2))
        }

        function checkAll(screens, dark) {
            compare(Theme.dark, dark)
            frame(screens.main)
            image = grabImage(stage)
            faults = []
            const main = screens.main
            checkSurface(find(main, "sidebar"), dark, "sidebar")
            checkText(find(main, "row:Space Lens"), dark, "sidebar row")
            checkText(find(main, "footerText"), dark, "sidebar footer")
            checkSurface(find(main, "toolbar"), dark, "toolbar")
            checkSurface(find(main, "heroCard"), dark, "dashboard hero card")
            checkText(find(main, "heroFree"), dark, "dashboard hero text")
            checkSurface(screens.card, dark, "material card")
            checkText(find(screens.card, "cardText"), dark, "material card text")
            checkText(find(screens.apps, "title"), dark, "uninstaller title")
            checkText(find(screens.apps, "searchField"), dark, "uninstaller search placeholder", 1.5)
            checkSurface(find(screens.apps, "tableRegion"), dark, "uninstaller list")
            checkText(find(screens.category, "toolbarScan"), dark, "category toolbar")
            checkText(find(screens.category, "filterField"), dark, "category filter placeholder", 1.5)
            compare(faults, [])
        }
        function checkSettings(screens, dark) {
            compare(SettingsThemeViewModel.dark, dark)
            frame(screens.settings)
            image = grabImage(stage)
            faults = []
            checkSurface(screens.settings, dark, "Settings")
            checkText(find(screens.settings, "launchAtLogin"), dark, "Settings row")
            compare(faults, [])
        }

        function test_switchFollowsEverywhereAtOnce() {
            const screens = createTemporaryObject(screensComponent, stage)
            verify(screens)
            checkAll(screens, false)
            // The toolbar's moon segment (the third, 30 points per segment).
            mouseClick(find(screens.main, "appearancePill"), 5 + 60 + 14, 14)
            compare(ThemeManager.rawValue, "dark")
            checkAll(screens, true)
            ThemeManager.rawValue = "light"
            checkAll(screens, false)

            // Settings follows the desktop.
            checkSettings(screens, false)
            ThemeManager.systemDark = true
            checkSettings(screens, true)
            ThemeManager.systemDark = false
            checkSettings(screens, false)
        }
    }
}
