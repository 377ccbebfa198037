import QtQuick
import QtTest
import Tidvex.Views

// The main window's content at its minimum size, 980 x 600, in both appearances: the idle
// dashboard's statistic cards show every text whole (a line may wrap or shrink, not be cut),
// and a row of them shares one height where a text wraps (also at the default size).
Item {
    id: top
    width: 980
    height: 600

    Component {
        id: windowComponent
        MainWindow {
            width: 980
            height: 600
            appState: harness.store
        }
    }

    TestCase {
        name: "MinimumSize"
        when: windowShown

        function init() {
            harness.reset()
            Theme.reduceMotion = true
        }
        function cleanup() {
            ThemeManager.rawValue = "light"
            verify(harness.setLanguage("en"))
        }

        // Every visible text under `node`.
        // The next frame, asked for so that it comes: the wait is bounded and fails if none came.
        function frame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 3000), "no frame came")
        }

        function texts(node, found) {
            found = found || []
            if (!node.visible)
                return found
            if (node.text !== undefined && node.truncated !== undefined && node.text !== "")
                found.push(node)
            for (let i = 0; i < node.children.length; ++i)
                texts(node.children[i], found)
            return found
        }

        function test_statCardTextsWhole_data() {
            return [{ tag: "light" }, { tag: "dark" }]
        }
        function test_statCardTextsWhole(data) {
            ThemeManager.rawValue = data.tag
            // 494.38 GB, 74 % of it in use: the longest Free Space line of a common disk.
            harness.setDisk(494384795648, 365844749824, 128540045824)
            const w = createTemporaryObject(windowComponent, top)
            verify(w)
            harness.store.cleaning.loadDiskInfo()
            tryCompare(harness.store.cleaning, "diskTotalSpace", 494384795648)
            let free = null
            tryVerify(() => (free = findChild(w, "statCard0")) !== null && free.width > 0)
            tryCompare(findChild(free, "statDelta"), "text", "of 494.38 GB \u00B7 74% used")  // 74.0000002 %
            frame(w)

            const faults = []
            const cards = ["heroCard", "statCard0", "statCard1", "statCard2", "statCard3"]
            for (const name of cards) {
                const card = findChild(w, name)
                verify(card, name)
                const list = texts(card)
                verify(list.length >= 3, name + " shows its caption, figure and line")
                for (const t of list) {
                    const box = t.mapToItem(card, 0, 0)
                    const what = name + " \u201C" + t.text + "\u201D"
                    if (t.truncated)
                        faults.push(what + " is elided")
                    // Unwrapped text wider than its box is cut or runs out of it.
                    if (t.wrapMode === Text.NoWrap && t.contentWidth > t.width + 0.5)
                        faults.push(what + " needs " + t.contentWidth.toFixed(1) + " of " + t.width.toFixed(1))
                    if (box.x < 0 || box.x + Math.min(t.width, t.contentWidth) > card.width + 0.5)
                        faults.push(what + " runs out of its card")
                }
            }
            verify(faults.length === 0, faults.join("; "))
        }

        // A row of statistic cards shares one height, also where a caption wraps to a second
        // line (Vietnamese "DUNG LƯỢNG TRỐNG" at these widths) and its card grows.
        function test_statCardsShareOneHeight_data() {
            return [{ tag: "vi 980x600", language: "vi", width: 980, height: 600 },
                    { tag: "vi 1000x680", language: "vi", width: 1000, height: 680 },
                    { tag: "en 980x600", language: "en", width: 980, height: 600 }]
        }
        function test_statCardsShareOneHeight(data) {
            verify(harness.setLanguage(data.language))
            harness.setDisk(494384795648, 365844749824, 128540045824)
            const w = createTemporaryObject(windowComponent, top, { width: data.width, height: data.height })
            verify(w)
            harness.store.cleaning.loadDiskInfo()
            tryCompare(harness.store.cleaning, "diskTotalSpace", 494384795648)
            let first = null
            tryVerify(() => (first = findChild(w, "statCard0")) !== null && first.width > 0)
            frame(w)
            const cards = [0, 1, 2, 3].map(i => findChild(w, "statCard" + i))
            if (data.language === "vi")
                verify(findChild(cards[0], "statCaption").lineCount > 1, "the Free Space caption wraps")
            // Cards side by side (their spans overlap) start at one top and have one height.
            const spans = cards.map(c => ({ top: c.mapToItem(w, 0, 0).y, height: c.height }))
            for (let i = 0; i < spans.length; ++i) {
                for (let j = i + 1; j < spans.length; ++j) {
                    const a = spans[i], b = spans[j]
                    if (a.top >= b.top + b.height || b.top >= a.top + a.height)
                        continue
                    verify(Math.abs(a.top - b.top) < 0.5 && Math.abs(a.height - b.height) < 0.5,
                           "cards " + i + " and " + j + " of a row: tops " + a.top + ", " + b.top
                           + ", heights " + a.height + ", " + b.height)
                }
            }
            // Each card's surface fills the card, so the row's cards look alike.
            for (const card of cards)
                compare(card.contentItem.height, card.height)
        }
    }
}
