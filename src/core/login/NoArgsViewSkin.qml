import QtQuick
import QtQuick.Layouts
import Ostrelin.Core
import Ostrelin.Ui

TitledViewSkin {
    id: root

    required property NoArgsView host

    objectName: "noArgsView"
    view: root.host
    title: "Welcome"

    FormPage {
        focus: true

        FormHeading {
            title: "Find your meeting"
            text: "Open the link in your invitation, or type the room's address here."
        }

        FormTextField {
            objectName: "loginUrl"
            Layout.fillWidth: true
            focus: true
            field: root.host.loginUrl
            label: "Room address"
            placeholderText: "www.example.org/room"
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            onAccepted: root.host.fetch()
        }

        FailureLine {
            objectName: "errorLine"
            visible: root.host.showError
            text: "No room was found at this address. Please check it and try again."
        }

        KTButton {
            objectName: "goBtn"
            Layout.fillWidth: true
            enabled: !root.host.fetching
            type: KTButton.Action
            text: "Go"
            onClicked: root.host.fetch()
        }
    }
}
