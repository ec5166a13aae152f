import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// Several lines of plain text in a frame, scrolling when they outgrow it.
FocusScope {
    id: root

    property alias text: area.text
    property alias readOnly: area.readOnly
    property alias font: area.font
    property string label

    implicitWidth: Style.dp(200)
    implicitHeight: Style.dp(96)
    opacity: root.enabled ? 1 : Style.disabledOpacity

    GreyBorderTextInputSkin {
        anchors.fill: parent
        focused: area.activeFocus && !area.readOnly
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: Style.dp(2)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        T.ScrollIndicator.vertical: ScrollIndicator {}

        T.TextArea.flickable: T.TextArea {
            id: area

            implicitHeight: area.contentHeight + area.topPadding + area.bottomPadding
            padding: Style.dp(10)
            focus: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            color: Style.text
            selectionColor: Style.accent
            selectedTextColor: Style.accentText
            selectByMouse: true
            font.family: Style.fontFamily
            font.pixelSize: Style.fontSize
            Accessible.name: root.label
        }
    }
}
