import QtQuick
import Tidvex.Views

// Horizontal bars of junk categories, top to bottom in list order (`bars`:
// [{category: raw value, size: bytes}]). The scale runs to 1.28 x the largest size (at
// least 1 byte), so each bar's byte text fits after it. 34 points per bar, at least 120.
// Bars grow from the axis when the chart appears (spring 0.8 / 0.85; at once under reduce
// motion). With `selectAction` a click anywhere on a row's height calls it with the
// category of the first bar whose shown name matches that row.
Item {
    id: root
    property var bars: []
    property var selectAction: null

    property real reveal: 0
    readonly property int count: bars.length
    readonly property real scaleTop: ChartMath.barScaleTop(bars.map(b => b.size))
    readonly property real rowHeight: count > 0 ? height / count : height
    readonly property real labelWidth: {
        let w = 0
        for (let i = 0; i < labelRepeater.count; ++i) {
            const item = labelRepeater.itemAt(i)
            if (item)
                w = Math.max(w, item.implicitWidth)
        }
        return w
    }
    readonly property real plotX: labelWidth > 0 ? labelWidth + 8 : 0
    readonly property real plotWidth: Math.max(0, width - plotX)

    function displayName(category) { return qsTranslate("Tidvex", category) }

    implicitWidth: 360
    implicitHeight: ChartMath.barChartHeight(count)

    Behavior on reveal {
        enabled: !Theme.reduceMotion
        MotionAnimation { motion: MotionTokens.spring(0.8, 0.85) }
    }
    Component.onCompleted: reveal = 1

    Repeater {
        id: labelRepeater
        model: root.count
        delegate: Text {
            required property int index
            width: root.labelWidth
            y: root.rowHeight * index + (root.rowHeight - height) / 2
            horizontalAlignment: Text.AlignRight
            text: root.displayName(root.bars[index].category)
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.secondary
        }
    }
    Repeater {
        model: root.count
        delegate: Item {
            id: row
            required property int index
            readonly property var bar: root.bars[index]
            readonly property color barColor: Theme.named(ChartMath.categoryColorName(bar.category), Theme.dark)
            x: root.plotX
            y: root.rowHeight * index
            width: root.plotWidth
            height: root.rowHeight

            GradientShape {
                id: barShape
                anchors.verticalCenter: parent.verticalCenter
                height: Math.min(20, row.height * 0.62)
                width: Math.max(0, root.plotWidth * row.bar.size * root.reveal / root.scaleTop)
                cornerRadius: 5
                colors: [Qt.lighter(row.barColor, 1.12), row.barColor]
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                x: barShape.width + 4
                text: ChartMath.fileBytes(row.bar.size)
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: Theme.secondary
                opacity: Math.max(0, Math.min(1, root.reveal))
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: typeof root.selectAction === "function"
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: mouse => {
            const row = ChartMath.barRowAt(mouse.y, root.height, root.count)
            if (row < 0)
                return
            const name = root.displayName(root.bars[row].category)
            for (let i = 0; i < root.bars.length; ++i) {
                if (root.displayName(root.bars[i].category) === name) {
                    root.selectAction(root.bars[i].category)
                    return
                }
            }
        }
    }
}
