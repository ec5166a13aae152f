import QtQuick
import QtQuick.Layouts
import Ostrelin.Attendees
import Ostrelin.Ui

MobilePopupSkin {
    id: root

    required property PresencePopupManager host

    popup: root.host

    Label {
        objectName: "msg"
        Layout.fillWidth: true
        Layout.topMargin: Style.smallSpacing
        text: "Are you still with us? The presenter would like to know."
        font.pixelSize: root.host.fontSize
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    KTButton {
        objectName: "btnPresent"
        Layout.alignment: Qt.AlignHCenter
        Layout.minimumWidth: Style.dp(140)
        type: KTButton.Action
        text: "OK"
        onClicked: root.host.answer()
    }
}
