import QtQuick
import Tidvex.Views

// An ambient loop played with one of MotionTokens' entries ({duration, curve}), as
// MotionAnimation plays one once.
AmbientLoop {
    property var motion: ({ duration: 1000, curve: [0.42, 0, 0.58, 1, 1, 1] })
    duration: motion.duration
    easing.type: Easing.BezierSpline
    easing.bezierCurve: motion.curve
}
