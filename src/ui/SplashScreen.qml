import QtQuick
import Ostrelin.Ui

// The pale logo that stands while the client starts. It spans three fifths of the screen's longer side, so
// on an upright phone it is cut off alike at both edges.
Item {
    id: root

    objectName: "splash"
    opacity: 0.3
    clip: true

    Icon {
        anchors.centerIn: parent
        width: 0.6 * Math.max(root.width, root.height)
        height: root.height
        name: "Morlindo_NoTag"
    }
}
