pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// A row of tabs over a model with the role `label`. It scrolls when the tabs need more room than it has, and
// then fades out at each end that has more, so that a cut label reads as one that goes on.
Rectangle {
    id: root

    property alias model: list.model
    property int currentIndex: -1

    signal activated(int index)

    implicitHeight: Style.touchSize
    color: Theme.tab
    Accessible.role: Accessible.PageTabList
    onCurrentIndexChanged: list.positionViewAtIndex(root.currentIndex, ListView.Contain)

    Divider {
        anchors.bottom: parent.bottom
        width: parent.width
    }

    ListView {
        id: list

        anchors.fill: parent
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // A tab button, as a button keeps its own role over one that is given to it, so that a screen reader
        // hears a tab; the chosen one it hears as selected, as on a desktop. A tap on it leaves it checked.
        delegate: T.TabButton {
            id: tab

            required property int index
            required property string label
            readonly property bool current: tab.index === root.currentIndex
            readonly property color ground: tab.current ? Theme.tabSelected : tab.hovered ? Theme.tabHover : Theme.tab
            readonly property color ink: Ui.readableOn(tab.current ? Style.text : Style.mutedText, tab.ground)

            width: Math.max(Style.touchSize, Math.ceil(tab.implicitContentWidth) + 2 * tab.horizontalPadding)
            height: list.height
            horizontalPadding: root.width < Style.dp(160) ? Style.smallSpacing : Style.largeSpacing
            hoverEnabled: true
            checked: tab.current
            text: tab.label
            Accessible.name: tab.label
            Accessible.selectable: true
            Accessible.selected: tab.current
            onClicked: root.activated(tab.index)

            contentItem: Label {
                text: tab.text
                color: tab.ink
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
            }

            background: Rectangle {
                color: Qt.tint(tab.ground, Style.feedback(tab.ink, tab.down, false))

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Style.dp(3)
                    visible: tab.current
                    color: Style.accent
                }
            }
        }
    }

    // Over an end of the strip beyond which the tabs go on.
    component EndFade: Rectangle {
        id: fade

        // The right end, where the tabs go on, rather than the left, which leads back.
        property bool leadsOn: false

        x: fade.leadsOn ? root.width - fade.width : 0
        width: Math.min(Style.dp(40), root.width / 4)
        height: root.height - Style.hairline
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                position: 0
                color: fade.leadsOn ? Style.faded(Theme.tab, 0) : Theme.tab
            }

            GradientStop {
                position: 1
                color: fade.leadsOn ? Theme.tab : Style.faded(Theme.tab, 0)
            }
        }
    }

    EndFade {
        objectName: "tabsGoBack"
        visible: !list.atXBeginning
    }

    EndFade {
        objectName: "tabsGoOn"
        leadsOn: true
        visible: !list.atXEnd
    }
}
