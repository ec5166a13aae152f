import QtQuick
import Ostrelin.Ui

// A window without a title bar: a bordered box with a shadow.
Panel {
    id: root

    property real cornerRadius: Style.largeRadius
    property bool dropShadowVisible: true

    borderWidth: 1
    topRadius: root.cornerRadius
    // The banner and the web panel have no control bar, so only their top corners are round.
    bottomRadius: 0
    opacity: root.enabled ? 1 : Style.disabledOpacity

    Shadow {
        visible: root.dropShadowVisible
        topRadius: root.topRadius
        bottomRadius: root.bottomRadius
    }
}
