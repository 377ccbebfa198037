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
    C.ScrollBar.vertical: C.ScrollBar { policy: form.contentHeight > form.height ? C.ScrollBar.AsNeeded : C.ScrollBar.AlwaysOff }

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: Math.max(0, form.width - 40)
        spacing: 18
    }
}
