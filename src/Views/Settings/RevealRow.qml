import QtQuick
import Tidvex.Views

// A form row that enters and leaves by moving in from the top edge while fading, with the
// given motion ({duration, curve}); at once under reduce motion.
SettingsRow {
    id: row
    property bool shown: false
    property var motion: ({ duration: 250, curve: [0, 0, 0.58, 1, 1, 1] })
    // 0 hidden, 1 shown.
    property real progress: shown ? 1 : 0

    visible: progress > 0
    opacity: progress
    clip: true
    height: implicitHeight * progress
    transform: Translate { y: -row.implicitHeight * (1 - row.progress) * 0.5 }

    Behavior on progress {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: row.motion }
    }
}
