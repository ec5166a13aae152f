import QtQuick
import QtQuick.Layouts
import Ostrelin.Attendees
import Ostrelin.Platform
import Ostrelin.Ui

// One user: icon or picture, name and marks on a line, and under it the camera while that is on.
Item {
    id: root

    required property User user
    readonly property real listHeight: root.ListView.view?.height ?? 0
    readonly property bool showsVideo: row.state === UserListRowRenderer.ShowingVideo

    objectName: "userRow"
    width: root.ListView.view?.width ?? 0
    height: row.state === UserListRowRenderer.Hidden ? 0
          : line.height + (root.showsVideo ? videoBox.height + Style.smallSpacing : 0)
    visible: row.state !== UserListRowRenderer.Hidden
    Accessible.role: Accessible.ListItem
    Accessible.name: row.fullname

    UserListRowRenderer {
        id: row

        user: root.user
    }

    RowLayout {
        id: line

        x: Style.spacing
        width: root.width - 2 * Style.spacing
        height: Style.dp(row.state === UserListRowRenderer.ShowingPicture ? 44 : 34)
        spacing: Style.smallSpacing

        PictureView {
            objectName: "userPicture"
            Layout.preferredWidth: Style.dp(row.pictureSide)
            Layout.preferredHeight: Style.dp(row.pictureSide)
            visible: row.state === UserListRowRenderer.ShowingPicture
            image: row.image
            cropped: true
            radius: width / 2
        }

        Icon {
            objectName: "userIcon"
            name: row.userIcon
            size: Style.dp(20)
            tint: row.showsStatus ? Style.clear : row.nameColor
        }

        Label {
            objectName: "fullname"
            Layout.fillWidth: true
            text: row.fullname
            color: row.nameColor
            maximumLineCount: 1
        }

        Icon {
            objectName: "typingMark"
            visible: row.typing
            name: row.typing ? "typingIcon" : ""
            size: Style.dp(18)
            tint: Style.mutedText

            SequentialAnimation on opacity {
                running: row.typing && root.visible && Ui.animated
                loops: Animation.Infinite

                // Steps, not a fade: the window then draws two frames a second and not sixty.
                PropertyAction { value: 1 }
                PauseAnimation { duration: 500 }
                PropertyAction { value: 0.45 }
                PauseAnimation { duration: 500 }
            }
        }

        Waves {
            objectName: "wavesIcon"
            visible: row.speaking
            step: row.wavesStep
        }

        VoteMark {
            objectName: "myVote"
            visible: row.vote > 0
            number: row.vote
            color: row.voteColor
        }
    }

    Rectangle {
        id: videoBox

        objectName: "videoBox"
        x: line.x
        y: line.height
        width: line.width
        // The whole picture fits into the list, however low that is.
        height: Math.round(Math.min(line.width * 9 / 16,
                                    Math.max(Style.touchSize, root.listHeight - line.height - Style.spacing)))
        visible: root.showsVideo
        color: Style.backdrop

        VideoItem {
            objectName: "myVideoDisplay"
            anchors.fill: parent
            stream: row.stream
            keepsProportions: true
            smooth: true
        }
    }
}
