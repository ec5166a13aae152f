import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// The first lines of a form: what it is for, and a sentence of help.
ColumnLayout {
    id: root

    property string title
    property string text

    spacing: Style.tinySpacing

    Label {
        Layout.fillWidth: true
        text: root.title
        font.pixelSize: Style.headingFontSize
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
    }

    Label {
        Layout.fillWidth: true
        visible: root.text !== ""
        text: root.text
        color: Style.mutedText
        wrapMode: Text.Wrap
    }
}
