pragma ComponentBehavior: Bound

import QtQuick
import Ostrelin.Ui
import Ostrelin.Stage

// Lies over the room view's whole content, with the panel in its top right corner.
Item {
    id: root

    required property SharedFolderComponent host

    visible: root.host.shown

    // A press beside the panel puts it away and still reaches what it was meant for.
    MouseArea {
        anchors.fill: parent
        onPressed: mouse => {
            mouse.accepted = false;
            root.host.hide();
        }
    }

    Card {
        id: panel

        readonly property real listHeight: fileList.count > 0 ? fileList.contentHeight : Style.dp(72)

        objectName: "sharedFolder"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 1
        width: Math.min(Style.dp(320), root.width - 2 * panel.anchors.margins)
        height: Math.min(title.height + panel.listHeight + Style.smallSpacing, root.height - Style.spacing)
        border.width: 2

        Shadow {}

        InputShield {
            anchors.fill: parent
            onClicked: root.host.hide()
        }

        Label {
            id: title

            x: Style.largeSpacing
            height: Style.touchSize
            text: "Shared documents"
            font.weight: Font.DemiBold
        }

        Divider {
            anchors.bottom: title.bottom
            width: panel.width
        }

        ScrollList {
            id: fileList

            objectName: "fileList"
            anchors.fill: parent
            anchors.margins: panel.border.width
            anchors.topMargin: title.height
            anchors.bottomMargin: Style.smallSpacing
            interactive: fileList.contentHeight > fileList.height
            model: root.host.sfList
            emptyText: "No documents have been shared yet."
            Accessible.name: title.text

            delegate: SharedFolderRow {
                id: row

                width: fileList.width
                onDocumentClicked: root.host.handleClick(row.index)
                onIconClicked: root.host.hide()
            }
        }
    }
}
