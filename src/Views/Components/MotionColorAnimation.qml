import QtQuick

// A colour animation played with one of MotionTokens' entries ({duration, curve}). Colours
// take curves without overshoot (a critically damped spring in place of a bouncy one).
ColorAnimation {
    property var motion: ({ duration: 250, curve: [0, 0, 0.58, 1, 1, 1] })
    duration: motion.duration
    easing.type: Easing.BezierSpline
    easing.bezierCurve: motion.curve
}
