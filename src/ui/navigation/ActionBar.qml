import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// The bar at the top of a view: navigation on the left, the title or title content, actions on the right.
Rectangle {
    id: root

    property string title
    property alias navigationContent: navigationGroup.data
    property alias titleContent: titleGroup.data
    property alias actionContent: actionGroup.data

    objectName: "actionBar"
    implicitHeight: Style.actionBarHeight
    color: Style.bar
    Accessible.role: Accessible.ToolBar
    Accessible.name: root.title

    Divider {
        anchors.bottom: parent.bottom
        width: root.width
        color: Style.faded(Style.shadow, 0.12)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.smallSpacing
        anchors.rightMargin: Style.smallSpacing
        spacing: Style.smallSpacing

        RowLayout {
            id: navigationGroup

            Layout.fillWidth: false
            // An empty group would still take its spacing from a narrow bar.
            visible: navigationGroup.children.length > 0
            spacing: Style.tinySpacing
        }

        Item {
            id: titleGroup

            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                anchors.fill: parent
                visible: root.title !== ""
                text: root.title
                color: Style.barText
                font.pixelSize: Style.titleFontSize
                font.weight: Font.DemiBold
            }
        }

        RowLayout {
            id: actionGroup

            Layout.fillWidth: false
            spacing: Style.tinySpacing
        }
    }
}
