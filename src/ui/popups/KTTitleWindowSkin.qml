import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// The frame of a window: a title bar in the theme's colour, the content, and an optional control bar.
// Content and controls are laid out as a column and a row, and give the window its implicit size.
FocusScope {
    id: root

    // The popup that the title bar drags; none for a window that stays where it is.
    property Popup popup: null
    property string title
    property bool headerVisible: true
    property bool closeButtonVisible: true
    property real headerHeight: Style.touchSize
    property color backgroundColor: Style.surface
    property color borderColor: Style.frame
    property bool borderVisible: true
    property real cornerRadius: Style.largeRadius
    readonly property bool hasControlBar: controlBarGroup.children.length > 0
    property real bottomRadius: root.hasControlBar ? root.cornerRadius : 0
    property real padding: Style.largeSpacing
    property alias spacing: contentGroup.spacing
    property alias controlBar: controlBarGroup.data
    default property alias content: contentGroup.data

    readonly property real inset: root.borderVisible ? 1 : 0
    readonly property real topHeight: root.headerVisible ? root.headerHeight : root.inset
    readonly property real bottomHeight: root.inset
                                         + (root.hasControlBar ? controlBarGroup.implicitHeight + root.padding : 0)
    // The height that the content asks for, with the frame around it.
    readonly property real naturalHeight: Math.ceil(root.topHeight + contentGroup.implicitHeight + 2 * root.padding
                                                    + root.bottomHeight)

    signal closeRequested

    implicitWidth: Style.dialogWidth
    implicitHeight: Math.max(76, root.naturalHeight)
    opacity: root.enabled ? 1 : Style.disabledOpacity
    Accessible.role: Accessible.Dialog
    Accessible.name: root.title

    InputShield {
        anchors.fill: parent
    }

    Panel {
        anchors.fill: parent
        color: root.backgroundColor
        borderColor: root.borderColor
        borderWidth: root.inset
        topRadius: root.cornerRadius
        bottomRadius: root.bottomRadius
    }

    // Within the border, which the bar would otherwise cover.
    TitleBar {
        x: root.inset
        y: root.inset
        width: root.width - 2 * root.inset
        height: root.headerHeight - root.inset
        visible: root.headerVisible
        topRadius: Math.max(0, root.cornerRadius - root.inset)
        title: root.title
        closeButtonVisible: root.closeButtonVisible
        onCloseRequested: root.closeRequested()
        onDraggedTo: position => root.popup?.moveTo(position.x - root.inset, position.y - root.inset)
    }

    ColumnLayout {
        id: contentGroup

        anchors.fill: parent
        anchors.margins: root.inset + root.padding
        anchors.topMargin: root.topHeight + root.padding
        anchors.bottomMargin: root.bottomHeight + root.padding
        spacing: Style.spacing
    }

    RowLayout {
        id: controlBarGroup

        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root.inset + root.padding
        width: Math.min(controlBarGroup.implicitWidth, root.width - 2 * (root.inset + root.padding))
        spacing: Style.smallSpacing
    }
}
