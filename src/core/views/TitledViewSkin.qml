import Ostrelin.Core
import Ostrelin.Ui

// The frame of every view outside the room: a title on the left of the bar and the logo on its right.
ViewSkin {
    id: root

    required property ClientView view

    actionContent: ViewActionComponent {
        onClicked: root.view.openTarvosa()
    }
}
