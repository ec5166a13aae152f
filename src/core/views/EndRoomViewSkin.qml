import QtQuick
import QtQuick.Layouts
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

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.margins: Style.largeSpacing
            spacing: Style.largeSpacing

            HTMLTextComponent {
                objectName: "endMessage"
                Layout.fillWidth: true
                htmlText: root.host.message
                font.pixelSize: Style.largeFontSize
            }

            KTButton {
                objectName: "btnExit"
                type: KTButton.Action
                text: "Exit"
                onClicked: root.host.exitApp()
            }
        }

        Divider {
            Layout.fillWidth: true
        }

        WebPageView {
            objectName: "endPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            page: root.host.endPage
            Accessible.name: "The room's end page"
        }
    }
}
