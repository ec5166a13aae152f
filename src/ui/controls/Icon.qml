import QtQuick
import Ostrelin.Ui

// A packaged picture, drawn sharp at the item's size. With a tint, every pixel takes that colour.
Item {
    id: root

    property string name
    property color tint: Style.clear
    property real size: Style.iconSize

    implicitWidth: root.size
    implicitHeight: root.size

    Image {
        anchors.centerIn: parent
        source: root.name !== "" && root.width >= 1 && root.height >= 1 ? Ui.imageUrl(root.name, root.tint) : ""
        sourceSize.width: root.width
        sourceSize.height: root.height
    }
}
