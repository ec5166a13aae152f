import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// A spinner and what it is waiting for.
RowLayout {
    id: root

    property string text

    spacing: Style.spacing

    Spinner {
        objectName: "spinner"
        color: Style.strongAccent
    }

    Label {
        Layout.fillWidth: true
        text: root.text
        wrapMode: Text.Wrap
    }
}
