import QtQuick
import Ostrelin.Core
import Ostrelin.Platform
import Ostrelin.Ui

TitledViewSkin {
    id: root

    required property EndRoomView host

    objectName: "endRoomView"
    view: root.host
    title: "Goodbye"
    color: Style.surface

    Item {
        id: header

        width: root.width
        height: Math.max(message.height, exitButton.height) + 2 * Style.largeSpacing

        HTMLTextComponent {
            id: message

            objectName: "endMessage"
            anchors.verticalCenter: parent.verticalCenter
            x: Style.largeSpacing
            width: exitButton.x - 2 * Style.largeSpacing
            htmlText: root.host.message
            font.pixelSize: Style.largeFontSize
        }

        KTButton {
            id: exitButton

            objectName: "btnExit"
            anchors.verticalCenter: parent.verticalCenter
            x: header.width - exitButton.width - Style.largeSpacing
            type: KTButton.Action
            text: "Exit"
            onClicked: root.host.exitApp()
        }

        Divider {
            anchors.bottom: parent.bottom
            width: header.width
        }
    }

    WebPageView {
        objectName: "endPage"
        anchors.fill: parent
        anchors.topMargin: header.height
        page: root.host.endPage
        zoomFactor: Ui.densityFactor
        Accessible.name: "The room's end page"
    }
}
