import QtQuick
import QtQuick.Templates as T

// A push button that Return and Enter press while it has the focus, as Space does: the base
// of the app's button types.
T.Button {
    id: control
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
}
