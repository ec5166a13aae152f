import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// The skin of the plain message popup.
KTTitleWindowSkin {
    id: root

    required property AlertMsg host

    popup: root.host
    title: root.host.title
    onCloseRequested: root.host.closeMe()

    controlBar: KTButton {
        type: KTButton.Action
        text: "OK"
        focus: true
        onClicked: root.host.closeMe()
    }

    Label {
        Layout.fillWidth: true
        text: root.host.message
        wrapMode: Text.Wrap
    }
}
