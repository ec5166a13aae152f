import QtQuick
import Ostrelin.Attendees
import Ostrelin.Ui

FocusScope {
    id: root

    required property ChatManagerComponent host

    onActiveFocusChanged: root.host.setFocused(root.activeFocus)

    // Stands where the tabs would, unless the messages need the room.
    UsersListTitleSkin {
        id: title

        width: root.width
        visible: !root.host.myTabNavigator.tabBarVisible && root.height >= Style.dp(240)
        text: "Chat"
    }

    ComponentHost {
        anchors.fill: parent
        anchors.topMargin: title.visible ? title.height : 0
        component: root.host.myTabNavigator
    }

    Divider {
        width: root.width
    }
}
