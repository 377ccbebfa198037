import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tidvex.Views

// The rule between two steps of the permission sheet.
Rectangle {
    Layout.fillHeight: true
    Layout.topMargin: 6
    Layout.bottomMargin: 6
    implicitWidth: 0.5
    color: Theme.withOpacity(Theme.primary, 0.08)
}
