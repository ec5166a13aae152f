import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// A clickable symbol, drawn flat in the theme's colours. `text` names it for screen readers.
T.Button {
    id: root

    property string source
    property string sourceSelected
    property string toolTip
    property string toolTipSelected
    property bool selected: false
    property bool useThemeColor: true
    property bool removeMouseOverColor: false
    property real iconSize: Style.iconSize
    // What the symbol stands on: the bar, unless it is put elsewhere. Its tints are shaded where they would
    // not stand out from it.
    property color ground: Style.bar

    readonly property bool accented: root.selected && root.sourceSelected === ""
    property color tint: root.accented ? Theme.color_1_0 : Theme.color_2_0
    property color hoverTint: root.accented ? Theme.color_1_1 : Theme.color_2_1
    readonly property string shownToolTip: root.selected && root.toolTip !== "" ? root.toolTipSelected : root.toolTip
    // Whether the hover tint is in force. Once the pointer's colour is removed, the tint in force then stays,
    // while the tooltip still follows the pointer.
    property bool pointerTinted: false
    // Under the pointer or the finger, the symbol's ground darkens a little.
    readonly property color feedback: Style.feedback(root.tint, root.down || root.visualFocus, root.pointerTinted)

    implicitWidth: Math.max(Style.touchSize, root.iconSize)
    implicitHeight: Math.max(Style.touchSize, root.iconSize)
    opacity: root.enabled ? 1 : Style.disabledOpacity
    hoverEnabled: root.enabled
    focusPolicy: Qt.TabFocus
    text: root.shownToolTip
    Accessible.name: root.text
    onHoveredChanged: {
        if (!root.removeMouseOverColor) {
            root.pointerTinted = root.hovered;
        }
    }

    background: Rectangle {
        radius: Style.radius
        color: root.feedback
    }

    Icon {
        anchors.centerIn: parent
        name: root.selected && root.sourceSelected !== "" ? root.sourceSelected : root.source
        size: root.iconSize
        tint: !root.useThemeColor ? Style.clear : Ui.visibleOn(root.pointerTinted ? root.hoverTint : root.tint,
                                                               Qt.tint(root.ground, root.feedback))
    }

    ToolTip {
        visible: root.hovered && !root.down && root.shownToolTip !== ""
        text: root.shownToolTip
    }

    HandCursor {}
}
