import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Tidvex.Views

// A modal alert over the window: a bold title, an optional message and one row of buttons.
// Each button is {text, role}: role "cancel" (Escape picks it), "destructive" (red) or
// "default". `buttonClicked(role)` reports the choice; the alert closes itself first.
// It draws on an opaque panel and takes the keyboard focus when it opens: the default
// button has it (else the cancel button, so Return never removes by itself), Tab moves it
// between the buttons, Return or Space presses the focused one.
T.Popup {
    id: root
    property string title
    property string message
    property var buttons: [{ text: QT_TRANSLATE_NOOP("Tidvex", "OK"), role: "cancel" }]
    signal buttonClicked(string role)

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: 300
    padding: 20
    // A template popup has no size of its own: without this the panel has no height and the
    // text and buttons are drawn straight over the screen.
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    closePolicy: T.Popup.CloseOnEscape

    function choose(role) {
        close()
        buttonClicked(role)
    }
    onClosed: if (!chosen) buttonClicked("cancel")
    property bool chosen: false
    onAboutToShow: chosen = false
    readonly property int defaultPosition: {
        let cancel = -1
        for (let i = 0; i < buttons.length; ++i) {
            if (buttons[i].role === "default")
                return i
            if (buttons[i].role === "cancel" && cancel < 0)
                cancel = i
        }
        return cancel >= 0 ? cancel : 0
    }
    onOpened: {
        const button = buttonRow.itemAt(defaultPosition)
        if (button)
            button.forceActiveFocus(Qt.TabFocusReason)
    }

    T.Overlay.modal: Rectangle { color: Theme.withOpacity("black", 0.25) }

    background: Rectangle {
        radius: 12
        color: Theme.controlBackground
        border.width: 0.5
        border.color: Theme.withOpacity(Theme.primary, 0.15)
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
        spacing: 10
        Text {
            objectName: "alertTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.bold: true
            color: Theme.primary
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "alertMessage"
            Layout.fillWidth: true
            visible: root.message !== ""
            text: root.message
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.primary
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            spacing: 8
            Repeater {
                id: buttonRow
                model: root.buttons
                delegate: Basic.Button {
                    id: button
                    required property var modelData
                    objectName: "alertButton_" + modelData.role
                    Layout.fillWidth: true
                    text: qsTranslate("Tidvex", modelData.text)
                    font.pixelSize: 13
                    contentItem: Text {
                        text: parent.text
                        font: parent.font
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        color: modelData.role === "destructive" ? Theme.systemRed : Theme.primary
                    }
                    background: Rectangle {
                        implicitHeight: 26
                        radius: 6
                        color: parent.down ? Theme.withOpacity(Theme.primary, 0.16) : Theme.withOpacity(Theme.primary, 0.08)
                        FocusRing { shown: button.visualFocus }
                    }
                    onClicked: { root.chosen = true; root.choose(modelData.role) }
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                }
            }
        }
    }
}
