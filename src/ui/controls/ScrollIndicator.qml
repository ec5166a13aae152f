import QtQuick
import QtQuick.Templates as T
import Ostrelin.Ui

// A slim mark of where the content stands. It shows whenever there is more to see.
T.ScrollIndicator {
    id: root

    implicitWidth: Style.dp(8)
    implicitHeight: Style.dp(8)
    padding: Style.dp(2)
    minimumSize: 0.08
    visible: root.size > 0 && root.size < 0.999

    contentItem: Rectangle {
        radius: Style.dp(2)
        color: Style.faded(Style.shadow, root.active ? 0.45 : 0.18)
    }
}
