pragma ComponentBehavior: Bound

import QtQuick
import Ostrelin.Ui

Item {
    id: root

    required property TabbedViewNavigator host

    TabBar {
        id: tabBar

        objectName: "tabBar"
        width: root.width
        visible: root.host.tabBarVisible
        model: root.host.tabs
        currentIndex: root.host.selectedIndex
        onActivated: index => root.host.selectedIndex = index
    }

    Item {
        anchors.fill: parent
        anchors.topMargin: root.host.tabBarVisible ? tabBar.height : 0
        clip: true

        Repeater {
            model: root.host.tabs

            ComponentHost {
                id: tab

                required property SkinnedComponent item
                readonly property bool selected: tab.item === root.host.selectedContent

                anchors.fill: parent
                visible: tab.selected
                deferred: !tab.selected
                component: tab.item
            }
        }
    }
}
