import QtQuick
import Tidvex.Views

// The Settings window's content as the window shows it, for the gallery's pictures.
SettingsView {
}
