import QtQuick
import Ostrelin.Platform
import Ostrelin.Ui
import Ostrelin.Stage

Rectangle {
    id: root

    required property CobrowserComponent host

    color: movie.visible ? Style.backdrop : Style.background
    clip: true

    EmptyState {
        anchors.fill: parent
        visible: root.host.message !== ""
        iconName: "Globe"
        text: root.host.message
    }

    WebPageView {
        objectName: "iframe"
        anchors.fill: parent
        visible: !root.host.page.empty
        page: root.host.page
        zoomFactor: Ui.densityFactor
        Accessible.name: "The presenter's web page"
    }

    VideoItem {
        id: movie

        objectName: "swfLoader"
        anchors.centerIn: parent
        visible: root.host.movie !== null && root.host.message === ""
        stream: root.host.movie
        Accessible.role: Accessible.Animation
        Accessible.name: "The presenter's movie file"
    }
}
