import QtQuick
import Ostrelin.Ui

// All that the window shows: the splash until there is a view, the view stack, and the popups above it.
Rectangle {
    anchors.fill: parent
    color: Style.surface

    Loader {
        anchors.fill: parent
        active: Ui.navigator.activeView === null
        sourceComponent: SplashScreen {}
    }

    ComponentHost {
        objectName: "navigatorHost"
        anchors.fill: parent
        component: Ui.navigator
        focus: Ui.popups.focusedPopup === null
    }

    ComponentHost {
        anchors.fill: parent
        component: Ui.popups
        focus: Ui.popups.focusedPopup !== null
    }
}
