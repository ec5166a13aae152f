import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Ostrelin.Ui

// The product's logo on the action bar, as a button.
T.Button {
    id: root

    objectName: "logo"
    implicitWidth: root.implicitContentWidth + 2 * root.horizontalPadding
    implicitHeight: Style.touchSize
    horizontalPadding: Style.smallSpacing
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.name: "Ostrelin's web site"

    contentItem: RowLayout {
        spacing: Style.smallSpacing

        Icon {
            name: "LogoMark"
            size: Style.dp(26)
        }

        Label {
            text: "Ostrelin"
            color: Style.barText
            font.pixelSize: Style.largeFontSize
            font.weight: Font.DemiBold
        }
    }

    background: Rectangle {
        radius: Style.radius
        color: Style.feedback(Style.barText, root.down || root.visualFocus, root.hovered)
    }

    HandCursor {}
}
