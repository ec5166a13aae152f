import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// A radio button sized for a finger.
T.RadioButton {
    id: root

    property real borderSize: 0

    implicitWidth: Math.max(Style.touchSize, Math.ceil(root.implicitContentWidth) + root.leftPadding)
    implicitHeight: Math.max(Style.touchSize, root.implicitContentHeight)
    leftPadding: Style.dp(36)
    opacity: root.enabled ? 1 : Style.disabledOpacity
    hoverEnabled: true
    Accessible.name: root.text

    indicator: ChoiceMark {
        control: root
        radius: root.implicitIndicatorWidth / 2
        borderSize: root.borderSize

        Rectangle {
            anchors.fill: parent
            anchors.margins: Style.dp(7)
            radius: root.implicitIndicatorWidth / 2
            visible: root.checked
            color: Style.accentText
        }
    }

    contentItem: Label {
        text: root.text
        wrapMode: Text.Wrap
    }

    HandCursor {}
}
