import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

MobilePopupSkin {
    id: root

    required property BaseMobilePopup host

    objectName: "frame"
    popup: root.host
    initialFocusComponent: input
    controlBar: KTButton { text: "Vote"; type: KTButton.Action }

    Label { Layout.fillWidth: true; text: "Which topic should the next seminar take up?"; wrapMode: Text.Wrap }
    TextField { id: input; objectName: "input"; Layout.fillWidth: true }
}
