pragma ComponentBehavior: Bound

import QtQuick
import Ostrelin.Ui

Item {
    id: root

    required property ViewNavigator host

    Repeater {
        model: root.host.views

        ComponentHost {
            id: page

            required property SkinnedComponent item
            readonly property bool active: page.item === root.host.activeView

            x: Math.round(root.width * (page.active ? root.host.activeOffset : root.host.leavingOffset))
            width: root.width
            height: root.height
            visible: page.active || page.item === root.host.leavingView
            focus: page.active
            component: page.item
        }
    }

    // A second tap during the slide would hit whatever passes under the finger.
    InputShield {
        anchors.fill: parent
        visible: root.host.leavingView !== null
    }
}
