import QtQuick
import Ostrelin.Ui

// One message, with its marker in the margin beside the first line.
Rectangle {
    id: root

    required property string textFlow
    required property bool isNotice
    required property string marker
    required property color background
    required property int textMargin
    property int fontSize

    objectName: "chatRow"
    implicitHeight: Math.ceil(message.implicitHeight)
    color: root.background

    Icon {
        objectName: "chatMarker"
        x: Math.round((message.x - width) / 2)
        y: message.topPadding + Math.round((root.fontSize * 1.25 - height) / 2)
        visible: root.marker !== ""
        name: root.marker
        size: Math.min(Style.smallIconSize, message.x - Style.dp(2))
    }

    HTMLTextComponent {
        id: message

        objectName: "chatText"
        x: Math.min(Style.scaledWidth(root.textMargin), Style.dp(root.textMargin))
        width: root.width - message.x - Style.dp(6)
        topPadding: Style.tinySpacing
        bottomPadding: Style.tinySpacing
        htmlText: root.textFlow
        smileys: true
        preserveWhitespace: !root.isNotice
        backgroundColor: root.background
        font.pixelSize: root.fontSize
    }
}
