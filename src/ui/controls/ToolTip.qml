import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// A word of explanation under its parent, after the pointer has rested there.
T.ToolTip {
    id: root

    x: root.parent ? Math.round((root.parent.width - root.width) / 2) : 0
    y: root.parent ? root.parent.height + Style.tinySpacing : 0
    implicitWidth: Math.ceil(root.contentWidth) + root.leftPadding + root.rightPadding
    implicitHeight: Math.ceil(root.contentHeight) + root.topPadding + root.bottomPadding
    margins: Style.tinySpacing
    padding: Style.smallSpacing
    delay: 700

    contentItem: Label {
        text: root.text
        color: Style.textOn(Style.backdrop)
        font.pixelSize: Style.smallFontSize
    }

    background: Rectangle {
        radius: Style.radius
        color: Style.backdrop
    }
}
