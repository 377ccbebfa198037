import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tidvex.Views

// A modal alert in the middle of the window: the title (13, bold), the message (11) and a
// row of equal buttons; each entry of `buttons` is {text, role}, role "cancel",
// "destructive" (red label) or "default" (the accent fill). Cancel buttons go first (left),
// the others follow in their order. A button closes the alert and reports
// buttonClicked(its index in `buttons`, its role); Escape closes it and reports dismissed().
// Texts are translation keys; an entry may name its button's objectName as `name`.
// It takes the keyboard focus when it opens: the default button has it (else the cancel
// button: Return never confirms a destructive action by itself), Tab moves it between the
// buttons, Return or Space presses the focused one.
T.Popup {
    id: alert
    property string title
    property string message
    property var buttons: [{ text: QT_TRANSLATE_NOOP("Tidvex", "OK"), role: "cancel" }]
    // objectName of the title text.
    property string titleObjectName: "alertTitle"
    // The scheme it is drawn in: the main window's appearance, unless its window follows
    // another (the Settings window follows the desktop).
    property bool dark: Theme.dark

    signal buttonClicked(int index, string role)
    signal dismissed()

    property bool answered: false
    // The control that had the keyboard when the alert opened gets it back when it closes,
    // with its ring if it had one.
    property Item focusBefore: null
    property bool focusBeforeVisual: false
    onAboutToShow: {
        answered = false
        const window = alert.parent ? alert.parent.Window.window : null
        focusBefore = window ? window.activeFocusItem : null
        focusBeforeVisual = focusBefore !== null && focusBefore.visualFocus === true
    }
    onClosed: {
        if (!answered)
            dismissed()
        if (focusBefore && focusBefore.visible && focusBefore.enabled)
            focusBefore.forceActiveFocus(focusBeforeVisual ? Qt.TabFocusReason : Qt.OtherFocusReason)
        focusBefore = null
    }

    // The button at `index` of `buttons`, as if clicked (keyboard and tests).
    function choose(index) {
        answered = true
        close()
        buttonClicked(index, buttons[index].role || "default")
    }

    readonly property var orderedButtons: {
        const out = []
        for (let i = 0; i < buttons.length; ++i)
            if (buttons[i].role === "cancel")
                out.push({ index: i, text: buttons[i].text, role: "cancel", name: buttons[i].name || "" })
        for (let i = 0; i < buttons.length; ++i)
            if (buttons[i].role !== "cancel")
                out.push({ index: i, text: buttons[i].text, role: buttons[i].role || "default", name: buttons[i].name || "" })
        return out
    }
    // The button Return presses when the alert opens: a "default" one, else the cancel one,
    // else the first; never a destructive one while another exists.
    readonly property int defaultPosition: {
        let cancel = -1
        for (let i = 0; i < orderedButtons.length; ++i) {
            if (orderedButtons[i].role === "default")
                return i
            if (orderedButtons[i].role === "cancel" && cancel < 0)
                cancel = i
        }
        return cancel >= 0 ? cancel : 0
    }
    onOpened: {
        const button = buttonRow.itemAt(defaultPosition)
        if (button)
            button.forceActiveFocus(Qt.TabFocusReason)
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    width: 300
    padding: 20
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.18) }

    background: Rectangle {
        radius: 12
        color: Theme.controlBackgroundFor(alert.dark)
        border.width: 0.5
        border.color: Theme.withOpacity(Theme.primaryFor(alert.dark), 0.15)
        SoftShadow {
            z: -1
            anchors.fill: parent
            anchors.margins: -margin
            color: Qt.rgba(0, 0, 0, 0.25)
            blurRadius: 18
            offsetY: 6
            cornerRadius: 12
        }
    }

    contentItem: ColumnLayout {
        spacing: 8
        Text {
            objectName: alert.titleObjectName
            Layout.fillWidth: true
            text: qsTranslate("Tidvex", alert.title)
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.bold: true
            color: Theme.primaryFor(alert.dark)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "alertMessage"
            Layout.fillWidth: true
            visible: text !== ""
            text: qsTranslate("Tidvex", alert.message)
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.primaryFor(alert.dark)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 8
            Repeater {
                id: buttonRow
                model: alert.orderedButtons
                delegate: PushButton {
                    id: button
                    required property var modelData
                    objectName: modelData.name !== "" ? modelData.name : "alertButton:" + modelData.text
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: qsTranslate("Tidvex", modelData.text)
                    font.pixelSize: 13
                    implicitHeight: 26
                    Accessible.name: text
                    onClicked: alert.choose(modelData.index)
                    contentItem: Text {
                        text: button.text
                        textFormat: Text.PlainText
                        font: button.font
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: button.modelData.role === "default" ? "white"
                             : button.modelData.role === "destructive" ? Tint.red : Theme.primaryFor(alert.dark)
                    }
                    background: Rectangle {
                        radius: 6
                        color: button.modelData.role === "default"
                               ? (button.down ? Qt.darker(Theme.named("accent", alert.dark), 1.15) : Theme.named("accent", alert.dark))
                               : (button.down ? Theme.withOpacity(Theme.primaryFor(alert.dark), 0.14) : Theme.withOpacity(Theme.primaryFor(alert.dark), 0.07))
                        border.width: 0.5
                        border.color: Theme.withOpacity(Theme.primaryFor(alert.dark), 0.12)
                        FocusRing { shown: button.visualFocus }
                    }
                }
            }
        }
    }
}
