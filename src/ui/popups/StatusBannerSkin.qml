import QtQuick
import Ostrelin.Ui

TitlelessWindowSkin {
    id: root

    required property StatusBanner host
    readonly property real margin: Math.round(root.height * 0.2)

    implicitWidth: Math.max(76, Style.scaledWidth(600))
    implicitHeight: Math.max(76, Style.scaledHeight(85))
    color: root.host.warning ? Style.error : Style.frame
    borderColor: Qt.tint(root.color, Style.faded(label.color, 0.25))
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.host.text

    Icon {
        id: symbol

        x: root.margin
        anchors.verticalCenter: parent.verticalCenter
        name: root.host.warning ? "Warning" : "Info"
        size: Math.round(root.height * 0.36)
        tint: label.color
    }

    Label {
        id: label

        anchors.fill: parent
        anchors.margins: root.margin / 2
        anchors.leftMargin: symbol.width + 2 * root.margin
        anchors.rightMargin: root.margin
        text: root.host.text
        color: Style.textOn(root.color)
        font.pixelSize: Style.scaledHeight(18)
        font.weight: Font.Medium
        fontSizeMode: Text.Fit
        minimumPixelSize: Style.dp(9)
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
    }
}
