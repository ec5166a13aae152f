import QtQuick
import QtQuick.Layouts
import Ostrelin.Attendees
import Ostrelin.Ui

Rectangle {
    id: root

    required property QnAChatsContainer host
    readonly property bool started: root.host.nbQuestions > 0
    readonly property bool narrow: root.width < Style.dp(160)

    color: Style.surface

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Style.smallSpacing, Style.dp(280))
        visible: !root.started
        spacing: Style.spacing

        Label {
            Layout.fillWidth: true
            text: root.host.maxQuestions < 1 ? "No questions are being taken."
                : root.host.maxQuestions === 1 ? "You may ask one question."
                : "You may ask up to " + root.host.maxQuestions + " questions."
            color: Style.mutedText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        KTButton {
            objectName: "newQBtn"
            Layout.alignment: Qt.AlignHCenter
            type: KTButton.Action
            enabled: root.host.canAddQuestion
            text: root.narrow ? "Ask" : "Ask a question"
            onClicked: root.host.addNewQuestion()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: root.started
        spacing: 0

        // In a narrow column the button for a new question takes a row of its own, so that every button
        // keeps the size of a finger.
        GridLayout {
            columns: root.narrow ? 3 : 4
            rowSpacing: 0
            columnSpacing: 0

            KTImage {
                objectName: "prevQBtn"
                enabled: root.host.currentlyShowingQNo > 1
                source: "Previous"
                text: "Previous question"
                onClicked: root.host.showPrevious()
            }

            Label {
                objectName: "questionCounter"
                Layout.fillWidth: true
                text: (root.width >= Style.dp(280) ? "Question " : "") + root.host.currentlyShowingQNo
                      + (root.narrow ? "/" : " of ") + root.host.nbQuestions
                horizontalAlignment: Text.AlignHCenter
                font.weight: Font.Medium
            }

            KTImage {
                objectName: "nextQBtn"
                enabled: root.host.currentlyShowingQNo < root.host.nbQuestions
                source: "Next"
                text: "Next question"
                onClicked: root.host.showNext()
            }

            KTImage {
                objectName: "newQBtn"
                Layout.columnSpan: root.narrow ? 3 : 1
                Layout.fillWidth: root.narrow
                enabled: root.host.canAddQuestion
                source: "Plus"
                text: "New question"
                tint: Style.strongAccent
                onClicked: root.host.addNewQuestion()
            }
        }

        Divider {
            Layout.fillWidth: true
        }

        ComponentHost {
            Layout.fillWidth: true
            Layout.fillHeight: true
            component: root.host.myTabNavigator
        }
    }
}
