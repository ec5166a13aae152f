pragma ComponentBehavior: Bound

import QtQuick
import Ostrelin.Attendees
import Ostrelin.Ui

// The message list. It stays with the newest row through every change of size, until it is scrolled away.
ScrollList {
    id: root

    required property ChatDisplayAreaComponent host
    readonly property int fontSize: Style.chatFontSizes[root.host.chatFontSize]
    // Plain text for the header.
    property string heading
    property bool following: true

    function keepFollowing() {
        if (root.following) {
            root.host.scrollToBottom();
        }
    }

    objectName: "messagesContainer"
    model: root.host
    currentIndex: -1
    cacheBuffer: 0
    Accessible.name: "Messages"
    onHeightChanged: root.keepFollowing()
    onContentHeightChanged: root.keepFollowing()
    onVisibleChanged: root.host.scrollToBottom()
    onMovementStarted: root.following = false
    onMovementEnded: root.following = root.host.newestFirst ? root.atYBeginning : root.atYEnd
    Component.onCompleted: root.host.scrollToBottom()

    delegate: ChatRowRenderer {
        width: root.width
        fontSize: root.fontSize
    }

    Connections {
        target: root.host

        function onScrollRequested(row: int) {
            // The list is not pulled from under a finger.
            if (!root.dragging) {
                root.following = true;
                root.positionViewAtIndex(row, ListView.End);
            }
        }
    }
}
