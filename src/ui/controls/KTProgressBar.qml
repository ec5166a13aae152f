import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// The result of one choice of a poll: a bar, the percentage and the count it came from.
RowLayout {
    id: root

    property int count: 0
    property int total: 0
    // With one decimal at most. Follows the count and the total until it is set on its own.
    property real percentValue: root.shareOf(root.count, root.total)
    property color barColor: Style.accent
    property color borderColor: Style.outline
    property color color: Style.text
    property real barWidth: Style.dp(200)
    property real barHeight: Style.dp(30)
    property int fontSize: Style.dp(10)

    function shareOf(count: int, total: int): real {
        return total === 0 ? 0 : Math.round(count / total * 1000) / 10;
    }

    function setProgress(count: int, total: int) {
        root.count = count;
        root.total = total;
        root.percentValue = Qt.binding(() => root.shareOf(root.count, root.total));
    }

    spacing: Style.smallSpacing
    Accessible.role: Accessible.ProgressBar
    Accessible.name: progressLabel.text

    Rectangle {
        id: borderRect

        Layout.fillWidth: true
        implicitWidth: root.barWidth
        implicitHeight: root.barHeight
        radius: Math.min(Style.dp(6), root.barHeight / 2)
        color: Style.background
        border.color: root.borderColor
        border.width: Style.hairline

        Rectangle {
            objectName: "fillRect"
            width: Math.round(borderRect.width * Math.max(0, Math.min(root.percentValue, 100)) / 100)
            height: borderRect.height
            radius: borderRect.radius
            color: root.barColor
        }
    }

    // The labels keep a least width, so that the bars of a poll end in one line.
    Label {
        id: progressLabel

        Layout.minimumWidth: 3.3 * root.fontSize
        text: root.percentValue + "%"
        color: root.color
        font.pixelSize: root.fontSize
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignRight
    }

    Label {
        Layout.minimumWidth: 2.8 * root.fontSize
        text: "(" + root.count + ")"
        color: root.color
        font.pixelSize: root.fontSize
    }
}
