import QtQuick
import Ostrelin.Ui

// The root of a BaseMobilePopup's skin. Set `popup: host`.
KTTitleWindowSkin {
    id: root

    // The control that gets the keyboard focus once the popup stands.
    property Item initialFocusComponent: null
    readonly property BasePopup basePopup: root.popup as BasePopup

    title: root.basePopup?.title ?? ""
    headerVisible: root.basePopup?.showHeader ?? true
    closeButtonVisible: root.basePopup?.showCloseButton ?? true
    cornerRadius: Style.radius
    bottomRadius: 0
    onCloseRequested: root.basePopup.removePopup()
    Component.onCompleted: root.basePopup.setInitialFocusComponent(root.initialFocusComponent)

    Shadow {
        parent: root
        topRadius: root.cornerRadius
        bottomRadius: root.bottomRadius
    }
}
