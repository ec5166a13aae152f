pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrelin.Attendees
import Ostrelin.Ui

// Lays out only the lines in sight, so that any number of them can scroll.
ListView {
    id: root

    required property MultiLinesComponent editor
    property real lineWidth: root.width
    // For a header to show above the lines.
    property string title

    implicitHeight: root.contentHeight
    model: root.editor
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    // Buttons with labels need the width, and stand under their cell.
    delegate: GridLayout {
        id: line

        required property int index
        required property SkinnedComponent cell
        required property bool showsAdd
        required property bool showsRemove
        required property bool showsUp

        width: root.lineWidth
        columns: root.editor?.addLineText ? 1 : 2

        ComponentHost {
            Layout.fillWidth: true
            component: line.cell
        }

        RowLayout {
            visible: line.showsAdd || line.showsRemove || line.showsUp

            LineButton {
                objectName: "bAdd"
                visible: line.showsAdd
                iconName: "Plus"
                text: root.editor?.addLineText ?? ""
                Accessible.name: "Add a line"
                onClicked: root.editor.addLine()
            }

            LineButton {
                objectName: "bRem"
                visible: line.showsRemove
                iconName: "Remove"
                text: root.editor?.removeLineText ?? ""
                Accessible.name: "Remove the line"
                onClicked: root.editor.requestRemoval(line.index)
            }

            LineButton {
                objectName: "bUp"
                visible: line.showsUp
                iconName: "Up"
                text: root.editor?.upText ?? ""
                Accessible.name: "Move the line up"
                onClicked: root.editor.moveUp(line.index)
            }
        }
    }
}
