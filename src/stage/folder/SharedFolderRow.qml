import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// A document's file-type icon and its name. Only the name opens it, so a screen reader hears of the name alone.
Item {
    id: root

    required property int index
    required property string name
    required property string icon

    signal documentClicked
    signal iconClicked

    implicitHeight: Style.dp(44)

    Rectangle {
        anchors.fill: parent
        color: Style.feedback(Style.text, fullname.down || fullname.visualFocus, fullname.hovered)
    }

    KTImage {
        id: imgIcon

        objectName: "imgIcon"
        width: imgIcon.iconSize + 2 * Style.spacing
        height: root.height
        focusPolicy: Qt.NoFocus
        source: root.icon
        iconSize: Style.dp(26)
        ground: Style.surface
        text: root.name
        Accessible.ignored: true
        onClicked: root.iconClicked()
    }

    T.Button {
        id: fullname

        objectName: "fullname"
        x: imgIcon.width
        width: root.width - imgIcon.width
        height: root.height
        rightPadding: Style.spacing
        hoverEnabled: true
        focusPolicy: Qt.TabFocus
        text: root.name
        Accessible.name: root.name
        onClicked: root.documentClicked()

        // The end of a name tells the kind of file.
        contentItem: Label {
            text: root.name
            elide: Text.ElideMiddle
            maximumLineCount: 1
            Accessible.ignored: true
        }

        HandCursor {}
    }
}
