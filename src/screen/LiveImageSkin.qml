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

    ImageViewerSkin {
        anchors.fill: parent
        visible: root.host.connected && root.host.recastViewer.stream === null
        viewer: root.host.liveImageViewer
    }

    RecastViewerSkin {
        anchors.fill: parent
        visible: root.host.recastViewer.stream !== null
        viewer: root.host.recastViewer
    }

    // On top, so that it sees the taps that the picture takes for dragging.
    Item {
        anchors.fill: parent

        TapHandler {
            onDoubleTapped: root.host.toggleFitToScreen()
        }
    }
}
