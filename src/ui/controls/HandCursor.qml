import QtQuick

// Shows the hand over its parent, on devices that have a pointer.
HoverHandler {
    cursorShape: Qt.PointingHandCursor
}
