import QtQuick
import Ostrelin.Media
import Ostrelin.Platform
import Ostrelin.Ui

Rectangle {
    id: root

    required property MoviePlayerComponent host
    readonly property size toolSize: Qt.size(root.width, root.height)

    objectName: "myMoviePlayer"
    color: root.host.movieShowing ? Style.backdrop : Style.background
    onToolSizeChanged: root.host.onResize(root.toolSize)
    Component.onCompleted: root.host.onResize(root.toolSize)

    EmptyState {
        anchors.fill: parent
        visible: !root.host.movieShowing
        iconName: "MovieIcon"
        text: "No movie is playing."
    }

    Spinner {
        objectName: "movieSpinner"
        anchors.centerIn: parent
        visible: root.host.movieShowing && !root.host.player.shown && !surface.hasPicture
        color: Style.textOn(Style.backdrop)
    }

    VideoPlayerSkin {
        anchors.fill: parent
        player: root.host.player
    }

    VideoItem {
        id: surface

        objectName: "videoSurface"
        x: root.host.viewport.x
        y: root.host.viewport.y
        width: root.host.viewport.width
        height: root.host.viewport.height
        visible: root.host.surfaceStream !== null
        stream: root.host.surfaceStream
    }
}
