import QtQuick
import Ostrelin.Ui
import Ostrelin.Screen

Rectangle {
    id: root

    required property LiveImageComponent host

    color: root.host.connected ? Style.backdrop : Style.background

    EmptyState {
        objectName: "txtNoProjection"
        anchors.fill: parent
        visible: !root.host.connected
        iconName: "Screen"
        text: "No screen is being shared yet."
    }

    ComponentHost {
        anchors.fill: parent
        visible: root.host.connected && root.host.recastViewer.stream === null
        component: root.host.liveImageViewer
    }

    ComponentHost {
        anchors.fill: parent
        visible: root.host.recastViewer.stream !== null
        component: root.host.recastViewer

        TapHandler {
            onDoubleTapped: root.host.toggleFitToScreen()
        }
    }
}
