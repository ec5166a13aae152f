pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ostrelin.Attendees
import Ostrelin.Ui

Column {
    id: root

    required property MultiLinesComponent editor

    Repeater {
        model: root.editor

        // Buttons with labels need the width, and stand under their cell.
        GridLayout {
            id: line

            required property int index
            required property SkinnedComponent cell
            required property bool showsAdd
            required property bool showsRemove
            required property bool showsUp

            width: root.width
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
}
