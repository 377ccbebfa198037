import QtQuick
import QtQuick.Layouts
import Tidvex.Views

// The first onboarding page: the program's icon, gently bobbing 4 points up and down every
// 2.4 s (still under reduce motion), the headline and one sentence.
Item {
    id: root
    // The icon's offset: 4 points down at rest, 4 up at the top of the bob.
    readonly property real bobOffset: 4 - 8 * bobLoop.value

    // Centred in the page; spacing only between the elements themselves.
    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        spacing: 26

        StaggeredReveal {
            Layout.alignment: Qt.AlignHCenter
            index: 0
            baseDelay: 0.07
            Item {
                implicitWidth: 120
                implicitHeight: 120
                TidvexAppIcon {
                    objectName: "welcomeIcon"
                    size: 120
                    shadow: true
                    y: Theme.reduceMotion ? 0 : root.bobOffset
                }
            }
        }
        StaggeredReveal {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 420
            index: 1
            baseDelay: 0.07
            ColumnLayout {
                spacing: 12
                // A headline longer than the page (some languages) wraps.
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 560
                    text: qsTranslate("Tidvex", "Reclaim your Mac")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 38
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.primary
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 420
                    text: qsTranslate("Tidvex", "Apple sells you small disks. We help you keep them clean.")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.secondary
                }
            }
        }

    }

    // Drifts one way every 2.4 s while motion is on and the window is in use, in the shared
    // ambient steps rather than on every frame.
    MotionLoop {
        id: bobLoop
        objectName: "bobLoop"
        running: root.visible && Theme.ambientMotion
        reverses: true
        motion: MotionTokens.easeInOut(2.4)
    }
}
