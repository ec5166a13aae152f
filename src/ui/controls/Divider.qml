import QtQuick
import Ostrelin.Ui

// A hairline between two areas. Give it the one length that it should have.
Rectangle {
    implicitWidth: Style.hairline
    implicitHeight: Style.hairline
    color: Style.divider
}
