import QtQuick
import QtQuick.Layouts
import Ostrelin.Attendees
import Ostrelin.Ui

// What every chat box looks like: its messages above the entry line and the send button.
Rectangle {
    id: root

    required property ChatBoxComponent box
    property string prompt
    property string disabledPrompt
    property alias emptyText: messages.emptyText
    property alias emptyIcon: messages.emptyIcon
    property alias heading: messages.heading

    color: Style.surface

    ChatDisplayAreaSkin {
        id: messages

        anchors.fill: parent
        anchors.bottomMargin: entryBar.height
        host: root.box.chatDisplayBox

        // Not in the list's own file: a view cannot make its header from a bound component.
        header: Rectangle {
            id: header

            readonly property ChatDisplayAreaSkin list: header.ListView.view as ChatDisplayAreaSkin

            width: header.list?.width ?? 0
            height: heading.text !== "" ? Math.ceil(heading.contentHeight) + 2 * heading.padding : 0
            color: Style.faded(Style.accent, 0.1)

            Label {
                id: heading

                width: header.width
                padding: Style.smallSpacing
                text: header.list?.heading ?? ""
                wrapMode: Text.Wrap
                font.pixelSize: header.list?.fontSize ?? Style.fontSize
                font.weight: Font.Medium
            }
        }
    }

    Rectangle {
        id: entryBar

        anchors.bottom: parent.bottom
        width: root.width
        height: entry.implicitHeight + 2 * Style.tinySpacing
        color: Theme.chatBGColor

        Divider {
            width: parent.width
        }

        RowLayout {
            anchors.fill: parent
            anchors.margins: Style.tinySpacing
            spacing: Style.tinySpacing
            enabled: root.box.entryEnabled

            TextField {
                id: entry

                objectName: "messageBox"
                Layout.fillWidth: true
                leftPadding: Style.smallSpacing
                rightPadding: Style.smallSpacing
                text: root.box.entryText
                placeholderText: !entry.enabled ? root.disabledPrompt : root.box.showsPrompt ? root.prompt : ""
                font.pixelSize: messages.fontSize
                EnterKey.type: Qt.EnterKeySend
                Accessible.name: root.prompt
                onTextChanged: root.box.entryText = entry.text
                // A soft keyboard edits the text without any key event.
                onTextEdited: root.box.notifyTyping()
                onAccepted: root.box.sendMessage()
                Keys.onReleased: event => {
                    if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) {
                        root.box.notifyTyping();
                    }
                }
            }

            // In a narrow column the line needs the room, and the keyboard has a send key of its own.
            KTImage {
                id: sendButton

                objectName: "btnSend"
                visible: root.width >= Style.dp(160)
                enabled: entry.displayText.trim() !== ""
                source: "Send"
                text: "Send"
                tint: sendButton.enabled ? Style.accentText : Style.mutedText
                hoverTint: sendButton.tint
                onClicked: root.box.sendMessage()

                Rectangle {
                    anchors.fill: parent
                    z: -2
                    visible: sendButton.enabled
                    radius: Style.radius
                    color: Style.accent
                }
            }
        }
    }

    Connections {
        target: root.box

        function onFocusRequested() {
            entry.forceActiveFocus();
        }
    }
}
