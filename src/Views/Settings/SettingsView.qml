import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// The Settings window's content: a toolbar of four tabs (symbol over label) and the chosen
// tab below. A tab is built afresh each time it is chosen, so its view state starts over;
// its stored settings are always read from the defaults.
Rectangle {
    id: root
    property AppState appState
    property int currentIndex: 0
    readonly property var tabs: [
        { key: "general", title: QT_TRANSLATE_NOOP("Tidvex", "General"), symbol: "gear" },
        { key: "cleaning", title: QT_TRANSLATE_NOOP("Tidvex", "Cleaning"), symbol: "trash" },
        { key: "schedule", title: QT_TRANSLATE_NOOP("Tidvex", "Schedule"), symbol: "clock" },
        { key: "about", title: QT_TRANSLATE_NOOP("Tidvex", "About"), symbol: "info.circle" }
    ]
    readonly property string currentTitle: qsTranslate("Tidvex", tabs[currentIndex].title)
    readonly property Item currentTab: tabLoader.item

    implicitWidth: 480
    implicitHeight: 430
    color: SettingsThemeViewModel.windowBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 62
            color: SettingsThemeViewModel.dark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(0, 0, 0, 0.025)

            Row {
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    model: root.tabs
                    delegate: Rectangle {
                        id: tab
                        required property var modelData
                        required property int index
                        readonly property bool selected: root.currentIndex === index
                        objectName: modelData.key + "Tab"
                        // At least 72 wide, wider for a longer title so neighbours never touch.
                        width: Math.max(72, label.implicitWidth + 14)
                        height: 50
                        radius: 6
                        color: selected ? Theme.withOpacity(SettingsThemeViewModel.primary, 0.08) : "transparent"
                        Accessible.role: Accessible.PageTab
                        Accessible.name: label.text
                        Accessible.selected: selected

                        Column {
                            anchors.centerIn: parent
                            spacing: 2
                            Symbol {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: tab.modelData.symbol
                                size: 22
                                color: tab.selected ? SettingsThemeViewModel.accent : SettingsThemeViewModel.secondary
                            }
                            Text {
                                id: label
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTranslate("Tidvex", tab.modelData.title)
                                color: tab.selected ? SettingsThemeViewModel.accent : SettingsThemeViewModel.secondary
                                font.pixelSize: 11
                                textFormat: Text.PlainText
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.currentIndex = tab.index
                        }
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 0.5
                color: SettingsThemeViewModel.separator
            }
        }

        Loader {
            id: tabLoader
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: [general, cleaning, schedule, about][root.currentIndex]
        }
    }

    Component { id: general; GeneralSettingsView {} }
    Component { id: cleaning; CleaningSettingsView { appState: root.appState } }
    Component { id: schedule; ScheduleSettingsView { appState: root.appState } }
    Component { id: about; AboutSettingsView {} }
}
