pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Ostrelin.Ui

// A few options side by side, of which one is chosen. A tap only raises `activated`: bind `currentIndex`
// to whatever holds the choice.
Item {
    id: root

    // The options' labels.
    property alias model: options.model
    property int currentIndex: -1
    // The colour of the text on whatever lies behind the bar: Style.barText on the action bar.
    property color textColor: Style.text

    signal activated(int index)

    implicitWidth: row.implicitWidth + 2 * Style.dp(3)
    implicitHeight: Style.touchSize
    opacity: root.enabled ? 1 : Style.disabledOpacity

    Rectangle {
        anchors.fill: parent
        radius: Style.radius + Style.dp(2)
        color: Style.faded(root.textColor, 0.1)
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Style.dp(3)
        anchors.rightMargin: Style.dp(3)
        spacing: 0

        Repeater {
            id: options

            // A radio button, so that a screen reader hears which option is chosen. It is exclusive, so a tap on
            // the chosen one leaves it chosen; and `checked` follows the choice wherever it comes from.
            T.RadioButton {
                id: option

                required property int index
                required property string modelData
                readonly property bool current: option.index === root.currentIndex
                readonly property color ink: option.current ? Style.accentText : root.textColor

                Layout.fillWidth: true
                Layout.fillHeight: true
                // Room for the label at its smallest size, so that a narrow bar shrinks it but cuts no letters.
                Layout.minimumWidth: Math.max(Style.touchSize, Math.ceil(natural.advanceWidth * label.minimumPixelSize
                                                                         / label.font.pixelSize) + 2 * label.anchors.margins)
                implicitWidth: Math.ceil(natural.advanceWidth) + 2 * Style.spacing
                topInset: Style.dp(3)
                bottomInset: Style.dp(3)
                hoverEnabled: true
                focusPolicy: Qt.TabFocus
                checked: option.current
                text: option.modelData
                Accessible.name: option.modelData
                onClicked: root.activated(option.index)

                background: Rectangle {
                    radius: Style.radius
                    color: Qt.tint(option.current ? Style.accent : Style.faded(option.ink, 0),
                                   Style.feedback(option.ink, option.down || option.visualFocus, option.hovered))
                    // A theme's accent may be the very colour that the bar stands on.
                    border.width: option.current ? Style.hairline : 0
                    border.color: Qt.tint(Style.accent, Style.faded(option.ink, 0.25))
                }

                TextMetrics {
                    id: natural

                    text: option.text
                    font: label.font
                }

                // On a narrow bar the labels shrink before they lose letters.
                Label {
                    id: label

                    anchors.fill: parent
                    anchors.margins: Style.dp(2)
                    text: option.text
                    color: option.ink
                    font.weight: Font.Medium
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Style.dp(10)
                    horizontalAlignment: Text.AlignHCenter
                }

                HandCursor {}
            }
        }
    }
}
