import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Layouts
import Tidvex.Views

// A grouped form: its sections stacked with the window's margins, scrolling when they do
// not fit.
Flickable {
    id: form
    default property alias sections: column.data
    property alias spacing: column.spacing

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 40
    boundsBehavior: Flickable.StopAtBounds
    // Shown at rest whenever there is more below or above: the window's size is fixed, and
    // a bar that shows only while scrolling leaves no sign of the rows under the fold.
    C.ScrollBar.vertical: C.ScrollBar {
        policy: form.contentHeight > form.height ? C.ScrollBar.AlwaysOn : C.ScrollBar.AlwaysOff
    }

    // The control the keyboard moves to scrolls into view.
    function reveal(item) {
        let inside = false
        for (let p = item; p && !inside; p = p.parent)
            inside = p === form.contentItem
        if (!inside)
            return
        const box = item.mapToItem(form.contentItem, 0, 0, item.width, item.height)
        if (box.y < form.contentY)
            form.contentY = Math.max(0, box.y - 8)
        else if (box.y + box.height > form.contentY + form.height)
            form.contentY = Math.max(0, Math.min(form.contentHeight - form.height, box.y + box.height - form.height + 8))
    }
    Connections {
        target: form.Window.window
        function onActiveFocusItemChanged() { form.reveal(form.Window.window.activeFocusItem) }
    }

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: Math.max(0, form.width - 40)
        spacing: 18
    }
}
