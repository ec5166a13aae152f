import QtQuick
import Ostrelin.Ui

// A poll's choice as its number on its colour: beside the choice, and beside each user who voted for it.
Rectangle {
    id: root

    property int number

    implicitWidth: Style.dp(18)
    implicitHeight: Style.dp(18)
    radius: Style.dp(5)
    border.width: Style.hairline
    border.color: Qt.darker(root.color, 1.15)

    Label {
        anchors.centerIn: parent
        text: root.number
        color: Style.textOn(root.color)
        font.pixelSize: Style.smallFontSize
        font.weight: Font.DemiBold
    }
}
