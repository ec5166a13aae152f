import QtQuick
import QtQuick.Layouts
import Ostrelin.Core
import Ostrelin.Ui

TitledViewSkin {
    id: root

    required property AboutView host

    objectName: "aboutView"
    view: root.host
    title: "Settings"

    navigationContent: KTImage {
        objectName: "btnBack"
        source: "Back"
        toolTip: "Back"
        onClicked: root.host.backRequested()
    }

    FormPage {
        maximumWidth: Style.dp(560)
        spacing: Style.spacing

        FormHeading {
            title: "Ostrelin"
            text: "Version " + root.host.version
        }

        HTMLTextComponent {
            objectName: "aboutText"
            Layout.fillWidth: true
            htmlText: root.host.aboutText
        }

        Divider {
            Layout.fillWidth: true
        }

        Label {
            text: "Chat text size"
            font.weight: Font.Medium
        }

        ButtonBar {
            objectName: "chatSizeSelector"
            Layout.fillWidth: true
            model: ["Small", "Medium", "Large"]
            currentIndex: root.host.chatFontSize
            Accessible.name: "Chat text size"
            onActivated: index => root.host.chatFontSize = index
        }

        KTCheckBox {
            id: audioNotif

            objectName: "audioNotif"
            Layout.fillWidth: true
            text: "Play notification sounds"
            checked: root.host.audioNotifications
            onToggled: root.host.audioNotifications = audioNotif.checked
        }

        KTCheckBox {
            id: showLogsChk

            objectName: "showLogsChk"
            Layout.fillWidth: true
            text: "Show the diagnostic log"
        }

        TextArea {
            objectName: "log"
            Layout.fillWidth: true
            Layout.preferredHeight: Style.dp(200)
            visible: showLogsChk.checked
            readOnly: true
            label: "Diagnostic log"
            font.pixelSize: Style.smallFontSize
            text: showLogsChk.checked ? root.host.logText : ""
        }
    }
}
