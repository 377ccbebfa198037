import QtQuick
import Tidvex.Views

// Stands in for the first-run pages until they are part of the window: one page whose
// button marks onboarding as complete, which switches the window to the main window.
Item {
    id: root
    signal finished()

    implicitWidth: 680
    implicitHeight: 560

    EmptyStateView {
        anchors.fill: parent
        title: QT_TRANSLATE_NOOP("Tidvex", "Welcome to Tidvex")
        systemImage: "sparkles"
        tint: Tint.blue
        description: QT_TRANSLATE_NOOP("Tidvex", "Clean junk, uninstall apps and see what fills your disk.")
        actionLabel: QT_TRANSLATE_NOOP("Tidvex", "Get Started")
        action: () => root.finished()
    }
}
