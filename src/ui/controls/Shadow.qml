pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Ostrelin.Ui

// A soft shadow behind its parent. It is built from veils, because shaders do not run on every screen. Each
// veil is the parent's own outline grown by its spread, so that a square corner casts a square shadow.
Item {
    id: root

    property real radius: Style.largeRadius
    // For a frame whose top and bottom corners differ.
    property real topRadius: root.radius
    property real bottomRadius: root.radius

    anchors.fill: parent
    z: -2

    Repeater {
        model: 8

        Shape {
            id: veil

            required property int index
            readonly property real spread: Style.dp(1.5 * (veil.index + 1))
            readonly property real topCorner: root.topRadius + veil.spread
            readonly property real bottomCorner: root.bottomRadius + veil.spread

            x: -veil.spread
            y: -veil.spread + Style.dp(4)
            width: root.width + 2 * veil.spread
            height: root.height + 2 * veil.spread

            ShapePath {
                strokeWidth: -1
                fillColor: Style.faded(Style.shadow, 0.028 - 0.0025 * veil.index)
                startX: veil.topCorner
                startY: 0

                PathLine {
                    x: veil.width - veil.topCorner
                    y: 0
                }

                PathArc {
                    x: veil.width
                    y: veil.topCorner
                    radiusX: veil.topCorner
                    radiusY: veil.topCorner
                }

                PathLine {
                    x: veil.width
                    y: veil.height - veil.bottomCorner
                }

                PathArc {
                    x: veil.width - veil.bottomCorner
                    y: veil.height
                    radiusX: veil.bottomCorner
                    radiusY: veil.bottomCorner
                }

                PathLine {
                    x: veil.bottomCorner
                    y: veil.height
                }

                PathArc {
                    x: 0
                    y: veil.height - veil.bottomCorner
                    radiusX: veil.bottomCorner
                    radiusY: veil.bottomCorner
                }

                PathLine {
                    x: 0
                    y: veil.topCorner
                }

                PathArc {
                    x: veil.topCorner
                    y: 0
                    radiusX: veil.topCorner
                    radiusY: veil.topCorner
                }
            }
        }
    }
}
