import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tidvex.Views

// The dashboard while a clean runs: the progress card.
CardSurface {
    id: cleaning
    objectName: "cleaningSection"
    required property AppState appState
    required property DashboardViewModel viewModel
    // The hero transition of the first card, run by the dashboard.
    property real entry: 1
    padding: 24
    accent: Tint.orange
    elevation: "raised"
    material: "ultraThin"
    opacity: cleaning.entry
    transform: Translate { y: (1 - cleaning.entry) * 12 }
    CleaningHeroContent {
        objectName: "cleaningHero"
        width: parent.width
        activity: cleaning.appState ? cleaning.appState.cleaning.activity : null
    }
}
