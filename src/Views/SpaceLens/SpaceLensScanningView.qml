import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// While a scan runs: a large spinner, "Scanning…", the byte and item counters, the path
// being sized, and "Stop Scan", centred in all the space there is.
ColumnLayout {
    id: root
    objectName: "scanningScreen"
    property SpaceLensViewModel lens: null
    spacing: 14

    Item { Layout.fillHeight: true }
    Spinner {
        Layout.alignment: Qt.AlignHCenter
        size: 32
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        text: qsTranslate("Tidvex", "Scanning…")
        textFormat: Text.PlainText
        font.pixelSize: 15
        font.bold: true
        color: Theme.primary
    }
    SpaceLensProgressReadout {
        Layout.alignment: Qt.AlignHCenter
        progress: root.lens ? root.lens.progress : null
    }
    SpaceLensPathTicker {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 420
        ticker: root.lens ? root.lens.ticker : null
    }
    BorderedButton {
        objectName: "stopScanButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        text: qsTranslate("Tidvex", "Stop Scan")
        onClicked: root.lens.cancelScan()
    }
    Item { Layout.fillHeight: true }
}
