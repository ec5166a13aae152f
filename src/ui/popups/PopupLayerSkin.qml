pragma ComponentBehavior: Bound

import QtQuick
import Ostrelin.Ui

Item {
    id: root

    required property PopupLayer host

    Repeater {
        model: root.host.popups

        Item {
            id: slot

            required property Popup item

            anchors.fill: parent
            visible: slot.opacity > 0
            enabled: slot.item !== null && slot.item.visible
            opacity: slot.enabled ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: Style.fadeDuration
                }
            }

            Rectangle {
                anchors.fill: parent
                visible: slot.item !== null && slot.item.modal
                color: Style.scrim

                InputShield {
                    anchors.fill: parent
                }
            }

            PopupHost {
                component: slot.item
                focus: slot.item === root.host.focusedPopup
            }
        }
    }
}
