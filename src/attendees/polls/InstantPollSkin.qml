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
        title: root.host.question

        // Not bound: a view cannot make its header from a bound component.
        header: Label {
            id: question

            readonly property MultiLinesSkin list: question.ListView.view as MultiLinesSkin

            objectName: "txtQuestion"
            width: question.list?.lineWidth ?? 0
            bottomPadding: Style.smallSpacing
            text: question.list?.title ?? ""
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
            readOnly: true
            checked: root.host.anonymous
            text: "Anonymous"
        }
    }
}
