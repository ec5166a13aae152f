import QtQuick
import QtQuick.Layouts
import Ostrelin.Stage
import Ostrelin.Ui

Item {
    id: root

    required property Curtain host

    Rectangle {
        id: panel

        // From 0, hidden above the stage, to 1.
        property real drop: 0
        readonly property color ink: Style.textOn(Style.backdrop)

        objectName: "curtain"
        y: Math.round(root.height * (panel.drop - 1))
        width: root.width
        height: root.height
        visible: panel.drop > 0
        color: Style.backdrop
        Accessible.role: Accessible.Pane
        Accessible.name: "Curtain"
        states: State {
            name: "down"
            when: root.host.panelVisible

            PropertyChanges {
                panel.drop: 1
            }
        }
        // It falls at once, so that nothing shows that the presenter means to hide, and only rises slowly.
        // A transition is chosen by where the curtain goes, so it cannot lag one change behind.
        transitions: Transition {
            from: "down"
            enabled: Ui.animated

            NumberAnimation {
                property: "drop"
                duration: 4 * Style.fadeDuration
                easing.type: Easing.InOutCubic
            }
        }

        InputShield {
            anchors.fill: parent
        }

        Image {
            anchors.fill: parent
            source: panel.visible ? Ui.imageUrl("CurtainBackground", Style.clear) : ""
        }

        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(panel.width - 2 * Style.largeSpacing, Style.dp(560))
            spacing: Style.spacing

            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: "LogoMark"
                size: Style.dp(56)
            }

            Label {
                Layout.fillWidth: true
                text: "Please stand by"
                color: Style.faded(panel.ink, 0.7)
                horizontalAlignment: Text.AlignHCenter
            }

            HTMLTextComponent {
                objectName: "curtainText"
                Layout.fillWidth: true
                htmlText: root.host.curtainText
                backgroundColor: Style.backdrop
                color: panel.ink
                font.pixelSize: panel.width < Style.formWidth ? Style.largeFontSize : Style.headingFontSize
                horizontalAlignment: Text.AlignHCenter
            }

            KTCheckBox {
                id: noMusicCheckbox

                objectName: "noMusicCheckbox"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: parent.width
                visible: root.host.allowsMute
                text: "No music"
                textColor: panel.ink
                checked: root.host.noMusic
                onToggled: root.host.setNoMusic(noMusicCheckbox.checked)
            }
        }
    }
}
