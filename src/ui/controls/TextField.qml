import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// One line of text input.
T.TextField {
    id: root

    property bool invalid: false

    implicitWidth: Style.dp(200)
    implicitHeight: Math.max(Style.touchSize, Math.ceil(root.contentHeight) + 2 * Style.smallSpacing)
    leftPadding: Style.spacing
    rightPadding: Style.spacing
    verticalAlignment: TextInput.AlignVCenter
    opacity: root.enabled ? 1 : Style.disabledOpacity
    color: Style.text
    selectionColor: Style.accent
    selectedTextColor: Style.accentText
    selectByMouse: true
    font.family: Style.fontFamily
    font.pixelSize: Style.fontSize
    Accessible.name: root.placeholderText

    background: GreyBorderTextInputSkin {
        focused: root.activeFocus
        invalid: root.invalid
    }

    Label {
        anchors.fill: parent
        leftPadding: root.leftPadding
        rightPadding: root.rightPadding
        visible: root.length === 0 && root.preeditText === ""
        text: root.placeholderText
        font: root.font
        color: Style.mutedText
        Accessible.ignored: true
    }
}
