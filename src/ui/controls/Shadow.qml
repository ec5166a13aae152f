pragma ComponentBehavior: Bound

import QtQuick
import Ostrelin.Ui

// A soft shadow behind its parent. It is built from veils, because shaders do not run on every screen.
Item {
    id: root

    property real radius: Style.largeRadius

    anchors.fill: parent
    z: -2

    Repeater {
        model: 8

        Rectangle {
            id: veil

            required property int index
            readonly property real spread: Style.dp(1.5 * (veil.index + 1))

            x: -veil.spread
            y: -veil.spread + Style.dp(4)
            width: root.width + 2 * veil.spread
            height: root.height + 2 * veil.spread
            radius: root.radius + veil.spread
            color: Style.faded(Style.shadow, 0.028 - 0.0025 * veil.index)
        }
    }
}
