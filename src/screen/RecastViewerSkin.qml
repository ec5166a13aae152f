import QtQuick
import Ostrelin.Platform
import Ostrelin.Ui
import Ostrelin.Screen

// A recorded share in the middle of the area, made smaller where it must be, and never larger.
Item {
    id: root

    required property RecastViewer host

    VideoItem {
        id: picture

        objectName: "recordedScreen"
        x: Math.round((root.width - picture.width * picture.scale) / 2)
        y: Math.round((root.height - picture.height * picture.scale) / 2)
        width: root.host.pictureSize.width
        height: root.host.pictureSize.height
        scale: Math.min(root.width / Math.max(1, picture.width), root.height / Math.max(1, picture.height), 1)
        transformOrigin: Item.TopLeft
        stream: root.host.stream
        smooth: true
        clip: true
        Accessible.role: Accessible.Graphic
        Accessible.name: "The presenter's screen"

        // Its size is in the recorded screen's pixels, like its position.
        Image {
            objectName: "recordedCursor"
            x: root.host.cursorPosition.x
            y: root.host.cursorPosition.y
            width: 11
            height: 19
            fillMode: Image.PreserveAspectCrop
            horizontalAlignment: Image.AlignLeft
            visible: root.host.showsCursor
            source: Ui.imageUrl("CursorOrange", Style.clear)
        }
    }
}
