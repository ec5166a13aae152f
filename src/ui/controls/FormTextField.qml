import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// A labelled text input that shows a FormField, with the validator's message under it.
FocusScope {
    id: root

    required property FormField field
    property string label
    property alias placeholderText: input.placeholderText
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints

    signal accepted

    implicitWidth: input.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        width: root.width
        spacing: Style.dp(6)

        Label {
            Layout.fillWidth: true
            visible: root.label !== ""
            text: root.label
            font.weight: Font.Medium
        }

        TextField {
            id: input

            Layout.fillWidth: true
            focus: true
            text: root.field.text
            invalid: root.field.errorString !== ""
            Accessible.name: root.label
            Accessible.description: root.field.errorString
            onTextEdited: root.field.text = input.text
            onAccepted: root.accepted()
        }

        Label {
            Layout.fillWidth: true
            visible: input.invalid
            text: root.field.errorString
            color: Style.error
            font.pixelSize: Style.smallFontSize
            wrapMode: Text.Wrap
        }
    }
}
