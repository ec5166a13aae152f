import QtQuick
import Ostrelin.Ui

// The frame of a text input: a rounded grey outline that takes colour with the focus or an error.
Rectangle {
    id: root

    property bool focused: false
    property bool invalid: false
    // In units of 160 dpi.
    property real borderWeight: root.focused ? 2 : 1
    property real cornerRadius: 8

    color: root.enabled ? Style.surface : Style.background
    radius: Math.floor(root.cornerRadius * Ui.densityFactor)
    border.width: Math.floor(root.borderWeight * Ui.densityFactor)
    border.color: root.invalid ? Style.error : root.focused ? Style.strongAccent : Style.outline
}
