pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrelin.Media
import Ostrelin.Platform
import Ostrelin.Ui

// The movie window, in the middle of the area that this item fills.
Item {
    id: root

    required property VideoPlayer player
    // A video that would push the frame out of the area is drawn smaller.
    readonly property real fit: Math.max(0, Math.min(1,
        (root.width - root.player.frameSize.width) / root.player.videoSize.width,
        (root.height - root.player.frameSize.height) / root.player.videoSize.height))

    NoCloseButtonTitleWindowSkin {
        id: frame

        objectName: "videoWindow"
        anchors.centerIn: parent
        width: Math.max(Math.min(root.player.minimumWidth, root.width), videoContainer.width + root.player.frameSize.width)
        height: videoContainer.height + root.player.frameSize.height
        // A web view loads only while it is visible, so the window is merely transparent until the video plays.
        visible: root.player.shown || root.player.showsOutsideVideo
        opacity: root.player.shown ? 1 : 0
        title: root.player.title
        headerHeight: root.player.frameSize.height - frame.inset
        backgroundColor: Style.backdrop
        cornerRadius: Style.radius
        padding: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: videoContainer

                objectName: "videoContainer"
                anchors.centerIn: parent
                width: Math.round(root.player.videoSize.width * root.fit)
                height: Math.round(root.player.videoSize.height * root.fit)
                clip: true

                VideoItem {
                    anchors.fill: parent
                    stream: root.player.tarvosaMovie
                }

                WebPageView {
                    anchors.fill: parent
                    visible: root.player.showsOutsideVideo
                    page: root.player.webPage
                    zoomFactor: Ui.densityFactor
                }

                Rectangle {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.margins: Style.smallSpacing
                    width: pausedLabel.implicitWidth + 2 * Style.spacing
                    height: pausedLabel.implicitHeight + 2 * Style.tinySpacing
                    radius: height / 2
                    visible: root.player.paused && root.player.tarvosaMovie !== null
                    color: Style.faded(Style.backdrop, 0.75)

                    Label {
                        id: pausedLabel

                        anchors.centerIn: parent
                        text: "Paused"
                        color: Style.textOn(Style.backdrop)
                        font.pixelSize: Style.smallFontSize
                    }
                }

                Repeater {
                    model: root.player.pointers

                    Icon {
                        id: pointer

                        required property point position

                        objectName: "moviePointer"
                        x: videoContainer.width * pointer.position.x
                        y: videoContainer.height * pointer.position.y
                        opacity: 0.75
                        name: "CursorBlue"
                    }
                }
            }
        }
    }
}
