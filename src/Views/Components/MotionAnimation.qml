import QtQuick

// A number animation played with one of MotionTokens' entries ({duration, curve}).
NumberAnimation {
    property var motion: ({ duration: 250, curve: [0, 0, 0.58, 1, 1, 1] })
    duration: motion.duration
    easing.type: Easing.BezierSpline
    easing.bezierCurve: motion.curve
}
