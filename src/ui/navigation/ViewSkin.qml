import QtQuick
import Ostrelin.Ui

// The root of a view's skin: the action bar above the content. The bar's three groups take a KTImage
// or anything else; navigation and actions are rows, the title group is a plain item to anchor in.
Rectangle {
    id: root

    property alias title: actionBar.title
    property alias navigationContent: actionBar.navigationContent
    property alias titleContent: actionBar.titleContent
    property alias actionContent: actionBar.actionContent
    property bool actionBarVisible: true
    default property alias content: contentGroup.data

    color: Style.background

    Item {
        id: contentGroup

        anchors.fill: parent
        anchors.topMargin: root.actionBarVisible ? actionBar.height : 0
    }

    ActionBar {
        id: actionBar

        width: root.width
        visible: root.actionBarVisible
    }
}
