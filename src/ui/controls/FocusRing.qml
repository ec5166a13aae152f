import QtQuick
import Ostrelin.Ui

// Marks its parent as the control that the keyboard has reached.
Rectangle {
    anchors.fill: parent
    anchors.margins: -Style.dp(3)
    radius: Style.radius + Style.dp(3)
    color: Style.clear
    border.color: Style.link
    border.width: Style.dp(2)
}
