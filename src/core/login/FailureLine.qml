import QtQuick
import QtQuick.Layouts
import Ostrelin.Ui

// Says why a form did not lead on.
Rectangle {
    id: root

    property alias text: label.text

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 2 * Style.spacing
    radius: Style.radius
    color: Style.faded(Style.error, 0.08)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.text

    RowLayout {
        id: row

        x: Style.spacing
        y: Style.spacing
        width: root.width - 2 * Style.spacing
        spacing: Style.spacing

        Icon {
            name: "Warning"
            tint: Style.error
        }

        Label {
            id: label

            Layout.fillWidth: true
            color: Style.error
            wrapMode: Text.Wrap
        }
    }
}
