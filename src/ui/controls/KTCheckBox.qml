import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// A check box sized for a finger. `toggled` is raised only when the user changes it.
T.CheckBox {
    id: root

    // "left" or "right" of the box.
    property string labelPlacement: "right"
    property color textColor: Style.text
    property real borderSize: 0
    // Shows a setting that the user cannot change: disabled, but drawn in full, for it is there to be read.
    property bool readOnly: false
    readonly property bool labelOnLeft: root.labelPlacement === "left"

    implicitWidth: Math.max(Style.touchSize, Math.ceil(root.implicitContentWidth) + Style.dp(36))
    implicitHeight: Math.max(Style.touchSize, root.implicitContentHeight)
    leftPadding: root.labelOnLeft ? 0 : Style.dp(36)
    rightPadding: root.labelOnLeft ? Style.dp(36) : 0
    enabled: !root.readOnly
    opacity: root.enabled || root.readOnly ? 1 : Style.disabledOpacity
    hoverEnabled: true
    font.family: Style.fontFamily
    font.pixelSize: Style.fontSize
    Accessible.name: root.text
    Accessible.readOnly: root.readOnly

    indicator: ChoiceMark {
        x: root.labelOnLeft ? root.width - root.implicitIndicatorWidth : 0
        control: root
        radius: Style.dp(5)
        borderSize: root.borderSize

        Icon {
            anchors.centerIn: parent
            visible: root.checked
            name: "Check"
            size: Style.smallIconSize
            tint: Style.accentText
        }
    }

    contentItem: Label {
        text: root.text
        font: root.font
        color: root.textColor
        wrapMode: Text.Wrap
    }

    HandCursor {}
}
