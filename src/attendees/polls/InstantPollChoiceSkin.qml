import QtQuick
import QtQuick.Layouts
import Ostrelin.Attendees
import Ostrelin.Ui

Item {
    id: root

    required property InstantPollChoiceRenderer host

    objectName: "pollChoice"
    implicitHeight: line.height + (results.visible ? results.height + Style.smallSpacing : 0)

    // The swatch and the text choose, like the box.
    MouseArea {
        anchors.fill: line
        enabled: root.host.votingEnabled
        onClicked: root.host.choose()

        HandCursor {}
    }

    RowLayout {
        id: line

        width: root.width
        spacing: 0

        KTCheckBox {
            objectName: "chkChoice"
            visible: root.host.multipleChoice
            enabled: root.host.votingEnabled
            checked: root.host.selected
            Accessible.name: root.host.text
            onClicked: root.host.choose()
        }

        KTRadioButton {
            objectName: "rdoChoice"
            visible: !root.host.multipleChoice
            enabled: root.host.votingEnabled
            checked: root.host.selected
            Accessible.name: root.host.text
            onClicked: root.host.choose()
        }

        KTText {
            id: txtChoice

            objectName: "txtChoice"
            Layout.fillWidth: true
            Layout.topMargin: Style.tinySpacing
            Layout.bottomMargin: Style.tinySpacing
            text: root.host.text
            editable: root.host.editable
            onChange: root.host.text = txtChoice.text
        }

        VoteMark {
            objectName: "canvasChoiceColor"
            Layout.leftMargin: Style.smallSpacing
            number: root.host.no
            color: root.host.color
        }
    }

    KTProgressBar {
        id: results

        objectName: "pgbResults"
        x: Style.touchSize
        y: line.height
        width: root.width - results.x
        visible: root.host.showingResults
        count: root.host.votes
        total: root.host.totalVotes
        barColor: root.host.color
        barHeight: Style.dp(10)
        fontSize: Style.smallFontSize
    }
}
