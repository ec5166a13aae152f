pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// The skin of a named alert window.
KTTitleWindowSkin {
    id: root

    required property KTAlert host
    readonly property color textColor: Ui.readableOn(Style.text, root.backgroundColor)

    implicitHeight: Math.max(Style.dp(root.host.leastHeight), root.naturalHeight)
    popup: root.host
    title: root.host.title
    headerHeight: Style.dp(35)
    backgroundColor: root.host.backgroundColor
    borderColor: root.host.borderColor
    onCloseRequested: root.host.closeMe()
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Escape) {
            event.accepted = true;
            root.host.closeMe();
        }
    }

    controlBar: [
        Repeater {
            model: root.host.functionButtons

            KTButton {
                id: functionButton

                required property int index
                required property var modelData

                Layout.fillWidth: true
                type: functionButton.index === 0 ? KTButton.Action : KTButton.Simple
                text: functionButton.modelData.label
                iconName: functionButton.modelData.icon
                enabled: functionButton.modelData.enabled
                onClicked: root.host.clickFunctionButton(functionButton.index)
            }
        },
        KTButton {
            objectName: "buttonCancel"
            Layout.fillWidth: true
            text: root.host.cancelLabel
            onClicked: root.host.closeMe()
        }
    ]

    RowLayout {
        spacing: Style.largeSpacing

        Icon {
            visible: root.host.image !== ""
            name: root.host.image
            size: Style.largeIconSize
        }

        Label {
            objectName: "textMessage"
            Layout.fillWidth: true
            text: root.host.message
            color: root.textColor
            wrapMode: Text.Wrap
        }
    }

    KTCheckBox {
        id: dontShow

        objectName: "dontShow"
        Layout.fillWidth: true
        visible: root.host.offersDontShow
        text: root.host.offersDontShow ? Ui.text("messages", "NPM_NOSHOW") : ""
        textColor: root.textColor
        onToggled: root.host.setDontShow(dontShow.checked)
    }
}
