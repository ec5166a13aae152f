import QtQuick
import Ostrelin.Ui

// A quiet line in the middle of an area that has nothing to show yet, under a symbol if there is room.
Item {
    id: root

    property string text
    property string iconName
    property color color: Style.mutedText

    Column {
        anchors.centerIn: parent
        width: root.width - 2 * Style.largeSpacing
        spacing: Style.spacing

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.iconName !== "" && root.height >= Style.dp(130)
            name: root.iconName
            size: Style.largeIconSize
            tint: Style.faded(root.color, 0.55)
        }

        Label {
            width: parent.width
            text: root.text
            color: root.color
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
