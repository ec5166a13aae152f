import QtQuick
import Ostrelin.Ui

// The title box over a list.
Panel {
    id: root

    property alias text: label.text

    implicitHeight: Style.dp(32)
    color: Style.header
    topRadius: 2

    Label {
        id: label

        anchors.fill: parent
        leftPadding: Style.spacing
        rightPadding: Style.spacing
        color: Style.headerText
        font.pixelSize: Style.dp(13)
        font.weight: Font.DemiBold
    }

    Divider {
        anchors.bottom: parent.bottom
        width: root.width
    }
}
