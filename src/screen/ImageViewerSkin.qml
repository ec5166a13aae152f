import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui
import Ostrelin.Screen

// The live screen in the middle of the area. At full size it can be dragged.
Flickable {
    id: root

    required property ImageViewerComponent host

    readonly property real fittingScale: Math.min(root.width / Math.max(1, picture.implicitWidth),
                                                  root.height / Math.max(1, picture.implicitHeight))
    readonly property real pictureScale: root.host.fitted ? root.fittingScale : 1

    objectName: "viewerScroller"
    contentWidth: Math.max(root.width, picture.width)
    contentHeight: Math.max(root.height, picture.height)
    interactive: !root.host.fitted
    boundsBehavior: Flickable.StopAtBounds
    pixelAligned: true
    clip: true
    T.ScrollIndicator.horizontal: ScrollIndicator {}
    T.ScrollIndicator.vertical: ScrollIndicator {}

    TapHandler {
        onDoubleTapped: root.host.doubleTapped()
    }

    ScreenItem {
        id: picture

        objectName: "sharedScreen"
        x: Math.round((root.contentWidth - picture.width) / 2)
        y: Math.round((root.contentHeight - picture.height) / 2)
        width: Math.round(picture.implicitWidth * root.pictureScale)
        height: Math.round(picture.implicitHeight * root.pictureScale)
        viewer: root.host
        Accessible.role: Accessible.Graphic
        Accessible.name: "The presenter's screen"
    }
}
