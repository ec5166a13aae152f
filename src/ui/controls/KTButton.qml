import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Ostrelin.Ui

// The standard text button. An action button carries the theme's accent and is for the one thing that a
// screen is there for; a simple one is quiet; a divider has no ground until it is touched.
T.Button {
    id: root

    enum Type { Simple, Action, Divider, FixedColor }

    property int type: KTButton.Simple
    // The ground of a FixedColor button.
    property color backgroundColor: Style.surface
    property bool borderVisible: false
    property real cornerRadius: Style.radius
    property string iconName

    readonly property color fillColor: [Qt.tint(Theme.color_3_1, Style.faded(Theme.color_2_0, 0.12)), Style.accent,
        Style.faded(Style.surface, 0), root.backgroundColor][root.type]
    readonly property color textColor: root.type === KTButton.Divider ? Style.strongAccent
                                                                      : Style.textOn(root.fillColor)

    implicitWidth: Math.max(Style.dp(80), Math.ceil(row.implicitWidth) + 2 * root.horizontalPadding)
    implicitHeight: Style.buttonHeight
    horizontalPadding: Style.largeSpacing
    opacity: root.enabled ? 1 : Style.disabledOpacity
    hoverEnabled: true
    font.family: Style.fontFamily
    font.pixelSize: Style.fontSize
    font.weight: Font.DemiBold
    Accessible.name: root.text

    background: Rectangle {
        radius: root.cornerRadius
        color: Qt.tint(root.fillColor, Style.feedback(root.textColor, root.down, root.enabled && root.hovered))
        border.width: root.borderVisible || root.type === KTButton.FixedColor ? Style.hairline : 0
        border.color: root.down || root.hovered ? Theme.color_2_0 : Theme.color_2_1

        FocusRing {
            visible: root.visualFocus
        }
    }

    RowLayout {
        id: row

        anchors.centerIn: parent
        width: Math.min(row.implicitWidth, root.availableWidth)
        spacing: Style.smallSpacing

        Icon {
            visible: root.iconName !== ""
            name: root.iconName
            size: Style.dp(18)
            tint: root.textColor
        }

        Label {
            Layout.fillWidth: true
            text: root.text
            font: root.font
            color: root.textColor
        }
    }

    HandCursor {}
}
