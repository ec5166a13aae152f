import QtQuick
import Ostrelin.Ui

// A window's title bar, with the area that drags the window and the close button.
Panel {
    id: root

    property string title
    property bool closeButtonVisible: true

    signal closeRequested
    // Where on the stage the bar's top left corner has been dragged to.
    signal draggedTo(point position)

    color: Style.bar

    Divider {
        anchors.bottom: parent.bottom
        width: root.width
    }

    MouseArea {
        id: moveArea

        property point offset

        objectName: "moveArea"
        anchors.fill: parent
        onPressed: mouse => {
            const pointer = moveArea.mapToItem(null, mouse.x, mouse.y);
            const corner = moveArea.mapToItem(null, 0, 0);
            moveArea.offset = Qt.point(pointer.x - corner.x, pointer.y - corner.y);
        }
        onPositionChanged: mouse => {
            const pointer = moveArea.mapToItem(null, mouse.x, mouse.y);
            root.draggedTo(Qt.point(pointer.x - moveArea.offset.x, pointer.y - moveArea.offset.y));
        }
    }

    Label {
        anchors.fill: parent
        leftPadding: Style.largeSpacing
        rightPadding: root.closeButtonVisible ? closeButton.width + Style.smallSpacing : Style.largeSpacing
        text: root.title
        color: Style.barText
        font.weight: Font.DemiBold
    }

    KTImage {
        id: closeButton

        objectName: "closeButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.rightMargin: Style.tinySpacing
        topInset: Style.dp(6)
        bottomInset: Style.dp(6)
        leftInset: Style.dp(6)
        rightInset: Style.dp(6)
        visible: root.closeButtonVisible
        focusPolicy: Qt.NoFocus
        source: "Close"
        iconSize: Style.dp(18)
        text: "Close"
        onClicked: root.closeRequested()
    }
}
