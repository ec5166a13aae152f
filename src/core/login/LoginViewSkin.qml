import QtQuick
import QtQuick.Layouts
import Ostrelin.Core
import Ostrelin.Platform
import Ostrelin.Ui

TitledViewSkin {
    id: root

    required property LoginView host
    readonly property bool connecting: root.host.state === LoginView.Connecting
    readonly property bool showsForm: root.host.state === LoginView.Default || root.host.state === LoginView.LoginFailed
    readonly property bool checking: root.host.state === LoginView.CheckingSSO && !root.host.canEnter

    objectName: "loginView"
    view: root.host
    title: "Log in"

    FormPage {
        focus: true

        CompanyLogo {
            wanted: !root.connecting
        }

        FormHeading {
            title: "Join the meeting"
        }

        FormTextField {
            objectName: "txiEmail"
            Layout.fillWidth: true
            visible: root.showsForm
            focus: true
            field: root.host.txiEmail
            label: "E-mail"
            placeholderText: "you@example.org"
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            onAccepted: root.host.enterRoom()
        }

        FormTextField {
            objectName: "txiPhone"
            Layout.fillWidth: true
            visible: root.showsForm && root.host.asksPhone
            field: root.host.txiPhone
            label: "Phone"
            inputMethodHints: Qt.ImhDialableCharactersOnly
            onAccepted: root.host.enterRoom()
        }

        FormTextField {
            objectName: "txiPassword"
            Layout.fillWidth: true
            visible: root.showsForm && root.host.asksPassword
            field: root.host.txiPassword
            label: "Password"
            echoMode: TextInput.Password
            onAccepted: root.host.enterRoom()
        }

        BusyLine {
            objectName: root.connecting ? "connecting" : "verifySSOCredentials"
            visible: root.connecting || root.checking
            text: root.connecting ? "Connecting to the room…" : "Checking your sign-on…"
        }

        FailureLine {
            objectName: "lblLoginMessage"
            visible: root.host.failure !== ""
            text: root.host.failure
        }

        RowLayout {
            spacing: Style.spacing

            KTButton {
                objectName: "btnExit"
                Layout.fillWidth: !enterButton.visible
                text: "Exit"
                onClicked: root.host.exitApp()
            }

            KTButton {
                id: enterButton

                objectName: "btnEnterRoom"
                Layout.fillWidth: true
                visible: root.showsForm || root.host.canEnter
                enabled: root.host.canEnter
                type: KTButton.Action
                text: "Enter the room"
                onClicked: root.host.enterRoom()
            }
        }

        WebPageView {
            objectName: "noticePage"
            Layout.fillWidth: true
            Layout.preferredHeight: Style.dp(84)
            visible: root.host.failure === "" && !root.connecting
            page: root.host.noticePage
            zoomFactor: Ui.densityFactor
            Accessible.name: "Notice from the service"
        }
    }
}
