import QtQuick
import Ostrelin.Ui
import Ostrelin.Stage

Rectangle {
    id: root

    required property WhiteBoardComponent host

    color: Style.background

    EmptyState {
        objectName: "emptyWhiteBoard"
        anchors.fill: parent
        visible: root.host.viewer.activeBoard === null
        iconName: "Pen"
        text: "Nothing has been drawn yet."
    }

    ComponentHost {
        anchors.fill: parent
        component: root.host.viewer
    }
}
