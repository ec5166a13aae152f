pragma ComponentBehavior: Bound

import QtQuick
import Ostrelin.Ui
import Ostrelin.Stage

// The shown board in the middle of the area, inside its frame and under the laser pointers.
Item {
    id: root

    required property WhiteBoardViewerComponent host

    clip: true

    Binding {
        target: root.host
        property: "viewSize"
        value: Qt.size(root.width, root.height)
        restoreMode: Binding.RestoreNone
    }

    Rectangle {
        anchors.fill: board
        anchors.margins: -root.host.frameThickness
        visible: board.visible && root.host.frameThickness > 0
        color: Style.outline
    }

    // On whole pixels, or the picture would be blurred once more on its way to the window.
    BoardItem {
        id: board

        objectName: "board"
        x: Math.round((root.width - board.width) / 2)
        y: Math.round((root.height - board.height) / 2)
        width: Math.round(root.host.boardSize.width)
        height: Math.round(root.host.boardSize.height)
        visible: root.host.activeBoard !== null
        board: root.host.activeBoard
        Accessible.role: Accessible.Graphic
        Accessible.name: "The presenters' drawing"

        HoverHandler {
            id: hover
        }

        Item {
            x: hover.point.position.x
            y: hover.point.position.y
            height: Style.largeSpacing

            ToolTip {
                id: hint

                text: hover.hovered ? board.hintAt(hover.point.position) : ""
                visible: hint.text !== ""
            }
        }
    }

    Repeater {
        model: root.host.laserPointers

        Icon {
            id: pointer

            required property point position

            objectName: "laserPointer"
            x: Math.round(board.x + pointer.position.x * root.host.boardRatio - root.host.frameThickness / 2)
            y: Math.round(board.y + pointer.position.y * root.host.boardRatio - root.host.frameThickness / 2)
            width: Style.scaledWidth(20)
            height: Style.scaledHeight(20)
            name: "LaserPointer"
        }
    }
}
