import QtQuick
import Ostrelin.Ui

// The pale logo that stands while the client starts.
Item {
    id: root

    objectName: "splash"
    opacity: 0.3

    Icon {
        anchors.centerIn: parent
        width: Math.min(0.6 * Math.max(root.width, root.height), 0.9 * root.width)
        height: root.height
        name: "Morlindo_NoTag"
    }
}
