pragma ComponentBehavior: Bound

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
    MultiLinesSkin {
        id: choices

        objectName: "pollChoices"
        implicitHeight: Math.min(choices.contentHeight, Math.floor(Ui.stageSize.height * 0.88) - Style.dp(120))
        Layout.fillWidth: true
        // The scroll indicator runs in the window's padding.
        Layout.rightMargin: -Style.spacing
        lineWidth: choices.width - Style.spacing
        editor: root.host.multilines
        T.ScrollIndicator.vertical: ScrollIndicator {}
        header: Label {
            objectName: "txtQuestion"
            width: choices.lineWidth
            bottomPadding: Style.smallSpacing
            text: root.host.question
            font.pixelSize: Style.largeFontSize
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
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
            enabled: false
            checked: root.host.anonymous
            text: "Anonymous"
        }
    }
}
