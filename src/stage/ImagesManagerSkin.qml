import QtQuick
import Ostrelin.Stage
import Ostrelin.Ui

Rectangle {
    id: root

    required property ImagesManagerComponent host

    color: Theme.imagesBGColor
    clip: true

    ComponentHost {
        objectName: "stageTabs"
        anchors.fill: parent
        component: root.host.myTabNavigator
    }

    // Its skin places the announcement itself, and takes no input elsewhere.
    ComponentHost {
        anchors.fill: parent
        component: root.host.announcementWindow
    }

    ComponentHost {
        anchors.fill: parent
        component: root.host.myCurtain
    }
}
