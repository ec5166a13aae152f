import QtQuick
import Ostrelin.Attendees
import Ostrelin.Ui

Rectangle {
    id: root

    required property UsersManagerComponent host

    color: Theme.usersBGColor

    UsersListTitleSkin {
        id: title

        objectName: "usersTitle"
        width: root.width
        text: "People (" + root.host.numOfUsers + ")"
    }

    ScrollList {
        objectName: "usersList"
        anchors.fill: parent
        anchors.topMargin: title.height
        topMargin: Style.tinySpacing
        bottomMargin: Style.tinySpacing
        model: root.host.usersData
        Accessible.name: "People in the room"

        delegate: UserListRowSkin {}
    }
}
