import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// A vertical list with a scroll indicator, and a line that stands in its place while it is empty.
ListView {
    id: root

    property alias emptyText: emptyState.text
    property alias emptyIcon: emptyState.iconName

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Accessible.role: Accessible.List
    T.ScrollIndicator.vertical: ScrollIndicator {}

    EmptyState {
        id: emptyState

        parent: root
        anchors.fill: parent
        visible: root.count === 0 && emptyState.text !== ""
    }
}
