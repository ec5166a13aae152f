import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// The box of a check box and the ring of a radio button.
Rectangle {
    id: root

    required property T.AbstractButton control
    property real borderSize: 0

    y: Math.round((root.control.height - root.height) / 2)
    implicitWidth: Style.dp(22)
    implicitHeight: Style.dp(22)
    color: Qt.tint(root.control.checked ? Style.accent : Style.surface,
                   Style.feedback(Style.shadow, root.control.down, root.control.enabled && root.control.hovered))
    border.width: root.borderSize > 0 ? root.borderSize : Style.dp(2)
    border.color: root.control.checked ? Qt.darker(Style.accent, 1.12) : Ui.visibleOn(Theme.color_2_1, Style.surface)

    FocusRing {
        visible: root.control.visualFocus
    }
}
