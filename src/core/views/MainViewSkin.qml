import QtQuick
import QtQuick.Layouts
import Ostrelin.Core
import Ostrelin.Ui

ViewSkin {
    id: root

    required property MainView host
    readonly property RoomLayout layout: root.host.layout

    objectName: "mainView"

    titleContent: ViewTitleComponent {
        anchors.fill: parent
        mainV: root.host
    }

    actionContent: [
        Spinner {
            objectName: "bi"
            Layout.rightMargin: Style.tinySpacing
            visible: root.host.connecting
            size: Style.dp(26)
            color: Style.barText
        },
        KTImage {
            objectName: "btnDocuments"
            enabled: root.host.sharedFolder !== null
            source: "Documents"
            toolTip: "Documents"
            onClicked: root.host.toggleSharedFolder()
        },
        KTImage {
            objectName: "btnAbout"
            source: "Setting"
            toolTip: "Settings"
            onClicked: root.host.openAbout()
        },
        KTImage {
            objectName: "btnExitRoom"
            enabled: root.host.canExit
            source: "Exit"
            toolTip: "Leave the room"
            onClicked: root.host.exitRoom()
        }
    ]

    Item {
        id: area

        anchors.fill: parent
        anchors.bottomMargin: Ui.keyboardHeight

        Rectangle {
            id: leftContainer

            objectName: "leftContainer"
            width: Math.min(Math.round(root.layout.leftContainerWidth), area.width)
            height: area.height
            visible: leftContainer.width > 0
            color: Style.surface

            ComponentHost {
                id: users

                objectName: "usersManager"
                width: leftContainer.width
                height: Math.round(area.height * root.layout.usersShare)
                visible: users.height > 0
                component: root.host.usersManager
            }
        }

        Item {
            id: mainContainer

            objectName: "mainContainer"
            x: leftContainer.width
            width: area.width - leftContainer.width
            height: area.height

            ComponentHost {
                objectName: "imagesManager"
                anchors.fill: parent
                visible: root.layout.showsStage
                deferred: !root.layout.showsStage
                component: root.host.imagesManager
            }
        }

        // One host for both places, so that the chat keeps its focus and its position when it moves.
        ComponentHost {
            id: chat

            readonly property Item place: root.layout.showsStage ? leftContainer : mainContainer

            objectName: "chatManager"
            x: chat.place.x
            y: root.layout.showsStage ? users.height : 0
            width: chat.place.width
            height: Math.min(Math.ceil(area.height * root.layout.chatShare), area.height - chat.y)
            visible: root.layout.chatVisible && chat.width > 0 && chat.height > 0
            component: root.host.chatManager
        }

        Rectangle {
            x: leftContainer.width - Style.hairline
            width: Style.hairline
            height: area.height
            visible: leftContainer.visible
            color: Style.divider
        }

        ComponentHost {
            anchors.fill: parent
            component: root.host.sharedFolder
        }
    }
}
