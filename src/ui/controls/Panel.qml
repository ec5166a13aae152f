pragma ComponentBehavior: Bound

import QtQuick
import Ostrelin.Ui

// A rectangle whose top and bottom corners have radii of their own: one half each of two rectangles.
Item {
    id: root

    property color color: Style.surface
    property color borderColor: Style.outline
    property real borderWidth: 0
    property real topRadius: 0
    property real bottomRadius: 0

    Repeater {
        model: 2

        Item {
            id: half

            required property int index

            // The halves share a row, so that no seam opens when the panel is scaled.
            y: half.index * Math.round(root.height / 2)
            z: -1
            width: root.width
            height: half.index === 0 ? Math.round(root.height / 2) + 1 : root.height - half.y
            clip: true

            Rectangle {
                y: -half.y
                width: root.width
                height: root.height
                radius: half.index === 0 ? root.topRadius : root.bottomRadius
                color: root.color
                border.color: root.borderColor
                border.width: root.borderWidth
            }
        }
    }
}
