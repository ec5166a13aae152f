pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Ostrelin.Attendees
import Ostrelin.Ui

// Fills the stage, of which the banner takes only the top.
Item {
    id: root

    required property AnnouncementWindow host
    readonly property color ink: Style.textOn(root.host.backgroundColor)

    Rectangle {
        id: banner

        objectName: "announcementWindow"
        anchors.horizontalCenter: parent.horizontalCenter
        // Below the stage's tabs, which stay within reach.
        y: Style.touchSize + Style.smallSpacing
        width: Math.round(root.width * 0.95)
        height: root.host.readsWhole ? root.height - banner.y - Style.smallSpacing
                                     : Math.min(Math.max(scroller.contentHeight, close.height) + 2 * banner.border.width
                                                + (readWhole.visible ? readWhole.height : 0),
                                                root.height - banner.y - Style.smallSpacing)
        visible: root.host.shown
        color: root.host.backgroundColor
        radius: Style.radius
        border.width: Style.dp(2)
        border.color: Qt.tint(banner.color, Style.faded(root.ink, 0.25))
        Accessible.role: Accessible.AlertMessage
        Accessible.name: "Announcement"

        InputShield {}

        Flickable {
            id: scroller

            anchors.fill: parent
            anchors.margins: banner.border.width
            anchors.rightMargin: close.width
            visible: !root.host.readsWhole
            anchors.bottomMargin: banner.border.width + (readWhole.visible ? readWhole.height : 0)
            contentHeight: Math.ceil(message.implicitHeight)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            T.ScrollIndicator.vertical: ScrollIndicator {}

            HTMLTextComponent {
                id: message

                objectName: "theAnnouncementMessage"
                width: scroller.width
                padding: Style.dp(10)
                leftPadding: Style.spacing
                rightPadding: 0
                htmlText: root.host.text
                preserveWhitespace: true
                backgroundColor: banner.color
                font.pixelSize: root.host.fontSize
            }

        }

        // Below the start of the text, without scrolling to it.
        KTButton {
            id: readWhole

            objectName: "btnReadWholeAnnouncement"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: banner.border.width
            anchors.leftMargin: Style.spacing
            visible: root.host.isCut && !root.host.readsWhole
            text: "Read it all"
            onClicked: root.host.readWhole()
        }

        // The whole announcement, of which only the pieces in sight are laid out.
        ListView {
            id: whole

            objectName: "wholeAnnouncement"
            anchors.fill: parent
            anchors.margins: banner.border.width
            anchors.rightMargin: close.width
            visible: root.host.readsWhole
            model: root.host.pieces
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            T.ScrollIndicator.vertical: ScrollIndicator {}

            delegate: HTMLTextComponent {
                id: piece

                required property string display

                objectName: "announcementPiece"
                width: whole.width
                leftPadding: Style.spacing
                htmlText: piece.display
                preserveWhitespace: true
                backgroundColor: banner.color
                font.pixelSize: root.host.fontSize
            }
        }

        KTImage {
            id: close

            objectName: "btnCloseAnnouncement"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: banner.border.width
            source: "Close"
            text: "Close the announcement"
            tint: root.ink
            hoverTint: root.ink
            onClicked: root.host.shown = false
        }
    }
}
