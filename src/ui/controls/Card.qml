import QtQuick
import Ostrelin.Ui

// A white surface that sets its content off from the view's background.
Rectangle {
    color: Style.surface
    radius: Style.largeRadius
    border.color: Style.divider
    border.width: Style.hairline
}
