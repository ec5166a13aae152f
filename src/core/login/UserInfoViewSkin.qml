import QtQuick
import QtQuick.Layouts
import Ostrelin.Core
import Ostrelin.Ui

TitledViewSkin {
    id: root

    required property UserInfoView host

    objectName: "userInfoView"
    view: root.host
    title: "Your name"

    FormPage {
        focus: true

        CompanyLogo {
            wanted: !root.host.connecting
        }

        FormHeading {
            title: "Who is joining?"
            text: "The others in the room will see this name."
        }

        FormTextField {
            objectName: "txiFirstName"
            Layout.fillWidth: true
            enabled: !root.host.connecting
            focus: true
            field: root.host.txiFirstName
            label: "First name"
            onAccepted: lastName.forceActiveFocus()
        }

        FormTextField {
            id: lastName

            objectName: "txiLastName"
            Layout.fillWidth: true
            enabled: !root.host.connecting
            field: root.host.txiLastName
            label: "Last name"
            onAccepted: root.host.enter()
        }

        BusyLine {
            objectName: "connecting"
            visible: root.host.connecting
            text: "Connecting to the room…"
        }

        KTButton {
            objectName: "btnEnter"
            Layout.fillWidth: true
            visible: !root.host.connecting
            type: KTButton.Action
            text: "Enter the room"
            onClicked: root.host.enter()
        }
    }
}
