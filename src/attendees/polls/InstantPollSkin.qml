import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Ostrelin.Attendees
import Ostrelin.Ui

MobilePopupSkin {
    id: root

    required property InstantPollPopup host

    popup: root.host
    spacing: Style.tinySpacing

    // A long poll scrolls: shrunk to fit, it could be neither read nor tapped.
    Flickable {
        id: scroller

        implicitHeight: Math.min(column.height, Math.floor(Ui.stageSize.height * 0.88) - Style.dp(120))
        Layout.fillWidth: true
        // The scroll indicator runs in the window's padding.
        Layout.rightMargin: -Style.spacing
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        T.ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: column

            width: scroller.width - Style.spacing
            spacing: Style.smallSpacing

            Label {
                objectName: "txtQuestion"
                width: column.width
                text: root.host.question
                font.pixelSize: Style.largeFontSize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }

            MultiLinesSkin {
                width: column.width
                editor: root.host.multilines
            }
        }
    }

    RowLayout {
        spacing: Style.tinySpacing

        Label {
            objectName: "thankYouNote"
            Layout.fillWidth: true
            visible: root.host.thanking
            text: "Thanks for voting!"
            color: Style.success
            font.weight: Font.Medium
        }

        Label {
            Layout.fillWidth: true
            visible: !root.host.thanking
            text: root.host.votingEnabled ? "Tap to vote." : "Voting is closed."
            color: Style.mutedText
        }

        KTCheckBox {
            objectName: "chkAnonymous"
            readOnly: true
            checked: root.host.anonymous
            text: "Anonymous"
        }
    }
}
