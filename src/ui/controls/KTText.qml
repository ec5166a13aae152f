import QtQuick
import Ostrelin.Ui

// A label that becomes a text input, or a text area, when it is made editable. `text` follows what is typed.
Item {
    id: root

    property string text
    property bool editable: false
    property bool useTextArea: false
    property alias font: label.font
    readonly property Item shown: !root.editable ? label : root.useTextArea ? area : input

    // The user has changed the one-line input.
    signal change

    implicitWidth: root.shown.implicitWidth
    implicitHeight: root.shown.implicitHeight

    Label {
        id: label

        anchors.fill: parent
        visible: root.shown === label
        text: root.text
        wrapMode: Text.Wrap
    }

    TextField {
        id: input

        anchors.fill: parent
        visible: root.shown === input
        text: root.text
        font: label.font
        onTextEdited: {
            root.text = input.text;
            root.change();
        }
    }

    TextArea {
        id: area

        anchors.fill: parent
        visible: root.shown === area
        text: root.text
        font: label.font
        onTextChanged: {
            if (area.activeFocus) {
                root.text = area.text;
            }
        }
    }
}
