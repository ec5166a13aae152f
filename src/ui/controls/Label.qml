import QtQuick
import Ostrelin.Ui

// Plain text. Whatever it is given is shown character by character, never as markup.
Text {
    id: root

    textFormat: Text.PlainText
    color: Style.text
    font.family: Style.fontFamily
    font.pixelSize: Style.fontSize
    elide: root.wrapMode === Text.NoWrap ? Text.ElideRight : Text.ElideNone
    verticalAlignment: Text.AlignVCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
}
