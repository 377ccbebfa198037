import QtQuick
import Tidvex.Views

// One bubble of the map, from a row of BubbleMapModel: a circle filled top to bottom with
// the model's gradient, an inner border, a soft shadow, and, when the model says it fits,
// a white label of a lock (unreadable folders), the name and the size. The "Other" bubble
// is a flat grey circle with "Other" and the remainder's size. Under the pointer a child
// bubble grows by 5 % and its border and shadow strengthen (snappy spring; under reduce
// motion it does not grow and the colours change at once).
Item {
    id: bubble
    required property int index
    required property string name
    required property string sizeText
    required property string toolTip
    required property bool isOther
    required property bool isAccessDenied
    required property bool hovering
    required property bool showsLabel
    required property real centerX
    required property real centerY
    required property real radius
    required property color fillTop
    required property color fillBottom
    required property color borderColor
    required property real borderWidth
    required property color shadowColor
    required property real shadowBlur
    required property color hoverBorderColor
    required property color hoverShadowColor
    required property real hoverShadowBlur
    required property real titleFontSize
    required property real detailFontSize
    required property real lockFontSize
    required property real labelMaxWidth

    signal pressAction()

    objectName: isOther ? "otherBubble" : "bubble:" + name
    x: centerX - radius
    y: centerY - radius
    width: 2 * radius
    height: 2 * radius
    z: hovering ? 1 : 0

    Accessible.role: isOther ? Accessible.StaticText : Accessible.Button
    Accessible.name: name
    Accessible.description: sizeText
    Accessible.onPressAction: bubble.pressAction()

    // 0 with the pointer away, 1 under it.
    property real hoverLevel: hovering ? 1 : 0
    Behavior on hoverLevel {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: MotionTokens.snappy }
    }
    scale: hovering && !Theme.reduceMotion ? 1.05 : 1
    Behavior on scale {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: MotionTokens.snappy }
    }

    function mix(a, b, t) {
        return Qt.rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t)
    }
    readonly property color shownBorder: mix(borderColor, hoverBorderColor, hoverLevel)

    SoftShadow {
        objectName: "shadow"
        visible: !bubble.isOther
        anchors.fill: parent
        anchors.margins: -margin
        color: bubble.mix(bubble.shadowColor, bubble.hoverShadowColor, bubble.hoverLevel)
        blurRadius: bubble.shadowBlur + (bubble.hoverShadowBlur - bubble.shadowBlur) * bubble.hoverLevel
        offsetY: 2
        cornerRadius: bubble.radius
    }
    GradientShape {
        objectName: "circle"
        anchors.fill: parent
        cornerRadius: bubble.radius
        colors: [bubble.fillTop, bubble.fillBottom]
        start: Qt.point(0.5, 0)
        end: Qt.point(0.5, 1)
        borderColor: bubble.shownBorder
        borderWidth: bubble.borderWidth
    }

    Column {
        id: label
        objectName: "label"
        visible: bubble.showsLabel
        anchors.centerIn: parent
        spacing: 1
        readonly property real textWidth: Math.max(0, bubble.labelMaxWidth - 12)

        Symbol {
            objectName: "lock"
            visible: !bubble.isOther && bubble.isAccessDenied
            anchors.horizontalCenter: parent.horizontalCenter
            name: "lock.fill"
            size: bubble.lockFontSize
            color: Qt.rgba(1, 1, 1, 0.9)
        }
        Text {
            id: title
            objectName: "title"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(Math.ceil(titleMetrics.advanceWidth) + 1, label.textWidth)
            TextMetrics {
                id: titleMetrics
                font: title.font
                text: bubble.name
            }
            text: bubble.name
            textFormat: Text.PlainText
            font.pixelSize: Math.max(1, bubble.titleFontSize)
            font.weight: Font.DemiBold
            color: bubble.isOther ? Theme.primary : "white"
            maximumLineCount: 1
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            id: detail
            objectName: "detail"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(Math.ceil(detailMetrics.advanceWidth) + 1, label.textWidth)
            TextMetrics {
                id: detailMetrics
                font: detail.font
                text: bubble.sizeText
            }
            text: bubble.sizeText
            textFormat: Text.PlainText
            font.pixelSize: Math.max(1, bubble.detailFontSize)
            color: bubble.isOther ? Theme.secondary : "white"
            opacity: bubble.isOther ? 1 : 0.85
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
