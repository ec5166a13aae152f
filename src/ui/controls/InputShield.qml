import QtQuick

// Keeps every pointer event from what lies under it.
MouseArea {
    acceptedButtons: Qt.AllButtons
    hoverEnabled: true
    onWheel: wheel => wheel.accepted = true
}
