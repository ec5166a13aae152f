import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// A button that is one picture in its own colours and looks the same in every state. `text` names it
// for screen readers.
T.Button {
    id: root

    property string source
    property real iconSize: Style.iconSize

    implicitWidth: Math.max(Style.touchSize, root.iconSize)
    implicitHeight: Math.max(Style.touchSize, root.iconSize)
    Accessible.name: root.text

    Icon {
        anchors.centerIn: parent
        name: root.source
        size: root.iconSize
    }

    HandCursor {}
}
