import QtQml
import Tidvex.Views

// The icon font's family and a symbol's glyph, from the symbol table, for the tray's
// symbol images (drawn in C++ outside any scene).
QtObject {
    property string name
    readonly property string family: Icons.family
    readonly property string glyph: Icons.glyph(name)
}
